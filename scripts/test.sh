#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then again with AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each fuzz target for a few seconds; every build treats
# compiler warnings as errors. Exits non-zero when anything fails. VARN_JOBS limits the build and test jobs run at once (default: every core).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
. "$top/scripts/jobs.sh"
"$top/scripts/build.sh" "$top/build" -DVARN_WERROR=ON
ctest --test-dir "$top/build" -j "$jobs" --output-on-failure --timeout 300
"$top/scripts/build.sh" "$top/build-asan" -DVARN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DVARN_WERROR=ON
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-asan" -j "$jobs" --output-on-failure --timeout 600
"$top/scripts/fuzz.sh" "$top/build-fuzz"
echo "All tests passed."
