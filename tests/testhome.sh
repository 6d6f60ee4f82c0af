#!/bin/sh
# Runs a test in a home made afresh for this run: its own settings, data, runtime and temporary
# folders, under the build's testhome/, so that two runs of the same build (two ctest at once)
# never share one. The folders go when the test passes and stay, named, when it fails.
# Usage: testhome.sh BASE COMMAND [ARGUMENTS...]
set -u
base=$1
shift
mkdir -p "$base"
home=$(mktemp -d "$base/run.XXXXXXXX") || exit 1
mkdir -p "$home/config" "$home/data" "$home/tmp" "$home/runtime"
chmod 700 "$home/runtime"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime \
    TMPDIR=$home/tmp "$@"
status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; then
    rm -rf "$home"
else
    echo "testhome.sh: status $status; the test's folders are kept in $home" >&2
fi
exit "$status"
