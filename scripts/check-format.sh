#!/usr/bin/env bash
# Fails when a C++ file in the tree is not as clang-format (.clang-format) would write it.
# Fix with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(git ls-files -co --exclude-standard | grep -E '\.(h|cpp)$' |
  xargs -r -P "$(nproc)" -n 40 clang-format --dry-run 2>&1 |
  sed -nE 's/^([^ :]+):[0-9]+:[0-9]+: (warning|error):.*/\1/p' | sort -u || true)
[ -z "$bad" ] && exit 0
sed 's/^/check-format: not formatted (clang-format -i): /' <<<"$bad" >&2
exit 1
