#!/usr/bin/env bash
# Remakes the verinfo fuzz seeds (fuzz/corpus/verinfo/) from the programs' own version
# resource (res/Version.rc) and two variants of it, compiled by the mingw-w64 resource
# compiler; the VS_VERSIONINFO block is cut out of each .res file.
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus/verinfo
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# The programs' resource without its manifest line (the block is the same).
grep -v 'Brivolan.manifest' res/Version.rc > "$tmp/programs.rc"
# Two string tables in other languages, no VarFileInfo.
cat > "$tmp/languages.rc" <<'RC'
#include <winver.h>
1 VERSIONINFO
FILEVERSION 2, 0, 65535, 7
PRODUCTVERSION 2, 0, 0, 0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "041904E3"
    BEGIN
      VALUE "ProductName", "Brivolan"
      VALUE "Comments", ""
    END
    BLOCK "000004B0"
    BEGIN
      VALUE "ProductName", "Brivolan neutral"
      VALUE "ProductRevision", "$Revision: 1234567 $"
    END
  END
END
RC
# Only the fixed part.
cat > "$tmp/fixed.rc" <<'RC'
#include <winver.h>
1 VERSIONINFO
FILEVERSION 1, 1, 0, 0
BEGIN
END
RC

for name in programs languages fixed; do
  x86_64-w64-mingw32-windres -I res -O res "$tmp/$name.rc" "$tmp/$name.res"
  python3 - "$tmp/$name.res" "$out/$name.bin" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
i = 0
while i < len(data):
    size, header = struct.unpack_from('<II', data, i)
    kind = struct.unpack_from('<H', data, i + 10)[0] if data[i + 8:i + 10] == b'\xff\xff' else None
    if kind == 16:  # RT_VERSION
        open(sys.argv[2], 'wb').write(data[i + header:i + header + size])
        break
    i = (i + header + size + 3) & ~3
else:
    sys.exit('no version resource in ' + sys.argv[1])
PY
done
ls -l "$out"
