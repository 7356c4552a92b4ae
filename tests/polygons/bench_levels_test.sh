#!/usr/bin/env bash
# Bench heights that are not exact in binary: every composite of a vertical hole lands in
# exactly one level, the lowest too. One hole alone keeps its whole template (square, radius
# 100: 40000), so with the tonnage factor 12.5 the run's tons are 3200 per metre of hole.
# Each row: bench height, base elevation, collar elevation, hole length, composites with
# tons (worked out by hand from the bench boundaries), and the run's tons, 3200 x length. The
# partial benches at the collar and the bottom are differences of single-precision
# elevations, a few 1E-4 off, so the report's TOTAL ALL tons must lie within 1 ton of it.
# Usage: bench_levels_test.sh PROGRAM
set -uo pipefail
prog=$1
rows=(
  "0.1  0    100.05 1.0  11 3200"
  "2.3  0    3405.0 10.0 5  32000"
  "3.3  0    100.0  20.0 7  64000"
  "6.1  1000 1234.5 50.0 9  160000"
  "0.7  0    50.35  3.5  6  11200"
  # The collar on a bench boundary within rounding: a first composite of no length and no
  # assay, which takes no part in the levels.
  "2.3  0    3404.0 10.0 5  32000"
)
fail=0
for row in "${rows[@]}"; do
  read -r bench base collar length comps tons <<<"$row"
  run=$(mktemp -d)
  cat >"$run/VARN.INP" <<INP
&VARN
 BATCH_JOB = T
 INPUT_FILENAME = 'HOLE.PRN'
 NUMBER_OF_LABELS = 1
 BENCH_HEIGHT = $bench
 BASE_ELEV = $base
 VARN_OUT_FILENAME = 'POLY.OUT'
 VARN_RPT_FILENAME = 'VARN.RPT'
 NVARN_SIDES = 4
 VARN_AZIMUTH = 0.0
 VARN_RADIUS = 100.0
 NUMBER_OF_ROCKS = 1
 ROCK_TYPE = 1.0
 ROCK_TONNAGE_FACT = 12.5
/
INP
  printf 'DH1\n2000.0 1000.0 %s 0.0 90.0 0\n0.0 %s 1.0 0.5\n * * * * END OF HOLE * * * *\n' \
    "$collar" "$length" >"$run/HOLE.PRN"
  (cd "$run" && timeout 60 "$prog" -v >stdout 2>stderr)
  status=$?
  polygons=$(grep -c '^ DH1 ' "$run/POLY.OUT" 2>/dev/null)
  levels=$(grep -c 'PROCESSED        1 DRILL HOLES FOR LEVEL' "$run/stdout")
  total=$(grep '^ TOTAL ALL:' "$run/VARN.RPT" | awk '{print $3}')
  near=$(awk -v t="${total%.}" -v w="$tons" 'BEGIN { d = t - w; print (t != "" && d <= 1 && d >= -1) ? 1 : 0 }')
  if [ "$status" != 0 ] || [ "$polygons" != "$comps" ] || [ "$levels" != "$comps" ] || [ "$near" != 1 ] ||
     [ -s "$run/stderr" ]; then
    echo "bench $bench collar $collar: status $status, $polygons polygons and $levels levels" \
         "(want $comps), total tons '$total' (want $tons)"
    cat "$run/stderr"
    fail=1
  fi
  rm -rf "$run"
done
exit $fail
