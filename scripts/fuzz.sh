#!/usr/bin/env bash
# Fuzzes the template reader (stored PDF included), the PDF background path, the vector
# export's background (form import and writer, read back with qpdf) and the data file reader with libFuzzer, ASan and UBSan: bash scripts/fuzz.sh [SECONDS] runs each target that long (default 20). A long
# run: bash scripts/fuzz.sh 3600. Seeds are the files the tests made (build/fuzz-seeds); new
# inputs collect in build-fuzz/corpus, a crash is written there as crash-* and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DSQ_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" --target fuzz_sqt fuzz_pdf fuzz_vector fuzz_data >/dev/null
for kind in sqt pdf vector data; do
    corpus=$root/build-fuzz/corpus/$kind
    seeds=$root/build/fuzz-seeds/$kind
    # The vector target also starts from the PDF background's seeds.
    extra=()
    [ "$kind" = vector ] && extra=("$root/build/fuzz-seeds/pdf") && mkdir -p "${extra[@]}"
    mkdir -p "$corpus" "$seeds"
    log=$root/build-fuzz/fuzz_$kind.log
    # Qt and Poppler keep caches for the life of the process; those are no leaks of ours.
    if ! (cd "$root/build-fuzz/corpus" && ASAN_OPTIONS=detect_leaks=0 \
        "$root/build-fuzz/tests/fuzz/fuzz_$kind" -max_total_time="$seconds" -rss_limit_mb=4096 \
        "$corpus" "$seeds" "${extra[@]}" >"$log" 2>&1); then
        tail -40 "$log"
        echo "fuzz_$kind: FAILED (inputs in $root/build-fuzz/corpus)" >&2
        exit 1
    fi
    echo "fuzz_$kind: $(grep -Eo 'Done [0-9]+ runs' "$log" | tail -1) without a fault"
done
