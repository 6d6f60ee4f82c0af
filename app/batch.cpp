#include "batch.h"

#include "commandline.h"
#include "sequoradoc.h"

#include "color/colorprofiles.h"
#include "format/savefile.h"
#include "model/bounds.h"
#include "model/joblisting.h"
#include "model/sheetselection.h"
#include "model/ticketlayout.h"
#include "print/jobdata.h"
#include "print/pdfjob.h"
#include "print/preflight.h"
#include "print/printersetup.h"
#include "print/printrun.h"
#include "register/numberregister.h"
#include "register/numberruns.h"
#include "render/sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QTextStream>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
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

// While a job runs, SIGINT, SIGTERM, SIGHUP (the terminal closed, the ssh session dropped) and
// SIGQUIT cancel it like the Cancel button: the job stops at the next band, sheet or block of the
// upload, the parts still waiting at CUPS are taken back and what went out is recorded; the
// process then ends by the same signal.
class InterruptGuard
{
public:
    InterruptGuard()
    {
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        for (size_t k = 0; k < std::size(kSignals); ++k)
            sigaction(kSignals[k], &action, &m_old[k]);
    }
    ~InterruptGuard()
    {
        for (size_t k = 0; k < std::size(kSignals); ++k)
            sigaction(kSignals[k], &m_old[k], nullptr);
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
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction m_old[std::size(kSignals)] = {};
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

// Where the job is recorded: --register, else SEQUORA_REGISTER, else the window's setting, else
// the user's own file.
RegisterLocation registerOf(const CommandLine &cmd)
{
    return RegisterLocation::resolve(cmd.registerAt, RegisterLocation::windowSetting());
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
    request.registerAt = registerOf(cmd);
    if (cmd.continueNumbering && request.registerAt.kind == RegisterLocation::None) {
        printError(Tr::tr("--continue needs the number register, and this job has none "
                          "(--register none or SEQUORA_REGISTER=none)."));
        return false;
    }
    // Without a register nothing is refused, and a reprint would be recorded nowhere.
    if (cmd.reprint && request.registerAt.kind == RegisterLocation::None) {
        printError(Tr::tr("--reprint needs the number register, and this job has none "
                          "(--register none or SEQUORA_REGISTER=none)."));
        return false;
    }
    // A continued job is numbered from where its series stopped once the register is asked;
    // --count already holds here, so that the sheets chosen are the job's; so does a data file's
    // count of rows.
    if (!openTemplate(cmd.file, doc) || !renumberJob(cmd, doc) || !openData(cmd, request) ||
        !passesPreflight(cmd, doc) || !chooseSheets(cmd, doc, &request.sheets))
        return false;
    request.continueNumbering = cmd.continueNumbering;
    request.count = cmd.count;
    request.reprint = cmd.reprint;
    request.refuseMovedFile = true;
    if (cmd.noBackground)
        doc.printBackground = false;
    request.sheetsPerPart = cmd.split;
    request.title = QFileInfo(cmd.file).completeBaseName();
    request.templatePath = cmd.file;
    return true;
}

// Runs the job with the interrupting signals as its Cancel, says what became of it and ends by the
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
    // Only issued numbers can be printed again; a void, or a job printing or left unfinished,
    // keeps its numbers.
    if (outcome.overlap)
        printError((OverlapReprintable(*outcome.overlap, outcome.alsoMet)
                        ? Tr::tr("Use --reprint to print them again, or --continue to start "
                                 "after them (at %1).")
                        : Tr::tr("Use --continue to start after them (at %1)."))
                       .arg(outcome.overlap->nextFree));
    // The register's message says where the record waits, or that it could not be kept.
    if (!outcome.registerError.isEmpty())
        printError(
            Tr::tr("The number register could not be written: %1").arg(outcome.registerError));
    // A job that was done when the signal came stays done: its files are named, its status 0.
    if (outcome.result != JobResult::Done)
        InterruptGuard::endIfInterrupted();
    return outcome.result == JobResult::Done ? 0 : 1;
}

// A field of --issued's and --gaps' lines: their separators cannot appear in it.
QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString gapReason(RegisterGap::Reason reason)
{
    switch (reason) {
    case RegisterGap::Released:
        return QStringLiteral("released");
    case RegisterGap::Void:
        return QStringLiteral("void");
    case RegisterGap::Unfinished:
        return QStringLiteral("unfinished");
    case RegisterGap::NotReserved:
        break;
    }
    return QStringLiteral("not reserved");
}

bool writeOut(const QByteArray &bytes)
{
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return true;
    const int cause = errno;
    printError(QStringLiteral("%1: %2").arg(Tr::tr("standard output"),
                                            cause ? qt_error_string(cause)
                                                  : Tr::tr("The output could not be written.")));
    return false;
}

} // namespace

namespace Batch {

int registerQuery(const CommandLine &cmd)
{
    const RegisterLocation at = registerOf(cmd);
    if (at.kind == RegisterLocation::None) {
        printError(Tr::tr("There is no number register to ask (--register none or "
                          "SEQUORA_REGISTER=none)."));
        return 1;
    }
    // The template first: a file that cannot be read is said before the register is opened.
    Template doc;
    const bool ofTemplate = !cmd.file.isEmpty();
    if (ofTemplate && !openTemplate(cmd.file, doc))
        return 1;
    QString error;
    const std::unique_ptr<NumberRegister> numbers = OpenRegister(at, &error);
    if (!numbers) {
        printError(
            error.contains(at.displayName())
                ? error
                : Tr::tr("The number register %1 cannot be used: %2").arg(at.displayName(), error));
        return 1;
    }
    QString seriesId;
    if (ofTemplate && cmd.mode == CommandLine::Void) {
        const std::optional<SeriesInfo> series = numbers->series(
            doc.seriesId, doc.seriesName, QFileInfo(cmd.file).absoluteFilePath(), &error);
        if (!series) {
            printError(error);
            return 1;
        }
        seriesId = series->id;
    } else if (ofTemplate) {
        // Asking makes no series: a file the register has not seen is a series that holds
        // nothing yet, asked for by an id no series has.
        seriesId = doc.seriesId;
        if (seriesId.isEmpty()) {
            const std::optional<SeriesInfo> series = SeriesOfPath(*numbers, cmd.file, &error);
            if (!series && !error.isEmpty()) {
                printError(error);
                return 1;
            }
            seriesId = series ? series->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
    }
    error.clear();
    switch (cmd.mode) {
    case CommandLine::Issued: {
        const QList<RegisterJob> jobs = numbers->jobs(seriesId, &error);
        if (!error.isEmpty()) {
            printError(error);
            return 1;
        }
        QByteArray out = "job\ttime\tworkstation\tuser\tdestination\tnumbers\tsheets\tstate\n";
        for (const RegisterJob &job : jobs) {
            const bool sent =
                job.state == RegisterJobState::Issued || job.state == RegisterJobState::Reprint;
            const QStringList fields{
                QString::number(job.id), job.time.toString(Qt::ISODate),
                field(job.workstation),  field(job.user),
                field(job.destination),  NumberRunsText(sent ? job.issued : job.reserved),
                field(job.sheets),       RegisterStateName(job.state)};
            out += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
        }
        return writeOut(out) ? 0 : 1;
    }
    case CommandLine::Gaps: {
        const QList<RegisterGap> gaps = numbers->gaps(seriesId, &error);
        if (!error.isEmpty()) {
            printError(error);
            return 1;
        }
        QByteArray out = "numbers\twhy\tjob\treason\n";
        for (const RegisterGap &gap : gaps)
            out +=
                QStringList{NumberRunsText({gap.numbers}), gapReason(gap.reason),
                            gap.job ? QString::number(gap.job) : QString(), field(gap.reasonText)}
                    .join(QLatin1Char('\t'))
                    .toUtf8() +
                '\n';
        return writeOut(out) ? 0 : 1;
    }
    case CommandLine::Void: {
        const std::optional<QList<NumberRun>> runs = NumberRuns::parse(cmd.voidNumbers, &error);
        if (!runs) {
            printError(QStringLiteral("--void: ") + error);
            return 1;
        }
        if (!numbers->voidNumbers(seriesId, *runs, cmd.reason.trimmed(), &error)) {
            printError(error);
            return 1;
        }
        return 0;
    }
    case CommandLine::VerifyRegister: {
        // A series the register never made has no records to be changed.
        if (ofTemplate) {
            const QList<SeriesInfo> all = numbers->allSeries(&error);
            if (!error.isEmpty()) {
                printError(error);
                return 1;
            }
            if (std::none_of(all.cbegin(), all.cend(),
                             [&](const SeriesInfo &s) { return s.id == seriesId; })) {
                QTextStream(stdout)
                    << Tr::tr("The register is as the program wrote it: %n record(s).", nullptr, 0)
                    << Qt::endl;
                return 0;
            }
        }
        const RegisterVerdict verdict = numbers->verify(seriesId);
        if (verdict.intact) {
            QTextStream(stdout) << Tr::tr("The register is as the program wrote it: %n record(s).",
                                          nullptr, int(verdict.records))
                                << Qt::endl;
            return 0;
        }
        printError(
            Tr::tr("The register was changed behind the program's back. %1").arg(verdict.message));
        return 1;
    }
    case CommandLine::ExportRegister: {
        const QByteArray out = cmd.exportFormat == QLatin1String("json")
                                   ? numbers->exportJson(seriesId, &error)
                                   : numbers->exportCsv(seriesId, &error);
        if (!error.isEmpty()) {
            printError(error);
            return 1;
        }
        return writeOut(out) ? 0 : 1;
    }
    default:
        return 2;
    }
}

int list(const CommandLine &cmd)
{
    JobRequest request;
    Template &doc = request.doc;
    SheetSelection sheets;
    if (!openTemplate(cmd.file, doc) || !renumberJob(cmd, doc) || !openData(cmd, request) ||
        !chooseSheets(cmd, doc, &sheets))
        return 1;
    // A listing of labels the job would refuse to print would list "{Seat}" for a seat.
    if (const QString problem = Preflight::fieldsProblem(doc); !problem.isEmpty()) {
        printError(problem);
        return 1;
    }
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
    if (!cmd.outputProfile.isEmpty()) {
        QString why;
        if (!ColorProfiles::setOutputProfile(cmd.outputProfile, &why)) {
            printError(why);
            return 1;
        }
    }
    JobRequest request;
    if (!prepareJob(cmd, request))
        return 1;
    // The command line turns the print-ready output on over the template's own setting.
    OutputSettings &output = request.doc.output;
    output.pdfx = output.pdfx || cmd.pdfx;
    output.marks = output.marks || cmd.marks;
    if (cmd.bleed)
        output.bleed = *cmd.bleed;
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
