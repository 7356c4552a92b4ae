#!/usr/bin/env bash
# Runs the built program on one end-to-end case and compares what it wrote, byte for byte.
#
# A case's name says what it is about: ctl_ the run control, the command line and the
# settings file; dh_ the drill-hole file; fmt_ the user's card formats; io_ the run's files
# (which names a run refuses to open); dlg_ the console dialogue; pg_ the polygons, the
# levels and the report; plt_ the level plot; rt_ the run-time platform (start-up, NO87,
# standard streams, devices); guide_ the examples of the README's user's guide.
#
# A case folder holds:
#   in/             files copied into a fresh temporary run directory (optional)
#   fixtures        shared input files, one per line "NAME FIXTURE": tests/e2e/fixtures/FIXTURE
#                   is copied into the run directory as NAME (optional)
#   args            command-line arguments, one per line (optional)
#   stdin           standard input (optional; otherwise empty)
#   env             environment settings NAME=value, one per line (optional); the run starts
#                   without NO87 and without a display (DISPLAY, WAYLAND_DISPLAY and
#                   SDL_VIDEODRIVER unset), which these settings may give it
#   close           standard descriptors (0, 1, 2) closed for the run, one per line (optional)
#   expect/status   the exit status
#   expect/stdout   standard output (optional: compared when present)
#   expect/stdout_end  what standard output must end with (optional, for long transcripts)
#   expect/stderr   standard error (optional: compared when present, else must be empty)
#   expect/files/   files that must exist after the run with exactly this content
#   expect/absent   names of files that must not exist after the run (optional)
#   expect/ignore   names of files the run may leave whose content is not compared (optional)
# Any other file left in the run directory (a scratch file, say) fails the case.
# Usage: run_case.sh PROGRAM CASE_DIR
set -uo pipefail
prog=$1
case_dir=$2
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
[ -d "$case_dir/in" ] && cp -r "$case_dir/in/." "$run/"
if [ -f "$case_dir/fixtures" ]; then
  while read -r name fixture; do
    [ -n "$name" ] && cp "$(dirname "$0")/fixtures/$fixture" "$run/$name"
  done < "$case_dir/fixtures"
fi
args=()
if [ -f "$case_dir/args" ]; then
  while IFS= read -r a || [ -n "$a" ]; do args+=("$a"); done < "$case_dir/args"
fi
envs=()
if [ -f "$case_dir/env" ]; then
  while IFS= read -r e || [ -n "$e" ]; do [ -n "$e" ] && envs+=("$e"); done < "$case_dir/env"
fi
closed=()
if [ -f "$case_dir/close" ]; then
  while IFS= read -r d || [ -n "$d" ]; do [ -n "$d" ] && closed+=("$d"); done < "$case_dir/close"
fi
input=/dev/null
[ -f "$case_dir/stdin" ] && input="$case_dir/stdin"
(cd "$run" && for d in "${closed[@]}"; do eval "exec $d>&-"; done &&
   exec env -u NO87 -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${envs[@]}" timeout 120 "$prog" "${args[@]}") \
   <"$input" >"$run/.stdout" 2>"$run/.stderr"
status=$?
fail=0
show() { echo "--- expected $1"; cat -A "$2" | head -60; echo "--- actual $1"; cat -A "$3" | head -60; }
want_status=$(cat "$case_dir/expect/status")
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"; fail=1
fi
if [ -f "$case_dir/expect/stdout" ] && ! cmp -s "$case_dir/expect/stdout" "$run/.stdout"; then
  echo "standard output differs"; show stdout "$case_dir/expect/stdout" "$run/.stdout"; fail=1
fi
if [ -f "$case_dir/expect/stdout_end" ]; then
  size=$(stat -c %s "$case_dir/expect/stdout_end")
  if ! tail -c "$size" "$run/.stdout" | cmp -s "$case_dir/expect/stdout_end" -; then
    echo "standard output does not end as expected"
    show "end of stdout" "$case_dir/expect/stdout_end" <(tail -c "$size" "$run/.stdout"); fail=1
  fi
fi
if [ -f "$case_dir/expect/stderr" ]; then
  if ! cmp -s "$case_dir/expect/stderr" "$run/.stderr"; then
    echo "standard error differs"; show stderr "$case_dir/expect/stderr" "$run/.stderr"; fail=1
  fi
elif [ -s "$run/.stderr" ]; then
  echo "unexpected standard error:"; cat "$run/.stderr"; fail=1
fi
declare -A known
if [ -d "$case_dir/in" ]; then
  while IFS= read -r f; do known["$f"]=1; done < <(cd "$case_dir/in" && find . -type f | sed 's|^\./||')
fi
if [ -f "$case_dir/fixtures" ]; then
  while read -r name fixture; do [ -n "$name" ] && known["$name"]=1; done < "$case_dir/fixtures"
fi
if [ -d "$case_dir/expect/files" ]; then
  while IFS= read -r f; do
    known["$f"]=1
    if [ ! -f "$run/$f" ]; then
      echo "file $f was not written"; fail=1
    elif ! cmp -s "$case_dir/expect/files/$f" "$run/$f"; then
      echo "file $f differs"; show "$f" "$case_dir/expect/files/$f" "$run/$f"; fail=1
    fi
  done < <(cd "$case_dir/expect/files" && find . -type f | sed 's|^\./||')
fi
if [ -f "$case_dir/expect/absent" ]; then
  while IFS= read -r f; do
    [ -n "$f" ] && [ -e "$run/$f" ] && { echo "file $f should not exist"; fail=1; }
  done < "$case_dir/expect/absent"
fi
if [ -f "$case_dir/expect/ignore" ]; then
  while IFS= read -r f; do [ -n "$f" ] && known["$f"]=1; done < "$case_dir/expect/ignore"
fi
while IFS= read -r f; do
  case "$f" in .stdout|.stderr) continue ;; esac
  [ -n "${known[$f]:-}" ] || { echo "unexpected file left in the run directory: $f"; fail=1; }
done < <(cd "$run" && find . -type f | sed 's|^\./||')
exit $fail
