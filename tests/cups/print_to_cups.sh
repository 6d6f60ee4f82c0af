#!/usr/bin/env bash
# Prints to a real CUPS queue: a private cupsd (its own configuration, spool and socket) with a
# cups-pdf printer, then checks what the queue received, page by page.
# Usage: print_to_cups.sh SEQUORA MAKE_JOB NEW_TEMPLATE_TEST ADD_BACKGROUND. Exit 77 (skipped) where
# no CUPS can be started.
set -euo pipefail
sequora=$1
make_job=$2
new_template_test=$3
add_background=$4

if [ "$(id -u)" -ne 0 ] || ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "skipped: needs root, cupsd and the cups-pdf backend"
    exit 77
fi

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{conf/ppd,spool,cache,state,tmp,log}
chmod 0710 "$work/spool"
sock=$work/cups.sock

cat >"$work/conf/cupsd.conf" <<CONF
Listen $sock
PreserveJobFiles Yes
PreserveJobHistory Yes
LogLevel warn
WebInterface No
Browsing No
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/conf/cups-files.conf" <<CONF
ServerRoot $work/conf
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
Sandboxing Relaxed
CONF

cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" &
pid=$!
export CUPS_SERVER=$sock
for _ in $(seq 100); do [ -S "$sock" ] && lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r

lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -d PDF

fail() { echo "FAIL: $*"; cat "$work/log/error_log" 2>/dev/null | tail -20; exit 1; }

# The spooled document of job N once it reached the queue (waits up to 10 s); empty if it did not.
spooled() {
    local file
    for _ in $(seq 100); do
        file=$(ls "$work/spool/d$(printf '%05d' "$1")-001" 2>/dev/null || true)
        [ -n "$file" ] && break
        sleep 0.1
    done
    echo "$file"
}

# A job of four sheets: 1, blank, 2, blank (Skip 1). The template names a printer that is not
# here, so --print takes the default queue.
"$make_job" "$work/job.sqt" 2 --skip 1 --printer "Nowhere"
"$sequora" --print "$work/job.sqt" || fail "--print"
"$sequora" --print-to PDF "$work/job.sqt" || fail "--print-to"
if "$sequora" --print-to Nowhere "$work/job.sqt" 2>"$work/err"; then fail "an unknown printer printed"; fi
grep -q 'The printer "Nowhere" is not available.' "$work/err" || fail "message for an unknown printer"

for job in 1 2; do
    file=$(spooled $job)
    [ -n "$file" ] || fail "job $job did not reach the queue"
    pages=$(pdfinfo "$file" | awk '/^Pages:/ {print $2}')
    [ "$pages" = 4 ] || fail "job $job has $pages pages"
    expect=("No. 00001" "" "No. 00002" "")
    for p in 1 2 3 4; do
        text=$(pdftotext -f $p -l $p "$file" - | tr -d '\f' | sed '/^$/d')
        [ "$text" = "${expect[$((p - 1))]}" ] || fail "job $job page $p shows '$text'"
    done
    echo "job $job: 4 sheets as expected"
done

# The New Template dialog lists the queue's papers and gives the chosen one's code.
QT_QPA_PLATFORM=offscreen SQ_CUPS_PRINTER=PDF "$new_template_test" cupsQueue >"$work/newtemplate.log" 2>&1 ||
    { cat "$work/newtemplate.log"; fail "the New Template dialog on the queue"; }
grep -q "^PASS   : TestNewTemplate::cupsQueue()" "$work/newtemplate.log" || fail "the queue's papers were not checked"
echo "New Template: the queue's papers, A4 stored as 9"

# Interrupted while its sheets are made, --print sends nothing: the queue gets no third job and
# no temporary file is left. 100 million sheets, in parts of 4 million: signalled once the first
# part is being written, it is not through them.
"$make_job" "$work/long.sqt" 9999999 --copies 10
export TMPDIR=$work/tmp-job
mkdir -p "$TMPDIR"
# The job has its spool file open: unnamed ("#" and its inode) where Qt can open it so, or named.
# CUPS keeps files of its own there for a moment too (a printer's PPD).
spooling() { ls -l "/proc/$job_pid/fd" 2>/dev/null | grep -qE -- "-> $TMPDIR/(#|SQ2job)"; }
"$sequora" --print-to PDF "$work/long.sqt" &
job_pid=$!
for _ in $(seq 600); do spooling && break; sleep 0.05; done
kill -TERM "$job_pid"
status=0
wait "$job_pid" || status=$?
[ "$status" = 143 ] || fail "an interrupted --print ended with status $status"
sleep 1
[ -z "$(ls "$work"/spool/c00003 "$work"/spool/d00003-001 2>/dev/null)" ] || fail "an interrupted job reached the queue"
[ -z "$(ls -A "$TMPDIR")" ] || fail "an interrupted job left $(ls -A "$TMPDIR")"
echo "interrupted job: nothing queued, nothing left"

# Killed while it makes the job, --print leaves no spool file behind either: the file has no name
# in the temporary folder while the job is written.
"$sequora" --print-to PDF "$work/long.sqt" &
job_pid=$!
for _ in $(seq 600); do spooling && break; sleep 0.05; done
spooling || fail "the job never opened its spool file"
kill -KILL "$job_pid"
wait "$job_pid" || true
[ -z "$(ls -A "$TMPDIR")" ] || fail "a killed job left $(ls -A "$TMPDIR")"
echo "killed job: nothing left"
unset TMPDIR

# Over a PDF background the queue receives the background as vectors: one form, no image.
"$sequora" --export-pdf "$work/form.pdf" "$work/job.sqt"
"$make_job" "$work/bg.sqt" 2
"$add_background" "$work/bg.sqt" "$work/form.pdf"
"$sequora" --print-to PDF "$work/bg.sqt" || fail "--print-to with a background"
file=$(spooled 3)
[ -n "$file" ] || fail "the job with a background did not reach the queue"
[ "$(pdfinfo "$file" | awk '/^Pages:/ {print $2}')" = 2 ] || fail "the job with a background is not 2 pages"
qpdf --qdf --object-streams=disable "$file" "$work/spooled.pdf"
[ "$(grep -ac '/Subtype /Form' "$work/spooled.pdf")" = 1 ] || fail "the background is not one form"
[ "$(grep -ac '/Subtype /Image' "$work/spooled.pdf")" = 0 ] || fail "the background went as an image"
for p in 1 2; do
    text=$(pdftotext -f $p -l $p "$file" - | tr -d '\f' | tr '\n' ' ')
    case "$text" in *"No. 0000$p"*) ;; *) fail "sheet $p of the background job shows '$text'" ;; esac
done
echo "job 3: the background as vectors, 2 sheets"

# A big run across a class of two queues: --split 3 sends 10 sheets as 4 jobs, titled with their
# sheets; the class spreads them over both queues, and every number arrives once.
lpadmin -p PDF2 -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -p PDF -c Both
lpadmin -p PDF2 -c Both
cupsenable Both
cupsaccept Both
"$make_job" "$work/run.sqt" 10
"$sequora" --print-to Both "$work/run.sqt" --split 3 || fail "--split to a class"
numbers=""
for job in 4 5 6 7; do
    file=$(spooled $job)
    [ -n "$file" ] || fail "part job $job did not reach the queue"
    numbers="$numbers $(pdftotext "$file" - | grep -o 'No. [0-9]*' | tr '\n' ' ')"
done
expected=""
for n in 01 02 03 04 05 06 07 08 09 10; do expected="$expected No. 000$n"; done
[ "$(echo $numbers)" = "$(echo $expected)" ] || fail "the parts carried '$numbers'"
for _ in $(seq 100); do
    [ -z "$(lpstat -o Both 2>/dev/null)" ] && break
    sleep 0.1
done
lpstat -W completed -l -o >"$work/completed" 2>&1 || true
grep -q "part 1 of 4: sheets 1-3" "$work/completed" "$work/spool"/c00004 2>/dev/null ||
    strings "$work/spool/c00004" | grep -q "part 1 of 4: sheets 1-3" || fail "part 1 is not titled with its sheets"
# The job's control file names the queue of the class that printed it.
members=$(for job in 4 5 6 7; do strings "$work/spool/c0000$job" | grep -aoE 'printers/PDF2?' || true; done | sort -u | tr '\n' ' ')
[ "$members" = "printers/PDF printers/PDF2 " ] || fail "the parts went to '$members', not to both queues"
echo "class: 4 part jobs on both queues, every number once"
echo "1 passed, 0 failed"
