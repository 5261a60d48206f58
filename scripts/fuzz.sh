#!/usr/bin/env bash
# Runs the libFuzzer targets of the fuzz preset (clang; the whole core built with
# ASan, UBSan and coverage) for a given time each and prints executions and coverage.
# Usage: scripts/fuzz.sh [-t seconds] [-j parallel] [target...]
#   -t  time per target in seconds (default 60)
#   -j  targets run at once (default 1; the machine is shared, keep it small)
#   target: names without "_fuzz" (default: every fuzz/*_fuzz.cpp)
# Each target starts from its seeds in fuzz/corpus/<name>/ and keeps what it finds in
# build/fuzz/corpus/<name>/; logs and crash inputs go to build/fuzz/runs/<name>/.
# Exits non-zero when any target found a crash, leak, timeout or out-of-memory.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=60
parallel=1
while getopts "t:j:" opt; do
  case "$opt" in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) sed -n '2,11p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do n=$(basename "$f" .cpp); targets+=("${n%_fuzz}"); done
fi

# Inputs that are whole files get room to grow (a brain with a few hundred rows).
max_len() {
  case "$1" in
    database|store|installer|import) echo 131072 ;;
    *) echo 16384 ;;
  esac
}

scripts/setup.sh
cmake --preset fuzz >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=("${t}_fuzz"); done
cmake --build --preset fuzz -j 3 --target "${build_targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

run_one() {  # name
  local t=$1 out=build/fuzz/runs/$1 corpus=build/fuzz/corpus/$1
  mkdir -p "$out" "$corpus"
  rm -f "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-*
  local seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
  local rc=0
  "build/fuzz/fuzz/${t}_fuzz" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -max_len="$(max_len "$t")" \
    -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/" \
    >"$out/log" 2>&1 || rc=$?
  echo "$rc" >"$out/rc"
}

summary() {  # name
  local t=$1 out=build/fuzz/runs/$1
  local rc execs cov ft
  rc=$(cat "$out/rc")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$out/log" | tail -1)
  printf '%-12s %-6s executions %-10s %s\n' "$t" "$([ "$rc" = 0 ] && echo clean || echo FAILED)" "${execs:-?}" "$cov"
  [ "$rc" = 0 ] || { grep -m3 -E 'ERROR|SUMMARY|artifact' "$out/log" | sed 's/^/    /'; return 1; }
}

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

echo "Each target ran ${seconds}s:"
status=0
for t in "${targets[@]}"; do summary "$t" || status=1; done
exit $status
