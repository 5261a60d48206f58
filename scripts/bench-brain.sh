#!/usr/bin/env bash
# Runs the brain against SQLite FTS5 (bench/store_bench) and prints one table of ratios,
# each beside its goal. SQLite runs as it comes and tuned (a memory map over the whole
# file, a page cache as large as the file); imports are also set against one autocommit
# insert per question (WAL, synchronous=OFF), which like the brain has every change in
# the file when its call returns. "open (fresh)" is against reading the same index
# blocks, each in a fresh process; "first searches" open and answer in a fresh process;
# search args n/0 are the most frequent word; "import floor" is the import's own writes
# replayed alone (bench/WriteRecorder.h); "import locate" finds every Reference key's
# place in the index, in random order; "teach/import unwritten" are the same with every
# change in place dropped (bench/UnwrittenFiles.h), set against themselves as they are.
# Usage: scripts/bench-brain.sh [--big] [benchmark filter]   (needs the native tree built)
#   --big   also 1,000,000 questions (teach, import, locate, opens, the three searches;
#           takes a quarter of an hour or more)
# Pinned to two cores (BENCH_CPUS, default the last two). The raw Google Benchmark JSON
# and the table are kept side by side in build/bench-brain/ (BENCH_OUT to change).
set -euo pipefail
cd "$(dirname "$0")/.."
big=0
if [ "${1:-}" = "--big" ]; then
  big=1
  shift
fi
filter="${1:-.}"
bin=build/native/bench/store_bench
[ -x "$bin" ] || { echo "bench-brain: build the native tree first (cmake --build --preset native)" >&2; exit 2; }
n=$(nproc)
cpus="${BENCH_CPUS:-$((n > 1 ? n - 2 : 0)),$((n - 1))}"
outdir="${BENCH_OUT:-build/bench-brain}"
mkdir -p "$outdir"
stamp=$(date +%Y%m%d-%H%M%S)
json="$outdir/brain-$stamp.json"
table="$outdir/brain-$stamp.txt"
load0=$(cut -d' ' -f1-3 /proc/loadavg)
run() {  # sizes repetitions filter out
  BRIVOLAN_SOURCE_DIR=$PWD BRIVOLAN_BENCH_SIZES="$1" taskset -c "$cpus" "$bin" --benchmark_filter="$3" \
    --benchmark_repetitions="$2" --benchmark_report_aggregates_only=true --benchmark_format=json >"$4"
}
run 1000,10000,100000 3 "$filter" "$json.normal"
parts=("$json.normal")
if [ "$big" = 1 ]; then
  # One repetition at a million: the file takes minutes to teach. No replayed writes
  # (recording them makes every step a write call) and no autocommit peer there.
  bigfilter="$filter"
  [ "$bigfilter" = "." ] && bigfilter="-BM_ImportWriteFloor|BM_SqliteInsert/1000000/1"
  run 1000000 1 "$bigfilter" "$json.big"
  parts+=("$json.big")
fi
python3 - "$json" "${parts[@]}" <<'PY'
import json, sys
out, parts = sys.argv[1], sys.argv[2:]
merged = None
for p in parts:
    d = json.load(open(p))
    if merged is None:
        merged = d
    else:
        merged["benchmarks"] += d["benchmarks"]
json.dump(merged, open(out, "w"), indent=1)
PY
rm -f "${parts[@]}"
{
  echo "load average: before $load0, after $(cut -d' ' -f1-3 /proc/loadavg); cpus $cpus; json $json"
  python3 - "$json" <<'PY'
import json, re, sys
runs, counters = {}, {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") not in ("median", None) or b.get("error_occurred"):
        continue
    name = re.sub(r"/(manual_time|iterations:\d+|repeats:\d+)", "", b["run_name"])
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    runs[name] = b["real_time"] * unit
    counters[name] = b

def size_of(args):
    return int(args.split("/")[0])

def fmt(n):
    return {1000: "1k", 10000: "10k", 100000: "100k", 1000000: "1M"}.get(n, str(n))

rows = []  # (workload, args, brain ms, other ms, ratio, goal)
def pair(label, mine, theirs, goal="", suffix=""):
    for name, t in sorted(runs.items(), key=lambda kv: [int(x) if x.isdigit() else x for x in kv[0].split("/")]):
        if not name.startswith(mine + "/"):
            continue
        args = name[len(mine) + 1:]
        other = runs.get(theirs + "/" + args + suffix)
        if other is None:
            continue
        rows.append((label, args, t, other, t / other, goal))

pair("import", "BM_BrainImport", "BM_SqliteInsert", "<= 2.5x", "/0")
pair("import/autocommit", "BM_BrainImport", "BM_SqliteInsert", "<= 0.3x", "/1")
pair("import floor", "BM_ImportWriteFloor", "BM_SqliteInsert", "", "/0")
pair("import locate", "BM_ImportLocate", "BM_SqliteInsert", "", "/0")
pair("teach unwritten", "BM_BrainTeachUnwritten", "BM_BrainTeach")
pair("import unwritten", "BM_BrainImportUnwritten", "BM_BrainImport")
pair("open", "BM_BrainOpen", "BM_SqliteOpen", "", "/0")
pair("open (fresh)", "BM_BrainOpenFresh", "BM_IndexReadFresh", "<= 1.5x")
pair("search/as is", "BM_BrainSearch", "BM_SqliteSearch", "", "/0")
pair("search/tuned", "BM_BrainSearch", "BM_SqliteSearch", "<= 0.5x (3 words: 0.3x)", "/1")
pair("first searches/as is", "BM_BrainSearchFresh", "BM_SqliteSearchFresh", "", "/0")
pair("first searches/tuned", "BM_BrainSearchFresh", "BM_SqliteSearchFresh", "", "/1")

print(f"{'workload':<22}{'args':<12}{'brain ms':>12}{'other ms':>12}{'ratio':>8}  goal")
for label, args, t, other, r, goal in rows:
    if label.startswith("search") and args.endswith("/2"):
        goal = ""
    print(f"{label:<22}{args:<12}{t:>12.2f}{other:>12.2f}{r:>7.2f}x  {goal}")

# Growth per tenfold, and search cost per hit.
print()
def growth(label, bench, goal, suffix=""):
    sizes = sorted(size_of(n[len(bench) + 1:]) for n in runs if n.startswith(bench + "/") and n.endswith(suffix))
    cells = []
    for a, b in zip(sizes, sizes[1:]):
        if b == 10 * a:
            cells.append(f"{fmt(a)}->{fmt(b)} {runs[f'{bench}/{b}{suffix}'] / runs[f'{bench}/{a}{suffix}']:.1f}x")
    if cells:
        print(f"{label:<30}{'   '.join(cells)}" + (f"   goal {goal}" if goal else ""))
growth("teach growth per tenfold", "BM_BrainTeach", "<= 11x")
growth("teach unwritten per tenfold", "BM_BrainTeachUnwritten", "")
growth("import growth per tenfold", "BM_BrainImport", "<= 11x")
growth("import unwritten per tenfold", "BM_BrainImportUnwritten", "")
growth("import locate per tenfold", "BM_ImportLocate", "")
growth("sqlite insert per tenfold", "BM_SqliteInsert", "", "/0")

def per_hit(name):
    b = counters.get(name)
    if not b or "hits/query" not in b or "queries" not in b:
        return None
    hits = b["hits/query"] * b["queries"]
    return runs[name] * 1e3 / hits if hits else None

print()
print(f"{'search us per hit':<30}{'brain':>10}{'as is':>10}{'tuned':>10}")
for name in sorted(runs, key=lambda n: [int(x) if x.isdigit() else x for x in n.split("/")]):
    if not name.startswith("BM_BrainSearch/"):
        continue
    args = name[len("BM_BrainSearch/"):]
    cells = [per_hit(name), per_hit(f"BM_SqliteSearch/{args}/0"), per_hit(f"BM_SqliteSearch/{args}/1")]
    print(f"  {args:<28}" + "".join(f"{c:>10.2f}" if c else f"{'-':>10}" for c in cells) +
          ("   goal flat" if args.endswith("/0") else ""))
PY
} | tee "$table"
echo "bench-brain: table in $table"
