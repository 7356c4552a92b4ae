# Sourced by the build and test scripts: sets `jobs`, the number of build and test jobs run
# at once, from VARN_JOBS (default: every core).
jobs=${VARN_JOBS:-$(nproc)}
case $jobs in
  '' | *[!0-9]* | 0*)
    echo "VARN_JOBS must be a whole number of jobs from 1 up, not '$jobs'" >&2
    exit 2
    ;;
esac
