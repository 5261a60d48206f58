#!/usr/bin/env bash
# Runs the brain against SQLite FTS5 (bench/store_bench) and prints one table of ratios.
# "open (fresh)" is against reading the same index blocks, each in a fresh process;
# search args n/0 are the most frequent word; "import floor" is the import's own writes
# replayed alone (bench/WriteRecorder.h), what the write rule costs with nothing around it;
# "import locate" finds every Reference key's place in the index, in random order.
# Usage: scripts/bench-brain.sh [benchmark filter]   (needs the native tree built)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/native/bench/store_bench
[ -x "$bin" ] || { echo "bench-brain: build the native tree first (cmake --build --preset native)" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
BRIVOLAN_SOURCE_DIR=$PWD "$bin" --benchmark_filter="${1:-.}" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$out"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$out" <<'PY'
import json, re, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") not in ("median", None):
        continue
    name = re.sub(r"/(manual_time|iterations:\d+)", "", b["run_name"])
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    runs[name] = b["real_time"] * unit
pairs = [("teach/import", "BM_BrainImport", "BM_SqliteInsert"),
         ("import floor", "BM_ImportWriteFloor", "BM_SqliteInsert"),
         ("import locate", "BM_ImportLocate", "BM_SqliteInsert"),
         ("open", "BM_BrainOpen", "BM_SqliteOpen"),
         ("open (fresh)", "BM_BrainOpenFresh", "BM_IndexReadFresh"),
         ("search", "BM_BrainSearch", "BM_SqliteSearch")]
print(f"{'workload':<14}{'args':<16}{'brain ms':>12}{'other ms':>12}{'ratio':>8}")
for label, mine, theirs in pairs:
    for name, t in sorted(runs.items()):
        if not name.startswith(mine + "/"):
            continue
        args = name[len(mine) + 1:]
        other = runs.get(theirs + "/" + name[len(mine) + 1:])
        if other is None:
            continue
        print(f"{label:<14}{args:<16}{t:>12.2f}{other:>12.2f}{t / other:>7.2f}x")
PY
