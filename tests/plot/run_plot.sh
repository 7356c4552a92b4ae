#!/usr/bin/env bash
# The level plot's runs of the whole program on the two-hole case in run/: interactive, the
# dialogue answered from run/stdin, the Courier font of the build in the run directory.
#   no-display   no display: the run stops with the graphics-mode text after the report head
#   final-stop   under Xvfb with a pause of 0.01: both levels plotted, the run ends normally
#   screenshot   under Xvfb with a pause of 3.0: a dump of the window during the first level's
#                pause has the polygons, grid and texts where run/screenshot.checks says
#   window-closed  under Xvfb with a pause of 0.0 (the wait for Enter): a close request on
#                the window stops the run with its own text
# Usage: run_plot.sh MODE VARN FONT_DIR TOOL (xwd_check, or close_window for window-closed)
set -uo pipefail
mode=$1 prog=$2 fonts=$3 tool=$4
here=$(cd "$(dirname "$0")" && pwd)
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
fail() { echo "$*"; exit 1; }

prepare() {  # $1: the pause in seconds
  cp "$here/run/HOLES.PRN" "$here/run/stdin" "$run/"
  sed "s/@PAUSE@/$1/" "$here/run/VARN.INP" > "$run/VARN.INP"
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
# The X server's screen: large enough for the window at its own size.
XVFB_SCREEN="-screen 0 1024x768x24"
WINDOW_NAME="VARN level plot"

case "$mode" in
no-display)
  prepare 0.01
  (cd "$run" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$prog" <stdin >out.txt 2>err.txt)
  status=$?
  [ "$status" = 0 ] || fail "exit status $status, expected 0"
  [ -s "$run/err.txt" ] && fail "unexpected standard error: $(cat "$run/err.txt")"
  want='Error:  cannot set graphics mode; Use -v option'
  [ "$(tail -c $((${#want} + 2)) "$run/out.txt")" = "$want"$'\r' ] || fail "standard output does not end with: $want"
  cmp -s "$here/run/report_head.RPT" "$run/VARN.RPT" || fail "VARN.RPT is not the report head alone"
  ;;
final-stop)
  need_display_tools
  prepare 0.01
  (cd "$run" && timeout 60 xvfb-run -a -s "$XVFB_SCREEN" "$prog" <stdin >out.txt 2>err.txt)
  status=$?
  [ "$status" = 0 ] || fail "exit status $status, expected 0: $(cat "$run/err.txt")"
  [ -s "$run/err.txt" ] && fail "unexpected standard error: $(cat "$run/err.txt")"
  for row in '^     90\.     1\. ' '^     70\.     1\. ' '^ TOTAL ALL: '; do
    grep -q "$row" "$run/VARN.RPT" || fail "VARN.RPT has no line matching '$row'"
  done
  ;;
screenshot)
  need_display_tools
  prepare 3.0
  cat > "$run/shoot.sh" <<'SHOOT'
# Inside the X session: start the run, wait for its window, dump it while level 90 is shown.
"$1" <stdin >out.txt 2>err.txt &
pid=$!
for _ in $(seq 200); do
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
  "$tool" "$run/shot.xwd" "$here/run/screenshot.checks" || fail "the window dump does not show the level as expected"
  ;;
window-closed)
  need_display_tools
  [ -x "$tool" ] || { echo "the X library was not found: skipped"; exit 77; }
  prepare 0.0
  cat > "$run/close.sh" <<'CLOSE'
# Inside the X session: the answers through a pipe held open, so that the first level waits
# for Enter; the window is asked to close once it shows.
mkfifo input
"$1" <input >out.txt 2>err.txt &
pid=$!
exec 3>input
cat stdin >&3
for _ in $(seq 200); do
  "$2" "$3" && break
  sleep 0.05
done
wait $pid
echo $? >status
exec 3>&-
CLOSE
  (cd "$run" && timeout 90 xvfb-run -a -s "$XVFB_SCREEN" bash close.sh "$prog" "$tool" "$WINDOW_NAME" 2>close.err)
  status=$(cat "$run/status" 2>/dev/null)
  [ "$status" = 0 ] || fail "exit status ${status:-none}, expected 0: $(cat "$run/close.err")"
  [ -s "$run/err.txt" ] && fail "unexpected standard error: $(cat "$run/err.txt")"
  want='Plot window closed: run stopped'
  [ "$(tail -c $((${#want} + 2)) "$run/out.txt")" = "$want"$'\r' ] || fail "standard output does not end with: $want"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
echo "plot run $mode: passed"
