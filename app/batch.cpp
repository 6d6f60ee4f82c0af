#include "batch.h"

#include "commandline.h"
#include "sequoradoc.h"

#include "format/savefile.h"
#include "model/bounds.h"
#include "model/duplicates.h"
#include "model/joblisting.h"
#include "model/sheetselection.h"
#include "model/ticketlayout.h"
#include "print/pdfjob.h"
#include "print/printdelivery.h"
#include "print/printersetup.h"
#include "print/printhistory.h"
#include "render/symbol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <sys/stat.h>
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
// next band or sheet and leaves nothing behind; the process then ends by the same signal.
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

// Opens the output. A regular file that is there already is replaced only where its owner may
// write it, also for root, who could (a read-only file stays read-only), and the new file keeps
// its mode and, where that can be kept, its owner.
bool openOutput(QFileDevice &out, QSaveFile *replacing, QString *refusal)
{
    struct stat old = {};
    const bool exists = replacing &&
                        ::stat(QFile::encodeName(replacing->fileName()).constData(), &old) == 0 &&
                        S_ISREG(old.st_mode);
    if (exists && !(old.st_mode & S_IWUSR)) {
        *refusal = Tr::tr("The file is read-only.");
        return false;
    }
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (exists) {
        // Only root can give the file back to its owner; for anyone else this fails harmlessly.
        [[maybe_unused]] const int owner = ::fchown(replacing->handle(), old.st_uid, old.st_gid);
        ::fchmod(replacing->handle(), old.st_mode & 07777);
    }
    return true;
}

bool hasSheets(const Template &doc)
{
    const QString problem = doc.sheetCount() > 0 ? SymbolProblem(doc) : doc.emptyJobReason();
    if (problem.isEmpty())
        return true;
    printError(problem);
    return false;
}

// A number printed on two sheet sets refuses the job, unless --allow-duplicates says otherwise.
bool duplicatesAllowed(const CommandLine &cmd, const Template &doc)
{
    const std::optional<DuplicateNumber> duplicate = FindDuplicateNumber(doc);
    if (!duplicate || cmd.allowDuplicates)
        return true;
    printError(DuplicateMessage(doc, *duplicate) + QLatin1Char(' ') +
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

// The template as the command line prints it: without its background for --no-background.
Template forPrinting(const CommandLine &cmd, Template doc)
{
    if (cmd.noBackground)
        doc.printBackground = false;
    return doc.forPrinting();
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

// The template and sheets a job of the command line prints; false after saying why there is none.
bool prepareJob(const CommandLine &cmd, Template &doc, SheetSelection &sheets)
{
    if (!openTemplate(cmd.file, doc) || !continueNumbering(cmd, doc) || !renumberJob(cmd, doc) ||
        !hasSheets(doc) || !duplicatesAllowed(cmd, doc) || !chooseSheets(cmd, doc, &sheets))
        return false;
    doc = forPrinting(cmd, doc);
    return true;
}

// The job goes into the print history; a history that cannot be written is said, the job stands.
void remember(const CommandLine &cmd, const Template &doc, const SheetSelection &sheets,
              const QString &destination)
{
    QString error;
    if (!PrintHistory::append(PrintHistory::record(doc, sheets, cmd.file, destination), &error))
        printError(Tr::tr("The print history could not be written: %1").arg(error));
}

// Writes `sheets` of the job into `path`: a regular file appears only once it is complete;
// standard output ("-"), a FIFO or a device is written straight into, so that the job can be
// piped to a printer. Not Done: *message says why, naming the output.
JobResult writePdf(const CommandLine &cmd, const Template &doc, const SheetSelection &sheets,
                   const QString &path, const QString &title, QString *message)
{
    const bool toStdout = path == QLatin1String("-");
    const QFileInfo info(path);
    const bool stream = toStdout || (info.exists() && !info.isFile());
    const QString name = toStdout ? Tr::tr("standard output") : path;
    QSaveFile file(path);
    QFile device(path);
    QFileDevice &out = stream ? static_cast<QFileDevice &>(device) : file;
    QString refusal;
    const bool opened =
        toStdout ? device.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)
                 : openOutput(out, stream ? nullptr : &file, &refusal);
    if (!opened) {
        *message =
            QStringLiteral("%1: %2").arg(name, refusal.isEmpty() ? out.errorString() : refusal);
        return JobResult::Failed;
    }
    QString error;
    JobResult result = JobResult::Failed;
    {
        InterruptGuard guard;
        TerminalProgress progress;
        std::unique_ptr<QPdfWriter> writer;
        result = WriteJob(
            doc, out,
            [&]() -> QPagedPaintDevice & {
                writer = std::make_unique<QPdfWriter>(&out);
                writer->setResolution(cmd.dpi);
                writer->setCreator(QCoreApplication::applicationName());
                writer->setTitle(title);
                writer->setPageLayout(
                    QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF(0, 0, 0, 0)));
                return *writer;
            },
            sheets, cmd.rasterBackground ? BackgroundAsImage : BackgroundAsInPdf, &progress, &error,
            nullptr, title);
    }
    // A write that failed under the job (the reader went away) is the cause to name.
    if (result == JobResult::Failed && out.error() == QFileDevice::WriteError)
        error = WriteErrorString(out);
    if (result == JobResult::Done) {
        errno = 0;
        if (stream ? !out.flush() : !CommitSaveFile(file, &error)) {
            if (stream)
                error = WriteErrorString(out);
            result = JobResult::Failed;
        }
    } else if (!stream) {
        file.cancelWriting();
    }
    if (result != JobResult::Done)
        *message = QStringLiteral("%1: %2").arg(
            name, error.isEmpty() ? Tr::tr("The job was not completed.") : error);
    return result;
}

// writePdf(), or Failed when memory runs out while the job is made: a file is then not kept.
JobResult tryWritePdf(const CommandLine &cmd, const Template &doc, const SheetSelection &sheets,
                      const QString &path, const QString &title, QString *message)
{
    try {
        return writePdf(cmd, doc, sheets, path, title, message);
    } catch (const std::bad_alloc &) {
        const QString name = path == QLatin1String("-") ? Tr::tr("standard output") : path;
        *message = QStringLiteral("%1: %2").arg(name, Tr::tr("Not enough memory to make the job."));
        return JobResult::Failed;
    }
}

} // namespace

namespace Batch {

int list(const CommandLine &cmd)
{
    Template doc;
    SheetSelection sheets;
    if (!openTemplate(cmd.file, doc) || !renumberJob(cmd, doc) || !chooseSheets(cmd, doc, &sheets))
        return 1;
    errno = 0;
    if (!WriteJobListing(doc, stdout, &sheets)) {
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
    Template doc;
    SheetSelection sheets;
    if (!prepareJob(cmd, doc, sheets))
        return 1;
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
    printer.setDocName(QFileInfo(cmd.file).completeBaseName());
    printer.setFullPage(false);

    QString error;
    JobResult result = JobResult::Failed;
    {
        InterruptGuard guard;
        TerminalProgress progress;
        try {
            result = PrintOnPrinter(doc, printer, sheets, &progress, &error, BackgroundAsInPdf,
                                    cmd.split);
        } catch (const std::bad_alloc &) {
            error = Tr::tr("Not enough memory to make the job.");
        }
    }
    InterruptGuard::endIfInterrupted();
    if (result != JobResult::Done) {
        printError(error.isEmpty() ? Tr::tr("The job was not printed.") : error);
        return 1;
    }
    remember(cmd, doc, sheets, doc.printerName);
    return 0;
}

int exportPdf(const CommandLine &cmd)
{
    Template doc;
    SheetSelection sheets;
    if (!prepareJob(cmd, doc, sheets))
        return 1;

    const qint64 perPart = SheetsPerPart(cmd.split);
    const qint64 parts = sheets.parts(perPart);
    const bool toStdout = cmd.output == QLatin1String("-");
    const QString title = QFileInfo(cmd.file).completeBaseName();
    if (parts == 1) {
        QString message;
        const JobResult result = tryWritePdf(cmd, doc, sheets, cmd.output, title, &message);
        InterruptGuard::endIfInterrupted();
        if (result != JobResult::Done) {
            printError(message);
            return 1;
        }
        remember(cmd, doc, sheets,
                 toStdout ? Tr::tr("standard output") : QFileInfo(cmd.output).absoluteFilePath());
        return 0;
    }
    const QFileInfo info(cmd.output);
    if (toStdout || (info.exists() && !info.isFile())) {
        printError(Tr::tr("A job in %1 parts is written as files; %2 is not a file.")
                       .arg(parts)
                       .arg(toStdout ? Tr::tr("standard output") : cmd.output));
        return 1;
    }
    // All parts or none: a part that fails takes the ones before it away.
    QStringList written;
    for (qint64 k = 0; k < parts; ++k) {
        const QString path = PartFileName(cmd.output, k + 1, parts);
        QString message;
        const SheetSelection part = sheets.part(k, perPart);
        if (tryWritePdf(cmd, doc, part, path, PartTitle(doc, title, part, k + 1, parts), &message) !=
            JobResult::Done) {
            for (const QString &done : std::as_const(written))
                QFile::remove(done);
            InterruptGuard::endIfInterrupted();
            printError(message);
            return 1;
        }
        written << path;
    }
    QTextStream out(stdout);
    for (qint64 k = 0; k < parts; ++k) {
        out << written[k] << Qt::endl;
        remember(cmd, doc, sheets.part(k, perPart), QFileInfo(written[k]).absoluteFilePath());
    }
    return 0;
}

} // namespace Batch
