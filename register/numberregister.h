#pragma once

#include "registerlocation.h"

#include "model/sheetselection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// A series of numbers: what one template (and its copies, unless they start their own) issues.
// Its id and name travel in the template's file.
struct SeriesInfo
{
    QString id; // a UUID, without braces
    QString name;
    QString templatePath; // where it was first printed from; finds the series of an older file
};

enum class RegisterJobState
{
    Reserved,   // its process is printing now
    Issued,     // what was sent is issued; what was not was released
    Reprint,    // numbers issued before, printed again
    Released,   // nothing was sent: every number stays free
    Unfinished, // its process died before it ended: its numbers may be on paper
    Void        // not a job: numbers voided by the user, with a reason
};

// One job of a series as the register holds it, its records folded into one.
struct RegisterJob
{
    qint64 id = 0; // the job's number in the register
    QString seriesId;
    RegisterJobState state = RegisterJobState::Reserved;
    QDateTime time; // when it reserved its numbers
    QString workstation;
    QString user;
    QString templatePath;
    QString destination;       // "Shop (CUPS jobs 12, 13)", or the files written
    QString sheets;            // "1-125"
    QList<NumberRun> reserved; // of a void: the numbers voided
    QList<NumberRun> issued;   // empty unless Issued or Reprint
    qint64 reprintOf = 0;      // the earlier job a reprint repeats
    QString reason;            // of a void
    QDateTime ended;           // invalid while reserved or unfinished
};

// What a job asks of the register before any output.
struct RegisterClaim
{
    QString seriesId;
    QString seriesName;   // for a series made now
    QString templatePath; // absolute; empty for a template never saved
    QString destination;  // the printer or the file asked for
    QString sheets;
    bool reprint = false; // overlapping issued numbers is what the user asked for
    // Continue: the job starts after the highest number issued or reserved in the series, which
    // only the transaction knows. Called inside it with that next number (or with nullopt when
    // the job keeps its own start); returns the job's numbers.
    bool continueNumbering = false;
    std::function<QList<NumberRun>(std::optional<qint64> next)> numbers;
};

// Why a reservation was refused because of an earlier job.
struct RegisterOverlap
{
    RegisterJob earlier;      // the first earlier job (or void) the numbers meet
    QList<NumberRun> numbers; // the numbers they share
    qint64 nextFree = 0;      // the number after the highest issued or reserved in the series
};

struct Reservation
{
    qint64 job = 0;
    QString seriesId;            // the claim's, or the series found or made for a claim without one
    std::optional<qint64> start; // the next number a continued job was given
    QList<NumberRun> numbers;
};

struct RegisterGap
{
    enum Reason
    {
        NotReserved, // no job ever took them
        Released,
        Void,
        Unfinished
    };
    NumberRun numbers;
    Reason reason = NotReserved;
    qint64 job = 0;     // the job that released, voided or left them
    QString reasonText; // a void's reason
};

struct RegisterVerdict
{
    bool intact = true;
    qint64 records = 0;     // read
    qint64 firstBroken = 0; // the first record whose contents or chain does not hold; 0 if none
    QString seriesId;
    QString message; // what was found, for the user
};

// The record of every number a job reserves and issues, across jobs, days and workstations:
// SQLite by default, PostgreSQL for several workstations, the same schema on both. Records are
// only appended, each carrying the hash of the one before in its series. Reservations are one
// short transaction each (SQLite BEGIN IMMEDIATE, PostgreSQL a row lock on the series), so that
// jobs started at once never share a number; no lock is held while a job prints.
class NumberRegister
{
public:
    virtual ~NumberRegister() = default;

    // Opens (and makes or migrates) the register; nullptr with *error when it cannot be reached.
    // A location of kind None is an error: a job without a register does not open one.
    // Replays the local journal of records that could not be written before.
    static std::unique_ptr<NumberRegister> open(const RegisterLocation &location, QString *error);

    virtual RegisterLocation location() const = 0;

    // The series of a template: by id when it has one (made if the register has not seen it),
    // else the series first printed from `templatePath`, else a new one.
    virtual std::optional<SeriesInfo> series(const QString &id, const QString &name,
                                             const QString &templatePath, QString *error) = 0;
    virtual QList<SeriesInfo> allSeries(QString *error) = 0;
    virtual bool renameSeries(const QString &id, const QString &name, QString *error) = 0;

    // Reserves the claim's numbers. Refused (nullopt, *overlap set) when they meet numbers issued,
    // voided, reserved or left unfinished in the series, unless the claim is a reprint of issued
    // ones; nullopt with *error when the register cannot be written.
    virtual std::optional<Reservation> reserve(const RegisterClaim &claim,
                                               std::optional<RegisterOverlap> *overlap,
                                               QString *error) = 0;
    // The job's end: what was sent is issued, the rest released. False with *error when the
    // record cannot be written now; it is then kept in the local journal and written at the next
    // open, never lost.
    virtual bool finish(qint64 job, const QList<NumberRun> &issued, const QString &sheets,
                        const QString &destination, QString *error) = 0;
    virtual bool voidNumbers(const QString &seriesId, const QList<NumberRun> &numbers,
                             const QString &reason, QString *error) = 0;

    // The number after the highest issued or reserved in the series; nullopt when it has none.
    virtual std::optional<qint64> nextNumber(const QString &seriesId, QString *error) = 0;
    // The series' jobs (and voids), oldest first.
    virtual QList<RegisterJob> jobs(const QString &seriesId, QString *error) = 0;
    // Every number from the lowest to the highest the series reserved that was not issued.
    virtual QList<RegisterGap> gaps(const QString &seriesId, QString *error) = 0;
    // Whether the series' records (every series' for an empty id) are as the program wrote them.
    virtual RegisterVerdict verify(const QString &seriesId) = 0;
    // The series' records, every field and hash, for auditors.
    virtual QByteArray exportCsv(const QString &seriesId, QString *error) = 0;
    virtual QByteArray exportJson(const QString &seriesId, QString *error) = 0;

    // The old history.tsv, imported once (a second call does nothing); lines that cannot be read
    // are left out and counted in *unreadable.
    virtual bool importHistory(const QString &historyFile, QString *error,
                               qint64 *unreadable = nullptr) = 0;
};

// The state as the register's lists and --issued write it: "reserved", "issued", …
QString RegisterStateName(RegisterJobState state);
