#!/usr/bin/env bash
# Times whole batch runs of the program on the benchmark cases (bench/cases.sh): one level
# of 1,000, 10,000 and 32,000 composites, 40 levels of 800 composites, and the bundled
# example. Each case runs RUNS times in a directory of its own; the line of a case gives the
# median wall time and the largest peak resident memory of its runs.
# Usage: bench/level_reserves.sh [-r RUNS] [PROGRAM [CASE ...]]
#   PROGRAM defaults to build/varn beside this folder, RUNS to 3, the cases to all five.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cases.sh"
runs=3
if [ "${1:-}" = -r ]; then runs=$2; shift 2; fi
prog=$(realpath "${1:-$here/../build/varn}")
[ -x "$prog" ] || { echo "no program at $prog: build first" >&2; exit 1; }
shift || true
cases=${*:-$BENCH_CASES}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_case NAME: RUNS runs of the program in the case's directory, then the summary line.
run_case() {
  local name=$1 dir=$work/$1 times=() peak=0 start seconds kbytes
  make_case "$name" "$dir"
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    (cd "$dir" && /usr/bin/time -f "%M" -o memory.txt "$prog" >stdout.txt 2>stderr.txt </dev/null) || {
      echo "$name: the run failed" >&2; cat "$dir/stderr.txt" >&2; exit 1; }
    seconds=$(echo "($(date +%s%N) - $start) / 1000000000" | bc -l)
    read -r kbytes <"$dir/memory.txt"
    times+=("$seconds")
    if ((kbytes > peak)); then peak=$kbytes; fi
  done
  local median composites levels
  median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  composites=0
  for f in "$dir"/COMP.OUT "$dir"/SAMPLE.CMP; do [ -f "$f" ] && composites=$(wc -l <"$f"); done
  levels=$(grep -c 'PROCESSED' "$dir/stdout.txt" || true)
  printf '%-12s %6s composites on %3s levels: %7.3f s wall (median of %d), %6.1f MiB peak memory\n' \
    "$name" "$composites" "$levels" "$median" "$runs" "$(echo "$peak / 1024" | bc -l)"
}

for name in $cases; do run_case "$name"; done
