#include "printrun.h"

#include "pendingfiles.h"
#include "printdelivery.h"
#include "printersetup.h"
#include "printhistory.h"

#include "format/savefile.h"
#include "model/bounds.h"
#include "model/ticketlayout.h"
#include "register/numberruns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <unistd.h>
#include <vector>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

QString standardOutput()
{
    return Tr::tr("standard output");
}

// "Part 3 of 25", "Parts 1, 2 of 25".
QString partsText(const QList<JobOutcome::Part> &parts, qint64 of)
{
    QStringList numbers;
    for (const JobOutcome::Part &part : parts)
        numbers << QString::number(part.number);
    return parts.size() == 1
               ? Tr::tr("Part %1 of %2").arg(numbers.first()).arg(of)
               : Tr::tr("Parts %1 of %2").arg(numbers.join(QStringLiteral(", "))).arg(of);
}

// Counts the sheets a job has drawn, for the job's own progress.
class SheetCounter : public PrintProgress
{
public:
    explicit SheetCounter(PrintProgress *inner) : m_inner(inner) {}
    void setRange(int bands) override
    {
        if (m_inner)
            m_inner->setRange(bands);
    }
    void step() override
    {
        if (m_inner)
            m_inner->step();
    }
    void sheetDone(qint64 sheet, qint64 total) override
    {
        m_drawn = sheet;
        if (m_inner)
            m_inner->sheetDone(sheet, total);
    }
    void processEvents() override
    {
        if (m_inner)
            m_inner->processEvents();
    }
    bool cancelled() const override { return m_inner && m_inner->cancelled(); }
    void reportError(const QString &message) override
    {
        if (m_inner)
            m_inner->reportError(message);
    }
    void note(const QString &message) override
    {
        if (m_inner)
            m_inner->note(message);
    }
    qint64 drawn() const { return m_drawn; }

private:
    PrintProgress *m_inner;
    qint64 m_drawn = 0;
};

} // namespace

SheetSelection JobOutcome::sheets() const
{
    QList<SheetSelection::Range> ranges;
    for (const Part &part : delivered)
        ranges += part.sheets.ranges();
    return SheetSelection::of(ranges);
}

PrintRun::PrintRun(JobRequest request)
    : m_request(std::move(request)), m_job(jobOf(m_request.doc)), m_sheets(m_request.sheets)
{
}

Template PrintRun::jobOf(const Template &doc) const
{
    Template job = doc.forPrinting();
    // A printer prints the page as it is: trim, bleed, marks and PDF/X are for files.
    if (toQueue())
        job.output = OutputSettings{};
    return job;
}

PrintRun::~PrintRun()
{
    release();
}

bool PrintRun::toQueue() const
{
    return m_request.printer && m_request.printer->outputFormat() == QPrinter::NativeFormat &&
           m_request.printer->outputFileName().isEmpty();
}

void PrintRun::release()
{
    if (!m_registerJob || !m_register)
        return;
    // Nothing was sent: every number stays free. A release that cannot be written waits in the
    // journal like any finish.
    QString error;
    m_register->finish(m_registerJob, {}, QString(), QString(), &error);
    m_registerJob = 0;
}

QString PrintRun::outputRefusal() const
{
    if (toQueue())
        return {};
    const QString path = m_request.printer ? m_request.printer->outputFileName() : m_request.file;
    if (path.isEmpty())
        return Tr::tr("No printer is available and no output file was chosen.");
    const bool toStdout = path == QLatin1String("-");
    const QFileInfo info(path);
    const qint64 parts = m_sheets.parts(SheetsPerPart(m_request.sheetsPerPart));
    if ((toStdout || (info.exists() && !info.isFile())) && parts > 1)
        return Tr::tr("A job in %1 parts is written as files; %2 is not a file.")
            .arg(parts)
            .arg(toStdout ? standardOutput() : path);
    return {};
}

JobReservation PrintRun::reserve()
{
    release();
    m_reservation.reset();
    m_job = jobOf(m_request.doc);
    m_sheets = m_request.sheets;
    JobReservation answer;
    // A job that cannot go where it is asked to is refused before it reserves a number.
    if (const QString refusal = outputRefusal(); !refusal.isEmpty()) {
        answer.status = JobReservation::Unavailable;
        answer.message = refusal;
        m_reservation = answer;
        return answer;
    }
    const auto unavailable = [&](const QString &cause) {
        answer.status = JobReservation::Unavailable;
        // The register's own messages name it already.
        const RegisterLocation &at = m_request.registerAt;
        const QString name = at.kind == RegisterLocation::Sqlite && at.target.isEmpty()
                                 ? RegisterLocation::defaultLocation().displayName()
                                 : at.displayName();
        answer.message =
            cause.contains(name)
                ? cause +
                      (cause.endsWith(QLatin1Char('.')) ? QStringLiteral(" ")
                                                        : QStringLiteral(". ")) +
                      Tr::tr("Nothing was printed.")
                : Tr::tr("The number register %1 cannot be used: %2 Nothing was printed.")
                      .arg(name, cause);
        m_reservation = answer;
        return answer;
    };
    if (m_request.registerAt.kind == RegisterLocation::None) {
        if (m_request.continueNumbering) {
            answer.status = JobReservation::Unavailable;
            answer.message = Tr::tr("A job without a number register cannot continue numbering: "
                                    "no register knows where the numbers stopped.");
        } else {
            answer.status = JobReservation::NotRecorded;
        }
        m_reservation = answer;
        return answer;
    }
    QString error;
    if (!m_register) {
        m_register = OpenRegister(m_request.registerAt, &error);
        if (!m_register)
            return unavailable(error);
    }
    const QString path = m_request.templatePath.isEmpty()
                             ? QString()
                             : QFileInfo(m_request.templatePath).absoluteFilePath();
    // A series made now is named for the file, as the template's is once it is saved.
    const QString name = !m_request.doc.seriesName.isEmpty() ? m_request.doc.seriesName
                         : !path.isEmpty()                   ? QFileInfo(path).completeBaseName()
                                                             : Tr::tr("Untitled");
    if (m_request.refuseMovedFile && m_request.doc.seriesId.isEmpty() && !path.isEmpty()) {
        const std::optional<SeriesInfo> found = SeriesOfPath(*m_register, path, &error);
        if (!found && !error.isEmpty())
            return unavailable(error);
        if (!found) {
            const QString base = QFileInfo(path).completeBaseName();
            for (const SeriesInfo &s : m_register->allSeries(&error)) {
                // Moved or renamed, the file is no longer where its series was printed from; one
                // of the same name that is still there is another template.
                if (s.templatePath.isEmpty() ||
                    QFileInfo(s.templatePath).completeBaseName() != base ||
                    QFileInfo::exists(s.templatePath))
                    continue;
                answer.status = JobReservation::Unavailable;
                answer.message =
                    Tr::tr("%1 has no series id and was never printed from here, but the series "
                           "\"%2\" was printed from %3: printed as it is, it would start a new "
                           "series and print the same numbers again. Move it back to %3, or open "
                           "it in the window and choose its series in File > Print History (or "
                           "save it there to start a new one). Nothing was printed.")
                        .arg(QDir::toNativeSeparators(path), s.name,
                             QDir::toNativeSeparators(s.templatePath));
                m_reservation = answer;
                return answer;
            }
            if (!error.isEmpty())
                return unavailable(error);
        }
    }
    const std::optional<SeriesInfo> series =
        m_register->series(m_request.doc.seriesId, name, path, &error);
    if (!series)
        return unavailable(error);
    m_series = *series;

    RegisterClaim claim;
    claim.seriesId = series->id;
    claim.seriesName = series->name;
    claim.templatePath = path;
    claim.destination =
        toQueue()           ? m_request.printer->printerName()
        : m_request.printer ? QFileInfo(m_request.printer->outputFileName()).absoluteFilePath()
        : m_request.file == QLatin1String("-") ? standardOutput()
                                               : QFileInfo(m_request.file).absoluteFilePath();
    claim.sheets = m_request.sheets.toString();
    claim.reprint = m_request.reprint;
    claim.continueNumbering = m_request.continueNumbering;
    QString renumbering; // why a continued job cannot be numbered from where the series stopped
    // Called inside the register's transaction, perhaps more than once when it is retried: the
    // job is made anew from the request each time.
    claim.numbers = [&](std::optional<qint64> next) -> QList<NumberRun> {
        renumbering.clear();
        Template doc = m_request.doc;
        SheetSelection sheets = m_request.sheets;
        if (next) {
            renumbering = ContinueFrom(doc, *next, m_request.count);
            if (!renumbering.isEmpty())
                return {};
            // The whole job stays the whole job when continuing changes its count of sheets; a
            // part of it starts where the series stopped, from the first sheet, as many sheets
            // as it holds: kept where they were, the sheets before them would be numbers never
            // printed.
            if (sheets == SheetSelection::all(m_request.doc.sheetCount()))
                sheets = SheetSelection::all(doc.sheetCount());
            else
                sheets = SheetSelection::of({{1, std::min(sheets.count(), doc.sheetCount())}});
        }
        m_job = jobOf(doc);
        m_sheets = sheets;
        return NumbersOn(m_job, m_sheets);
    };
    std::optional<RegisterOverlap> overlap;
    const std::optional<Reservation> reservation = m_register->reserve(claim, &overlap, &error);
    if (reservation) {
        m_registerJob = reservation->job;
        if (!renumbering.isEmpty()) {
            release();
            answer.status = JobReservation::Unavailable;
            answer.message = renumbering;
            m_reservation = answer;
            return answer;
        }
        answer.status = JobReservation::Reserved;
        answer.continuedFrom = reservation->start;
    } else if (overlap) {
        answer.status = JobReservation::Overlap;
        answer.overlap = overlap;
        answer.alsoMet = alsoMet(overlap->earlier.id, series->id, NumbersOn(m_job, m_sheets));
        answer.message = OverlapMessage(*overlap, answer.alsoMet) + QLatin1Char(' ') +
                         Tr::tr("Nothing was printed.");
    } else {
        return unavailable(error);
    }
    m_reservation = answer;
    return answer;
}

QList<RegisterJob> PrintRun::alsoMet(qint64 first, const QString &seriesId,
                                     const QList<NumberRun> &numbers)
{
    // Only for the message: a register that cannot say more leaves the first job named alone.
    QString error;
    const QList<RegisterJob> jobs = m_register->jobs(seriesId, &error);
    const QList<RegisterGap> gaps = m_register->gaps(seriesId, &error);
    QList<RegisterJob> met;
    for (const RegisterJob &job : jobs) {
        if (job.id == first)
            continue;
        QList<NumberRun> held;
        switch (job.state) {
        case RegisterJobState::Issued:
        case RegisterJobState::Reprint:
            held = job.issued;
            break;
        case RegisterJobState::Void:
            held = job.reserved;
            break;
        case RegisterJobState::Unfinished:
            for (const RegisterGap &gap : gaps)
                if (gap.reason == RegisterGap::Unfinished && gap.job == job.id)
                    held << gap.numbers;
            break;
        default:
            break;
        }
        if (!NumberRuns::intersect(held, numbers).isEmpty())
            met << job;
    }
    return met;
}

JobOutcome PrintRun::run(PrintProgress *progress)
{
    // Without its rows the heads would print their fields' names: PrepareJobData opens them.
    // Refused before the register reserves a number.
    if (m_job.data && !m_job.rows.source) {
        JobOutcome outcome;
        outcome.message = Tr::tr("The template's data file has not been read for this job.");
        return outcome;
    }
    if (!m_reservation ||
        (m_reservation->status != JobReservation::Reserved &&
         m_reservation->status != JobReservation::NotRecorded) ||
        (m_reservation->status == JobReservation::Reserved && !m_registerJob))
        reserve();
    if (m_reservation->status != JobReservation::Reserved &&
        m_reservation->status != JobReservation::NotRecorded) {
        JobOutcome refused;
        refused.result = JobResult::Failed;
        refused.refused = true;
        refused.overlap = m_reservation->overlap;
        refused.alsoMet = m_reservation->alsoMet;
        refused.message = m_reservation->message;
        refused.parts = m_sheets.parts(SheetsPerPart(m_request.sheetsPerPart));
        return refused;
    }
    JobOutcome outcome = toQueue() ? toPrinter(progress) : toFiles(progress);
    if (!outcome.delivered.isEmpty())
        outcome.numbers = NumbersOn(m_job, outcome.sheets());
    outcome.renumbered = m_reservation->continuedFrom.has_value();
    outcome.reprint = m_request.reprint;
    record(outcome);
    m_reservation.reset();
    return outcome;
}

JobOutcome PrintRun::toPrinter(PrintProgress *progress)
{
    QPrinter &printer = *m_request.printer;
    const SheetSelection &sheets = m_sheets;
    JobOutcome outcome;
    // A job that keeps the printer busy for hours says so first.
    if (progress) {
        const QString note = LongJobNoteFor(printer.printerName(), sheets.count());
        if (!note.isEmpty())
            progress->note(note);
    }
    const qint64 perPart = SheetsPerPart(m_request.sheetsPerPart);
    outcome.parts = sheets.parts(perPart);
    // A job a part: a CUPS printer class spreads them over its printers. Each is titled with its
    // sheets and numbers, also as the Title of its PDF.
    const QString title = m_request.title.isEmpty() ? printer.docName() : m_request.title;
    QString failure;
    outcome.result = JobResult::Done;
    for (qint64 k = 0; k < outcome.parts; ++k) {
        const SheetSelection part = outcome.parts == 1 ? sheets : sheets.part(k, perPart);
        printer.setDocName(
            outcome.parts == 1 ? title : PartTitle(m_job, title, part, k + 1, outcome.parts));
        int jobId = 0;
        try {
            outcome.result =
                SendToCups(m_job, printer, part, progress, &failure, m_request.background, &jobId);
        } catch (const std::bad_alloc &) {
            failure = Tr::tr("Not enough memory to make the job.");
            outcome.result = JobResult::Failed;
        }
        printer.setDocName(title);
        // A part that could not be taken back may print: it is recorded as sent.
        if (outcome.result == JobResult::Done || jobId != 0)
            outcome.delivered.append({k + 1, part, printer.printerName(), jobId});
        if (outcome.result != JobResult::Done)
            break;
    }
    if (outcome.result == JobResult::Done)
        return outcome;
    if (outcome.result == JobResult::Cancelled) {
        // What waits at the queue is taken back; what has started printing may be on paper.
        for (qsizetype i = outcome.delivered.size() - 1; i >= 0; --i)
            if (WithdrawFromCups(printer.printerName(), outcome.delivered[i].cupsJob)) {
                outcome.delivered.removeAt(i);
                ++outcome.withdrawn;
            }
        if (!outcome.delivered.isEmpty()) {
            const SheetSelection kept = outcome.sheets();
            outcome.message =
                Tr::tr("The job was cancelled. %1 could not be taken back from the printer: "
                       "sheets %2, numbers %3.")
                    .arg(partsText(outcome.delivered, outcome.parts), kept.toString(),
                         NumberRunsText(NumbersOn(m_job, kept), 8));
        } else if (outcome.withdrawn > 0) {
            outcome.message = Tr::tr("The job was cancelled; the parts waiting at the printer "
                                     "were taken back, nothing was printed.");
        }
        return outcome;
    }
    // The printer has the parts sent before: the message says so.
    const qint64 k = outcome.delivered.size();
    outcome.message = failure.isEmpty() ? Tr::tr("The job was not printed.") : failure;
    if (k > 0)
        outcome.message +=
            QLatin1Char(' ') +
            (k == 1 ? Tr::tr("Part 1 of %1 was sent to the printer; the others were not.")
                          .arg(outcome.parts)
                    : Tr::tr("Parts 1 to %1 of %2 were sent to the printer; the others were not.")
                          .arg(k)
                          .arg(outcome.parts));
    return outcome;
}

JobOutcome PrintRun::toFiles(PrintProgress *progress)
{
    QPrinter *printer = m_request.printer;
    const QString path = printer ? printer->outputFileName() : m_request.file;
    const SheetSelection &sheets = m_sheets;
    const QString title =
        m_request.title.isEmpty() && printer ? printer->docName() : m_request.title;
    JobOutcome outcome;
    outcome.result = JobResult::Failed;
    const auto fail = [&](const QString &name, const QString &cause) {
        outcome.result = JobResult::Failed;
        outcome.message = QStringLiteral("%1: %2").arg(name, cause);
        return outcome;
    };
    if (path.isEmpty()) {
        outcome.message = Tr::tr("No printer is available and no output file was chosen.");
        return outcome;
    }
    const qint64 perPart = SheetsPerPart(m_request.sheetsPerPart);
    outcome.parts = sheets.parts(perPart);
    const bool toStdout = path == QLatin1String("-");
    const QFileInfo info(path);
    // Standard output, a FIFO or a device is written straight into, so that the job can be
    // piped to a printer; a regular file appears only once it is complete.
    const bool stream = toStdout || (info.exists() && !info.isFile());
    if (stream && outcome.parts > 1) {
        outcome.message = Tr::tr("A job in %1 parts is written as files; %2 is not a file.")
                              .arg(outcome.parts)
                              .arg(toStdout ? standardOutput() : path);
        return outcome;
    }
    // A part's file, made when it is written: a huge job has millions.
    const auto target = [&](qint64 k) {
        return outcome.parts == 1 ? path : PartFileName(path, k + 1, outcome.parts);
    };
    const auto partSheets = [&](qint64 k) {
        return outcome.parts == 1 ? sheets : sheets.part(k, perPart);
    };

    const auto write = [&](QFileDevice &out, const QString &name, const SheetSelection &part,
                           PrintProgress *progress, const QString &partTitle) -> JobResult {
        QString error;
        std::unique_ptr<QPdfWriter> writer;
        bool asImage = false;
        JobResult result = JobResult::Failed;
        try {
            result = WriteJob(
                m_job, out,
                [&]() -> QPagedPaintDevice & {
                    if (printer) {
                        // The printer writes the file itself, by name.
                        out.close();
                        printer->setOutputFileName(out.fileName());
                        printer->setDocName(partTitle);
                        return *printer;
                    }
                    writer = std::make_unique<QPdfWriter>(&out);
                    writer->setResolution(m_request.resolution);
                    writer->setCreator(QCoreApplication::applicationName());
                    writer->setTitle(partTitle);
                    writer->setPageLayout(QPageLayout(PageSizeFor(m_job), OrientationFor(m_job),
                                                      QMarginsF(0, 0, 0, 0)));
                    return *writer;
                },
                part, m_request.background, progress, &error, &asImage, partTitle);
        } catch (const std::bad_alloc &) {
            error = Tr::tr("Not enough memory to make the job.");
            result = JobResult::Failed;
        }
        writer.reset();
        if (printer && asImage) {
            printer->setOutputFileName(path);
            printer->setDocName(title);
            if (result == JobResult::Done && printer->printerState() == QPrinter::Error) {
                error = Tr::tr("The job could not be written.");
                result = JobResult::Failed;
            }
        } else {
            // A write that failed under the job (the reader went away) is the cause to name.
            if (result == JobResult::Failed && out.error() == QFileDevice::WriteError)
                error = WriteErrorString(out);
            errno = 0;
            if (result == JobResult::Done && !out.flush()) {
                error = WriteErrorString(out);
                result = JobResult::Failed;
            }
        }
        // The window names the file it was asked for; the command line names it with the cause.
        if (result == JobResult::Failed)
            outcome.message =
                printer ? error
                        : QStringLiteral("%1: %2").arg(
                              name, error.isEmpty() ? Tr::tr("The job was not completed.") : error);
        return result;
    };

    if (stream) {
        QFile device(path);
        const bool opened = toStdout ? device.open(STDOUT_FILENO, QIODevice::WriteOnly,
                                                   QFileDevice::DontCloseHandle)
                                     : device.open(QIODevice::WriteOnly);
        const QString name = toStdout ? standardOutput() : path;
        if (!opened)
            return fail(name, device.errorString());
        SheetCounter counter(progress);
        outcome.result = write(device, name, sheets, &counter, title);
        const QString destination =
            toStdout ? standardOutput() : QFileInfo(path).absoluteFilePath();
        if (outcome.result == JobResult::Done) {
            outcome.delivered.append({1, sheets, destination});
            return outcome;
        }
        // What went into a stream cannot be taken back: the reader may print it as it comes
        // (and a cancelled image job ends its pages with a valid trailer). The sheets drawn are
        // issued, and after a failure the sheet being drawn too, which may be on the page in
        // part.
        const qint64 drawn = std::min(
            sheets.count(), counter.drawn() + (outcome.result == JobResult::Failed ? 1 : 0));
        if (drawn > 0) {
            const SheetSelection sent = sheets.part(0, drawn);
            outcome.delivered.append({1, sent, destination});
            const QString said =
                Tr::tr("%1 had sheets %2 (numbers %3) before the job stopped; they are "
                       "recorded as printed.")
                    .arg(name, sent.toString(), NumberRunsText(NumbersOn(m_job, sent), 8));
            outcome.message =
                outcome.message.isEmpty() ? said : outcome.message + QLatin1Char(' ') + said;
        }
        return outcome;
    }

    // All parts or none: every part is written beside its target first, then all are put in
    // place (a file that was there is exchanged with its part, so that one that cannot be put in
    // place gives every earlier target back its file as it was).
    PendingFiles pending;
    for (qint64 k = 0; k < outcome.parts; ++k) {
        const QString name = target(k);
        QString why;
        QFile file(pending.add(name, &why));
        if (file.fileName().isEmpty()) {
            outcome.result = JobResult::Failed;
            outcome.message = why;
            return outcome;
        }
        if (!file.open(QIODevice::WriteOnly))
            return fail(name, file.errorString());
        const SheetSelection part = partSheets(k);
        const QString partTitle =
            outcome.parts == 1 ? title : PartTitle(m_job, title, part, k + 1, outcome.parts);
        outcome.result = write(file, name, part, progress, partTitle);
        if (outcome.result != JobResult::Done) {
            if (outcome.result == JobResult::Cancelled)
                outcome.message.clear();
            return outcome;
        }
    }
    QString why;
    if (!pending.commit(&why)) {
        outcome.result = JobResult::Failed;
        outcome.message = why;
        return outcome;
    }
    for (qint64 k = 0; k < outcome.parts; ++k)
        outcome.delivered.append({k + 1, partSheets(k), QFileInfo(target(k)).absoluteFilePath()});
    outcome.result = JobResult::Done;
    return outcome;
}

void PrintRun::record(JobOutcome &outcome)
{
    if (!m_registerJob)
        return;
    outcome.registerJob = m_registerJob;
    outcome.series = m_series;
    QList<NumberRun> issued;
    QString destination;
    if (!outcome.delivered.isEmpty()) {
        issued = outcome.numbers;
        // Kept as written, for the register's readers: no translation.
        if (toQueue()) {
            QStringList ids;
            for (const JobOutcome::Part &part : std::as_const(outcome.delivered))
                ids << QString::number(part.cupsJob);
            destination = QStringLiteral("%1 (CUPS job%2 %3)")
                              .arg(outcome.delivered.first().destination,
                                   ids.size() == 1 ? QString() : QStringLiteral("s"),
                                   ids.join(QStringLiteral(", ")));
        } else {
            QStringList files;
            for (const JobOutcome::Part &part : std::as_const(outcome.delivered))
                files << part.destination;
            destination = files.join(QStringLiteral(", "));
        }
    }
    QString error;
    if (!m_register->finish(m_registerJob, issued, outcome.sheets().toString(), destination,
                            &error))
        outcome.registerError = error.isEmpty() ? Tr::tr("The register cannot be written.") : error;
    m_registerJob = 0;
}

std::unique_ptr<NumberRegister> OpenRegister(RegisterLocation location, QString *error)
{
    if (location.kind == RegisterLocation::Sqlite && location.target.isEmpty())
        location = RegisterLocation::defaultLocation();
    std::unique_ptr<NumberRegister> opened = NumberRegister::open(location, error);
    // Once for each user's file, into whichever register the user prints to: continuing goes on
    // after what the history holds. A history that cannot be read in loses nothing: it stays
    // where it is, and the job goes on.
    if (opened && QFileInfo::exists(PrintHistory::fileName())) {
        QString ignored;
        opened->importHistory(PrintHistory::fileName(), &ignored);
    }
    return opened;
}

std::optional<SeriesInfo> SeriesOfPath(NumberRegister &reg, const QString &path, QString *error)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString failure;
    const QList<SeriesInfo> all = reg.allSeries(&failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    QList<SeriesInfo> found;
    for (const SeriesInfo &s : all)
        if (!s.templatePath.isEmpty() && QFileInfo(s.templatePath).absoluteFilePath() == absolute)
            found << s;
    if (found.size() <= 1)
        return found.isEmpty() ? std::nullopt : std::optional<SeriesInfo>(found.first());
    // Several: the register alone knows which came first. One exists, so none is made.
    return reg.series(QString(), found.first().name, absolute, error);
}

bool OverlapReprintable(const RegisterOverlap &overlap, const QList<RegisterJob> &alsoMet)
{
    const auto issued = [](const RegisterJob &job) {
        return job.state == RegisterJobState::Issued || job.state == RegisterJobState::Reprint;
    };
    return issued(overlap.earlier) && std::all_of(alsoMet.cbegin(), alsoMet.cend(), issued);
}

QString OverlapMessage(const RegisterOverlap &overlap, const QList<RegisterJob> &alsoMet)
{
    const RegisterJob &earlier = overlap.earlier;
    const QString numbers = NumberRunsText(overlap.numbers, 8);
    const QString when = QLocale().toString(earlier.time.toLocalTime(), QLocale::ShortFormat);
    const QString where =
        earlier.destination.isEmpty() ? Tr::tr("no destination") : earlier.destination;
    QString said;
    switch (earlier.state) {
    case RegisterJobState::Void:
        said = Tr::tr("Numbers %1 were voided on %2 on %3 (%4).")
                   .arg(numbers, when, earlier.workstation, earlier.reason);
        break;
    case RegisterJobState::Reserved:
        said = Tr::tr("Numbers %1 are being printed by job %2, started on %3 on %4, to %5.")
                   .arg(numbers)
                   .arg(earlier.id)
                   .arg(when, earlier.workstation, where);
        break;
    case RegisterJobState::Unfinished:
        said = Tr::tr("Numbers %1 may be on paper: job %2, started on %3 on %4, to %5, did not "
                      "finish.")
                   .arg(numbers)
                   .arg(earlier.id)
                   .arg(when, earlier.workstation, where);
        break;
    default:
        said = Tr::tr("Numbers %1 were printed before: job %2 on %3 on %4, to %5.")
                   .arg(numbers)
                   .arg(earlier.id)
                   .arg(when, earlier.workstation, where);
        break;
    }
    if (alsoMet.isEmpty())
        return said;
    constexpr qsizetype kNamed = 3;
    QStringList others;
    for (const RegisterJob &job : alsoMet.first(std::min(kNamed, alsoMet.size())))
        others << (job.state == RegisterJobState::Void
                       ? Tr::tr("a void of %1")
                             .arg(QLocale().toString(job.time.toLocalTime(), QLocale::ShortFormat))
                       : Tr::tr("job %1 (%2)").arg(job.id).arg(RegisterStateName(job.state)));
    QString list = others.join(QStringLiteral(", "));
    if (alsoMet.size() > kNamed)
        list = Tr::tr("%1 and %n more", nullptr, int(alsoMet.size() - kNamed)).arg(list);
    return said + QLatin1Char(' ') + Tr::tr("They also meet %1.").arg(list);
}

QString ContinueFrom(Template &doc, qint64 next, std::optional<qint64> count)
{
    if (!Bounds::startNumber.holds(next))
        return Tr::tr("The next number, %1, is past what Start Number can hold (%2).")
            .arg(next)
            .arg(Bounds::startNumber.highest);
    return RenumberJob(doc, next, count);
}

JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, const SheetSelection &sheets,
                         PrintProgress *progress, QString *error, PrintBackgroundMode background,
                         qint64 sheetsPerJob)
{
    JobRequest request;
    request.doc = doc;
    request.sheets = sheets;
    request.background = background;
    request.sheetsPerPart = sheetsPerJob;
    request.printer = &printer;
    const JobOutcome outcome = PrintRun(std::move(request)).run(progress);
    if (error)
        *error = outcome.message;
    return outcome.result;
}
