#!/usr/bin/env bash
# Builds the fuzz targets (tests/*/*_fuzz.cpp) with clang's libFuzzer and runs each briefly from
# its seeds, so that they keep building and a failure they find soon fails the tests.
# Usage: scripts/fuzz.sh [build-dir]
#   VARN_FUZZ_SECONDS  how long each target runs (default 5)
#   VARN_FUZZ_SEED     the fuzzer's random seed (default 1, so that a run can be repeated;
#                      0 takes a new one each run)
#   VARN_JOBS          the build jobs run at once (default: every core)
# A failing input is kept in build-dir/crashes/; build-dir/corpus/ keeps what the runs found.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"
dir=${1:-$top/build-fuzz}
seconds=${VARN_FUZZ_SECONDS:-5}
seed=${VARN_FUZZ_SEED:-1}
cmake -S "$top" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DVARN_FUZZ=ON -DVARN_TESTS=OFF -DVARN_WERROR=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz_targets bdf2fon >/dev/null

# The starting inputs of each target: files of the kind it reads.
seeds=$dir/seeds
rm -rf "$seeds"
mkdir -p "$seeds/format_fuzz" "$seeds/parsers_fuzz" "$seeds/fon_reader_fuzz" "$dir/crashes"
{ echo '(A12,3F10.2,2F6.1,I3)'; cat "$top/tests/e2e/cases/dh_user_formats/in/FIXED.DAT"; } >"$seeds/format_fuzz/fixed"
cp "$top/examples/VARN.INP" "$top/examples/SAMPLE.PRN" "$seeds/parsers_fuzz/"
for version in 2 3; do
  "$dir/tools/fon/bdf2fon" --version $version --face Tiny --module TINY --out "$seeds/fon_reader_fuzz/tiny$version.fon" \
    --notice "$seeds/fon_reader_fuzz.txt" "$top/tests/fon/tiny.bdf"
done
rm "$seeds/fon_reader_fuzz.txt"

for src in "$top"/tests/*/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  corpus=$dir/corpus/$name
  log=$dir/$name.log
  mkdir -p "$corpus" "$seeds/$name"
  if ! "$dir/fuzz_$name" -max_total_time="$seconds" -seed="$seed" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$dir/crashes/$name-" "$corpus" "$seeds/$name" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz_$name failed: the input is in $dir/crashes/, the whole output in $log" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz_$name: ${runs:-?} inputs in $seconds s, no failure"
done
