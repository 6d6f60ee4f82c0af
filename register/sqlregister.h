#pragma once

#include "dbconnection.h"
#include "numberregister.h"

#include <QHash>
#include <functional>

struct JournalEntry;

// The register over one database connection, SQLite or PostgreSQL, with the same SQL: the
// records (append-only, a hash chain per series), the series (the chain's last record, so that
// a deleted last record is found) and an index of the numbers that block a new job (reserved by
// a job that has not ended, issued, voided), rebuilt from the records as they are written.
class SqlRegister : public NumberRegister
{
public:
    SqlRegister(const RegisterLocation &location, std::unique_ptr<DbConnection> db);

    // Makes or migrates the schema; refuses a register made by a newer program.
    bool migrate(QString *error);
    // Writes the journal's entries for this register; those it cannot write stay.
    void replayJournal();

    RegisterLocation location() const override { return m_location; }
    std::optional<SeriesInfo> series(const QString &id, const QString &name,
                                     const QString &templatePath, QString *error) override;
    QList<SeriesInfo> allSeries(QString *error) override;
    bool renameSeries(const QString &id, const QString &name, QString *error) override;
    std::optional<Reservation> reserve(const RegisterClaim &claim,
                                       std::optional<RegisterOverlap> *overlap,
                                       QString *error) override;
    bool finish(qint64 job, const QList<NumberRun> &issued, const QString &sheets,
                const QString &destination, QString *error) override;
    bool voidNumbers(const QString &seriesId, const QList<NumberRun> &numbers,
                     const QString &reason, QString *error) override;
    std::optional<qint64> nextNumber(const QString &seriesId, QString *error) override;
    QList<RegisterJob> jobs(const QString &seriesId, QString *error) override;
    QList<RegisterGap> gaps(const QString &seriesId, QString *error) override;
    RegisterVerdict verify(const QString &seriesId) override;
    QByteArray exportCsv(const QString &seriesId, QString *error) override;
    QByteArray exportJson(const QString &seriesId, QString *error) override;
    bool importHistory(const QString &historyFile, QString *error,
                       qint64 *unreadable = nullptr) override;

    // registerrecord.h; the audit (verify, export, import) is in sqlregisteraudit.cpp.
    struct Record;
    struct SeriesRow;

private:
    enum Step
    {
        Commit,
        Abort, // refused for a reason of its own (m_abort says which, or the caller knows)
        Failed // a statement failed: the connection says why
    };
    enum FinishResult
    {
        Finished,
        AlreadyEnded,
        FinishedInPart, // numbers the job never reserved were left out
        UnknownJob,
        Mismatch,   // the job of that id is another job than the entry's (a register restored)
        Unreadable, // the entry's numbers cannot be read
        NotWritten
    };

    // Runs `body` in a write transaction, again after a serialisation failure.
    bool transact(const std::function<Step()> &body, QString *error);
    QString describe(const QString &cause) const;
    void readRegisterId();
    RegisterVerdict verifyRead(const QString &seriesId);
    QByteArray exportCsvRead(const QString &seriesId, QString *error);
    QByteArray exportJsonRead(const QString &seriesId, QString *error);
    FinishResult writeFinish(const JournalEntry &entry, QString *error);

    std::optional<SeriesRow> lockSeries(const QString &id);
    bool ensureSeries(const QString &id, const QString &name, const QString &templatePath);
    std::optional<qint64> newRecordId();
    bool append(Record &record, SeriesRow &series);
    bool addRuns(const Record &record, const QString &kind, const QList<NumberRun> &runs,
                 SeriesRow &series);
    std::optional<qint64> highest(const QString &seriesId);
    bool readRecords(const QString &where, const QList<QVariant> &params,
                     const std::function<void(const Record &)> &each);
    std::optional<QList<RegisterJob>> fold(const QString &where, const QList<QVariant> &params);
    // The earliest job whose issued numbers meet `numbers`, and the jobs whose blocking numbers
    // do; in the transaction.
    struct Meeting
    {
        qint64 job = 0;
        QString kind;
        QList<NumberRun> runs;
    };
    std::optional<QList<Meeting>> meeting(const QString &seriesId, const QList<NumberRun> &numbers,
                                          qint64 longestRun);

    RegisterLocation m_location;
    std::unique_ptr<DbConnection> m_db;
    QString m_abort;
    // The jobs this process reserved: an end the register does not know them for still goes to
    // the journal, since their numbers may be on paper.
    struct ReservedHere
    {
        QString seriesId;
        QString hash; // of its reserve record
    };
    QHash<qint64, ReservedHere> m_reservedHere;
    QString m_registerId; // sq_meta's, made with the register
    DbConnection::Failure m_lastFailure = DbConnection::NoFailure;
};
