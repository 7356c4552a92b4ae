#!/usr/bin/env bash
# Times whole batch runs of the level loop on two generated data sets of 32,000 composites:
# one level (a dense grid of vertical holes, one bench each) and 40 levels (800 holes of 40
# benches each). Prints the wall time and the peak resident memory of each run.
# Usage: bench/level_reserves.sh [PROGRAM]   (default: build/varn beside this folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prog=$(realpath "${1:-$here/../build/varn}")
[ -x "$prog" ] || { echo "no program at $prog: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# settings DIR: a batch run on SAMPLE.PRN with 20-unit benches, a square template of radius
# 100, one rock code and the polygon file switched on.
settings() {
  cat >"$1/VARN.INP" <<'EOF'
&VARN
 BATCH_JOB = T
 INPUT_FILENAME = 'SAMPLE.PRN'
 NUMBER_OF_LABELS = 1
 BENCH_HEIGHT = 20.0
 BASE_ELEV = 0.0
 VARN_OUT_FILENAME = 'POLY.OUT'
 VARN_RPT_FILENAME = 'VARN.RPT'
 NVARN_SIDES = 4
 VARN_RADIUS = 100.0
 NUMBER_OF_ROCKS = 1
 ROCK_TYPE = 1.0
 ROCK_TONNAGE_FACT = 12.5
/
EOF
}

# holes DIR COLUMNS ROWS SPACING LENGTH: a grid of vertical holes collared at 1000 (on a bench
# boundary), each with one assay interval over its whole LENGTH.
holes() {
  awk -v cols="$2" -v rows="$3" -v step="$4" -v len="$5" 'BEGIN {
    for (r = 0; r < rows; r++) for (c = 0; c < cols; c++) {
      printf "H%05d-%04d\n", r, c
      printf "%.1f %.1f 1000.0 0.0 90.0 0\n", 5000 + r * step, 1000 + c * step
      printf "0.0 %.1f 1.0 %.3f\n", len, ((r * 7 + c * 13) % 100) / 100.0
      print " * * * * END OF HOLE * * * *"
    }
  }' >"$1/SAMPLE.PRN"
}

run() {
  local name=$1 dir=$work/$1
  (cd "$dir" && /usr/bin/time -f "%e %M" -o time.txt "$prog" >stdout.txt 2>stderr.txt) || {
    echo "$name: the run failed" >&2; cat "$dir/stderr.txt" >&2; exit 1; }
  read -r seconds kbytes <"$dir/time.txt"
  local composites levels
  composites=$(grep -c '^ [^ ]' "$dir/POLY.OUT" || true)
  levels=$(grep -c 'PROCESSED' "$dir/stdout.txt" || true)
  printf '%-12s %6s composites on %2s levels: %7.2f s wall, %7.1f MiB peak memory\n' \
    "$name" "$composites" "$levels" "$seconds" "$(echo "$kbytes / 1024" | bc -l)"
}

mkdir -p "$work/one-level" "$work/forty-levels"
settings "$work/one-level"
holes "$work/one-level" 200 160 50 20
settings "$work/forty-levels"
holes "$work/forty-levels" 40 20 50 800
run one-level
run forty-levels
