#!/usr/bin/env bash
# Fails when a core header uses a name that the Windows headers (win/base/Win.h) define
# as a macro: in the Win32 tree it would be renamed (TextOut to TextOutA), so the two
# trees would mean different things by the same declaration.
# Usage: check-windows-macros.sh <mingw-w64 g++> [-D... flags of the Win32 tree]
set -euo pipefail
cd "$(dirname "$0")/.."
cxx=$1; shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
macros() { "$cxx" -std=c++20 "$@" -dM -E -x c++ - | awk '{sub(/\(.*/, "", $2); print $2}' | sort -u; }
headers=$(git ls-files -co --exclude-standard 'core/*.h')
# The system headers the core includes define macros of their own (INT_MAX, ...).
# (Those for another system only, as <sys/mman.h>, are passed over.)
grep -hoE '^#include <[^>]+>' $headers | sort -u |
  sed -E 's/^#include (<[^>]+>)$/#if __has_include(\1)\n#include \1\n#endif/' | macros "$@" > "$tmp/core"
echo '#include "win/base/Win.h"' | macros "$@" -I. > "$tmp/win"
comm -23 "$tmp/win" "$tmp/core" > "$tmp/windows"
bad=0
for f in $headers; do
  # Identifiers outside comments and string literals.
  for id in $(sed -E 's://.*$::; s/"([^"\\]|\\.)*"//g' "$f" | grep -oE '\b[A-Za-z_][A-Za-z0-9_]*\b' | sort -u |
              comm -12 - "$tmp/windows"); do
    echo "check-windows-macros: $f uses $id, a macro of the Windows headers" >&2
    bad=1
  done
done
exit $bad
