#!/usr/bin/env bash
# Runs two builds of the program on the same inputs and compares, byte for byte, every file
# each run leaves, its standard output, standard error and exit status. The inputs are the
# benchmark cases and two cases of scattered, surveyed holes with five labels (bench/cases.sh),
# and the inputs of every end-to-end case (tests/e2e/cases: in/, args, stdin, env).
# Usage: bench/compare_outputs.sh PROGRAM_A PROGRAM_B [CASE ...]
#   Without CASE names all cases run; the end-to-end ones are named e2e/NAME.
# Exits 1 when any output differs.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/cases.sh"
[ $# -ge 2 ] || { sed -n '2,9p' "$0" >&2; exit 2; }
prog_a=$(realpath "$1")
prog_b=$(realpath "$2")
shift 2
for p in "$prog_a" "$prog_b"; do [ -x "$p" ] || { echo "no program at $p" >&2; exit 2; }; done
cases=$*
if [ -z "$cases" ]; then
  cases=$COMPARE_CASES
  for c in "$BENCH_TOP"/tests/e2e/cases/*/; do cases+=" e2e/$(basename "$c")"; done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# prepare NAME DIR: the run directory of a case, with its arguments, input and environment
# in DIR/.args, DIR/.stdin, DIR/.env.
prepare() {
  local name=$1 dir=$2
  mkdir -p "$dir"
  : >"$dir/.args"; : >"$dir/.env"; : >"$dir/.stdin"
  if [[ $name == e2e/* ]]; then
    local src=$BENCH_TOP/tests/e2e/cases/${name#e2e/}
    [ -d "$src" ] || { echo "no case named $name" >&2; return 1; }
    [ -d "$src/in" ] && cp -r "$src/in/." "$dir/"
    if [ -f "$src/fixtures" ]; then
      while read -r file fixture; do
        [ -n "$file" ] && cp "$BENCH_TOP/tests/e2e/fixtures/$fixture" "$dir/$file"
      done <"$src/fixtures"
    fi
    [ -f "$src/args" ] && cp "$src/args" "$dir/.args"
    [ -f "$src/env" ] && cp "$src/env" "$dir/.env"
    [ -f "$src/stdin" ] && cp "$src/stdin" "$dir/.stdin"
  else
    make_case "$name" "$dir"
  fi
  return 0
}

# run PROGRAM DIR: one run in DIR; leaves .stdout, .stderr and .status there.
run() {
  local prog=$1 dir=$2 args=() envs=() line
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done <"$dir/.args"
  while IFS= read -r line || [ -n "$line" ]; do [ -n "$line" ] && envs+=("$line"); done <"$dir/.env"
  (cd "$dir" && env -u NO87 -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${envs[@]}" timeout 600 "$prog" "${args[@]}" \
     <.stdin >.stdout 2>.stderr)
  echo $? >"$dir/.status"
}

failed=0
for name in $cases; do
  dir_a=$work/a/$name dir_b=$work/b/$name
  prepare "$name" "$dir_a" && prepare "$name" "$dir_b" || { failed=1; continue; }
  run "$prog_a" "$dir_a"
  run "$prog_b" "$dir_b"
  if diff -r "$dir_a" "$dir_b" >/dev/null; then
    printf '%-45s same (%s files)\n' "$name" "$(find "$dir_a" -type f | wc -l)"
  else
    printf '%-45s DIFFERS\n' "$name"
    diff -rq "$dir_a" "$dir_b" | sed 's/^/    /'
    failed=1
  fi
  rm -rf "$dir_a" "$dir_b"
done
exit $failed
