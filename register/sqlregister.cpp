/*
 * Keeps a log of numbering jobs in an SQL database, one hash-chained sequence of records for each
 * series, plus a table of number runs that later jobs are checked against. migrate() comes first,
 * since it makes the tables and loads the register id that the other calls use. Writers go through
 * transact(): they lock the series row, append a record and then bring the runs into line with it.
 * Readers go the other way: fold() turns records into jobs, and gaps() turns jobs into missing
 * numbers. A finish that the database cannot take goes to a journal on disk, which replayJournal()
 * feeds back through the same writeFinish().
 */
#include "sqlregister.h"

#include "registerrecord.h"

#include "numberruns.h"
#include "processidentity.h"
#include "registerjournal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QUuid>
#include <algorithm>

using namespace RegisterRows;

namespace {

// The version migrate() brings a register up to. Raising it needs a matching branch in
// migration(): a version without one yields no statements, yet would be recorded as reached.
constexpr int kSchemaVersion = 1;
// Attempts of a PostgreSQL transaction that met a serialisation failure or a deadlock.
constexpr int kAttempts = 20;

// The schema, one list of statements a version; both databases read the same SQL but for the
// record ids, which PostgreSQL takes from a sequence (MAX(id) + 1 would collide between two
// series' reservations running at once).
QStringList migration(int version, DbConnection::Dialect dialect)
{
    QStringList s;
    if (version == 1) {
        // last_seq and last_hash in sq_series hold the tail of the series' chain, so append() need
        // not look for the last record. longest_run is the greatest hi - lo the series has had and
        // bounds the search in meeting(). UNIQUE (series, seq) makes a second record at the same
        // place in a chain fail rather than fork it.
        s << QStringLiteral("CREATE TABLE sq_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)")
          << QStringLiteral("CREATE TABLE sq_series (id TEXT PRIMARY KEY, name TEXT NOT NULL, "
                            "template_path TEXT NOT NULL, created TEXT NOT NULL, "
                            "last_seq BIGINT NOT NULL DEFAULT 0, "
                            "last_hash TEXT NOT NULL DEFAULT '', "
                            "longest_run BIGINT NOT NULL DEFAULT 0)")
          << QStringLiteral("CREATE INDEX sq_series_path ON sq_series (template_path)")
          << QStringLiteral(
                 "CREATE TABLE sq_record (id BIGINT PRIMARY KEY, "
                 "series TEXT NOT NULL REFERENCES sq_series (id), seq BIGINT NOT NULL, "
                 "kind TEXT NOT NULL, job BIGINT NOT NULL, at TEXT NOT NULL, "
                 "workstation TEXT NOT NULL, user_name TEXT NOT NULL, pid BIGINT NOT NULL, "
                 "pid_start TEXT NOT NULL, boot_id TEXT NOT NULL, template_path TEXT NOT NULL, "
                 "destination TEXT NOT NULL, sheets TEXT NOT NULL, numbers TEXT NOT NULL, "
                 "reprint_of BIGINT NOT NULL, reason TEXT NOT NULL, prev_hash TEXT NOT NULL, "
                 "hash TEXT NOT NULL, UNIQUE (series, seq))")
          << QStringLiteral("CREATE INDEX sq_record_job ON sq_record (job)")
          // What blocks a new job: kind "reserved" (a job that has not ended), "issued",
          // "void". Derived from the records as they are written.
          << QStringLiteral("CREATE TABLE sq_run (record BIGINT NOT NULL, job BIGINT NOT NULL, "
                            "series TEXT NOT NULL, kind TEXT NOT NULL, lo BIGINT NOT NULL, "
                            "hi BIGINT NOT NULL, stride BIGINT NOT NULL)")
          << QStringLiteral("CREATE INDEX sq_run_lo ON sq_run (series, lo)")
          << QStringLiteral("CREATE INDEX sq_run_hi ON sq_run (series, hi)")
          << QStringLiteral("CREATE INDEX sq_run_job ON sq_run (job)");
        // A sequence does not take back a value when its transaction rolls back, so record ids may
        // have holes on PostgreSQL. The number without holes is seq, counted under the series'
        // lock.
        if (dialect == DbConnection::Postgres)
            s << QStringLiteral("CREATE SEQUENCE sq_record_ids");
    }
    return s;
}

} // namespace

// Runs no SQL: m_registerId stays unset until migrate() has been called.
SqlRegister::SqlRegister(const RegisterLocation &location, std::unique_ptr<DbConnection> db)
    : m_location(location), m_db(std::move(db))
{
}

QString SqlRegister::describe(const QString &cause) const
{
    return tr("Number register %1: %2").arg(m_location.displayName(), cause);
}

// Runs body inside a transaction, again from the start after a Retry failure, so a body must reset
// whatever it captured and leave lasting effects to the code after transact(). Body returns Commit
// to keep its work, Failed when the database let it down, and Abort when the register's own rules
// refuse; an Abort is not tried again. Bodies must not call transact() themselves, as each attempt
// begins and ends its own transaction.
bool SqlRegister::transact(const std::function<Step()> &body, QString *error)
{
    for (int attempt = 1;; ++attempt) {
        // Both are cleared for each attempt: callers read an empty m_abort after lockSeries() as a
        // database failure, so a text left from an earlier attempt would turn that into a refusal.
        m_abort.clear();
        m_lastFailure = DbConnection::NoFailure;
        Step step = Failed;
        // If connecting or beginning fails, body does not run and step keeps its Failed, which
        // leads to the same handling as a failed statement. A commit that fails gets there too,
        // with step still Commit.
        if (m_db->ensureConnected() && m_db->begin()) {
            step = body();
            if (step == Commit && m_db->commit())
                return true;
        }
        // Failure and message are taken before rollback(), which works on the same connection and
        // could replace them.
        const DbConnection::Failure f = step == Abort ? DbConnection::NoFailure : m_db->failure();
        const QString cause = m_db->errorMessage();
        m_db->rollback();
        // m_lastFailure is left at NoFailure here, which is how finish() tells a refusal from a
        // database that could not write. A body that aborts with an empty m_abort, as reserve()
        // does, words the error itself.
        if (step == Abort) {
            if (error && !m_abort.isEmpty())
                *error = describe(m_abort);
            return false;
        }
        // Attempts 1 to 19 go round again on Retry; the twentieth falls through and reports its
        // failure.
        if (f == DbConnection::Retry && attempt < kAttempts)
            continue;

        // A failed body without a database error still counts as Other, so that NoFailure after a
        // false result means an Abort and nothing else.
        m_lastFailure = f == DbConnection::NoFailure ? DbConnection::Other : f;
        if (error)
            *error = describe(cause.isEmpty() ? tr("it cannot be written") : cause);
        return false;
    }
}

// Brings the schema up to kSchemaVersion and loads the register id. The first look at the version
// is made outside a transaction, so a register that is already current passes without its schema
// being written to.
bool SqlRegister::migrate(QString *error)
{
    // The value stays -1 if the table cannot be read, as in a new database, and becomes 0 if the
    // table has no row, where MAX gives NULL. Both lead on to the transaction below.
    int version = -1;
    m_db->exec(QStringLiteral("SELECT MAX(version) FROM sq_schema"), {},
               [&](const DbRow &r) { version = r.isNull(0) ? 0 : int(r.integer(0)); });
    if (version == kSchemaVersion) {
        readRegisterId();
        return true;
    }
    if (version > kSchemaVersion) {
        if (error)
            *error = describe(tr("it was made by a newer version of Sequora Pro (its schema is "
                                 "version %1; this version knows %2 at most). Update the program "
                                 "to use it.")
                                  .arg(version)
                                  .arg(kSchemaVersion));
        return false;
    }
    const bool made = transact(
        [&]() -> Step {
            // Held until the transaction ends, this lock makes two programs that open a new
            // PostgreSQL database at once create the tables one after the other.
            if (m_db->dialect() == DbConnection::Postgres &&
                !m_db->exec(QStringLiteral("SELECT pg_advisory_xact_lock(7262017)")))
                return Failed;
            if (!m_db->exec(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS sq_schema (version INTEGER NOT NULL)")))
                return Failed;
            // The version is read again now that other writers are kept out, because another
            // program may have migrated since the first look. At 0 the loop below runs step 1; at
            // 1 it runs nothing.
            int v = 0;
            if (!m_db->exec(QStringLiteral("SELECT MAX(version) FROM sq_schema"), {},
                            [&](const DbRow &r) { v = r.isNull(0) ? 0 : int(r.integer(0)); }))
                return Failed;
            if (v > kSchemaVersion) {
                m_abort = tr("it was made by a newer version of Sequora Pro (its schema is "
                             "version %1; this version knows %2 at most). Update the program "
                             "to use it.")
                              .arg(v)
                              .arg(kSchemaVersion);
                return Abort;
            }
            // The steps and the version row belong to one transaction, and both databases can roll
            // back CREATE statements, so a failure halfway leaves the earlier schema and version
            // in place.
            for (int step = v + 1; step <= kSchemaVersion; ++step)
                for (const QString &sql : migration(step, m_db->dialect()))
                    if (!m_db->exec(sql))
                        return Failed;
            // Deleting before inserting leaves a single row, whatever was there.
            if (!m_db->exec(QStringLiteral("DELETE FROM sq_schema")) ||
                !m_db->exec(QStringLiteral("INSERT INTO sq_schema (version) VALUES ($1)"),
                            {qint64(kSchemaVersion)}))
                return Failed;
            return Commit;
        },
        error);
    // Called after transact() has returned, because readRegisterId() may start a transaction of
    // its own.
    if (made)
        readRegisterId();
    return made;
}

// Loads m_registerId, which finish() copies into each journal entry and writeFinish() compares
// with the entry being written. It returns nothing, since a register without an id can still be
// used.
void SqlRegister::readRegisterId()
{
    // Made once, kept by copies and backups: a journal entry is written into no other register.
    auto read = [&] {
        return m_db->exec(QStringLiteral("SELECT value FROM sq_meta WHERE key = 'register-id'"), {},
                          [&](const DbRow &r) { m_registerId = r.text(0); });
    };
    m_registerId.clear();
    if (read() && !m_registerId.isEmpty())
        return;
    // A register made before it had an id gets one now. One that cannot be written (a reader's
    // read-only account) still opens: its journal entries are then checked by series and hash.
    QString ignored;
    // Two programs may both find no id and both insert. ON CONFLICT lets the later insert do
    // nothing, and the read() after it picks up the id that is stored, whichever program made it.
    transact(
        [&]() -> Step {
            if (!m_db->exec(QStringLiteral("INSERT INTO sq_meta (key, value) VALUES "
                                           "('register-id', $1) ON CONFLICT (key) DO NOTHING"),
                            {QUuid::createUuid().toString(QUuid::WithoutBraces)}) ||
                !read())
                return Failed;
            return Commit;
        },
        &ignored);
}

// Must run inside a transaction, or the lock ends with the statement. The result is empty both for
// a failed query and for an unknown series, and m_abort is set only for the latter; callers use
// that to choose between Failed and Abort. The row returned is a working copy, which append() and
// addRuns() keep in step with the table.
std::optional<SqlRegister::SeriesRow> SqlRegister::lockSeries(const QString &id)
{
    // PostgreSQL: the series' row lock is what keeps two reservations of one series apart;
    // SQLite's BEGIN IMMEDIATE has locked the whole file already.
    const QString sql =
        QStringLiteral("SELECT id, name, last_seq, last_hash, longest_run FROM sq_series "
                       "WHERE id = $1") +
        (m_db->dialect() == DbConnection::Postgres ? QStringLiteral(" FOR UPDATE") : QString());
    std::optional<SeriesRow> row;
    if (!m_db->exec(sql, {id}, [&](const DbRow &r) {
            row = SeriesRow{r.text(0), r.text(1), r.integer(2), r.text(3), r.integer(4)};
        }))
        return std::nullopt;
    if (!row)
        m_abort = tr("it has no series %1").arg(id);
    return row;
}

// Makes the series if its id is new and does nothing if it exists: name and templatePath are then
// ignored. Called within a transaction, so that the row and its first record appear together.
bool SqlRegister::ensureSeries(const QString &id, const QString &name, const QString &templatePath)
{
    QString shown = name;
    // Without a name the template's file name serves, less its last suffix: "forms/invoice.v2.txt"
    // gives "invoice.v2".
    if (shown.isEmpty())
        shown =
            templatePath.isEmpty() ? tr("Untitled") : QFileInfo(templatePath).completeBaseName();
    bool made = false;
    // RETURNING yields a row only when one was inserted, so the callback running is what tells a
    // new series from one that was there already.
    if (!m_db->exec(QStringLiteral("INSERT INTO sq_series (id, name, template_path, created) "
                                   "VALUES ($1, $2, $3, $4) ON CONFLICT (id) DO NOTHING "
                                   "RETURNING id"),
                    {id, shown, templatePath, nowText()}, [&](const DbRow &) { made = true; }))
        return false;
    if (!made)
        return true;
    // The series' first record: its name and path are then in the chain as well.
    std::optional<SeriesRow> s = lockSeries(id);
    if (!s)
        return false;
    // The new row has last_seq 0, so append() gives this record seq 1.
    Record r;
    r.kind = QStringLiteral("create");
    r.stamp(ProcessIdentity::current());
    r.templatePath = templatePath;
    // Records have no column for a series name; "create" and "rename" both carry it in reason.
    r.reason = shown;
    return append(r, *s);
}

// Both statements need the caller's transaction. On SQLite an empty table gives id 1, and the id
// is free only as long as no other writer gets in before the INSERT.
std::optional<qint64> SqlRegister::newRecordId()
{
    const QString sql = m_db->dialect() == DbConnection::Postgres
                            ? QStringLiteral("SELECT nextval('sq_record_ids')")
                            : QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM sq_record");
    std::optional<qint64> id;
    if (!m_db->exec(sql, {}, [&](const DbRow &r) { id = r.integer(0); }))
        return std::nullopt;
    return id;
}

// Adds r at the end of the chain that s describes. Both are changed: r gets its id, job, place and
// hash, which callers read afterwards, and s moves on to the new tail. The caller must hold the
// series' lock, since seq and prevHash are taken from s and not from the table.
bool SqlRegister::append(Record &r, SeriesRow &s)
{
    if (r.id == 0) {
        const std::optional<qint64> id = newRecordId();
        if (!id)
            return false;
        r.id = *id;
    }
    // A record that brings no job starts one under its own id, as a reservation or a void does. A
    // finish arrives with the job it ends.
    if (r.job == 0)
        r.job = r.id;
    // With lastSeq 7 the new record gets seq 8 and the hash of record 7 as prevHash. The hash is
    // computed last, when the other fields have their final values; changing a field after it
    // would leave a record that does not match its hash.
    r.series = s.id;
    r.seq = s.lastSeq + 1;
    r.prevHash = s.lastHash;
    r.hash = r.computeHash();
    // The values are listed in the order of kRecordColumns; a column added or moved there must be
    // matched here and in the placeholders.
    if (!m_db->exec(QStringLiteral("INSERT INTO sq_record (") + kRecordColumns +
                        QStringLiteral(") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
                                       "$12, $13, $14, $15, $16, $17, $18, $19)"),
                    {r.id, r.series, r.seq, r.kind, r.job, r.at, r.workstation, r.user, r.pid,
                     r.pidStart, r.bootId, r.templatePath, r.destination, r.sheets, r.numbers,
                     r.reprintOf, r.reason, r.prevHash, r.hash}))
        return false;
    // The copy in s moves on together with the table, so a further append() in the same
    // transaction would continue from this record.
    s.lastSeq = r.seq;
    s.lastHash = r.hash;
    return m_db->exec(QStringLiteral("UPDATE sq_series SET last_seq = $2, last_hash = $3, "
                                     "longest_run = $4 WHERE id = $1"),
                      {s.id, s.lastSeq, s.lastHash, s.longestRun});
}

// Enters the runs under r's id and job, so append() must have run first to set them. The caller
// holds the series' lock, because longest_run is compared with the copy in s.
bool SqlRegister::addRuns(const Record &r, const QString &kind, const QList<NumberRun> &runs,
                          SeriesRow &s)
{
    qint64 longest = s.longestRun;
    for (const NumberRun &run : runs) {
        if (!m_db->exec(QStringLiteral("INSERT INTO sq_run (record, job, series, kind, lo, hi, "
                                       "stride) VALUES ($1, $2, $3, $4, $5, $6, $7)"),
                        {r.id, r.job, s.id, kind, run.first, run.last, run.stride}))
            return false;
        // The length is the distance between the ends and not a count: 100 to 150 gives 50,
        // whatever the stride.
        longest = std::max(longest, run.last - run.first);
    }
    // longest_run grows but is not lowered when runs are deleted. Too large a value only makes
    // meeting() look at more rows, whereas too small a value would make it miss a run.
    if (longest == s.longestRun)
        return true;
    s.longestRun = longest;
    return m_db->exec(QStringLiteral("UPDATE sq_series SET longest_run = $2 WHERE id = $1"),
                      {s.id, longest});
}

// The highest number of the series in runs of whatever kind, so reserved and voided numbers count
// as well as issued ones. Nothing comes back both for a series without runs and for a failed
// query; callers that care ask m_db->failure().
std::optional<qint64> SqlRegister::highest(const QString &seriesId)
{
    std::optional<qint64> high;
    // MAX over no rows still gives one row, holding NULL, hence the isNull() test.
    m_db->exec(QStringLiteral("SELECT MAX(hi) FROM sq_run WHERE series = $1"), {seriesId},
               [&](const DbRow &r) {
                   if (!r.isNull(0))
                       high = r.integer(0);
               });
    return high;
}

// Finds which jobs hold any of the given numbers, and which numbers those are. An empty list means
// none do, while no list at all means the query failed. The numbers must come with the lowest run
// first, as its start is taken for the low end of the search.
std::optional<QList<SqlRegister::Meeting>>
SqlRegister::meeting(const QString &seriesId, const QList<NumberRun> &numbers, qint64 longestRun)
{
    QList<Meeting> out;
    if (numbers.isEmpty())
        return out;
    // With numbers 200 to 210 and a longest run of 50, the query takes runs starting from 150 to
    // 210 that end at 200 or later. A run starting at 149 ends at 199 at most and cannot meet
    // them. Near the smallest qint64 the subtraction would overflow, so the lower bound stops
    // there.
    const qint64 low = numbers.first().first;
    const qint64 high = *NumberRuns::highest(numbers);
    // A run that meets [low, high] starts at most the longest run's length before `low`: one
    // range of the (series, lo) index, however many jobs the series has.
    const qint64 from = low < std::numeric_limits<qint64>::min() + longestRun
                            ? std::numeric_limits<qint64>::min()
                            : low - longestRun;
    // Grouped by job and kind, so that each job's runs are compared in one go and reported once
    // per kind. The map also puts the result in order of job id.
    QMap<std::pair<qint64, QString>, QList<NumberRun>> candidates;
    if (!m_db->exec(QStringLiteral("SELECT job, kind, lo, hi, stride FROM sq_run WHERE series = $1 "
                                   "AND lo >= $2 AND lo <= $3 AND hi >= $4"),
                    {seriesId, from, high, low}, [&](const DbRow &r) {
                        candidates[{r.integer(0), r.text(1)}].append(
                            NumberRun{r.integer(2), r.integer(3), r.integer(4)});
                    }))
        return std::nullopt;
    for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
        // Ranges that overlap need not share a number: 2 to 10 in steps of 2 and 3 to 9 in steps
        // of 2 pass the query but have nothing in common. Such jobs are dropped here.
        const QList<NumberRun> shared = NumberRuns::intersect(numbers, it.value());
        if (!shared.isEmpty())
            out.append(Meeting{it.key().first, it.key().second, shared});
    }
    return out;
}

// Looks a series up by id, or by template path when no id is given, and makes it if it is not
// found. Once an id is given the path is not searched. With neither, each call makes a new series.
// The name is used only for a series made here.
std::optional<SeriesInfo> SqlRegister::series(const QString &id, const QString &name,
                                              const QString &templatePath, QString *error)
{
    // Stored and searched as an absolute path, so the same template reached through different
    // relative paths finds the same series.
    const QString path =
        templatePath.isEmpty() ? QString() : QFileInfo(templatePath).absoluteFilePath();
    // When several series share a path the oldest is taken, with the id deciding between equal
    // times, so repeated calls agree. The where text goes into the SQL as it is and must be a
    // constant; the value is bound.
    auto find = [&](const QString &where, const QVariant &value) -> std::optional<SeriesInfo> {
        std::optional<SeriesInfo> found;
        if (!m_db->ensureConnected() ||
            !m_db->exec(QStringLiteral("SELECT id, name, template_path FROM sq_series WHERE ") +
                            where + QStringLiteral(" ORDER BY created, id LIMIT 1"),
                        {value}, [&](const DbRow &r) {
                            found = SeriesInfo{r.text(0), r.text(1), r.text(2)};
                        })) {
            if (error)
                *error = describe(m_db->errorMessage());
        }
        return found;
    };
    if (!id.isEmpty()) {
        if (std::optional<SeriesInfo> s = find(QStringLiteral("id = $1"), id))
            return s;
    } else if (!path.isEmpty()) {
        if (std::optional<SeriesInfo> s = find(QStringLiteral("template_path = $1"), path))
            return s;
    }
    // find() returns nothing both for a missing series and for a failed query. Without a reachable
    // database it stops here, with the error find() has already filled in; otherwise the
    // transaction below goes on to make the series.
    if (m_db->failure() == DbConnection::Unavailable)
        return std::nullopt;
    QString made = id;
    if (!transact(
            [&]() -> Step {
                // An id that was given but not found becomes the id of the new series, so the
                // caller's id stays valid.
                if (!id.isEmpty() || path.isEmpty()) {
                    made = id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : id;
                    return ensureSeries(made, name, path) ? Commit : Failed;
                }
                // Jobs of one old template started at once: the first makes its series, the
                // others find it. SQLite's BEGIN IMMEDIATE keeps them apart already.
                if (m_db->dialect() == DbConnection::Postgres &&
                    !m_db->exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended($1, "
                                               "7262018))"),
                                {path}))
                    return Failed;
                // The path is looked up again under the lock, because another program may have
                // made the series after find() looked. made is cleared first, since an earlier
                // attempt may have left an id in it.
                made.clear();
                if (!m_db->exec(QStringLiteral("SELECT id FROM sq_series WHERE template_path = $1 "
                                               "ORDER BY created, id LIMIT 1"),
                                {path}, [&](const DbRow &r) { made = r.text(0); }))
                    return Failed;
                if (!made.isEmpty())
                    return Commit;
                made = QUuid::createUuid().toString(QUuid::WithoutBraces);
                return ensureSeries(made, name, path) ? Commit : Failed;
            },
            error))
        return std::nullopt;
    // Read back from the table, because the series may be one that another program made, under a
    // name other than the one asked for.
    return find(QStringLiteral("id = $1"), made);
}

// An empty list can mean no series or a failure; error is written only for a failure.
QList<SeriesInfo> SqlRegister::allSeries(QString *error)
{
    QList<SeriesInfo> out;
    if (!m_db->ensureConnected() ||
        !m_db->exec(
            QStringLiteral("SELECT id, name, template_path FROM sq_series ORDER BY name, id"), {},
            [&](const DbRow &r) {
                out.append(SeriesInfo{r.text(0), r.text(1), r.text(2)});
            }))
        if (error)
            *error = describe(m_db->errorMessage());
    return out;
}

// Records the new name in the chain as well as changing the series row, so earlier names remain
// readable in the older records.
bool SqlRegister::renameSeries(const QString &id, const QString &name, QString *error)
{
    if (name.trimmed().isEmpty()) {
        if (error)
            *error = describe(tr("a series needs a name"));
        return false;
    }
    return transact(
        [&]() -> Step {
            std::optional<SeriesRow> s = lockSeries(id);
            if (!s)
                return m_abort.isEmpty() ? Failed : Abort;
            Record r;
            r.kind = QStringLiteral("rename");
            r.stamp(ProcessIdentity::current());
            r.reason = name.trimmed();
            // The table gets the trimmed name from the record itself, so the two cannot differ.
            // Both writes share the transaction.
            if (!append(r, *s) ||
                !m_db->exec(QStringLiteral("UPDATE sq_series SET name = $2 WHERE id = $1"),
                            {id, r.reason}))
                return Failed;
            return Commit;
        },
        error);
}

// Takes numbers for a job before it prints. Choosing the numbers, checking them against other jobs
// and recording them all happen under one lock on the series, so two jobs cannot both find the
// same numbers free. A refusal returns nothing and fills overlap; other failures fill only error.
// claim.numbers is called once per attempt, so it may run more than once for one reservation.
std::optional<Reservation> SqlRegister::reserve(const RegisterClaim &claim,
                                                std::optional<RegisterOverlap> *overlap,
                                                QString *error)
{
    if (overlap)
        overlap->reset();
    const QString path =
        claim.templatePath.isEmpty() ? QString() : QFileInfo(claim.templatePath).absoluteFilePath();
    QString seriesId = claim.seriesId;
    if (seriesId.isEmpty()) {
        // This lookup may make the series in a transaction of its own, which stays even if the
        // reservation is then refused.
        const std::optional<SeriesInfo> s = series(QString(), claim.seriesName, path, error);
        if (!s)
            return std::nullopt;
        seriesId = s->id;
    }
    Reservation result;
    QString reserveHash;
    std::optional<RegisterOverlap> refused;
    const bool ok = transact(
        [&]() -> Step {
            // A refusal from an earlier attempt must not outlive it, because the code after
            // transact() acts on refused.
            refused.reset();
            if (!ensureSeries(seriesId, claim.seriesName, path))
                return Failed;
            std::optional<SeriesRow> s = lockSeries(seriesId);
            if (!s)
                return m_abort.isEmpty() ? Failed : Abort;
            // Stays empty if the job does not continue the numbering or the series has no numbers
            // yet; claim.numbers then receives no starting point. highest() is equally empty after
            // a failed query, and failure() separates the two.
            std::optional<qint64> next;
            if (claim.continueNumbering) {
                if (const std::optional<qint64> high = highest(seriesId))
                    next = after(*high);
                else if (m_db->failure() != DbConnection::NoFailure)
                    return Failed;
            }
            // Passed through unite() even when it is a single list, because meeting() expects the
            // run with the lowest start first.
            const QList<NumberRun> numbers =
                NumberRuns::unite(claim.numbers ? claim.numbers(next) : QList<NumberRun>(), {});
            const std::optional<QList<Meeting>> met = meeting(seriesId, numbers, s->longestRun);
            if (!met)
                return Failed;
            // Numbers reserved by a job that has not ended (running or unfinished) and voided
            // numbers always block; issued ones only a job that is not a reprint. A void is the
            // user's word that a number must not appear again (a cancelled invoice); a reprint
            // after a jam repeats issued numbers, which it may.
            qint64 blocking = 0, repeated = 0;
            // Both values end up as the lowest job id of their sort. Say job 4 issued 10 to 20 and
            // number 15 was voided as job 9: a new job for 15 is blocked by 4, while a reprint is
            // blocked by 9, with 4 as the job it repeats.
            for (const Meeting &m : *met) {
                const bool issued = m.kind == QLatin1String("issued");
                if (issued && (repeated == 0 || m.job < repeated))
                    repeated = m.job;
                if ((!issued || !claim.reprint) && (blocking == 0 || m.job < blocking))
                    blocking = m.job;
            }
            // Only one blocking job is reported, with just the numbers it shares with this claim,
            // even if others block too.
            if (blocking != 0) {
                RegisterOverlap o;
                for (const Meeting &m : *met)
                    if (m.job == blocking)
                        o.numbers = NumberRuns::unite(o.numbers, m.runs);
                const std::optional<QList<RegisterJob>> earlier =
                    fold(QStringLiteral("job = $1"), {blocking});
                if (!earlier)
                    return Failed;
                if (!earlier->isEmpty())
                    o.earlier = earlier->first();
                o.nextFree = after(highest(seriesId).value_or(0));
                refused = o;
                // m_abort is left empty, so transact() writes no error; the message is put
                // together below from refused.
                return Abort;
            }
            Record r;
            r.kind = QStringLiteral("reserve");
            r.stamp(ProcessIdentity::current());
            r.templatePath = path;
            r.destination = claim.destination;
            r.sheets = claim.sheets;
            r.numbers = NumberRuns::encode(numbers);
            // Stays 0 for a reprint whose numbers no job has issued, and fold() then lists it as
            // an ordinary job.
            r.reprintOf = claim.reprint ? repeated : 0;
            // append() goes first: it sets the id and job that addRuns() enters with each run.
            if (!append(r, *s) || !addRuns(r, QStringLiteral("reserved"), numbers, *s))
                return Failed;
            result = Reservation{r.job, seriesId, next, numbers};
            reserveHash = r.hash;
            return Commit;
        },
        error);
    if (ok) {
        // Kept so that finish() can name the very reservation by series and hash. Done after the
        // commit, as only then does the job exist.
        m_reservedHere.insert(result.job, ReservedHere{result.seriesId, reserveHash});
        return result;
    }
    if (refused) {
        if (error)
            *error = describe(tr("the numbers %1 were taken by job %2")
                                  .arg(NumberRunsText(refused->numbers, 10))
                                  .arg(refused->earlier.id));
        if (overlap)
            *overlap = refused;
    }
    return std::nullopt;
}

// Ends a job from an entry, whether finish() has just built it or replayJournal() read it from
// disk. The result says why nothing was written: the database failed, the job is unknown, it is
// another job, its numbers cannot be read, or it has ended already. Only Finished and
// FinishedInPart mean a record was added.
SqlRegister::FinishResult SqlRegister::writeFinish(const JournalEntry &e, QString *error)
{
    // NotWritten stands unless a body sets another value just before it aborts. An Abort is not
    // repeated, so no value is carried over from an earlier attempt.
    FinishResult result = NotWritten;
    QList<NumberRun> excess;
    const bool ok = transact(
        [&]() -> Step {
            // Read before the lock because the reservation is what names the series to lock.
            // Records are added and not changed, so it cannot go stale in between.
            std::optional<Record> reserve;
            if (!readRecords(QStringLiteral("job = $1 AND kind = 'reserve'"), {e.job},
                             [&](const Record &r) { reserve = r; }))
                return Failed;
            if (!reserve) {
                result = UnknownJob;
                m_abort = tr("it has no job %1").arg(e.job);
                return Abort;
            }
            // An entry of an older version names no register: the process that reserved the
            // job is the one that ended it.
            const bool older =
                e.registerId.isEmpty() && e.seriesId.isEmpty() && e.reserveHash.isEmpty();
            // A job number alone is not enough: in a register made again the ids start over, and
            // job 12 may be someone else's. What the entry does name must agree, and a field it
            // leaves empty is passed over.
            const bool same =
                older ? reserve->pid == e.pid && reserve->pidStart == e.startTime &&
                            reserve->bootId == e.bootId && reserve->workstation == e.workstation
                      : (e.registerId.isEmpty() || e.registerId == m_registerId) &&
                            (e.seriesId.isEmpty() || e.seriesId == reserve->series) &&
                            (e.reserveHash.isEmpty() || e.reserveHash == reserve->hash);
            if (!same) {
                result = Mismatch;
                m_abort = tr("its job %1 is another job than the one that ended (was the register "
                             "restored or made again?)")
                              .arg(e.job);
                return Abort;
            }
            const std::optional<QList<NumberRun>> sent = NumberRuns::decode(e.issued);
            if (!sent) {
                result = Unreadable;
                m_abort =
                    tr("the numbers \"%1\" job %2 issued cannot be read").arg(e.issued).arg(e.job);
                return Abort;
            }
            // Whether it has ended is asked under the series' lock: two processes replaying one
            // journal entry at once write it once.
            std::optional<SeriesRow> s = lockSeries(reserve->series);
            if (!s)
                return m_abort.isEmpty() ? Failed : Abort;
            bool ended = false;
            if (!m_db->exec(
                    QStringLiteral("SELECT 1 FROM sq_record WHERE job = $1 AND kind = 'finish'"),
                    {e.job}, [&](const DbRow &) { ended = true; }))
                return Failed;
            // Nothing is added, and replayJournal() takes this result as leave to drop the entry.
            if (ended) {
                result = AlreadyEnded;
                m_abort = tr("job %1 has ended already").arg(e.job);
                return Abort;
            }
            // Numbers the job never reserved are not its to issue.
            const QList<NumberRun> reserved = runsOf(reserve->numbers);
            // If 100 to 199 were reserved and the entry says 150 to 209, then 150 to 199 are
            // recorded as issued and 200 to 209 are the excess reported after the commit.
            const QList<NumberRun> issued = NumberRuns::intersect(*sent, reserved);
            excess = NumberRuns::subtract(*sent, reserved);
            // Time, user and process come from the entry and not from stamp(): a replay may run
            // much later in another process, and the record has to tell who ended the job and
            // when.
            Record r;
            r.kind = QStringLiteral("finish");
            r.job = e.job;
            r.at = e.time;
            r.workstation = e.workstation;
            r.user = e.user;
            r.pid = e.pid;
            r.pidStart = e.startTime;
            r.bootId = e.bootId;
            r.templatePath = reserve->templatePath;
            r.destination = e.destination;
            r.sheets = e.sheets;
            r.numbers = NumberRuns::encode(issued);
            r.reprintOf = reserve->reprintOf;
            // The job's reserved runs give way to the issued ones. If 100 to 199 were reserved and
            // 100 to 149 issued, 150 to 199 no longer block and a later job may take them. All of
            // it shares one transaction, so others do not see the job without runs in between.
            if (!append(r, *s) ||
                !m_db->exec(
                    QStringLiteral("DELETE FROM sq_run WHERE job = $1 AND kind = 'reserved'"),
                    {e.job}) ||
                !addRuns(r, QStringLiteral("issued"), issued, *s))
                return Failed;
            return Commit;
        },
        error);
    // The finish is committed at this point; the message concerns only the numbers left out of it.
    if (ok && !excess.isEmpty()) {
        if (error)
            *error = describe(tr("job %1 did not reserve the numbers %2: they are not recorded "
                                 "as issued")
                                  .arg(e.job)
                                  .arg(NumberRunsText(excess, 10)));
        return FinishedInPart;
    }
    return ok ? Finished : result;
}

// Records the end of a job, or keeps it in the journal if the register cannot take it. True means
// the register holds all of it; false comes back even when the journal has the entry, with error
// saying so. The entry is filled in before the first attempt, so both places would get the same
// time and process.
bool SqlRegister::finish(qint64 job, const QList<NumberRun> &issued, const QString &sheets,
                         const QString &destination, QString *error)
{
    const ProcessIdentity &me = ProcessIdentity::current();
    JournalEntry e;
    e.job = job;
    e.issued = NumberRuns::encode(issued);
    e.sheets = sheets;
    e.destination = destination;
    e.time = nowText();
    e.workstation = me.workstation;
    e.user = me.user;
    e.pid = me.pid;
    e.startTime = me.startTime;
    e.bootId = me.bootId;
    e.registerId = m_registerId;
    const auto here = m_reservedHere.constFind(job);
    // A job reserved through another object is not found here. The entry then goes without series
    // and hash, and writeFinish() checks it by the register id alone.
    if (here != m_reservedHere.cend()) {
        e.seriesId = here->seriesId;
        e.reserveHash = here->hash;
    }
    QString cause;
    const FinishResult result = writeFinish(e, &cause);
    if (result == Finished)
        return true;
    // Worth keeping are an end the database failed to write and an end for a job that this object
    // did reserve but the register does not recognise, as after the file was replaced. A job
    // already ended or unreadable numbers would fare no better later, so those are only reported.
    const bool keep =
        (result == NotWritten && m_lastFailure != DbConnection::NoFailure) ||
        ((result == UnknownJob || result == Mismatch) && here != m_reservedHere.cend());
    if (!keep) {
        if (error)
            *error = cause;
        return false;
    }
    // The numbers may be on paper now: the record waits in the journal for the next open.
    QString journalError;
    if (RegisterJournal::write(m_location, e, &journalError)) {
        if (error)
            *error = tr("%1. The end of job %2 is kept in %3 and written into the register when "
                        "it is next opened.")
                         .arg(cause)
                         .arg(job)
                         .arg(RegisterJournal::folder());
    } else if (error) {
        *error = tr("%1. Nor can the journal %2 be written (%3): note by hand that job %4 issued "
                    "the numbers %5.")
                     .arg(cause, RegisterJournal::folder(), journalError)
                     .arg(job)
                     .arg(NumberRunsText(issued));
    }
    return false;
}

// Writes journalled job ends into the register, each in its own transaction. Needs m_registerId,
// so it belongs after migrate().
void SqlRegister::replayJournal()
{
    for (const JournalEntry &e : RegisterJournal::entries(m_location)) {
        QString cause;
        const FinishResult result = writeFinish(e, &cause);
        // The entry is removed only after the commit. If the program stops in between, the next
        // replay meets AlreadyEnded and removes it then, without a second record.
        if (result == Finished || result == AlreadyEnded || result == FinishedInPart)
            RegisterJournal::remove(e);
        if (result == Finished || result == AlreadyEnded)
            continue;
        // The register cannot be written now: every entry stays for the next open.
        if (result == NotWritten && m_lastFailure == DbConnection::Unavailable)
            break;
        // One this register does not take stays in the journal, for a person to look at; the
        // entries after it go on.
        if (result != FinishedInPart)
            cause = tr("%1. The entry %2 is kept.").arg(cause, QDir::toNativeSeparators(e.file));
        // Reached by entries that were refused and kept, and by those recorded without their
        // excess numbers, which are gone from the journal by now.
        qWarning("%s", qPrintable(cause));
    }
}

// Marks numbers as not to be used again, with a reason. There is no check against other jobs:
// numbers that are free, reserved or already issued can all be voided, and the existing runs stay
// as they are. The void gets a job id of its own, since its record brings none.
bool SqlRegister::voidNumbers(const QString &seriesId, const QList<NumberRun> &numbers,
                              const QString &reason, QString *error)
{
    const QList<NumberRun> voided = NumberRuns::unite(numbers, {});
    if (voided.isEmpty() || reason.trimmed().isEmpty()) {
        if (error)
            *error =
                describe(voided.isEmpty() ? tr("no numbers to void") : tr("a void needs a reason"));
        return false;
    }
    return transact(
        [&]() -> Step {
            std::optional<SeriesRow> s = lockSeries(seriesId);
            if (!s)
                return m_abort.isEmpty() ? Failed : Abort;
            Record r;
            r.kind = QStringLiteral("void");
            r.stamp(ProcessIdentity::current());
            r.numbers = NumberRuns::encode(voided);
            r.reason = reason.trimmed();
            if (!append(r, *s) || !addRuns(r, QStringLiteral("void"), voided, *s))
                return Failed;
            return Commit;
        },
        error);
}

// The number a continuing job would get at this moment. It is read without a lock and may be taken
// by the time it is used; reserve() works it out again under the lock. Nothing comes back for a
// series without numbers, and error is written only on a failure.
std::optional<qint64> SqlRegister::nextNumber(const QString &seriesId, QString *error)
{
    if (!m_db->ensureConnected()) {
        if (error)
            *error = describe(m_db->errorMessage());
        return std::nullopt;
    }
    const std::optional<qint64> high = highest(seriesId);
    if (m_db->failure() != DbConnection::NoFailure && error)
        *error = describe(m_db->errorMessage());
    return high ? std::optional<qint64>(after(*high)) : std::nullopt;
}

// Passes the matching records to each in chain order within their series. The where text becomes
// part of the SQL, so values belong in params.
bool SqlRegister::readRecords(const QString &where, const QList<QVariant> &params,
                              const std::function<void(const Record &)> &each)
{
    return m_db->exec(QStringLiteral("SELECT ") + kRecordColumns +
                          QStringLiteral(" FROM sq_record WHERE ") + where +
                          QStringLiteral(" ORDER BY series, seq"),
                      params, [&](const DbRow &r) { each(recordFrom(r)); });
}

namespace {

// The same text in many rows (the series, the workstation, the template) as one shared string.
class Interned
{
public:
    // Compares with the previous value only, which is enough because neighbouring rows mostly
    // repeat it. Copies of the returned QString share its data; the reference itself changes with
    // the next call, so callers copy it.
    const QString &get(QByteArrayView bytes)
    {
        if (!m_valid || bytes != QByteArrayView(m_bytes)) {
            m_bytes = bytes.toByteArray();
            m_text = QString::fromUtf8(m_bytes);
            m_valid = true;
        }
        return m_text;
    }

private:
    // A copy, because the view passed in does not own the bytes it points to.
    QByteArray m_bytes;
    QString m_text;
    // False until the first call, so the initial m_bytes is not taken for a value already seen.
    bool m_valid = false;
};

} // namespace

// Turns records into one RegisterJob per job: a reservation, void or import opens it and a finish
// completes it. This relies on the order by seq, which puts a job's reservation ahead of its end.
// The condition must select both records of a job, as series and job do.
std::optional<QList<RegisterJob>> SqlRegister::fold(const QString &where,
                                                    const QList<QVariant> &params)
{
    QList<RegisterJob> jobs;
    // Maps a job id to its position in jobs. A position stays right as the list grows, where a
    // pointer would not.
    QHash<qint64, qsizetype> index;
    Interned series, workstation, user, path, destination;
    // Id and encoded numbers of the job opened last. If the next finish belongs to it and has the
    // same text, the decoded runs are reused.
    qint64 lastReserve = 0;
    QByteArray lastNumbers;
    // Only the columns a job shows, read straight from the row: a series of 100,000 jobs is
    // listed at once.
    const bool ok = m_db->exec(
        QStringLiteral("SELECT kind, job, at, workstation, user_name, template_path, destination, "
                       "sheets, numbers, reprint_of, reason, series "
                       "FROM sq_record WHERE ") +
            where + QStringLiteral(" ORDER BY series, seq"),
        params, [&](const DbRow &r) {
            const QByteArrayView kind = r.bytes(0);
            const qint64 id = r.integer(1);
            if (kind == "finish") {
                // An end whose reservation is not among the selected rows has no job to complete
                // and is passed over.
                const auto it = index.constFind(id);
                if (it == index.cend())
                    return;
                RegisterJob &j = jobs[*it];
                // Most jobs issue what they reserved, and end right after they began.
                if (id == lastReserve && r.bytes(8) == QByteArrayView(lastNumbers))
                    j.issued = j.reserved;
                else
                    j.issued = runsOf(r.text(8));
                j.ended = timeFrom(r.text(2));
                // An end that names no destination or sheets leaves those of the reservation in
                // place.
                if (!r.bytes(6).isEmpty())
                    j.destination = destination.get(r.bytes(6));
                if (!r.bytes(7).isEmpty())
                    j.sheets = r.text(7);
                // A job that issued nothing counts as released even if it was meant as a reprint,
                // so this is tested first.
                j.state = j.issued.isEmpty() ? RegisterJobState::Released
                          : j.reprintOf != 0 ? RegisterJobState::Reprint
                                             : RegisterJobState::Issued;
                return;
            }
            // These records belong to the chain but take no numbers, so they are not listed as
            // jobs.
            if (kind == "rename" || kind == "create")
                return;
            RegisterJob j;
            j.id = id;
            j.seriesId = series.get(r.bytes(11));
            j.time = timeFrom(r.text(2));
            j.workstation = workstation.get(r.bytes(3));
            j.user = user.get(r.bytes(4));
            j.templatePath = path.get(r.bytes(5));
            j.destination = destination.get(r.bytes(6));
            j.sheets = r.text(7);
            j.reserved = runsOf(r.text(8));
            lastReserve = id;
            lastNumbers = r.bytes(8).toByteArray();
            j.reprintOf = r.integer(9);
            if (kind == "void") {
                j.state = RegisterJobState::Void;
                j.reason = r.text(10);
                // A void, like an import, is complete in one record, so it ends at the time it
                // began.
                j.ended = j.time;
            } else if (kind == "import") {
                j.issued = j.reserved;
                j.state = j.reprintOf != 0 ? RegisterJobState::Reprint : RegisterJobState::Issued;
                j.ended = j.time;
            } else {
                // Provisional: a finish further on replaces it, and the check of processes below
                // may turn it into Unfinished.
                j.state = RegisterJobState::Reserved;
            }
            index.insert(j.id, jobs.size());
            jobs.append(std::move(j));
        });
    if (!ok)
        return std::nullopt;
    // A job without its end is still printing while its process lives; on another workstation
    // that cannot be known, and it stays reserved. The few such jobs are asked for their
    // processes afterwards, not every job of the list.
    for (RegisterJob &j : jobs) {
        if (j.state != RegisterJobState::Reserved)
            continue;
        // Assumed alive unless the check says otherwise, so a job that cannot be judged keeps its
        // Reserved state.
        bool alive = true;
        if (!m_db->exec(QStringLiteral("SELECT workstation, pid, pid_start, boot_id FROM sq_record "
                                       "WHERE job = $1 AND kind = 'reserve'"),
                        {j.id}, [&](const DbRow &r) {
                            alive = ProcessIdentity::alive(r.text(0), r.integer(1), r.text(2),
                                                           r.text(3));
                        }))
            return std::nullopt;
        // Only the returned list says so. Nothing is written, and the job's reserved runs go on
        // blocking its numbers.
        if (!alive)
            j.state = RegisterJobState::Unfinished;
    }
    return jobs;
}

// An empty list without an error is a series that has no jobs.
QList<RegisterJob> SqlRegister::jobs(const QString &seriesId, QString *error)
{
    if (m_db->ensureConnected())
        if (std::optional<QList<RegisterJob>> j = fold(QStringLiteral("series = $1"), {seriesId}))
            return *j;
    if (error)
        *error = describe(m_db->errorMessage());
    return {};
}

// Lists the numbers between the lowest and highest taken that were not issued, each with one
// reason. Say job 1 reserved 1 to 10 and issued 1 to 8, job 2 issued all of 15 to 20, and 5 was
// voided. The gaps are 5 as void, 9 to 10 as released and 11 to 14 as not reserved.
QList<RegisterGap> SqlRegister::gaps(const QString &seriesId, QString *error)
{
    QString e;
    const QList<RegisterJob> all = jobs(seriesId, &e);
    // A local string shows whether jobs() failed, since its empty list does not, and the caller
    // may have passed no error or one that already holds text.
    if (!e.isEmpty()) {
        if (error)
            *error = e;
        return {};
    }
    QList<NumberRun> reserved, issued, running, voided;
    // A job still printing goes into both reserved and running: it stretches the range but is kept
    // out of the gaps. An unfinished job goes into reserved only, so its numbers show up as gaps.
    for (const RegisterJob &j : all) {
        if (j.state == RegisterJobState::Void)
            voided += j.reserved;
        else
            reserved += j.reserved;
        issued += j.issued;
        if (j.state == RegisterJobState::Reserved)
            running += j.reserved;
    }
    // Voided numbers count to the range (the rest of an invoice book), and a number voided after
    // it was issued (spoilt) is a gap, with the void's reason.
    reserved = NumberRuns::unite(reserved, voided);
    QList<RegisterGap> out;
    if (reserved.isEmpty())
        return out;
    // A job still printing leaves no gap yet.
    const QList<NumberRun> left =
        NumberRuns::subtract({NumberRun{reserved.first().first, *NumberRuns::highest(reserved), 1}},
                             NumberRuns::unite(NumberRuns::subtract(issued, voided), running));
    // Each job's numbers met with the gaps and with what earlier jobs took of them, near its own
    // numbers only: one pass however many jobs the series has.
    const NumberRuns::Index gapIndex(left);
    // Holds the numbers that already have a reason, so a number touched by several jobs is listed
    // once. takenRuns has the same numbers as a plain list, for the subtraction at the end.
    NumberRuns::Index taken;
    QList<NumberRun> takenRuns;
    auto take = [&](const QList<NumberRun> &numbers, RegisterGap::Reason reason,
                    const RegisterJob &j) {
        if (numbers.isEmpty())
            return;
        // First cut down to real gaps, then to those without a reason yet. Numbers one job
        // released and another issued later are not in gapIndex and drop out here.
        const QList<NumberRun> found = taken.without(gapIndex.intersect(numbers));
        for (const NumberRun &r : found)
            out.append(RegisterGap{r, reason, j.id, j.reason});
        taken.add(found);
        takenRuns += found;
    };
    // The order of the three passes is the order of precedence: a void, with the reason a person
    // gave, goes before an unfinished job, and that before a released remainder. A single loop
    // over the jobs would let the earliest job decide.
    for (const RegisterJob &j : all)
        if (j.state == RegisterJobState::Void)
            take(j.reserved, RegisterGap::Void, j);
    for (const RegisterJob &j : all)
        if (j.state == RegisterJobState::Unfinished)
            take(j.reserved, RegisterGap::Unfinished, j);
    for (const RegisterJob &j : all)
        if (j.state == RegisterJobState::Released || j.state == RegisterJobState::Issued ||
            j.state == RegisterJobState::Reprint)
            take(NumberRuns::subtract(j.reserved, j.issued), RegisterGap::Released, j);
    // What no job accounts for lies between the jobs' numbers; it is listed with job 0 and no
    // reason text.
    for (const NumberRun &r : NumberRuns::subtract(left, takenRuns))
        out.append(RegisterGap{r, RegisterGap::NotReserved, 0, QString()});
    // The gaps were collected reason by reason, so they are put in order of number only now.
    std::sort(out.begin(), out.end(), [](const RegisterGap &a, const RegisterGap &b) {
        return a.numbers.first < b.numbers.first;
    });
    return out;
}
