#!/usr/bin/env bash
# Builds the program alone (Release, into build-release/) and runs it; arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build-release" -j "$(nproc)"
exec "$root/build-release/app/sequora" "$@"
