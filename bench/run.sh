#!/usr/bin/env bash
# Runs the benchmarks on a Release build and prints their figures. Usage: bench/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSQ_BENCHMARKS=ON >/dev/null
cmake --build "$root/build-bench" -j "$(nproc)" >/dev/null
b="$root/build-bench"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The exports record themselves: in a home of the run's own, never in the user's print history.
mkdir -p "$tmp/home"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/config XDG_DATA_HOME=$tmp/home/data

echo "== template file: 1,000 heads, 20 MB PDF"
"$b/bench/bench_templatefile"

echo "== --list of a 9,999,999-sheet job to /dev/null"
"$b/bench/make_job" "$tmp/job.sqt" 9999999
/usr/bin/time -f "sequora --list: %e s, peak %M KiB" "$b/app/sequora" --list "$tmp/job.sqt" >/dev/null
/usr/bin/time -f "seq (floor):    %e s, peak %M KiB" seq -f 'No. %05g' 1 9999999 >/dev/null

echo "== export of 10,000 sheets without background, against a bare Qt program"
"$b/bench/make_job" "$tmp/plain.sqt" 10000
t0=$(date +%s.%N); "$b/bench/minimal_pdf" "$tmp/min.pdf" 10000; t1=$(date +%s.%N)
"$b/app/sequora" --export-pdf "$tmp/plain.pdf" "$tmp/plain.sqt"; t2=$(date +%s.%N)
awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN { printf "bare Qt: %.2f s, sequora: %.2f s, ratio %.2f\n", b-a, c-b, (c-b)/(b-a) }'

echo "== export over a one-page PDF background (300 dpi): time, size, peak memory, images"
"$b/bench/minimal_pdf" "$tmp/form.pdf" 1
for n in 1000 10000; do
    "$b/bench/make_job" "$tmp/bg$n.sqt" "$n"
    "$b/bench/add_background" "$tmp/bg$n.sqt" "$tmp/form.pdf"
    /usr/bin/time -f "$n sheets: %e s, peak %M KiB" "$b/app/sequora" --export-pdf "$tmp/bg$n.pdf" "$tmp/bg$n.sqt"
    echo "   output $(stat -c %s "$tmp/bg$n.pdf") bytes, image objects: $(grep -ac '/Subtype /Image' "$tmp/bg$n.pdf")"
done

echo "== vector export of 2 x 10^14 sheets (Copies and Skip 9,999,998), stopped by SIGTERM: peak memory"
"$b/bench/make_job" "$tmp/huge.sqt" 9999999 --copies 9999998 --skip 9999998
"$b/bench/add_background" "$tmp/huge.sqt" "$tmp/form.pdf"
for s in 2 10; do
    /usr/bin/time -f "after $s s: peak %M KiB" timeout -s TERM "$s" "$b/app/sequora" --export-pdf "$tmp/huge.pdf" "$tmp/huge.sqt" || true
done

echo "== editor: first paint of 200 heads over a PDF, repainting at 400 % while scrolling"
"$b/bench/bench_editor" "$b/app/SQ2ProHelp.pdf"

echo "== editing: 500 heads over a PDF dragged together; 5,000 recorded nudges"
"$b/bench/bench_editing" "$b/app/SQ2ProHelp.pdf"

echo "== typing a Start Number into 500 heads"
"$b/bench/bench_typing"

echo "== importing page 150 of a 300-page, 50 MB PDF"
"$b/bench/bench_import"

echo "== vector export: 8 heads over a one-page PDF background, against QPdfWriter writing the numbers alone"
export BACKGROUND="$b/app/SQ2ProHelp.pdf"
for n in 10000 1000000; do
    /usr/bin/time -f "qt $n sheets: %e s, peak %M KiB" "$b/bench/minimal_pdf" "$tmp/qt$n.pdf" "$n" 8
    echo "   output $(stat -c %s "$tmp/qt$n.pdf") bytes"
    "$b/bench/bench_vector" "$n" "$tmp/vector$n.pdf"
    rm -f "$tmp/qt$n.pdf" "$tmp/vector$n.pdf"
done

echo "== vector export against a plain C writer (bench/c_writer.c): 8 heads a sheet, best of 3 runs"
# The figure of a run: "... N sheets: T s, ..." gives T.
seconds() { sed -E 's/.*sheets: ([0-9.]+) s.*/\1/'; }
best() { # COMMAND...: the least time of three runs
    for i in 1 2 3; do "$@" | seconds; done | sort -g | head -1
}
ours=$(best "$b/bench/bench_vector" 100000 "$tmp/ours.pdf")
ours_bytes=$(( $(stat -c %s "$tmp/ours.pdf") / 100000 ))
c=$(best "$b/bench/c_writer" 100000 "$tmp/c.pdf")
c_bytes=$(( $(stat -c %s "$tmp/c.pdf") / 100000 ))
rm -f "$tmp/ours.pdf" "$tmp/c.pdf"
ours_peak=$( { /usr/bin/time -f %M "$b/bench/bench_vector" 1000000 "$tmp/ours.pdf" >/dev/null; } 2>&1 | tail -1)
rm -f "$tmp/ours.pdf"
c_peak=$( { /usr/bin/time -f %M "$b/bench/c_writer" 1000000 "$tmp/c.pdf" >/dev/null; } 2>&1 | tail -1)
rm -f "$tmp/c.pdf"
printf "%-10s %18s %15s %26s\n" "" "100,000 sheets" "bytes a sheet" "peak for 1,000,000 sheets"
printf "%-10s %16s s %15s %23s MB\n" sequora "$ours" "$ours_bytes" "$((ours_peak / 1024))"
printf "%-10s %16s s %15s %23s MB\n" "C writer" "$c" "$c_bytes" "$((c_peak / 1024))"
awk -v a="$ours" -v b="$c" 'BEGIN { printf "time against the C writer: %.2f\n", a / b }'

echo "== vector export of 1,000,000 sheets: one core against every core (the same bytes)"
taskset -c 0 "$b/bench/bench_vector" 1000000 "$tmp/one.pdf"; "$b/bench/bench_vector" 1000000 "$tmp/all.pdf"
cmp -s "$tmp/one.pdf" "$tmp/all.pdf" && echo "   the same file" || echo "   THE FILES DIFFER"; rm -f "$tmp/one.pdf" "$tmp/all.pdf"

echo "== vector export over a heavy drawing (300 MB of content): output and memory against the background's size"
for streams in 1 16; do
    "$b/bench/drawing_pdf" "$tmp/drawing.pdf" 300 "$streams"
    echo "   background: $(stat -c %s "$tmp/drawing.pdf") bytes in $streams content stream(s)"
    BACKGROUND="$tmp/drawing.pdf" "$b/bench/bench_vector" 1000 "$tmp/drawing-out.pdf"
    rm -f "$tmp/drawing.pdf" "$tmp/drawing-out.pdf"
done

echo "== 10,000 sheets with 8 QR heads against 8 text heads (vector PDF)"
"$b/bench/bench_symbols" 10000

echo "== 100,000 sheets with 8 heads in Cyrillic and Greek against 8 in Latin text (vector PDF)"
"$b/bench/bench_scripts" 100000

echo "== 100,000 rows of a CSV file in 8 heads of two fields each against the same job in plain text (vector PDF)"
"$b/bench/bench_data" 100000

echo "== data file: opening 1,000,000 CSV rows and reading each, against QFile reading the bytes"
"$b/bench/bench_datasource" 1000000

echo "== printer raster of a background far larger than the sheet, against a Letter page (300 dpi)"
"$b/bench/bench_raster"

echo "== number register: reserve + finish on SQLite and a private PostgreSQL server, against a write transaction; 100,000 jobs listed"
bash "$root/tests/register/with_postgres.sh" "$b/bench/bench_register" "$tmp" ||
    "$b/bench/bench_register" "$tmp"
