#!/usr/bin/env bash
# Prints to a real CUPS queue: a private cupsd (its own configuration, spool and socket) with a
# cups-pdf printer, then checks what the queue received, page by page.
# Usage: print_to_cups.sh SEQUORA MAKE_JOB NEW_TEMPLATE_TEST ADD_BACKGROUND APP_TEST. Exit 77
# (skipped) where no CUPS can be started.
set -euo pipefail
sequora=$1
make_job=$2
new_template_test=$3
add_background=$4
app_test=$5

if [ "$(id -u)" -ne 0 ] || ! command -v cupsd >/dev/null || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "skipped: needs root, cupsd and the cups-pdf backend"
    exit 77
fi

work=$(mktemp -d)
# These steps print the same templates again and again to look at the queue: without a register,
# which would refuse them. The steps about what is recorded name theirs.
export SEQUORA_REGISTER=none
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
# A job's control file is written as soon as the job is taken.
DirtyCleanInterval 0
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
# A queue that prints into /dev/null: its jobs complete at once.
FileDevice Yes
CONF

cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" &
pid=$!
export CUPS_SERVER=$sock
for _ in $(seq 100); do [ -S "$sock" ] && lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
lpstat -r

lpadmin -p PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
lpadmin -d PDF

fail() { echo "FAIL: $*"; cat "$work/log/error_log" 2>/dev/null | tail -20; exit 1; }

# The value of an attribute in a job's control file (IPP: the name's length, the name, the value's
# length, the value).
attribute() {
    perl -0777 -ne 'BEGIN { $name = shift @ARGV }
        if (/\x00\Q${\chr(length $name)}$name\E\x00(.)/s) { print substr($_, $+[0], ord $1) }' "$1" "$2"
}

# Waits (polling, up to 10 minutes) until the command succeeds.
next_job() {
    local last
    last=$(ls "$work/spool" | sed -n 's/^c0*\([0-9][0-9]*\)$/\1/p' | sort -n | tail -n 1)
    echo $((${last:-0} + 1))
}
await() {
    for _ in $(seq 6000); do
        "$@" && return 0
        sleep 0.1
    done
    fail "waited in vain for: $*"
}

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
# The queue records a part's own title as the document's name too, not the temporary file's.
for job in 4 5 6 7; do
    [ "$(attribute document-name-supplied "$work/spool/c0000$job")" = "$(attribute job-name "$work/spool/c0000$job")" ] ||
        fail "job $job's document is named '$(attribute document-name-supplied "$work/spool/c0000$job")'"
done

# A symbol that cannot be made in part 3 (number 1000000 twice is 14 digits, too long for an
# EAN-13): parts 1 and 2 have reached the queue, part 3 is not sent, and the message says both.
"$make_job" "$work/codes.sqt" 16 --start 999990 --ean13 "{number}{number}"
if "$sequora" --print-to PDF "$work/codes.sqt" --split 4 2>"$work/err"; then fail "a job with a symbol that cannot be made printed"; fi
grep -q "The master head cannot show number 1000000 as an EAN-13: ." "$work/err" || fail "the symbol's failure was not named: $(cat "$work/err")"
grep -q "Parts 1 to 2 of 4 were sent to the printer" "$work/err" || fail "the parts sent were not named: $(cat "$work/err")"
for job in 8 9; do
    [ -n "$(spooled $job)" ] || fail "part job $job did not reach the queue"
done
# The parts are handed to CUPS before the command ends: a third would be there by now.
[ -z "$(ls "$work"/spool/c00010 "$work"/spool/d00010-001 2>/dev/null)" ] || fail "the failed part reached the queue"
echo "symbol failure in part 3: parts 1 and 2 sent and said, part 3 not sent"

# A queue whose default paper is A4: New Template proposes A4 and names the papers as users know
# them.
lpadmin -p Shop -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4
QT_QPA_PLATFORM=offscreen SQ_CUPS_A4_PRINTER=Shop "$new_template_test" queueDefaultPaper >"$work/a4.log" 2>&1 ||
    { cat "$work/a4.log"; fail "New Template on a queue whose default is A4"; }
grep -q "^PASS   : TestNewTemplate::queueDefaultPaper()" "$work/a4.log" || fail "the A4 queue was not checked"
echo "New Template: the queue's default paper A4 proposed"

# A shop's queue that holds its jobs, its default paper A4.
lpadmin -p Shop -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4 \
    -o media-default=iso_a4_210x297mm
cupsdisable Shop
first_window_job=$(next_job)
# From the window, through the print dialog: a Letter template goes on Letter (the CLI's name for
# it, AnsiA, or Letter) on that queue, then on the A5 picked in the dialog, then on Letter again.
HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen \
    SQ_CUPS_PRINTER=Shop "$app_test" printsOnTheTemplatesPaper >"$work/window.log" 2>&1 || true
grep -q "^PASS   : TestSequoraApp::printsOnTheTemplatesPaper()" "$work/window.log" ||
    { cat "$work/window.log"; fail "printing from the window"; }
expect=(Letter A5 Letter)
for k in 0 1 2; do
    job=$((first_window_job + k))
    [ -n "$(spooled $job)" ] || fail "the window's job $job did not reach the queue"
    control=$work/spool/c$(printf '%05d' $job)
    await test -e "$control"
    media=$(attribute media "$control")
    [ "$media" = "${expect[$k]}" ] || [ "${expect[$k]}-$media" = Letter-AnsiA ] ||
        fail "the window's job $job went on '$media', not ${expect[$k]}"
    for name in job-name document-name-supplied; do
        case "$(attribute $name "$control")" in
        letter | letter.sqt) ;;
        *) fail "the window's job $job has $name '$(attribute $name "$control")'" ;;
        esac
    done
done
echo "window: Letter on a queue of A4, the dialog's A5 when picked, named after the template"

# Interrupted by SIGTERM, a job sent in parts keeps what the queue has, sends no more and leaves
# no temporary file. Waited for by what the job does, never by time: its spool file open, then
# part 1 on the (held) queue. 100 million sheets go as 25 parts of 4 million: writing one takes
# seconds where the test's polling takes a tenth.
"$make_job" "$work/long.sqt" 9999999 --copies 10
export TMPDIR=$work/tmp-job
mkdir -p "$TMPDIR"
jobs_now() { lpstat -o Shop | wc -l; }
# The job has its spool file open: unnamed ("#" and its inode) where Qt can open it so, or named.
# CUPS keeps files of its own there for a moment too (a printer's PPD).
spooling() { ls -l "/proc/$job_pid/fd" 2>/dev/null | grep -qE -- "-> $TMPDIR/(#|SQ2job)"; }
part_queued() { [ "$(jobs_now)" -gt "$before" ]; }
interrupt() {
    local status=0
    kill -TERM "$job_pid"
    wait "$job_pid" || status=$?
    [ "$status" = 143 ] || fail "an interrupted --print ended with status $status"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "an interrupted job left $(ls -A "$TMPDIR")"
}
# Before anything is queued: nothing reaches the queue.
before=$(jobs_now)
"$sequora" --print-to Shop "$work/long.sqt" &
job_pid=$!
await spooling
interrupt
[ "$(jobs_now)" = "$before" ] || fail "a job interrupted before its first part reached the queue"
echo "interrupted before part 1: nothing queued, nothing left"
# The number register of the command line's jobs in these steps, and field N of long.sqt's last
# job as --issued lists it (5 the destination, 7 the sheets, 8 the state).
unset SEQUORA_REGISTER
export XDG_DATA_HOME=$work/cli-data
history() { "$sequora" --issued "$work/long.sqt"; }
last_record() { history | tail -n 1 | cut -f "$1"; }
# Once part 1 waits whole on the held queue (its document spooled, not only the job made): it is
# taken back, no other part follows, nothing is recorded.
part1=$(printf '%05d' "$(next_job)")
part1_spooled() { [ -e "$work/spool/d$part1-001" ]; }
"$sequora" --print-to Shop "$work/long.sqt" 2>"$work/err" &
job_pid=$!
await part1_spooled
interrupt
[ "$(jobs_now)" = "$before" ] || fail "an interrupted job left $(($(jobs_now) - before)) parts waiting"
await test -e "$work/spool/c$part1"
case "$(attribute job-name "$work/spool/c$part1")" in
*"part 1 of 25"*) ;;
*) fail "the part taken back is '$(attribute job-name "$work/spool/c$part1")', not part 1" ;;
esac
grep -q "the parts waiting at the printer were taken back, nothing was printed" "$work/err" ||
    fail "the part taken back was not said: $(cat "$work/err")"
[ "$(last_record 8)" = released ] || fail "a job taken back whole was not released: $(history)"
echo "interrupted after part 1 on a held queue: part 1 taken back, said, its numbers released, nothing left"
# On a queue that prints at once: part 1 has printed and cannot be taken back; it is said with
# its sheets and numbers, recorded, and continuing starts after it.
lpadmin -p Sink -E -v file:///dev/null
part1=$(next_job)
sink_done() { lpstat -W completed -o Sink | grep -q "^Sink-$part1 "; }
"$sequora" --print-to Sink "$work/long.sqt" 2>"$work/err" &
job_pid=$!
await sink_done
interrupt
grep -q "Part 1 of 25 could not be taken back from the printer: sheets 1-4000000, numbers 1-400000." "$work/err" ||
    fail "the part printed was not said: $(cat "$work/err")"
case "$(last_record 5)" in "Sink (CUPS job $part1)") ;; *) fail "the part printed went to '$(last_record 5)'" ;; esac
[ "$(last_record 7)" = 1-4000000 ] && [ "$(last_record 8)" = issued ] ||
    fail "the part printed was not recorded: $(history | tail -n 1)"
"$sequora" --export-pdf "$work/next.pdf" "$work/long.sqt" --continue --sheets 1 || fail "--continue after an interrupt"
[ "$(pdftotext "$work/next.pdf" - | tr -d '\f' | sed '/^$/d')" = "No. 400001" ] ||
    fail "continuing after part 1 starts at '$(pdftotext "$work/next.pdf" - | tr -d '\f')'"
echo "interrupted after part 1 had printed: said with its sheets and numbers, recorded, continued after it"
# The window's Cancel during part 3 of a job in parts: on the held queue the parts are taken back,
# on the queue that prints at once what has printed is said and recorded.
for queue in Shop Sink; do
    HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen \
        SQ_CUPS_CANCEL_PRINTER=$queue SQ_CUPS_PRINTS_AT_ONCE=$([ $queue = Sink ] && echo 1 || echo 0) \
        "$app_test" cancelDuringALaterPart >"$work/cancel.log" 2>&1 || true
    grep -q "^PASS   : TestSequoraApp::cancelDuringALaterPart()" "$work/cancel.log" ||
        { cat "$work/cancel.log"; fail "Cancel in the window on $queue"; }
done
[ "$(jobs_now)" = "$before" ] || fail "the window's Cancel left $(($(jobs_now) - before)) parts waiting"
echo "window: Cancel during part 3 takes the waiting parts back, says and records what printed"
# A queue that stops accepting once part 1 waits there: part 2 fails, part 1 stays, is named and
# recorded. A register of its own: the one before has issued the numbers.
export XDG_DATA_HOME=$work/cli-data-2
part1=$(printf '%05d' "$(next_job)")
"$sequora" --print-to Shop "$work/long.sqt" 2>"$work/err" &
job_pid=$!
await part1_spooled
cupsreject Shop
status=0
wait "$job_pid" || status=$?
cupsaccept Shop
[ "$status" = 1 ] || fail "a job refused by its queue ended with status $status"
grep -q "Part 1 of 25 was sent to the printer; the others were not." "$work/err" ||
    fail "the part sent before the refusal was not named: $(cat "$work/err")"
case "$(last_record 5)" in "Shop (CUPS job "*) ;; *) fail "the part sent went to '$(last_record 5)'" ;; esac
[ "$(last_record 7)" = 1-4000000 ] && [ "$(last_record 8)" = issued ] ||
    fail "the part sent before the refusal was not recorded: $(history)"
[ "$(jobs_now)" = $((before + 1)) ] || fail "the queue holds $(($(jobs_now) - before)) parts, not part 1"
cancel -a Shop
[ -z "$(ls -A "$TMPDIR")" ] || fail "a refused job left $(ls -A "$TMPDIR")"
unset XDG_DATA_HOME
export SEQUORA_REGISTER=none
echo "a queue that stopped accepting at part 2: part 1 named and recorded"
# Killed while it makes the job, --print leaves no spool file behind either: the file has no name
# in the temporary folder while the job is written.
"$sequora" --print-to Shop "$work/long.sqt" &
job_pid=$!
await spooling
kill -KILL "$job_pid"
wait "$job_pid" || true
[ -z "$(ls -A "$TMPDIR")" ] || fail "a killed job left $(ls -A "$TMPDIR")"
echo "killed job: nothing left"
unset TMPDIR

# A job long enough for the hour's note, printed as asked with stderr no terminal (cron's case):
# nothing on stderr.
"$make_job" "$work/hours.sqt" 7000
"$sequora" --print-to Shop "$work/hours.sqt" 2>"$work/hours.err" || fail "the 7000-sheet job failed: $(cat "$work/hours.err")"
[ ! -s "$work/hours.err" ] || fail "a job that went as asked wrote on stderr: $(cat "$work/hours.err")"
echo "a long job printed as asked: nothing on stderr"
# A part whose title lists many sheets: the queue takes a name of 255 octets at most.
first=$(next_job)
"$sequora" --print-to Shop "$work/hours.sqt" --sheets "$(seq -s, 1 2 199)" --split 50 2>"$work/long-title.err" ||
    fail "a part with a long title was refused: $(cat "$work/long-title.err")"
for job in "$first" $((first + 1)); do
    control=$work/spool/c$(printf '%05d' "$job")
    await test -e "$control"
    name=$(attribute job-name "$control")
    case "$name" in "hours (part "[12]" of 2: sheets "*", "*"…") ;; *) fail "job $job is named '$name'" ;; esac
    [ "$(printf %s "$name" | wc -c)" -le 255 ] || fail "job $job's name is longer than IPP takes"
done
echo "parts with long titles: queued, their names cut to what IPP takes"
# A template kept print-ready (PDF/X, bleed, marks) prints on a queue as its page is: boxes,
# marks and an output intent are for files.
"$make_job" "$work/ready.sqt" 1 --print-ready 170
job=$(next_job)
"$sequora" --print-to PDF "$work/ready.sqt" || fail "a print-ready template did not print"
file=$(spooled "$job")
[ -n "$file" ] || fail "the print-ready template's job did not reach the queue"
qpdf --qdf --object-streams=disable "$file" "$work/ready.pdf"
for key in /TrimBox /BleedBox /OutputIntents /XM; do
    ! grep -aq "$key" "$work/ready.pdf" || fail "the printer's job has $key"
done
echo "a print-ready template on a queue: printed as its page is"
echo "1 passed, 0 failed"
