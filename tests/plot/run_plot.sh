#!/usr/bin/env bash
# The level plot's runs of the whole program on the two-hole case in run/: interactive, the
# dialogue answered from run/stdin, the Courier font of the build in the run directory.
#   no-display   no display: the run stops with the graphics-mode text after the report head
#   final-stop   under Xvfb with a pause of 0.01: both levels plotted, the run ends normally
#   user-driver  no display, but SDL_VIDEODRIVER=dummy set by the user: that driver is kept,
#                both levels are plotted on it and the run ends normally
#   screenshot   under Xvfb with a pause of 3.0: a dump of the window during the first level's
#                pause has the polygons, grid and texts where screenshot.checks says; with a
#                CASE folder beside run/, its files (other holes, settings, answers, checks)
#                take the place of those of run/
#   window-closed  under Xvfb with a pause of 0.0 (the wait for Enter): a close request on
#                the window, found by its waiting title, stops the run with its own text
#   return-in-window  under Xvfb with a pause of 0.0: Return pressed in the window ends the
#                first level's wait, a console line the second one, and the run ends normally
# Usage: run_plot.sh MODE VARN FONT_DIR TOOL [CASE]
#   TOOL: xwd_check, or window_event for window-closed and return-in-window
set -uo pipefail
mode=$1 prog=$2 fonts=$3 tool=$4 case=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
fail() { echo "$*"; exit 1; }

prepare() {  # $1: the pause in seconds
  cp "$here/run/HOLES.PRN" "$here/run/VARN.INP" "$here/run/stdin" "$here/run/screenshot.checks" "$run/"
  [ -n "$case" ] && cp "$here/$case"/* "$run/"
  sed -i "s/@PAUSE@/$1/" "$run/VARN.INP"
  cp "$fonts"/*.FON "$run/" || fail "no .FON font in $fonts"
}
need_display_tools() {
  for needed in xvfb-run xwd; do
    command -v "$needed" >/dev/null || { echo "$needed is not installed: skipped"; exit 77; }
  done
  # The display library keeps a few allocations of the system's message bus and X libraries
  # to the end of the process; in a sanitizer build they are not ours to report.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
need_window_tool() {
  [ -x "$tool" ] || { echo "the X library was not found: skipped"; exit 77; }
}
# Status 0, nothing on standard error, and the report's rows of both levels and its totals.
check_plotted_run() {  # $1: the exit status
  [ "$1" = 0 ] || fail "exit status ${1:-none}, expected 0: $(cat "$run"/*.err "$run/err.txt" 2>/dev/null)"
  [ -s "$run/err.txt" ] && fail "unexpected standard error: $(cat "$run/err.txt")"
  for row in '^     90\.     1\. ' '^     70\.     1\. ' '^ TOTAL ALL: '; do
    grep -q "$row" "$run/VARN.RPT" || fail "VARN.RPT has no line matching '$row'"
  done
}
# Standard output ends with the stop text $1 on a line of its own.
check_stop_text() {
  [ "$(tail -c $((${#1} + 2)) "$run/out.txt")" = "$1"$'\r' ] || fail "standard output does not end with: $1"
}
# The X server's screen: large enough for the window at its own size.
XVFB_SCREEN="-screen 0 1024x768x24"
WINDOW_NAME="VARN level plot"
WAITING_NAME="VARN level plot - press Enter to go on"
# Inside the X session, for the waits for Enter: the answers through a pipe held open, so
# that a level waits for Enter; then the window tool's action ($3) on the window, found by
# its waiting title ($4), once it shows, and what follows it ($5, shell text).
cat > "$run/wait.sh" <<'WAIT'
mkfifo input
"$1" <input >out.txt 2>err.txt &
pid=$!
exec 3>input
cat stdin >&3
for _ in $(seq 1200); do
  "$2" "$3" "$4"
  acted=$?
  [ "$acted" = 1 ] || break
  sleep 0.05
done
echo "$acted" >acted
if [ "$acted" = 0 ]; then eval "$5"; else kill $pid; fi
wait $pid
echo $? >status
exec 3>&-
WAIT

case "$mode" in
no-display)
  prepare 0.01
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$prog" <stdin >out.txt 2>err.txt)
  status=$?
  [ "$status" = 0 ] || fail "exit status $status, expected 0"
  [ -s "$run/err.txt" ] && fail "unexpected standard error: $(cat "$run/err.txt")"
  check_stop_text 'Error:  cannot set graphics mode; Use -v option'
  cmp -s "$here/run/report_head.RPT" "$run/VARN.RPT" || fail "VARN.RPT is not the report head alone"
  ;;
final-stop)
  need_display_tools
  prepare 0.01
  (cd "$run" && timeout 60 xvfb-run -a -s "$XVFB_SCREEN" "$prog" <stdin >out.txt 2>err.txt)
  check_plotted_run $?
  ;;
user-driver)
  prepare 0.01
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 60 "$prog" <stdin >out.txt 2>err.txt)
  check_plotted_run $?
  ;;
screenshot)
  need_display_tools
  prepare 3.0
  cat > "$run/shoot.sh" <<'SHOOT'
# Inside the X session: start the run, wait for its window, dump it while level 90 is shown.
"$1" <stdin >out.txt 2>err.txt &
pid=$!
for _ in $(seq 1200); do
  xwd -silent -name "$2" -out shot.xwd 2>/dev/null && break
  sleep 0.05
done
sleep 1
xwd -silent -name "$2" -out shot.xwd 2>/dev/null || echo "no window named $2" >&2
wait $pid
SHOOT
  (cd "$run" && timeout 90 xvfb-run -a -s "$XVFB_SCREEN" bash shoot.sh "$prog" "$WINDOW_NAME" 2>shoot.err)
  status=$?
  [ "$status" = 0 ] || fail "exit status $status, expected 0: $(cat "$run/err.txt" "$run/shoot.err")"
  [ -s "$run/shot.xwd" ] || fail "no window dump: $(cat "$run/shoot.err")"
  "$tool" "$run/shot.xwd" "$run/screenshot.checks" || fail "the window dump does not show the level as expected"
  ;;
window-closed)
  need_display_tools
  need_window_tool
  prepare 0.0
  (cd "$run" && timeout 90 xvfb-run -a -s "$XVFB_SCREEN" bash wait.sh "$prog" "$tool" close "$WAITING_NAME" : 2>wait.err)
  [ "$(cat "$run/acted" 2>/dev/null)" = 0 ] || fail "no window titled '$WAITING_NAME' to close: $(cat "$run/wait.err")"
  status=$(cat "$run/status" 2>/dev/null)
  [ "$status" = 0 ] || fail "exit status ${status:-none}, expected 0: $(cat "$run/wait.err")"
  [ -s "$run/err.txt" ] && fail "unexpected standard error: $(cat "$run/err.txt")"
  check_stop_text 'Plot window closed: run stopped'
  ;;
return-in-window)
  need_display_tools
  need_window_tool
  prepare 0.0
  # The window tool returns once the title has changed: the first wait is over, and the
  # console line is there for the second level's wait alone.
  (cd "$run" && timeout 90 xvfb-run -a -s "$XVFB_SCREEN" bash wait.sh "$prog" "$tool" return "$WAITING_NAME" \
     'echo >&3' 2>wait.err)
  acted=$(cat "$run/acted" 2>/dev/null)
  [ "$acted" = 0 ] || fail "Return in the window titled '$WAITING_NAME' did not end the wait (window tool status ${acted:-none}): $(cat "$run/wait.err")"
  check_plotted_run "$(cat "$run/status" 2>/dev/null)"
  check_stop_text ' '
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "plot run $mode${case:+ $case}: passed"
