#include "batch.h"

#include "commandline.h"
#include "sequoradoc.h"

#include "format/savefile.h"
#include "model/bounds.h"
#include "model/joblisting.h"
#include "model/sheetselection.h"
#include "model/ticketlayout.h"
#include "print/jobdata.h"
#include "print/pdfjob.h"
#include "print/preflight.h"
#include "print/printersetup.h"
#include "print/printhistory.h"
#include "print/printrun.h"
#include "render/sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <unistd.h>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Batch)
};

void printError(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
}

bool openTemplate(const QString &file, Template &doc)
{
    QString error, warning;
    // An empty input (an empty pipe, a file caught while it is rewritten) is no job to print.
    try {
        if (!CSequoraDoc::ReadTemplate(file, Template(), &doc, &error, &warning, false)) {
            printError(error);
            return false;
        }
    } catch (const std::bad_alloc &) {
        printError(Tr::tr("Not enough memory to read %1.").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    if (!warning.isEmpty())
        printError(warning);
    return true;
}

// The signal that interrupted the job, 0 while none has.
volatile std::sig_atomic_t g_nInterrupt = 0;

extern "C" void onInterrupt(int signal)
{
    g_nInterrupt = signal;
}

// While a job runs, SIGINT and SIGTERM cancel it like the Cancel button: the job stops at the
// next band, sheet or block of the upload, and the parts still waiting at CUPS are taken back;
// the process then ends by the same signal.
class InterruptGuard
{
public:
    InterruptGuard()
    {
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_oldInt);
        sigaction(SIGTERM, &action, &m_oldTerm);
    }
    ~InterruptGuard()
    {
        sigaction(SIGINT, &m_oldInt, nullptr);
        sigaction(SIGTERM, &m_oldTerm, nullptr);
    }
    // Called once the job has cleaned up: ends the process as the signal would have.
    static void endIfInterrupted()
    {
        if (const int signal = g_nInterrupt) {
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
    }

private:
    struct sigaction m_oldInt = {};
    struct sigaction m_oldTerm = {};
};

// Progress on stderr, only when it is a terminal and the job is long enough to wait for.
class TerminalProgress : public PrintProgress
{
public:
    TerminalProgress() : m_tty(isatty(STDERR_FILENO) == 1) {}
    ~TerminalProgress() override
    {
        if (m_shown)
            std::fputc('\n', stderr);
    }
    void setRange(int bands) override { m_bands = bands; }
    void step() override
    {
        ++m_band;
        show(Tr::tr("Preparing the background: band %1 of %2").arg(m_band).arg(m_bands));
    }
    bool cancelled() const override { return g_nInterrupt != 0; }
    void reportError(const QString &message) override { printError(message); }
    // A note (a long job's hours) is for the one watching; cron mails whatever reaches stderr.
    void note(const QString &message) override
    {
        if (m_tty)
            printError(message);
    }
    void sheetDone(qint64 sheet, qint64 total) override
    {
        if (total >= 100 && (sheet % 100 == 0 || sheet == total))
            show(Tr::tr("Sheet %1 of %2").arg(sheet).arg(total));
    }

private:
    void show(const QString &text)
    {
        if (!m_tty)
            return;
        std::fprintf(stderr, "\r%s\x1b[K", qPrintable(text));
        std::fflush(stderr);
        m_shown = true;
    }
    bool m_tty;
    bool m_shown = false;
    int m_bands = 0;
    int m_band = 0;
};

// What blocks the job is said; a number printed on two sheet sets refuses it, unless
// --allow-duplicates says otherwise.
bool passesPreflight(const CommandLine &cmd, const Template &doc)
{
    const Preflight preflight(doc);
    if (!preflight.blocking().isEmpty()) {
        printError(preflight.blocking());
        return false;
    }
    if (!preflight.runningOverMessage().isEmpty())
        printError(preflight.runningOverMessage());
    if (!preflight.duplicate() || cmd.allowDuplicates)
        return true;
    printError(preflight.duplicateMessage() + QLatin1Char(' ') +
               Tr::tr("Use --allow-duplicates to print it all the same."));
    return false;
}

// The sheets the command line asks for: the whole job, or the part --sheets or --numbers names.
bool chooseSheets(const CommandLine &cmd, const Template &doc, SheetSelection *sheets)
{
    QString error;
    if (!cmd.sheets.isEmpty()) {
        const std::optional<SheetSelection> chosen =
            SheetSelection::parse(cmd.sheets, doc.sheetCount(), &error);
        if (!chosen) {
            printError(QStringLiteral("--sheets: ") + error);
            return false;
        }
        *sheets = *chosen;
        return true;
    }
    if (!cmd.numbers.isEmpty()) {
        const std::optional<SheetSelection> carrying =
            SheetSelection::withNumbers(doc, cmd.numbers, &error);
        if (!carrying) {
            printError(QStringLiteral("--numbers: ") + error);
            return false;
        }
        *sheets = *carrying;
        return true;
    }
    *sheets = SheetSelection::all(doc.sheetCount());
    return true;
}

// --continue: Start Number after the last number printed of the template.
bool continueNumbering(const CommandLine &cmd, Template &doc)
{
    if (!cmd.continueNumbering)
        return true;
    const std::optional<PrintRecord> last = PrintHistory::lastOf(cmd.file);
    if (!last) {
        printError(Tr::tr("The print history holds no job of %1 to continue.")
                       .arg(QDir::toNativeSeparators(QFileInfo(cmd.file).absoluteFilePath())));
        return false;
    }
    if (!Bounds::startNumber.holds(last->next())) {
        printError(Tr::tr("The next number, %1, is past what Start Number can hold (%2).")
                       .arg(last->next())
                       .arg(Bounds::startNumber.highest));
        return false;
    }
    doc.startNumber = std::int32_t(last->next());
    if (!FollowStoredTickets(doc, false))
        doc.lastNumber.reset(); // no count to hold the numbers to: every place prints
    return true;
}

// --start and --count: the job numbered anew as the window would; the file stays as it is.
bool renumberJob(const CommandLine &cmd, Template &doc)
{
    const QString problem = RenumberJob(doc, cmd.start, cmd.count);
    if (problem.isEmpty())
        return true;
    printError(QStringLiteral("%1: %2").arg(
        cmd.count ? QStringLiteral("--count") : QStringLiteral("--start"), problem));
    return false;
}

// The data file's rows, opened for the job, and the job numbered for them: one number a row.
bool openData(const CommandLine &cmd, JobRequest &request)
{
    request.templatePath = cmd.file;
    request.dataFile = cmd.dataFile;
    request.rows = cmd.rows;
    if (cmd.count && (request.doc.data || !cmd.dataFile.isEmpty())) {
        printError(Tr::tr("--count: the job prints one number for each row of its data file; "
                          "--rows prints part of them."));
        return false;
    }
    const QString problem = PrepareJobData(request);
    if (!problem.isEmpty())
        printError(problem);
    return problem.isEmpty();
}

// The job the command line asks for; false after saying why there is none.
bool prepareJob(const CommandLine &cmd, JobRequest &request)
{
    Template &doc = request.doc;
    if (!openTemplate(cmd.file, doc) || !continueNumbering(cmd, doc) || !renumberJob(cmd, doc) ||
        !openData(cmd, request) || !passesPreflight(cmd, doc) ||
        !chooseSheets(cmd, doc, &request.sheets))
        return false;
    if (cmd.noBackground)
        doc.printBackground = false;
    request.sheetsPerPart = cmd.split;
    request.title = QFileInfo(cmd.file).completeBaseName();
    request.templatePath = cmd.file;
    return true;
}

// Runs the job with SIGINT and SIGTERM as its Cancel, says what became of it and ends by the
// signal that interrupted it, once what was printed is said and recorded.
int runJob(const JobRequest &request, JobOutcome &outcome)
{
    {
        InterruptGuard guard;
        TerminalProgress progress;
        outcome = PrintRun(request).run(&progress);
    }
    if (!outcome.message.isEmpty())
        printError(outcome.message);
    if (!outcome.historyError.isEmpty())
        printError(Tr::tr("The print history could not be written: %1").arg(outcome.historyError));
    // A job that was done when the signal came stays done: its files are named, its status 0.
    if (outcome.result != JobResult::Done)
        InterruptGuard::endIfInterrupted();
    return outcome.result == JobResult::Done ? 0 : 1;
}

} // namespace

namespace Batch {

int list(const CommandLine &cmd)
{
    JobRequest request;
    Template &doc = request.doc;
    SheetSelection sheets;
    if (!openTemplate(cmd.file, doc) || !renumberJob(cmd, doc) || !openData(cmd, request) ||
        !chooseSheets(cmd, doc, &sheets))
        return 1;
    // Fields are listed as they print, from the rows of the job's data file.
    std::unique_ptr<SheetDescription> description;
    ListingLabel label;
    if (doc.readsFields()) {
        description = std::make_unique<SheetDescription>(doc, SheetDescription::LabelsOnly());
        label = [&description](qint64 sheet, int head, std::string &out) {
            out += description->label(description->place(sheet), size_t(head)).toStdString();
        };
    }
    errno = 0;
    if (!WriteJobListing(doc, stdout, &sheets, label)) {
        // The cause, as the export names it: a full disk, a closed output, a reader gone away.
        const int cause = errno;
        printError(cause != 0 ? QStringLiteral("%1: %2").arg(Tr::tr("standard output"),
                                                             qt_error_string(cause))
                              : Tr::tr("The listing could not be written."));
        return 1;
    }
    return 0;
}

int print(const CommandLine &cmd)
{
    AppPrinter printers;
    JobRequest request;
    if (!prepareJob(cmd, request))
        return 1;
    Template &doc = request.doc;
    if (cmd.mode == CommandLine::PrintTo) {
        if (QPrinterInfo::printerInfo(cmd.printer).isNull()) {
            printError(Tr::tr("The printer \"%1\" is not available.").arg(cmd.printer));
            return 1;
        }
        doc.printerName = cmd.printer;
    }
    // Opening already put the default printer in place of one that is not here.
    if (doc.printerName.isEmpty()) {
        printError(Tr::tr("No printer is available. Use --export-pdf to print into a PDF file."));
        return 1;
    }
    QPrinter &printer = printers.printer();
    ApplyPageToPrinter(doc, printer);
    printer.setDocName(request.title);
    printer.setFullPage(false);
    request.printer = &printer;
    JobOutcome outcome;
    return runJob(request, outcome);
}

int exportPdf(const CommandLine &cmd)
{
    JobRequest request;
    if (!prepareJob(cmd, request))
        return 1;
    request.file = cmd.output;
    request.resolution = cmd.dpi;
    request.background = cmd.rasterBackground ? BackgroundAsImage : BackgroundAsInPdf;
    JobOutcome outcome;
    const int status = runJob(request, outcome);
    // The files of a job in parts, in order and as the command line named them, for a script.
    if (outcome.parts > 1) {
        QTextStream out(stdout);
        for (const JobOutcome::Part &part : std::as_const(outcome.delivered))
            out << PartFileName(cmd.output, part.number, outcome.parts) << Qt::endl;
    }
    return status;
}

} // namespace Batch
