#pragma once

#include "jobrequest.h"

#include "register/numberregister.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// What became of a print job: what reached a printer or a file, and so was recorded, what did not
// and why.
struct JobOutcome
{
    struct Part
    {
        qint64 number = 0; // 1-based, of `parts`
        SheetSelection sheets;
        QString destination; // the printer, or the file written
        int cupsJob = 0;     // its job at the printer's queue
    };
    JobResult result = JobResult::Failed;
    qint64 parts = 0;
    QList<Part> delivered; // on a printer or in place as files, in order
    qint64 withdrawn = 0;  // parts taken back from the queue after a cancel
    // What the user is told of a job that did not go as asked: the cause and what did reach the
    // paper; empty after Done, and after a cancel that left nothing anywhere.
    QString message;
    // The register refused the job before any output: its numbers meet an earlier job's
    // (`overlap`), or the register cannot be reached (`message` says so).
    bool refused = false;
    std::optional<RegisterOverlap> overlap;
    QList<RegisterJob> alsoMet; // the other earlier jobs and voids the numbers meet
    qint64 registerJob = 0;     // the job's number in the register; 0 when it was not recorded
    // The series it was recorded in: what a template without a series id (a file from before the
    // register) was found to print as.
    SeriesInfo series;
    // What the delivered parts carry, and whether they are not the template's own numbers: the
    // job was continued from where its series stopped, or printed as a reprint.
    QList<NumberRun> numbers;
    bool renumbered = false;
    bool reprint = false;
    // The record of the job's end could not be written now: it waits in the register's journal
    // and is written at its next opening (the job stands).
    QString registerError;

    SheetSelection sheets() const;
};

// What the register answered a job before its output.
struct JobReservation
{
    enum Status
    {
        Reserved,    // the numbers are the job's
        NotRecorded, // the job has no register
        Overlap,     // they meet an earlier job's (or a void): `overlap`
        Unavailable  // the register cannot be reached or written: `message`
    };
    Status status = Unavailable;
    std::optional<RegisterOverlap> overlap;
    QList<RegisterJob> alsoMet;          // the other earlier jobs and voids the numbers meet
    std::optional<qint64> continuedFrom; // the first number a continued job was given
    QString message;                     // why the job is refused, for the user
};

// Runs a print job from the request to the record, for the window and the command line alike:
// its numbers reserved in the number register before any output (one short transaction, no lock
// held while it prints), the job in parts (a printer job or a file each), cancel and interrupt
// through the progress, files all or none (each part written beside its target, all put in place
// once every one is complete), and at its end the register told what reached a printer or a file,
// also when the job stopped part way; what was not sent is released. After a cancel, the parts
// still waiting at CUPS are taken back; what had started printing is said and recorded.
//
// The window asks first (reserve(): an overlap is a question to the user), changes the job as
// answered and reserves again; the command line just runs, which reserves.
class PrintRun
{
public:
    explicit PrintRun(JobRequest request);
    // A reservation that was never run is released: its numbers stay free.
    ~PrintRun();
    PrintRun(const PrintRun &) = delete;
    PrintRun &operator=(const PrintRun &) = delete;

    // Reserves the job's numbers; a continued job is renumbered here, from what the register
    // holds at that moment. Again after the request was changed, in place of the answer before.
    JobReservation reserve();
    void setReprint(bool reprint) { m_request.reprint = reprint; }
    void setContinueNumbering(bool continued) { m_request.continueNumbering = continued; }
    // The template as the job prints it, once reserved.
    const Template &job() const { return m_job; }

    // Reserves first, unless reserve() was answered Reserved or NotRecorded; a refusal is an
    // outcome with `refused` set and nothing written anywhere.
    JobOutcome run(PrintProgress *progress);

private:
    JobOutcome toPrinter(PrintProgress *progress);
    JobOutcome toFiles(PrintProgress *progress);
    void record(JobOutcome &outcome);
    // The earlier jobs and voids of the series, other than `first`, that hold some of `numbers`.
    QList<RegisterJob> alsoMet(qint64 first, const QString &seriesId,
                               const QList<NumberRun> &numbers);
    void release();
    bool toQueue() const;
    // The template as this run prints it (forPrinting()), without the print-ready output on a
    // printer's queue.
    Template jobOf(const Template &doc) const;
    // Why the job cannot go where it is asked to (no output file, parts into a stream); empty
    // when it can.
    QString outputRefusal() const;

    JobRequest m_request;
    Template m_job;          // the template as it prints
    SheetSelection m_sheets; // as the job prints them (a continued job's count may differ)
    std::unique_ptr<NumberRegister> m_register;
    std::optional<JobReservation> m_reservation;
    qint64 m_registerJob = 0; // reserved and not finished
    SeriesInfo m_series;      // of the reservation
};

// Opens the register at `location` (an empty SQLite target: the default file), which takes in
// the user's print history of the program before the register, once.
std::unique_ptr<NumberRegister> OpenRegister(RegisterLocation location, QString *error);

// The series a template without a series id prints as, found as a job finds it (the oldest
// series first printed from its file's path), without making one: nullopt when none was, and
// then *error says whether the register could not be read.
std::optional<SeriesInfo> SeriesOfPath(NumberRegister &reg, const QString &path, QString *error);
// The refusal of a job whose numbers meet an earlier job's: its date, workstation and
// destination, and the numbers they share; the other jobs met are named after it.
QString OverlapMessage(const RegisterOverlap &overlap, const QList<RegisterJob> &alsoMet = {});
// Whether the numbers met may be printed again as a reprint: only issued ones can.
bool OverlapReprintable(const RegisterOverlap &overlap, const QList<RegisterJob> &alsoMet);
// The job numbered from `next` on, as Continue Numbering numbers it: a stored ticket layout
// follows; without one, every place prints; `count` numbers when given. Empty, or why it cannot
// be.
QString ContinueFrom(Template &doc, qint64 next, std::optional<qint64> count = {});

// The selected sheets on the printer, or into its output file, in parts of `sheetsPerJob`
// sheets, without a record: a PrintRun of those.
JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, const SheetSelection &sheets,
                         PrintProgress *progress, QString *error,
                         PrintBackgroundMode background = BackgroundAsInPdf,
                         qint64 sheetsPerJob = 0);
inline JobResult PrintOnPrinter(const Template &doc, QPrinter &printer, qint64 from, qint64 to,
                                PrintProgress *progress, QString *error,
                                PrintBackgroundMode background = BackgroundAsInPdf)
{
    return PrintOnPrinter(doc, printer, SheetSelection::of({{from, to}}), progress, error,
                          background);
}
