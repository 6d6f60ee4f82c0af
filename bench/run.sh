#!/usr/bin/env bash
# Runs the benchmarks on a Release build and prints their figures, each beside its reference
# measured in the same run. Usage: [JOBS=N] bench/run.sh [SECTION...] (N parallel build jobs, all
# cores by default; the sections' names are those of the bench_ functions below, all by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DSQ_BENCHMARKS=ON >/dev/null
cmake --build "$root/build-bench" -j "${JOBS:-$(nproc)}" >/dev/null
b="$root/build-bench"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The exports record themselves: in a home of the run's own, never in the user's print history.
mkdir -p "$tmp/home"
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/config XDG_DATA_HOME=$tmp/home/data

# Wall-clock seconds of one run of a command, its output discarded ("nan" if it failed).
run_time() {
    local t0 t1 rc=0
    t0=$(date +%s%N)
    "$@" >/dev/null || rc=$?
    t1=$(date +%s%N)
    if [ "$rc" -ne 0 ]; then
        echo "   failed (status $rc): $*" >&2
        echo nan
        return
    fi
    awk -v d=$((t1 - t0)) 'BEGIN { printf "%.4f\n", d / 1e9 }'
}
# The least of three runs: a busy machine slows a run down, never speeds it up.
best_time() {
    for _ in 1 2 3; do run_time "$@"; done | sort -g | head -1
}
# Peak memory of one run in MB.
peak_mb() {
    /usr/bin/time -f %M -o "$tmp/peak" "$@" >/dev/null || echo "   failed: $*" >&2
    tail -1 "$tmp/peak" | awk '{ printf "%.1f\n", $1 / 1024 }'
}

# A section that fails says so, and the run goes on with the next.
section() { # NAME TITLE
    local name=$1 rc=0
    if [ ${#only[@]} -gt 0 ] && ! printf '%s\n' "${only[@]}" | grep -qx "$name"; then
        return
    fi
    echo "== $2"
    set +e
    (set -e; "bench_$name")
    rc=$?
    set -e
    [ "$rc" -eq 0 ] || echo "   ($name stopped with status $rc; the run goes on)"
}
only=("$@")

# A one-page background that a few sections share.
"$b/bench/minimal_pdf" "$tmp/form.pdf" 1

bench_templatefile() {
    "$b/bench/bench_templatefile"
}

bench_list() {
    "$b/bench/make_job" "$tmp/job.sqt" 9999999
    printf "sequora --list: %s s (best of 3), peak %s MB\n" "$(best_time "$b/app/sequora" --list "$tmp/job.sqt")" \
        "$(peak_mb "$b/app/sequora" --list "$tmp/job.sqt")"
    printf "seq (floor):    %s s (best of 3), peak %s MB\n" "$(best_time seq -f 'No. %05g' 1 9999999)" \
        "$(peak_mb seq -f 'No. %05g' 1 9999999)"
}

bench_export() {
    "$b/bench/make_job" "$tmp/plain.sqt" 10000
    qt=$(best_time "$b/bench/minimal_pdf" "$tmp/min.pdf" 10000)
    # Each export is recorded in the run's print history: the runs after the first are reprints.
    ours=$(best_time "$b/app/sequora" --reprint --export-pdf "$tmp/plain.pdf" "$tmp/plain.sqt")
    awk -v a="$qt" -v b="$ours" 'BEGIN { printf "bare Qt: %.3f s, sequora: %.3f s, ratio %.2f\n", a, b, b / a }'
    rm -f "$tmp/min.pdf" "$tmp/plain.pdf"
}

bench_background() {
    for n in 1000 10000; do
        "$b/bench/make_job" "$tmp/bg$n.sqt" "$n"
        "$b/bench/add_background" "$tmp/bg$n.sqt" "$tmp/form.pdf"
        printf "%s sheets: %s s (best of 3), peak %s MB\n" "$n" \
            "$(best_time "$b/app/sequora" --reprint --export-pdf "$tmp/bg$n.pdf" "$tmp/bg$n.sqt")" \
            "$(peak_mb "$b/app/sequora" --reprint --export-pdf "$tmp/bg$n.pdf" "$tmp/bg$n.sqt")"
        echo "   output $(stat -c %s "$tmp/bg$n.pdf") bytes, image objects: $(grep -ac '/Subtype /Image' "$tmp/bg$n.pdf")"
    done
}

bench_huge() {
    "$b/bench/make_job" "$tmp/huge.sqt" 9999999 --copies 9999998 --skip 9999998
    "$b/bench/add_background" "$tmp/huge.sqt" "$tmp/form.pdf"
    for s in 2 10; do
        t0=$(date +%s%N)
        /usr/bin/time -f %M -o "$tmp/peak" timeout --preserve-status -s TERM "$s" \
            "$b/app/sequora" --export-pdf "$tmp/huge.pdf" "$tmp/huge.sqt" 2>/dev/null && rc=0 || rc=$?
        t1=$(date +%s%N)
        # timeout starts its clock as it starts the program: what is past $s is the way out. The
        # status is the program's own (143: ended by the signal).
        awk -v s="$s" -v d=$((t1 - t0)) -v rc="$rc" -v k="$(tail -1 "$tmp/peak")" -v left="$(find "$tmp" -maxdepth 1 -name 'huge*.pdf*' | wc -l)" \
            'BEGIN { printf "SIGTERM after %d s: peak %.1f MB, exited %.0f ms after the signal (status %d, %d files left)\n", s, k / 1024, (d / 1e9 - s) * 1000, rc, left }'
        rm -f "$tmp"/huge*.pdf*
    done
}

bench_editor() {
    "$b/bench/bench_editor" "$b/app/SQ2ProHelp.pdf"
}

bench_editing() {
    "$b/bench/bench_editing" "$b/app/SQ2ProHelp.pdf"
}

bench_typing() {
    "$b/bench/bench_typing"
}

bench_import() {
    "$b/bench/bench_import"
}

bench_vector() {
    export BACKGROUND="$b/app/SQ2ProHelp.pdf"
    for n in 10000 1000000; do
        /usr/bin/time -f "qt $n sheets: %e s, peak %M KiB" "$b/bench/minimal_pdf" "$tmp/qt$n.pdf" "$n" 8
        echo "   output $(stat -c %s "$tmp/qt$n.pdf") bytes"
        "$b/bench/bench_vector" "$n" "$tmp/vector$n.pdf"
        rm -f "$tmp/qt$n.pdf" "$tmp/vector$n.pdf"
    done
}

bench_text() {
    # The C writer's model: the job's first ten sheets, whose font subset holds every digit.
    "$b/bench/make_job" "$tmp/model.sqt" 10 --heads 8
    "$b/bench/add_background" "$tmp/model.sqt" "$b/app/SQ2ProHelp.pdf"
    "$b/app/sequora" --allow-duplicates --export-pdf "$tmp/model.pdf" "$tmp/model.sqt"
    export_job() { # SHEETS: the job, then its export's command line
        "$b/bench/make_job" "$tmp/text.sqt" "$1" --heads 8
        "$b/bench/add_background" "$tmp/text.sqt" "$b/app/SQ2ProHelp.pdf"
    }
    ours=("$b/app/sequora" --allow-duplicates --reprint --export-pdf "$tmp/ours.pdf" "$tmp/text.sqt")
    # The C writer's file must be the export's: valid, as large, the same text on its last page.
    export_job 10000
    "${ours[@]}"
    "$b/bench/c_writer" "$tmp/model.pdf" 10000 "$tmp/c.pdf" >/dev/null
    checked=$(qpdf --check "$tmp/c.pdf" >/dev/null 2>&1 && echo passes || echo FAILS)
    last_ours=$(pdftotext -f 10000 -l 10000 "$tmp/ours.pdf" - | md5sum)
    last_c=$(pdftotext -f 10000 -l 10000 "$tmp/c.pdf" - | md5sum)
    awk -v a="$(stat -c %s "$tmp/ours.pdf")" -v b="$(stat -c %s "$tmp/c.pdf")" -v same="$([ "$last_ours" = "$last_c" ] && echo the same || echo NOT the same)" -v checked="$checked" \
        'BEGIN { printf "   check at 10,000 sheets: the C writer'"'"'s file %s qpdf --check, %d bytes against the export'"'"'s %d (%+.2f %%), its last page'"'"'s text %s\n", checked, b, a, (b - a) * 100 / a, same }'
    cores=$(nproc)
    printf "%10s | %-25s | %-25s |\n" "" "one core (taskset -c 0)" "all $cores cores"
    printf "%10s | %9s %9s %5s | %9s %9s %5s | %s\n" sheets sequora "C writer" ratio sequora "C writer" ratio "bytes a sheet, sequora / C"
    for n in 1 10000 100000 1000000; do
        export_job "$n"
        one=$(best_time taskset -c 0 "${ours[@]}")
        c_one=$(best_time taskset -c 0 "$b/bench/c_writer" "$tmp/model.pdf" "$n" "$tmp/c.pdf")
        all=$(best_time "${ours[@]}")
        c_all=$(best_time "$b/bench/c_writer" "$tmp/model.pdf" "$n" "$tmp/c.pdf")
        awk -v n="$n" -v a="$one" -v b="$c_one" -v c="$all" -v d="$c_all" -v x="$(stat -c %s "$tmp/ours.pdf")" -v y="$(stat -c %s "$tmp/c.pdf")" \
            'BEGIN { printf "%10d | %7.3f s %7.3f s %5.2f | %7.3f s %7.3f s %5.2f | %.0f / %.0f\n", n, a, b, a / b, c, d, c / d, x / n, y / n }'
    done
    printf "peak memory at 1,000,000 sheets: sequora %s MB, C writer %s MB (one core: sequora %s MB)\n" \
        "$(peak_mb "${ours[@]}")" "$(peak_mb "$b/bench/c_writer" "$tmp/model.pdf" 1000000 "$tmp/c.pdf")" \
        "$(peak_mb taskset -c 0 "${ours[@]}")"
    echo "   goals: on one core 1,000,000 sheets within 1.5 times the C writer, 10,000 within 2.5, one sheet under 10 ms;"
    echo "   64 MB at most for 1,000,000 sheets; on 2 cores or more, at or below the C writer on one core"
    rm -f "$tmp/ours.pdf" "$tmp/c.pdf" "$tmp/text.sqt"
}

bench_cores() {
    # Each section runs in a shell of its own: the vector section's background is not this one's.
    export BACKGROUND="$b/app/SQ2ProHelp.pdf"
    taskset -c 0 "$b/bench/bench_vector" 1000000 "$tmp/one.pdf"
    "$b/bench/bench_vector" 1000000 "$tmp/all.pdf"
    cmp -s "$tmp/one.pdf" "$tmp/all.pdf" && echo "   the same file" || echo "   THE FILES DIFFER"
    rm -f "$tmp/one.pdf" "$tmp/all.pdf"
}

bench_drawing() {
    for streams in 1 16; do
        "$b/bench/drawing_pdf" "$tmp/drawing.pdf" 300 "$streams"
        echo "   background: $(stat -c %s "$tmp/drawing.pdf") bytes in $streams content stream(s)"
        BACKGROUND="$tmp/drawing.pdf" "$b/bench/bench_vector" 1000 "$tmp/drawing-out.pdf"
        rm -f "$tmp/drawing.pdf" "$tmp/drawing-out.pdf"
    done
}

bench_symbols() {
    "$b/bench/bench_symbols" 10000
}

bench_scripts() {
    "$b/bench/bench_scripts" 100000
}

bench_printready() {
    "$b/bench/bench_printready" 300000
}

bench_data() {
    "$b/bench/bench_data" 100000
}

bench_datasource() {
    "$b/bench/bench_datasource" 1000000
}

bench_stamp() {
    "$b/bench/bench_stamp"
}

bench_raster() {
    "$b/bench/bench_raster"
}

bench_register() {
    bash "$root/tests/register/with_postgres.sh" "$b/bench/bench_register" "$tmp" ||
        "$b/bench/bench_register" "$tmp"
}

for name in "${only[@]}"; do
    declare -F "bench_$name" >/dev/null || { echo "no section $name" >&2; exit 2; }
done
section templatefile "template file: 1,000 heads, 20 MB PDF"
section list "--list of a 9,999,999-sheet job to /dev/null"
section export "export of 10,000 sheets without background, against a bare Qt program (best of 3)"
section background "export over a one-page PDF background (300 dpi): time, size, peak memory, images"
section huge "vector export of 2 x 10^14 sheets (Copies and Skip 9,999,998), stopped by SIGTERM: peak memory, time to stop"
section editor "editor: first paint of 200 heads over a PDF, repainting at 400 % while scrolling"
section editing "editing: 500 heads over a PDF dragged together; 5,000 recorded nudges"
section typing "typing a Start Number into 500 heads"
section import "importing page 150 of a 300-page, 50 MB PDF"
section vector "vector export: 8 heads over a one-page PDF background, against QPdfWriter writing the numbers alone"
section text "text export: 8 heads over a one-page PDF background, the whole command line run against a C writer of the same file (bench/c_writer.c), best of 3"
section cores "vector export of 1,000,000 sheets: one core against every core (the same bytes)"
section drawing "vector export over a heavy drawing (300 MB of content): output and memory against the background's size"
section symbols "symbols: QR codes and Code 128 against libzint alone; 10,000 sheets of 8 such heads against text, on 1 and 2 cores"
section scripts "100,000 sheets with 8 heads in Cyrillic and Greek against 8 in Latin text (vector PDF)"
section printready "300,000 sheets of 8 heads as PDF/X-4, alone and with bleed and marks, against the plain file"
section data "100,000 rows of a CSV file in 8 heads of two fields each against the same job in plain text (vector PDF)"
section datasource "data file: opening 1,000,000 CSV rows and reading each, against QFile reading the bytes"
section stamp "numbering every page of a 10,000-page PDF, against qpdf copying it"
section raster "printer raster of a background far larger than the sheet, against a Letter page (300 dpi)"
section register "number register: reserve + finish on SQLite and a private PostgreSQL server, against a write transaction; 100,000 jobs listed"
