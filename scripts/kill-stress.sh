#!/usr/bin/env bash
# Kills a process teaching a real brain file (tools/brainstress, through the POSIX file
# port and its shared mapping) with SIGKILL at random moments, and checks the brain
# after each kill: it opens, every pair whose store call had returned is found by its
# words as taught, nothing removed comes back, and the call cut short, made again, makes
# its pairs whole. The same brain goes on through every round. Not part of ./test.
# Usage: scripts/kill-stress.sh [rounds] [most milliseconds a round teaches]
#        (needs the native tree built: cmake --build --preset native)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
most=${2:-1500}
bin=build/native/bin
[ -x "$bin/brainstress" ] || { echo "kill-stress: build the native tree first" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin/makedic" data/verbs.txt "$dir/agent.dic" >/dev/null
damaged=0
for round in $(seq 1 "$rounds"); do
  before=$(stat -c %s "$dir/stress.log" 2>/dev/null || echo 0)
  "$bin/brainstress" teach "$dir" "$round" &
  pid=$!
  # Killed while it teaches, not while it starts: once its first call is noted.
  for _ in $(seq 1000); do
    [ "$(stat -c %s "$dir/stress.log" 2>/dev/null || echo 0)" -gt "$before" ] && break
    sleep 0.01
  done
  sleep "$(awk -v r="$RANDOM" -v m="$most" 'BEGIN { printf "%.3f", (r % m) / 1000 }')"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  if ! out=$("$bin/brainstress" check "$dir" 2>&1); then damaged=$((damaged + 1)); fi
  echo "round $round: $out" | head -4
done
echo "kill-stress: $rounds kills, $damaged damaged brains, brain $(stat -c %s "$dir/stress.db") bytes"
[ "$damaged" -eq 0 ]
