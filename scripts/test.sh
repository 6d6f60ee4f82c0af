#!/usr/bin/env bash
# Builds everything with the sanitizers (scripts/build.sh), fuzzes the readers briefly, runs every
# test, then builds and checks the Release package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cd "$root/build"
# The tests that make the fuzz seeds, then a short fuzz run, then the whole suite.
ctest --output-on-failure -R 'tst_templatefile|tst_pdfcontent|tst_vectorbackground'
bash "$root/scripts/fuzz.sh" 20
ctest --output-on-failure -j "$(nproc)"
# The Debian package, installed into a scratch root and run from there.
bash "$root/scripts/package.sh"
