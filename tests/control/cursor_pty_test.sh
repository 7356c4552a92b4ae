#!/usr/bin/env bash
# Runs an interactive dialogue on a pseudo-terminal (a detached tmux session) and checks that
# the cursor stays right after the "New  response: " prompt and after "Enter Choice:".
# Exit status 77 (skipped) when tmux is not installed.
# Usage: cursor_pty_test.sh PROGRAM
set -uo pipefail
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")  # the session runs elsewhere
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: test skipped"
  exit 77
fi
dir=$(mktemp -d)
sock=$dir/.tmux-socket
tm() { tmux -S "$sock" "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$dir"; }
trap cleanup EXIT

# Waits up to 10 seconds until the pane shows PATTERN (a fixed string).
wait_for() {
  for _ in $(seq 100); do
    tm capture-pane -p 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "the pane never showed: $1"; tm capture-pane -p; return 1
}
# Checks that the cursor stands in column COLUMN (0-based) of a line that reads TEXT.
check_cursor() {
  local column=$1 text=$2 x y line
  IFS=, read -r x y < <(tm display-message -p '#{cursor_x},#{cursor_y}')
  line=$(tm capture-pane -p | sed -n "$((y + 1))p")
  if [ "$x" != "$column" ] || [ "${line%"${line##*[! ]}"}" != "$text" ]; then
    echo "cursor at column $x of line '$line'; expected column $column of '$text'"
    return 1
  fi
}

# No settings file: the defaults; -v keeps the plot off.
tm new-session -d -x 100 -y 40 -c "$dir" "'$prog' -v; echo \"EXIT=\$?\"; sleep 60" || exit 1
wait_for "Press Any key to continue" || exit 1
tm send-keys Enter
wait_for "New  response:" || exit 1
check_cursor 30 "               New  response:" || exit 1
# What is typed is echoed right after the prompt, on the same line.
tm send-keys "finish"
wait_for "New  response: finish" || exit 1
tm send-keys Enter
wait_for "Enter Choice:" || exit 1
check_cursor 13 "Enter Choice:" || exit 1
tm send-keys "Q" Enter
wait_for "EXIT=0" || exit 1
echo "cursor stays after both prompts"
