#!/usr/bin/env bash
# Lists the source files that break the naming rule of docs/ARCHITECTURE.md and fails
# when there is any: a file name used in two places, an interface outside its I*.h,
# a file named with the class's T, a Win32 file named *Win.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files -co --exclude-standard core win apps tests | grep -E '\.(h|cpp)$' || true)
bad=0
report() { echo "check-names: $*" >&2; bad=1; }

# The same file name in two folders (each program's entry Main.cpp excepted).
while read -r name; do
  report "$name is used in more than one folder:" $(grep -E "(^|/)$name\$" <<<"$files")
done < <(grep -vE '^apps/[^/]+/Main\.cpp$' <<<"$files" | sed 's|.*/||' | sort | uniq -d)

# Interfaces in I<Name>.h (an area's bundle of ports in <Area>Ports.h).
for f in $(grep -E '\.h$' <<<"$files" | grep -vE '/I[A-Z][A-Za-z0-9]*\.h$|Ports\.h$'); do
  if grep -qE '^(class|struct) I[A-Z][A-Za-z0-9]* (\{|:)' "$f"; then
    report "$f declares an interface:" $(grep -oE '^(class|struct) I[A-Z][A-Za-z0-9]*' "$f" | awk '{print $2}')
  fi
done

# Files named after the class without its T; Win32 files as Win32<Name>.
for f in $(grep -E '/T[A-Z][A-Za-z0-9]*\.(h|cpp)$' <<<"$files"); do report "$f: name the file without the T"; done
for f in $(grep -E 'Win\.(h|cpp)$' <<<"$files" | grep -v '^win/base/Win\.h$'); do report "$f: name it Win32<Name>"; done
exit $bad
