#!/usr/bin/env bash
# Whole runs that a case folder cannot describe: named pipes as the run's inputs, signals that
# interrupt the run, and a console line of many megabytes.
#
# Usage: run_driven.sh MODE PROGRAM CASES_DIR [SIGNAL]
#   fifo-drill-file      the help example with its drill-hole file a named pipe
#   fifo-settings        the help example with its settings file a named pipe
#   interrupt-levels     SIGNAL during the level loop of a large grid of holes
#   interrupt-console    SIGNAL while an interactive run waits for Enter after the totals
#   long-console-line    a 64 MiB line at the first Enter wait, then finish and Q
set -uo pipefail
mode=$1
prog=$2
cases=$3
signal=${4:-}
run=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$run"
}
trap cleanup EXIT
mkdir "$run/tmp"
fail=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if ! "$@"; then echo "FAILED: $what"; fail=1; fi
}
signal_number() { kill -l "$1"; }
# A file ends at a complete line: empty, or its last two bytes are CR LF.
ends_with_line() { [ ! -s "$1" ] || [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ]; }
# Nothing is left in the run's scratch folder.
no_scratch_left() { [ -z "$(ls -A "$run/tmp")" ]; }

help_case=$cases/dh_help_example
cd "$run"

case $mode in
fifo-drill-file | fifo-settings)
  cp "$help_case/in/HELP.PRN" "$help_case/in/VARN.INP" "$run/"
  fed=HELP.PRN
  [ "$mode" = fifo-settings ] && fed=VARN.INP
  mv "$fed" "$run/tmp/feed" && mkfifo "$fed"
  # The writer ends, and with it the pipe: the run must then meet the end of its input.
  (cat "$run/tmp/feed" > "$fed") &
  pids+=($!)
  env -u NO87 -u DISPLAY TMPDIR="$run/tmp" timeout 20 "$prog" </dev/null >.stdout 2>.stderr
  status=$?
  rm -f "$run/tmp/feed"
  check "exit status $status, expected 0" [ "$status" = 0 ]
  check "standard output of the help example" cmp -s .stdout "$help_case/expect/stdout"
  check "composite file of the help example" cmp -s HELP.CMP "$help_case/expect/files/HELP.CMP"
  check "nothing on standard error" [ ! -s .stderr ]
  check "the pipe is still a pipe" [ -p "$fed" ]
  ;;

interrupt-levels)
  # 50 x 50 holes, 30 benches each, and a radius that makes every composite cut by some 40
  # neighbours: the level loop runs for more than a second after its first level, long
  # enough to be interrupted there on a loaded machine.
  awk 'BEGIN {
    n = 0
    for (i = 0; i < 50; i++) for (j = 0; j < 50; j++) {
      n++
      printf "G-%05d\n %10.2f %10.2f 1000.0 0.0 90.0 0\n", n, 10000 + i * 50, 20000 + j * 50
      for (d = 0; d < 300; d += 10) printf " %6.2f %6.2f 1.0 %6.3f\n", d, d + 10, ((i * j + d) % 7) / 10
      print " * * * * END OF HOLE * * * *"
    } }' > GRID.PRN
  printf "&VARN\n BATCH_JOB = T\n INPUT_FILENAME = 'GRID.PRN'\n BENCH_HEIGHT = 10.0\n COMP_OUT_FILENAME = 'GRID.CMP'\n VARN_OUT_FILENAME = 'GRID.POL'\n VARN_RPT_FILENAME = 'GRID.RPT'\n NVARN_SIDES = 8\n VARN_RADIUS = 120.0\n NUMBER_OF_ROCKS = 1\n ROCK_TYPE = 1.0\n ROCK_TONNAGE_FACT = 0.4\n/\n" > VARN.INP
  cp GRID.PRN tmp/GRID.PRN.before
  set -m  # the run's own process group: a background job that does not ignore SIGINT
  env -u NO87 -u DISPLAY TMPDIR="$run/tmp" timeout 300 "$prog" </dev/null >.stdout 2>.stderr &
  pid=$!
  pids+=($pid)
  set +m
  for _ in $(seq 1 1200); do
    grep -q "PROCESSED" .stdout 2>/dev/null && break
    sleep 0.05
  done
  # The run is inside the level loop now: polygons and report lines are partly pending.
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  want=$((128 + $(signal_number "$signal")))
  check "exit status $status, expected $want" [ "$status" = "$want" ]
  check "the message on standard error" cmp -s .stderr <(printf ' run interrupted\r\n')
  check "the drill-hole file is unchanged" cmp -s GRID.PRN tmp/GRID.PRN.before
  rm -f tmp/GRID.PRN.before
  check "the report holds its heading (written back, not left in the buffer)" \
    grep -q "LEVEL    ROCK     TOTAL" GRID.RPT
  check "the report ends with a whole line" ends_with_line GRID.RPT
  check "the polygon file holds polygons" [ -s GRID.POL ]
  check "the polygon file ends with a whole line" ends_with_line GRID.POL
  check "the composite file holds all 75000 composites" [ "$(wc -l < GRID.CMP)" = 75000 ]
  check "standard output ends with a whole line" ends_with_line .stdout
  check "no scratch file is left" no_scratch_left
  ;;

interrupt-console)
  cp "$help_case/in/HELP.PRN" "$run/"
  printf "&VARN\n BATCH_JOB = F\n INPUT_FILENAME = 'HELP.PRN'\n BENCH_HEIGHT = 10.0\n BASE_ELEV = 3400.0\n COMP_OUT_FILENAME = 'HELP.CMP'\n VARN_OUT_FILENAME = 'HELP.POL'\n NUMBER_OF_ROCKS = 1\n ROCK_TYPE = 23.0\n ROCK_TONNAGE_FACT = 12.5\n/\n" > VARN.INP
  mkfifo tmp/answers
  # The answers: Enter, finish, C; the pipe then stays open without more, so the run waits
  # for Enter after the totals.
  exec 3<>tmp/answers
  printf '\nfinish\nC\n' >&3
  set -m
  env -u NO87 -u DISPLAY TMPDIR="$run/tmp" timeout 60 "$prog" -v <tmp/answers >.stdout 2>.stderr &
  pid=$!
  pids+=($pid)
  set +m
  for _ in $(seq 1 400); do
    [ "$(grep -c "Press Any key" .stdout 2>/dev/null)" = 2 ] && break
    sleep 0.05
  done
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  exec 3>&-
  rm -f tmp/answers
  want=$((128 + $(signal_number "$signal")))
  check "exit status $status, expected $want" [ "$status" = "$want" ]
  check "the message on standard error" cmp -s .stderr <(printf ' run interrupted\r\n')
  check "the composite file is complete" cmp -s HELP.CMP "$help_case/expect/files/HELP.CMP"
  check "the polygon file holds nothing (the run wrote none)" [ -f HELP.POL ] && [ ! -s HELP.POL ]
  check "the report holds nothing (the run wrote none)" [ -f VARN.RPT ] && [ ! -s VARN.RPT ]
  check "the drill-hole file is unchanged" cmp -s HELP.PRN "$help_case/in/HELP.PRN"
  check "standard output ends with a whole line" ends_with_line .stdout
  check "no scratch file is left" no_scratch_left
  ;;

long-console-line)
  # One line of 64 MiB for the Enter wait, its content ignored. Read in linear time it takes
  # well under a second; a reading that scans the line again for every piece took 26 s.
  { head -c $((64 << 20)) /dev/zero | tr '\0' 'x'; printf '\nfinish\nQ\n'; } > tmp/answers
  env -u NO87 -u DISPLAY TMPDIR="$run/tmp" timeout 15 "$prog" -v <tmp/answers >.stdout 2>.stderr
  status=$?
  rm -f tmp/answers
  check "exit status $status, expected 0 (124: not done within 15 s)" [ "$status" = 0 ]
  check "nothing on standard error" [ ! -s .stderr ]
  check "the next line answers the first question (finish)" grep -q "INITIAL SETTINGS" .stdout
  check "no scratch file is left" no_scratch_left
  ;;

*)
  echo "unknown mode $mode"; exit 2 ;;
esac
exit $fail
