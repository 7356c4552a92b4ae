#!/usr/bin/env bash
# First run: installs what is missing, builds VARN and runs the batch example in examples/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$top/build"
run="$top/build/example-run"
rm -rf "$run" && mkdir -p "$run"
cp "$top"/examples/* "$run"/
# The Courier font for the plot, with its copyright and permission notice.
[ -d "$top/build/fonts" ] && cp "$top"/build/fonts/COURB.* "$run"/ 2>/dev/null || true
cd "$run"
status=0
"$top/build/varn" -v || status=$?
echo
echo "VARN ended with status $status; its files are in $run:"
ls -l "$run"
exit $status
