#!/usr/bin/env bash
# Fails when Win32 code outside win/base frees or closes something by hand. Each such
# thing has its owning wrapper there (Handle.h, ComPtr.h, Variant.h), which frees it on
# every path out, a thrown exception's included; a hand-written call is missed on one.
set -euo pipefail
cd "$(dirname "$0")/.."
calls='DeleteObject|DeleteDC|ReleaseDC|CloseHandle|FindClose|CoTaskMemFree|LocalFree|GlobalFree|HeapFree'
calls+='|RegCloseKey|ClosePrinter|CloseThemeData|DestroyMenu|DestroyIcon|DestroyCursor|DestroyAcceleratorTable'
calls+='|ImageList_Destroy|SysFreeString|VariantClear|FreeLibrary|UnmapViewOfFile|ILFree'
# A call of one of them, or a COM reference released by hand.
pattern="\\b($calls)[[:space:]]*\\(|->[[:space:]]*Release[[:space:]]*\\([[:space:]]*\\)"
files=$(git ls-files -co --exclude-standard win apps | grep -E '\.(h|cpp)$' | grep -v '^win/base/' || true)
bad=0
[ -n "$files" ] || exit 0
while IFS= read -r hit; do
  # Comments and string literals may name the calls.
  code=$(sed -E 's://.*$::; s/"([^"\\]|\\.)*"//g' <<<"${hit#*:*:}")
  if grep -qE "$pattern" <<<"$code"; then
    echo "check-raw-frees: ${hit%%:*}:$(cut -d: -f2 <<<"$hit"): freed by hand; use its wrapper in win/base:" \
         "$(sed -E 's/^[[:space:]]+//' <<<"${hit#*:*:}")" >&2
    bad=1
  fi
done < <(grep -nHE "$pattern" $files || true)
exit $bad
