#!/usr/bin/env bash
# Configures and builds into build/ the program and its tests as they are tested: a Debug build
# (Qt's assertions on) with AddressSanitizer and UndefinedBehaviorSanitizer, any report of either
# fatal. The package keeps its own Release build (scripts/package.sh, build-release/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer" -DCMAKE_C_FLAGS="$sanitize -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" >/dev/null
# Programs the build itself runs (the help, the manual page) keep Qt's caches to the end.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$root/build" -j "$(nproc)"
