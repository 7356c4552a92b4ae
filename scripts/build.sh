#!/usr/bin/env bash
# Configures and builds VARN. Usage: scripts/build.sh [build-dir [extra cmake options...]]
# VARN_JOBS limits the build jobs run at once (default: every core).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"
dir=${1:-$top/build}
shift || true
cmake -S "$top" -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
