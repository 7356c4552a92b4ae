#!/usr/bin/env bash
# Runs the bundled example (examples/, a batch run) and checks its report, composite file and
# polygon file against one another the way a user checks a reserve report by hand:
# - every row and label: tons above + missing + below cut-off = the row's total tons, and the
#   contained amount = the grade of the tons above cut-off x those tons;
# - every rock: its level rows add up to its TOTAL line, column by column; the TOTAL lines add
#   up to TOTAL ALL;
# - one composite line per bench composite that the console counts, one polygon per composite
#   that the levels process.
# Printed figures are rounded to whole tons, so sums may differ by half a ton per figure.
# Usage: example_report_check.sh PROGRAM EXAMPLES_DIR
set -uo pipefail
prog=$1
examples=$2
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp "$examples"/* "$run"/
(cd "$run" && timeout 120 "$prog" -v >stdout 2>stderr)
status=$?
fail=0
if [ "$status" != 0 ] || [ -s "$run/stderr" ]; then
  echo "the example ended with status $status"; cat "$run/stderr"; fail=1
fi

composites=$(awk '/BENCH COMPOSITES/ { n += $(NF - 2) } END { print n + 0 }' "$run/stdout")
processed=$(awk '/^PROCESSED/ { n += $2 } END { print n + 0 }' "$run/stdout")
cmp_lines=$(wc -l <"$run/SAMPLE.CMP")
polygons=$(awk 'length($0) > 27 { n++ } END { print n + 0 }' "$run/SAMPLE.POL")
if [ "$composites" -lt 1 ] || [ "$cmp_lines" != "$composites" ] || [ "$polygons" != "$processed" ] ||
   [ "$processed" != "$composites" ]; then
  echo "composites: $composites counted, $cmp_lines in the composite file, $processed processed," \
       "$polygons in the polygon file"
  fail=1
fi

# Report rows: after the dash line under the headings, a level row has the elevation and the
# rock, a further row of the level only the rock; TOTAL and TOTAL ALL lines follow.
awk -v labels=2 '
  function abs(x) { return x < 0 ? -x : x }
  function bad(what) { print "report line " NR ": " what; failed = 1 }
  # The label columns of a row: grade, contained, above, missing, below, per label; grades
  # are not summed. Checks the label columns of a row whose label fields start at field `from`.
  function check_row(from, total, where,   j, f, grade, contained, above, missing, below) {
    for (j = 0; j < labels; j++) {
      f = from + 5 * j
      grade = $f; contained = $(f + 1); above = $(f + 2); missing = $(f + 3); below = $(f + 4)
      if (abs(above + missing + below - total) > 2) bad(where ": above + missing + below is not the total")
      if (abs(contained - grade * above) > 0.0005 * above + 1) bad(where ": contained is not grade x tons above")
    }
  }
  /^  ------/ { rows = 1; next }
  rows && /^ TOTAL ALL:/ {
    for (c = 3; c <= NF; c++) {
      if ((c - 3) % 5 != 1 && abs($c - all[c - 3]) > 0.5 * rocks + 0.5) bad("TOTAL ALL column " c - 2 " is not the sum of the rocks")
    }
    check_row(4, $3, "TOTAL ALL"); done = 1; next
  }
  rows && /^ TOTAL:/ {
    rock = $2; rocks++
    for (c = 3; c <= NF; c++) {
      if ((c - 3) % 5 != 1 && abs($c - sum[rock, c - 3]) > 0.5 * count[rock] + 0.5) bad("rock " rock " column " c - 2 " is not the sum of its levels")
      all[c - 3] += $c
    }
    check_row(4, $3, "TOTAL " rock); next
  }
  rows && /^ +[0-9]/ {
    # A level row: ELEV ROCK TOTAL ...; a further rock of the level: ROCK TOTAL ...
    first = (substr($0, 2, 7) ~ /[0-9]/) ? 2 : 1
    rock = $first; count[rock]++
    for (c = first + 1; c <= NF; c++) sum[rock, c - first - 1] += $c
    check_row(first + 2, $(first + 1), "level row of rock " rock); next
  }
  END { if (!done) bad("no TOTAL ALL line"); exit failed }
' "$run/SAMPLE.RPT" || fail=1
exit $fail
