#!/usr/bin/env bash
# Runs the benchmarks on a Release build and prints their figures. Usage: bench/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-bench" -j "$(nproc)" >/dev/null
b="$root/build-bench"
export QT_QPA_PLATFORM=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

echo "== template file: 1,000 heads, 20 MB PDF"
"$b/bench/bench_templatefile"

echo "== --list of a 9,999,999-sheet job to /dev/null"
"$b/bench/make_job" "$tmp/job.sqt" 9999999
/usr/bin/time -f "sequora --list: %e s, peak %M KiB" "$b/app/sequora" --list "$tmp/job.sqt" >/dev/null
/usr/bin/time -f "seq (floor):    %e s, peak %M KiB" seq -f 'No. %05g' 1 9999999 >/dev/null
