/*
 * Takes a number register through a job's life on a real database: numbers are reserved, the job
 * is ended, and then its records, journal, gaps, exports and verdicts are checked. The executable
 * plays two parts. Started with a --child- word it is a separate printing process that answers
 * through its output and exit code; otherwise it runs the tests, some of which start such
 * children. The tests share one open register and its journal, while each gets a fresh series, so
 * counts hold per series. Tests needing a failure or a rival write at a chosen moment drive an
 * SqlRegister over a wrapped connection.
 */
#include "register/numberregister.h"
#include "register/numberruns.h"
#include "register/processidentity.h"
#include "register/registerjournal.h"
#include "register/sqlregister.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <sys/resource.h>

// The same tests on an SQLite file, and on PostgreSQL when with_postgres.sh has started a server
// (SQ_PG_URI). Each test has a series of its own in the one register.

namespace {

// Reads a literal such as "1-10". A step follows a slash, so "1-99/2" is the odd numbers from 1 to
// 99, and a lone "3" is a run of one number. The result is taken without a check, so the text must
// be readable.
QList<NumberRun> runs(const char *text)
{
    return NumberRuns::decode(QString::fromLatin1(text)).value();
}

// A claim on exactly these numbers. With an empty series id the caller sets templatePath, and the
// register finds the series by that.
RegisterClaim claimOf(const QString &series, QList<NumberRun> numbers, bool reprint = false)
{
    RegisterClaim c;
    c.seriesId = series;
    c.seriesName = QStringLiteral("Test");
    c.destination = QStringLiteral("Shop");
    c.sheets = QStringLiteral("1-10");
    c.reprint = reprint;
    // The register hands the callback the next free number, which a claim on fixed numbers
    // ignores. The list is captured by value because the claim outlives this function's arguments.
    c.numbers = [numbers](std::optional<qint64>) { return numbers; };
    return c;
}

// `count` numbers after the highest of the series (from 1 in a new one).
RegisterClaim continueClaim(const QString &series, qint64 count)
{
    // The empty list is only a placeholder: the callback below replaces the one that would return
    // it.
    RegisterClaim c = claimOf(series, {});
    c.continueNumbering = true;
    // The numbers are worked out when the register calls back, not when the claim is built, so
    // processes with equal claims can still get different runs. Both ends are included, hence the
    // minus one: next 11 and count 10 give 11-20, and a new series without a next number gives
    // 1-10.
    c.numbers = [count](std::optional<qint64> next) {
        const qint64 first = next.value_or(1);
        return QList<NumberRun>{NumberRun{first, first + count - 1, 1}};
    };
    return c;
}

// A connection whose COMMIT fails as an unreachable register's does, when asked: PostgreSQL's
// server session ends just before it is sent; SQLite's is taken back as a full disk would. Or
// that lets another job write once a statement it names has run.
class BreakingConnection : public DbConnection
{
public:
    explicit BreakingConnection(std::unique_ptr<DbConnection> c) : m_c(std::move(c)) {}
    Dialect dialect() const override { return m_c->dialect(); }
    bool exec(const QString &sql, const QList<QVariant> &params,
              const std::function<void(const DbRow &)> &row) override
    {
        const bool ok = m_c->exec(sql, params, row);
        // The hook runs after the statement and before the caller sees its result, which places
        // another job's write between two reads of one operation. std::exchange empties m_after
        // before the call, so one after() gives one run even when later statements contain the
        // same text.
        if (m_after && sql.contains(m_afterSql))
            std::exchange(m_after, {})();
        return pass(ok);
    }
    bool execScript(const QString &sql) override { return pass(m_c->execScript(sql)); }
    bool begin() override { return pass(m_c->begin()); }
    bool beginRead() override { return pass(m_c->beginRead()); }
    bool commit() override
    {
        if (m_breakCommit) {
            // Cleared first, so one breakNextCommit() spoils one commit and the retry or replay
            // that follows goes through.
            m_breakCommit = false;
            // Nothing is written in this case: the transaction is rolled back and the failure is
            // made up here. It returns without pass(), which would overwrite the error with the
            // state of the inner connection, and that one knows of no failed commit.
            if (m_c->dialect() == Sqlite) {
                m_c->rollback();
                setError(Unavailable, QStringLiteral("database or disk is full"));
                return false;
            }
            // The session ends itself, so the result of this statement is of no use and is
            // dropped. The COMMIT below is still sent and fails on the dead connection, which
            // gives the register a genuine connection error to deal with.
            m_c->exec(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
        }
        return pass(m_c->commit());
    }
    void rollback() override { m_c->rollback(); }
    bool ensureConnected() override { return pass(m_c->ensureConnected()); }
    void breakNextCommit() { m_breakCommit = true; }
    // Holds one hook at a time: a second call replaces one that has not run yet. The text is
    // matched as a part of the statement.
    void after(const QString &sql, std::function<void()> then)
    {
        m_afterSql = sql;
        m_after = std::move(then);
    }

private:
    // Callers ask this object for failure() and errorMessage(), not the wrapped one, so the inner
    // state is copied after each forwarded call. A success also clears the error an earlier call
    // left. The result itself goes through unchanged.
    bool pass(bool ok)
    {
        if (m_c->failure() == NoFailure)
            clearError();
        else
            setError(m_c->failure(), m_c->errorMessage());
        return ok;
    }
    std::unique_ptr<DbConnection> m_c;
    bool m_breakCommit = false;
    QString m_afterSql;
    std::function<void()> m_after;
};

// The child processes: argv[1] says what to do.
int childMain(int argc, char **argv)
{
    // a.at(2) is the register and a.at(3) the series, in the order childArguments() gives them.
    // Exit codes tell the parent where it stopped: 2 the register did not open, 3 the series or
    // the reservation was refused, 4 the finish failed, 5 or 6 a write succeeded that the full
    // disk should have stopped, 1 an unknown word.
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QString error;
    std::unique_ptr<NumberRegister> reg =
        NumberRegister::open(RegisterLocation::parse(a.at(2)), &error);
    if (!reg) {
        std::cerr << qPrintable(error) << std::endl;
        return 2;
    }
    if (a.at(1) == QLatin1String("--child-continue")) {
        // A template from before the register names no series: found by its path (a.at(5)),
        // as a print run does.
        QString series = a.at(3);
        if (a.size() > 5) {
            // Several children ask for the same path at once, and perhaps none has made its series
            // yet. They must all get one id, or each would start a series of its own at number 1.
            // The id in a.at(3) is not used then.
            const std::optional<SeriesInfo> s =
                reg->series(QString(), QStringLiteral("Old"), a.at(5), &error);
            if (!s) {
                std::cerr << qPrintable(error) << std::endl;
                return 3;
            }
            series = s->id;
        }
        std::optional<RegisterOverlap> overlap;
        const std::optional<Reservation> r =
            reg->reserve(continueClaim(series, a.at(4).toLongLong()), &overlap, &error);
        if (!r) {
            std::cerr << qPrintable(error) << std::endl;
            return 3;
        }
        if (!reg->finish(r->job, r->numbers, QStringLiteral("1"), QStringLiteral("Shop"), &error)) {
            std::cerr << qPrintable(error) << std::endl;
            return 4;
        }
        // The parent decodes the whole standard output as runs, so nothing else may be printed
        // there; errors go to standard error.
        std::cout << qPrintable(NumberRuns::encode(r->numbers)) << std::endl;
        return 0;
    }
    if (a.at(1) == QLatin1String("--child-full")) {
        // A full disk: no file may grow past 4 KiB (the register's log is larger already; a
        // journal entry is smaller).
        signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error the database can
        // report, where the signal would otherwise end the process.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // Moves only the soft limit and leaves the hard one as it was, so the process may raise it
        // again without privileges.
        auto full = [&](bool on) {
            limit.rlim_cur = on ? 4096 : unlimited;
            setrlimit(RLIMIT_FSIZE, &limit);
        };
        std::optional<RegisterOverlap> overlap;
        // The first claim must fail while files cannot grow. Its error is the first line the
        // parent reads.
        full(true);
        if (reg->reserve(claimOf(a.at(3), {NumberRun{1, 10, 1}}), &overlap, &error))
            return 5;
        std::cout << qPrintable(error) << std::endl;
        // The same claim must succeed once there is room: the refused one left nothing behind that
        // would collide with it. It also provides the job whose finish fails next.
        full(false);
        const std::optional<Reservation> r =
            reg->reserve(claimOf(a.at(3), {NumberRun{1, 10, 1}}), &overlap, &error);
        if (!r) {
            std::cerr << qPrintable(error) << std::endl;
            return 3;
        }
        // Eight of the ten reserved numbers are reported as issued. The register cannot take that,
        // but the journal entry fits under the limit, so the error printed as the second line
        // names the journal's folder. The child then exits with its job still open in the
        // register.
        full(true);
        if (reg->finish(r->job, {NumberRun{1, 8, 1}}, QStringLiteral("1-8"), QStringLiteral("Shop"),
                        &error))
            return 6;
        std::cout << qPrintable(error) << std::endl;
        return 0;
    }
    if (a.at(1) == QLatin1String("--child-reserve")) {
        std::optional<RegisterOverlap> overlap;
        const std::optional<Reservation> r =
            reg->reserve(claimOf(a.at(3), NumberRuns::decode(a.at(4)).value()), &overlap, &error);
        if (!r) {
            std::cerr << qPrintable(error) << std::endl;
            return 3;
        }
        // std::endl flushes, so the parent sees the id at once and knows that the reservation is
        // in the register before it kills this process.
        std::cout << r->job << std::endl;
        // Printing, until killed.
        char c;
        // Blocks, because the parent keeps the pipe open and writes nothing. Should the parent go
        // away, the read meets the end of input and the child returns instead of lingering.
        while (std::cin.get(c)) {
        }
        return 0;
    }
    return 1;
}

} // namespace

// Qt Test calls initTestCase() once and init() before every test function and again before every
// data row, so each row also starts on an empty series.
class TestNumberRegister : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void seriesOfATemplate();
    void reserveFinishRelease();
    void overlap_data();
    void overlap();
    void concurrentContinue_data();
    void concurrentContinue();
    void killedJobIsUnfinished();
    void verifyFindsTampering_data();
    void verifyFindsTampering();
    void unreachableRegister();
    void fullDisk();
    void brokenCommit();
    void journalOfAnotherRegister_data();
    void journalOfAnotherRegister();
    void journalEntriesKeptOrApplied();
    void failingJournalEntryHoldsNoOther();
    void finishOnlyReservedNumbers();
    void auditWhileJobsWrite();
    void lockedSeries();
    void csvCellsAreNotFormulas_data();
    void csvCellsAreNotFormulas();
    void importHistory();
    void gaps();
    void exportParsesBack();
    void newerRegisterRefused();
    void damagedFileRefused();

private:
    bool postgres() const { return m_location.kind == RegisterLocation::Postgres; }
    // Runs SQL with the database's own command-line tool, behind the program's back.
    void runSql(const QString &sql);
    bool pgCtl(const QStringList &arguments);
    QStringList childArguments(const QString &what) const;
    qint64 reserveOk(const RegisterClaim &claim);

    // Declared before m_reg and therefore destroyed after it: the register closes its file before
    // the directory is deleted.
    QTemporaryDir m_dir;
    RegisterLocation m_location;
    std::unique_ptr<NumberRegister> m_reg;
    // The series of the running test or row, replaced by init().
    QString m_series;
};

// If a check fails here Qt Test runs none of the tests, so they may use m_reg without testing it
// for null.
void TestNumberRegister::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString uri = qEnvironmentVariable("SQ_PG_URI");
    // An unset or empty SQ_PG_URI selects a file in the temporary directory. parse() settles the
    // kind, and postgres() and the skips go by that.
    m_location = uri.isEmpty() ? RegisterLocation::parse(m_dir.filePath("register.sqlite"))
                               : RegisterLocation::parse(uri);
    QString error;
    m_reg = NumberRegister::open(m_location, &error);
    QVERIFY2(m_reg, qPrintable(error));
}

// Making the series writes its first record. That is why the counts in the tests are one higher
// than their jobs account for: two jobs reserved and finished give five records.
// verifyFindsTampering() also calls this directly to get a second series.
void TestNumberRegister::init()
{
    m_series = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    QVERIFY2(m_reg->series(m_series, QStringLiteral("Test"), QString(), &error), qPrintable(error));
}

// Runs in a process of its own, so the open register is not told of the change. A failed check
// returns from this helper alone: the test is marked as failed, but the caller's next statements
// still run.
void TestNumberRegister::runSql(const QString &sql)
{
    QProcess p;
    if (postgres())
        p.start(qEnvironmentVariable("SQ_PG_BIN") + QStringLiteral("/psql"),
                {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                 QStringLiteral("ON_ERROR_STOP=1"), m_location.target, QStringLiteral("-c"), sql});
    else
        p.start(QStringLiteral("sqlite3"), {m_location.target, sql});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             p.readAllStandardError().constData());
}

bool TestNumberRegister::pgCtl(const QStringList &arguments)
{
    // SQ_PG_RUNAS is a command to put in front, such as one that switches user, split at spaces.
    // When it is empty the list starts with pg_ctl itself.
    QStringList command = qEnvironmentVariable("SQ_PG_RUNAS").split(' ', Qt::SkipEmptyParts);
    // The -w makes pg_ctl wait until the server has stopped or started, so the caller can rely on
    // the new state as soon as this returns true.
    command << qEnvironmentVariable("SQ_PG_BIN") + QStringLiteral("/pg_ctl") << QStringLiteral("-D")
            << qEnvironmentVariable("SQ_PG_DATA") << QStringLiteral("-w") << arguments;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // start() takes the list by reference, so it sees it without the program name whichever of the
    // two arguments is evaluated first.
    p.start(command.takeFirst(), command);
    return p.waitForFinished(120000) && p.exitCode() == 0;
}

// The order is the one childMain() reads: the word, the register, the series. Callers append what
// their word needs from a.at(4) on.
QStringList TestNumberRegister::childArguments(const QString &what) const
{
    return {what, m_location.target, m_series};
}

// Returns the job's id, or 0 when the claim is refused, which the callers test with "> 0". It
// warns rather than using QVERIFY, because that macro returns without a value and would not
// compile here.
qint64 TestNumberRegister::reserveOk(const RegisterClaim &claim)
{
    QString error;
    std::optional<RegisterOverlap> overlap;
    const std::optional<Reservation> r = m_reg->reserve(claim, &overlap, &error);
    if (!r)
        qWarning("reserve: %s", qPrintable(error));
    return r ? r->job : 0;
}

void TestNumberRegister::seriesOfATemplate()
{
    QString error;
    // By id: the template's own, kept with its first name.
    const std::optional<SeriesInfo> own =
        m_reg->series(m_series, QStringLiteral("Other"), QString(), &error);
    QVERIFY(own);
    QCOMPARE(own->name, QStringLiteral("Test"));

    // A template from before the register: by the path it is first printed from.
    const QString path = m_dir.filePath(QStringLiteral("old-%1.sqt").arg(m_series));
    // The claim carries no series id, so the register has to go by the template's path and makes
    // the series with the name given here.
    RegisterClaim claim = claimOf(QString(), runs("1-5"));
    claim.templatePath = path;
    claim.seriesName = QStringLiteral("Old tickets");
    std::optional<RegisterOverlap> overlap;
    const std::optional<Reservation> r = m_reg->reserve(claim, &overlap, &error);
    QVERIFY2(r, qPrintable(error));
    QVERIFY(!r->seriesId.isEmpty() && r->seriesId != m_series);
    const std::optional<SeriesInfo> byPath = m_reg->series(QString(), QString(), path, &error);
    QVERIFY(byPath);
    QCOMPARE(byPath->id, r->seriesId);
    QCOMPARE(byPath->name, QStringLiteral("Old tickets"));
    // One more character makes it a different path, which must not lead to the same series.
    QVERIFY(m_reg->series(QString(), QString(), path + QStringLiteral("x"), &error)->id !=
            r->seriesId);

    // A rename is a record of its own: the chain holds.
    QVERIFY(!m_reg->renameSeries(m_series, QStringLiteral("  "), &error));
    QVERIFY(m_reg->renameSeries(r->seriesId, QStringLiteral("Tickets 2027"), &error));
    bool found = false;
    for (const SeriesInfo &s : m_reg->allSeries(&error))
        found = found || (s.id == r->seriesId && s.name == QStringLiteral("Tickets 2027"));
    QVERIFY(found);
    // The rename adds a record but no job: one job here against the three records counted below.
    QCOMPARE(m_reg->jobs(r->seriesId, &error).size(), 1);
    const RegisterVerdict v = m_reg->verify(r->seriesId);
    QVERIFY2(v.intact, qPrintable(v.message));
    QCOMPARE(v.records, qint64(3)); // made, reserved, renamed
}

void TestNumberRegister::reserveFinishRelease()
{
    QString error;
    // The series is new, so the callback gets no next number and claims 1-10. While the job is
    // open all ten count as taken, and the next number is 11.
    const qint64 job = reserveOk(continueClaim(m_series, 10));
    QVERIFY(job > 0);
    QList<RegisterJob> jobs = m_reg->jobs(m_series, &error);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].state, RegisterJobState::Reserved);
    QCOMPARE(jobs[0].reserved, runs("1-10"));
    QCOMPARE(m_reg->nextNumber(m_series, &error), qint64(11));

    // Six sheets were sent: 7-10 are free again.
    QVERIFY2(m_reg->finish(job, runs("1-6"), QStringLiteral("1-6"),
                           QStringLiteral("Shop (CUPS job 4)"), &error),
             qPrintable(error));
    QCOMPARE(m_reg->nextNumber(m_series, &error), qint64(7));
    // Continues at 7, so it takes 7-10, the numbers the first job gave back.
    const qint64 second = reserveOk(continueClaim(m_series, 4));
    QVERIFY(second > job);
    // Ending a job with no numbers releases it. Its reservation stays on record, as the checks
    // below on the second job show.
    QVERIFY(m_reg->finish(second, {}, QString(), QString(), &error));

    jobs = m_reg->jobs(m_series, &error);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0].state, RegisterJobState::Issued);
    QCOMPARE(jobs[0].issued, runs("1-6"));
    QCOMPARE(jobs[0].destination, QStringLiteral("Shop (CUPS job 4)"));
    QVERIFY(jobs[0].ended.isValid());
    QCOMPARE(jobs[1].state, RegisterJobState::Released);
    QCOMPARE(jobs[1].reserved, runs("7-10"));
    QCOMPARE(RegisterStateName(jobs[1].state), QStringLiteral("released"));

    // A job ends once.
    QVERIFY(!m_reg->finish(job, runs("1-6"), QString(), QString(), &error));
    QVERIFY(error.contains(m_location.displayName()));
    // A finish refused because the job has already ended must not go to the journal, which is for
    // ends that the register could not write.
    QVERIFY(RegisterJournal::entries(m_location).isEmpty());
}

// An earlier job (issued, still printing, or a void) and a new claim.
void TestNumberRegister::overlap_data()
{
    QTest::addColumn<QString>("earlier"); // issued, reserved, void
    QTest::addColumn<QString>("earlierNumbers");
    QTest::addColumn<QString>("claim");
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<QString>("shared"); // empty: the claim is taken
    QTest::newRow("issued, overlapping") << "issued"
                                         << "1-10"
                                         << "8-20" << false << "8-10";
    QTest::newRow("issued, after it") << "issued"
                                      << "1-10"
                                      << "11-20" << false << "";
    QTest::newRow("issued, reprint") << "issued"
                                     << "1-10"
                                     << "5-6" << true << "";
    // A reprint may repeat numbers that were issued. These are only reserved, and the job holding
    // them is still at work.
    QTest::newRow("still printing, reprint refused") << "reserved"
                                                     << "1-10"
                                                     << "5-6" << true << "5-6";
    // Numbers declared void stay blocked for a reprint as well. Of 10-12 only 10 lies in the
    // earlier 1-10, so only 10 is reported.
    QTest::newRow("void, reprint refused") << "void"
                                           << "1-10"
                                           << "10-12" << true << "10";
    // The two ranges cover each other almost entirely but share no number, so comparing their ends
    // alone would refuse this claim wrongly.
    QTest::newRow("odd against even") << "issued"
                                      << "1-99/2"
                                      << "2-100/2" << false << "";
    // Steps of 2 and 3 from the same start meet every 6 numbers: 1, 7, 13 and so on. The last one
    // not above 99 is 1 + 16 * 6 = 97, hence 1-97/6.
    QTest::newRow("odd against every third") << "issued"
                                             << "1-99/2"
                                             << "1-100/3" << false << "1-97/6";
}

void TestNumberRegister::overlap()
{
    QFETCH(QString, earlier);
    QFETCH(QString, earlierNumbers);
    QFETCH(QString, claim);
    QFETCH(bool, reprint);
    QFETCH(QString, shared);
    QString error;
    const QList<NumberRun> first = NumberRuns::decode(earlierNumbers).value();
    qint64 earlierJob = 0;
    if (earlier == QLatin1String("void")) {
        // voidNumbers() returns no id, but the void is listed as a job, and in this new series it
        // is the first one.
        QVERIFY(m_reg->voidNumbers(m_series, first, QStringLiteral("jammed"), &error));
        earlierJob = m_reg->jobs(m_series, &error).first().id;
    } else {
        earlierJob = reserveOk(claimOf(m_series, first));
        QVERIFY(earlierJob > 0);
        if (earlier == QLatin1String("issued"))
            QVERIFY(m_reg->finish(earlierJob, first, QString(), QString(), &error));
    }

    std::optional<RegisterOverlap> overlap;
    const std::optional<Reservation> r = m_reg->reserve(
        claimOf(m_series, NumberRuns::decode(claim).value(), reprint), &overlap, &error);
    if (!shared.isEmpty()) {
        QVERIFY(!r);
        QVERIFY(overlap);
        QCOMPARE(overlap->earlier.id, earlierJob);
        QCOMPARE(NumberRuns::encode(overlap->numbers), shared);
        // The number offered instead lies above everything the series has used, not just above the
        // collision: 1-99/2 ends at 99 and gives 100, 1-10 gives 11.
        QCOMPARE(overlap->nextFree, *NumberRuns::highest(first) + 1);
        QVERIFY(error.contains(m_location.displayName()));
        QCOMPARE(m_reg->jobs(m_series, &error).size(), 1); // nothing recorded
        return;
    }
    QVERIFY2(r, qPrintable(error));
    QVERIFY(!overlap);
    // The job has to end before its state can tell a reprint from an ordinary issue. A reprint
    // also names the job it repeats, and an ordinary one has 0 there.
    QVERIFY(m_reg->finish(r->job, r->numbers, QString(), QString(), &error));
    const RegisterJob last = m_reg->jobs(m_series, &error).last();
    QCOMPARE(last.state, reprint ? RegisterJobState::Reprint : RegisterJobState::Issued);
    QCOMPARE(last.reprintOf, reprint ? earlierJob : 0);
}

void TestNumberRegister::concurrentContinue_data()
{
    QTest::addColumn<bool>("byPath");
    QTest::newRow("template with a series id") << false;
    QTest::newRow("old template, by its path") << true;
}

void TestNumberRegister::concurrentContinue()
{
    QFETCH(bool, byPath);
    constexpr int kProcesses = 8;
    constexpr qint64 kEach = 10;
    const QString path = m_dir.filePath(QStringLiteral("old-%1.sqt").arg(m_series));
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < kProcesses; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments = childArguments(QStringLiteral("--child-continue"))
                                << QString::number(kEach);
        if (byPath)
            arguments << path;
        // Started without waiting, so that the children overlap. The waiting is left to the second
        // loop; doing it here would run them one after another and test nothing.
        p->start(QCoreApplication::applicationFilePath(), arguments);
        children.push_back(std::move(p));
    }
    QList<NumberRun> all;
    for (auto &p : children) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
        const QList<NumberRun> got =
            NumberRuns::decode(QString::fromLatin1(p->readAllStandardOutput().trimmed())).value();
        QCOMPARE(NumberRuns::count(got), kEach);
        // Kept apart from the final comparison because a union hides duplicates: 1-10 given out
        // twice would still unite to 1-10.
        QVERIFY2(NumberRuns::intersect(all, got).isEmpty(), "two jobs were given one number");
        all = NumberRuns::unite(all, got);
    }
    // Eight processes with ten numbers each. An exact 1-80 shows that no number was skipped
    // either.
    QCOMPARE(all, runs("1-80"));
    QString error;
    QString series = m_series;
    // The children that went by path did not use m_series. Finding all eight jobs in the one
    // series of that path shows that they agreed on it.
    if (byPath) {
        const std::optional<SeriesInfo> s = m_reg->series(QString(), QString(), path, &error);
        QVERIFY(s);
        series = s->id;
    }
    QCOMPARE(m_reg->jobs(series, &error).size(), kProcesses);
}

void TestNumberRegister::killedJobIsUnfinished()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                childArguments(QStringLiteral("--child-reserve")) << QStringLiteral("1-50"));
    QVERIFY(child.waitForStarted());
    // The child prints its id once the reservation has succeeded, so a complete line means the
    // register holds the job.
    while (!child.canReadLine())
        QVERIFY(child.waitForReadyRead(120000));
    const qint64 job = child.readLine().trimmed().toLongLong();
    QVERIFY(job > 0);
    QString error;
    // The job reads as reserved while its process lives. After the kill the same job must read as
    // unfinished, although nobody reported an end.
    QCOMPARE(m_reg->jobs(m_series, &error).first().state, RegisterJobState::Reserved);

    ::kill(pid_t(child.processId()), SIGKILL);
    // Also collects the dead child. Until then its process id would still exist as a zombie.
    QVERIFY(child.waitForFinished());
    const QList<RegisterJob> jobs = m_reg->jobs(m_series, &error);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].id, job);
    QCOMPARE(jobs[0].state, RegisterJobState::Unfinished);
    QCOMPARE(RegisterStateName(jobs[0].state), QStringLiteral("unfinished"));

    // Its numbers may be on paper: never handed out again, not even to a reprint.
    std::optional<RegisterOverlap> overlap;
    QVERIFY(!m_reg->reserve(claimOf(m_series, runs("40-45"), true), &overlap, &error));
    QVERIFY(overlap);
    QCOMPARE(overlap->earlier.state, RegisterJobState::Unfinished);
    const std::optional<Reservation> next =
        m_reg->reserve(continueClaim(m_series, 5), &overlap, &error);
    QVERIFY2(next, qPrintable(error));
    // The unfinished job still holds 1-50, so numbering goes on after it.
    QCOMPARE(next->start, qint64(51));
    QCOMPARE(next->numbers, runs("51-55"));
}

void TestNumberRegister::verifyFindsTampering_data()
{
    // firstBroken is the record that verify() must name. Record 2 reserves 1-10 and 3 finishes it;
    // 4 reserves 11-20 and 5 finishes it.
    QTest::addColumn<QString>("sql"); // %1: the series
    QTest::addColumn<qint64>("firstBroken");
    // Record 1 makes the series; 2-5 are two jobs' reserve and finish.
    QTest::newRow("numbers changed")
        << "UPDATE sq_record SET numbers = '1-5' WHERE series = '%1' AND seq = 3" << qint64(3);
    QTest::newRow("time changed")
        << "UPDATE sq_record SET at = '2020-01-01T00:00:00.000Z' WHERE series = '%1' AND seq = 4"
        << qint64(4);
    QTest::newRow("middle record deleted")
        << "DELETE FROM sq_record WHERE series = '%1' AND seq = 3" << qint64(3);
    // Records 1-4 still form an unbroken chain, so the loss can show only against something kept
    // outside the records. The missing record 5 is the one named.
    QTest::newRow("last record deleted")
        << "DELETE FROM sq_record WHERE series = '%1' AND seq = 5" << qint64(5);
    QTest::newRow("index of numbers: a row deleted")
        << "DELETE FROM sq_run WHERE series = '%1' AND lo = 1" << qint64(3);
    // Here the records are untouched and only the table of runs lies. The run starting at 11
    // belongs to the second job, so that job's finish, record 5, is named.
    QTest::newRow("index of numbers: a row changed")
        << "UPDATE sq_run SET hi = 15 WHERE series = '%1' AND lo = 11" << qint64(5);
    // Copies record 5 as a sixth and raises its id to avoid one in use. Record 5's hash goes into
    // both hash columns, so the copy links properly to its predecessor, but its own hash does not
    // match its contents.
    QTest::newRow("record inserted")
        << "INSERT INTO sq_record SELECT id + 1000000, series, 6, kind, job, at, workstation, "
           "user_name, pid, pid_start, boot_id, template_path, destination, sheets, numbers, "
           "reprint_of, reason, hash, hash FROM sq_record WHERE series = '%1' AND seq = 5"
        << qint64(6);
    // From here the row of the series is changed, not a record. The longest run is expected to
    // fail at the last record, the name and the path at record 1, which made the series.
    QTest::newRow("longest run lowered")
        << "UPDATE sq_series SET longest_run = 0 WHERE id = '%1'" << qint64(5);
    QTest::newRow("series renamed")
        << "UPDATE sq_series SET name = 'Other' WHERE id = '%1'" << qint64(1);
    QTest::newRow("template path changed")
        << "UPDATE sq_series SET template_path = '/elsewhere.sqt' WHERE id = '%1'" << qint64(1);
}

void TestNumberRegister::verifyFindsTampering()
{
    QFETCH(QString, sql);
    QFETCH(qint64, firstBroken);
    QString error;
    for (const char *numbers : {"1-10", "11-20"}) {
        const qint64 job = reserveOk(claimOf(m_series, runs(numbers)));
        QVERIFY(m_reg->finish(job, runs(numbers), QString(), QString(), &error));
    }
    RegisterVerdict v = m_reg->verify(m_series);
    QVERIFY2(v.intact, qPrintable(v.message));
    QCOMPARE(v.records, qint64(5));

    runSql(sql.arg(m_series));
    v = m_reg->verify(m_series);
    QVERIFY(!v.intact);
    QCOMPARE(v.seriesId, m_series);
    QCOMPARE(v.firstBroken, firstBroken);
    QVERIFY(v.message.contains(QString::number(firstBroken)));
    // An empty id verifies the whole register. From this test on the shared register is broken as
    // a whole, so other tests must verify one series at a time.
    QVERIFY(!m_reg->verify(QString()).intact);
    // The other series stay intact.
    init();
    QVERIFY(m_reg->verify(m_series).intact);
}

void TestNumberRegister::unreachableRegister()
{
    if (!postgres())
        QSKIP("a server to stop: PostgreSQL only");
    QString error;
    const qint64 job = reserveOk(claimOf(m_series, runs("1-10")));
    QVERIFY(job > 0);

    // The fast mode disconnects the open sessions instead of waiting for them, m_reg's included,
    // so its next call meets a dead connection.
    QVERIFY(pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}));
    // Before output: refused, saying which register and why.
    std::optional<RegisterOverlap> overlap;
    QVERIFY(!m_reg->reserve(claimOf(m_series, runs("20-30")), &overlap, &error));
    QVERIFY(!overlap);
    QVERIFY2(error.contains(m_location.displayName()), qPrintable(error));
    QVERIFY(!error.contains(QStringLiteral("password")));
    QVERIFY(!NumberRegister::open(m_location, &error));
    // After output: kept in the journal.
    QVERIFY(
        !m_reg->finish(job, runs("1-8"), QStringLiteral("1-8"), QStringLiteral("Shop"), &error));
    QVERIFY2(error.contains(RegisterJournal::folder()), qPrintable(error));
    QCOMPARE(RegisterJournal::entries(m_location).size(), 1);

    QVERIFY(
        pgCtl({QStringLiteral("-l"), qEnvironmentVariable("SQ_PG_LOG"), QStringLiteral("start")}));
    // Opening the register replays the journal, so the end that was kept while the server was down
    // is written now: the entry is gone and the job is issued with 1-8.
    std::unique_ptr<NumberRegister> again = NumberRegister::open(m_location, &error);
    QVERIFY2(again, qPrintable(error));
    QVERIFY(RegisterJournal::entries(m_location).isEmpty());
    const QList<RegisterJob> jobs = again->jobs(m_series, &error);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].state, RegisterJobState::Issued);
    QCOMPARE(jobs[0].issued, runs("1-8"));
    // The first connection finds the server again too.
    QVERIFY2(reserveOk(continueClaim(m_series, 1)) > 0, "no reconnection");

    // A server restarted between two jobs: the next job goes ahead on a new connection.
    QVERIFY(pgCtl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-l"),
                   qEnvironmentVariable("SQ_PG_LOG"), QStringLiteral("restart")}));
    // again still holds a connection to the server from before the restart. It has to notice that
    // before it reserves, for a claim must not fail merely because an idle connection has died.
    std::optional<RegisterOverlap> none;
    QVERIFY2(again->reserve(continueClaim(m_series, 1), &none, &error), qPrintable(error));
}

void TestNumberRegister::fullDisk()
{
    if (postgres())
        QSKIP("a file that cannot grow: SQLite only");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                childArguments(QStringLiteral("--child-full")));
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList said = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    QVERIFY(said.size() >= 2);
    // Before output: refused, naming the register.
    QVERIFY2(said[0].contains(m_location.displayName()), qPrintable(said[0]));
    // After output: in the journal until the next open writes it.
    QVERIFY2(said[1].contains(RegisterJournal::folder()), qPrintable(said[1]));
    // The child has exited and left its entry behind. m_reg was opened long before and does not
    // replay on a read, so it still shows the job as unfinished, the process that reserved it
    // being gone.
    QCOMPARE(RegisterJournal::entries(m_location).size(), 1);
    QString error;
    QCOMPARE(m_reg->jobs(m_series, &error).first().state, RegisterJobState::Unfinished);

    // The register opened here is closed again at once. Opening it is enough to write the entry,
    // and m_reg then sees the result in the same file.
    QVERIFY(NumberRegister::open(m_location, &error));
    QVERIFY(RegisterJournal::entries(m_location).isEmpty());
    const QList<RegisterJob> jobs = m_reg->jobs(m_series, &error);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].state, RegisterJobState::Issued);
    QCOMPARE(jobs[0].issued, runs("1-8"));
    QVERIFY(m_reg->verify(m_series).intact);
}

void TestNumberRegister::brokenCommit()
{
    if (!postgres())
        QSKIP("a connection that breaks: PostgreSQL only");
    QString error;
    std::unique_ptr<DbConnection> db = DbConnection::open(m_location, &error);
    QVERIFY2(db, qPrintable(error));
    // The register owns the connection. The plain pointer is kept to arm the next break and is
    // valid as long as reg lives.
    auto *conn = new BreakingConnection(std::move(db));
    SqlRegister reg(m_location, std::unique_ptr<DbConnection>(conn));
    // NumberRegister::open() is bypassed to get the wrapped connection in, so the tables have to
    // be made or brought up to date here before any other call.
    QVERIFY2(reg.migrate(&error), qPrintable(error));

    // Whether a reservation committed is not known: refused, its numbers never handed out twice.
    std::optional<RegisterOverlap> overlap;
    conn->breakNextCommit();
    QVERIFY(!reg.reserve(claimOf(m_series, runs("1-10")), &overlap, &error));
    QVERIFY(!overlap);
    QVERIFY2(error.contains(m_location.displayName()), qPrintable(error));

    // Nor whether a finish did: the journal keeps it, and its replay writes it once.
    const std::optional<Reservation> r =
        reg.reserve(claimOf(m_series, runs("1-10")), &overlap, &error);
    QVERIFY2(r, qPrintable(error));
    conn->breakNextCommit();
    QVERIFY(!reg.finish(r->job, runs("1-10"), QStringLiteral("1"), QStringLiteral("Shop"), &error));
    QVERIFY2(error.contains(RegisterJournal::folder()), qPrintable(error));
    QCOMPARE(RegisterJournal::entries(m_location).size(), 1);
    // Replayed on the same register, which has to find the server again after its session was
    // ended. Exactly one issued job must result: the broken reservation left none, and the finish
    // is not written twice.
    reg.replayJournal();
    QVERIFY(RegisterJournal::entries(m_location).isEmpty());
    QList<RegisterJob> jobs = reg.jobs(m_series, &error);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].state, RegisterJobState::Issued);

    // A job reserved here that the register no longer knows: its end is kept, not dropped.
    const std::optional<Reservation> lost =
        reg.reserve(claimOf(m_series, runs("11-20")), &overlap, &error);
    QVERIFY2(lost, qPrintable(error));
    // Takes the job out of both the runs and the records, so nothing under its id is left for the
    // finish to attach to.
    runSql(QStringLiteral("DELETE FROM sq_run WHERE job = %1; DELETE FROM sq_record WHERE job = %1")
               .arg(lost->job));
    QVERIFY(!reg.finish(lost->job, runs("11-20"), QString(), QString(), &error));
    const QList<JournalEntry> kept = RegisterJournal::entries(m_location);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].job, lost->job);
    // The entry can never be applied, and it would otherwise stay in the shared journal, which
    // other tests expect to be empty.
    RegisterJournal::remove(kept[0]);
}

// The end of today's job 3 waits in the journal; the register is then restored from last night's
// backup, or made again, and another job gets the id 3. The entry is not written onto it.
void TestNumberRegister::journalOfAnotherRegister_data()
{
    QTest::addColumn<bool>("restored"); // else made again
    QTest::newRow("restored from a backup") << true;
    QTest::newRow("made again") << false;
}

void TestNumberRegister::journalOfAnotherRegister()
{
    if (postgres())
        QSKIP("a file to restore: SQLite only");
    QFETCH(bool, restored);
    // A file for each row, because the journal is looked up by location: this entry stays apart
    // from those of the shared register.
    const QString file = m_dir.filePath(QStringLiteral("restored-%1.sqlite").arg(m_series));
    const QString backup = file + QStringLiteral(".backup");
    const RegisterLocation location = RegisterLocation::parse(file);
    QString error;
    std::optional<RegisterOverlap> overlap;
    {
        std::unique_ptr<NumberRegister> reg = NumberRegister::open(location, &error);
        QVERIFY2(reg, qPrintable(error));
        const std::optional<Reservation> r =
            reg->reserve(claimOf(QStringLiteral("raffle"), runs("1-10")), &overlap, &error);
        QVERIFY2(r, qPrintable(error));
        QVERIFY(reg->finish(r->job, r->numbers, QString(), QString(), &error));
        // Made before the backup, so that the restored file holds this series. In the register
        // made again, the first claim below makes it.
        QVERIFY(reg->series(QStringLiteral("invoices"), QString(), QString(), &error));
    }
    // The block above has closed the register. With a write-ahead log, recent changes may sit in
    // the -wal file until the last connection closes, and only the main file is copied.
    QVERIFY(QFile::copy(file, backup));
    qint64 lost = 0;
    {
        auto *conn = new BreakingConnection(DbConnection::open(location, &error));
        SqlRegister reg(location, std::unique_ptr<DbConnection>(conn));
        QVERIFY2(reg.migrate(&error), qPrintable(error));
        const std::optional<Reservation> r =
            reg.reserve(claimOf(QStringLiteral("raffle"), runs("11-20")), &overlap, &error);
        QVERIFY2(r, qPrintable(error));
        lost = r->job;
        // The reservation of 11-20 is committed and its finish is not, so the journal now holds an
        // end for a job the backup does not know.
        conn->breakNextCommit();
        QVERIFY(!reg.finish(r->job, r->numbers, QString(), QString(), &error));
        QCOMPARE(RegisterJournal::entries(location).size(), 1);
    }
    // The log files have to go along with the main file: a leftover log belongs to the old
    // database and must not meet the restored one.
    for (const QString &f : {file, file + "-wal", file + "-shm"})
        QFile::remove(f);
    if (restored)
        QVERIFY(QFile::copy(backup, file));

    std::unique_ptr<NumberRegister> printing = NumberRegister::open(location, &error);
    QVERIFY2(printing, qPrintable(error));
    qint64 job = 0;
    // Reserves until a job gets the id that waits in the journal. Each claim takes its own
    // hundred, 500-599 after job 0 and 600-699 after job 1, so the claims do not collide with each
    // other.
    while (job < lost) {
        const std::optional<Reservation> r = printing->reserve(
            claimOf(QStringLiteral("invoices"), {NumberRun{500 + job * 100, 599 + job * 100, 1}}),
            &overlap, &error);
        QVERIFY2(r, qPrintable(error));
        job = r->job;
    }
    QCOMPARE(job, lost);

    // The earlier open found no job with that id; this one does. An entry matched by id alone
    // would now end the invoices job with the raffle's numbers.
    std::unique_ptr<NumberRegister> next = NumberRegister::open(location, &error);
    QVERIFY2(next, qPrintable(error));
    const QList<JournalEntry> kept = RegisterJournal::entries(location);
    QCOMPARE(kept.size(), 1);
    const QList<RegisterJob> invoices = next->jobs(QStringLiteral("invoices"), &error);
    QVERIFY(!invoices.isEmpty());
    QCOMPARE(invoices.last().id, lost);
    QCOMPARE(invoices.last().state, RegisterJobState::Reserved);
    // The job is still reserved, so its numbers must still be refused to others.
    QVERIFY(!next->reserve(claimOf(QStringLiteral("invoices"), invoices.last().reserved), &overlap,
                           &error));
    RegisterJournal::remove(kept[0]);
}

// An entry whose numbers cannot be read is kept, not taken for a job that issued nothing; the
// entries after it are written all the same.
void TestNumberRegister::journalEntriesKeptOrApplied()
{
    QString error;
    const qint64 garbled = reserveOk(claimOf(m_series, runs("1-10")));
    const qint64 whole = reserveOk(claimOf(m_series, runs("11-20")));
    QVERIFY(garbled > 0 && whole > 0);
    const ProcessIdentity &me = ProcessIdentity::current();
    // The first text cannot be read as numbers. The second reports five of the ten numbers
    // reserved, so a proper replay differs visibly from the reservation.
    for (const auto &[job, issued] : {std::pair{garbled, "1-x"}, std::pair{whole, "11-15"}}) {
        JournalEntry e;
        e.job = job;
        e.issued = QString::fromLatin1(issued);
        e.time = QStringLiteral("2027-01-02T10:00:00.000Z");
        // The entry carries the identity of this process, the one that made both reservations
        // through m_reg.
        e.workstation = me.workstation;
        e.user = me.user;
        e.pid = me.pid;
        e.startTime = me.startTime;
        e.bootId = me.bootId;
        QVERIFY(RegisterJournal::write(m_location, e, &error));
    }
    std::unique_ptr<NumberRegister> again = NumberRegister::open(m_location, &error);
    QVERIFY2(again, qPrintable(error));
    const QList<JournalEntry> kept = RegisterJournal::entries(m_location);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].job, garbled);
    const QList<RegisterJob> jobs = again->jobs(m_series, &error);
    QCOMPARE(jobs.size(), 2);
    // Still reserved. Had "1-x" been read as an empty list, the job would show as released and
    // 1-10 would be free again.
    QCOMPARE(jobs[0].state, RegisterJobState::Reserved);
    QCOMPARE(jobs[1].state, RegisterJobState::Issued);
    QCOMPARE(jobs[1].issued, runs("11-15"));
    RegisterJournal::remove(kept[0]);
}

// An entry that cannot be written for a reason of its own (its series' row is gone) stays; the
// entries after it are written.
void TestNumberRegister::failingJournalEntryHoldsNoOther()
{
    if (postgres())
        QSKIP("a series row deleted under its records: SQLite only (PostgreSQL refuses it)");
    QString error;
    const QString gone = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The claim names an id the register has not seen, and the series is made along with the job.
    // Its row is deleted below while its records stay.
    const qint64 orphan = reserveOk(claimOf(gone, runs("1-10")));
    const qint64 whole = reserveOk(claimOf(m_series, runs("1-10")));
    QVERIFY(orphan > 0 && whole > 0);
    runSql(QStringLiteral("DELETE FROM sq_series WHERE id = '%1'").arg(gone));
    const ProcessIdentity &me = ProcessIdentity::current();
    // The orphan comes first, so that its failure would hold up the other entry if the replay
    // stopped at the first error.
    for (const qint64 job : {orphan, whole}) {
        JournalEntry e;
        e.job = job;
        e.issued = QStringLiteral("1-10");
        e.time = QStringLiteral("2027-01-02T10:00:00.000Z");
        e.workstation = me.workstation;
        e.user = me.user;
        e.pid = me.pid;
        e.startTime = me.startTime;
        e.bootId = me.bootId;
        QVERIFY(RegisterJournal::write(m_location, e, &error));
    }
    QVERIFY(NumberRegister::open(m_location, &error));
    const QList<JournalEntry> kept = RegisterJournal::entries(m_location);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].job, orphan);
    QCOMPARE(m_reg->jobs(m_series, &error).first().state, RegisterJobState::Issued);
    RegisterJournal::remove(kept[0]);
}

// A job issues only numbers it reserved: the others are named and left out.
void TestNumberRegister::finishOnlyReservedNumbers()
{
    QString error;
    const qint64 first = reserveOk(claimOf(m_series, runs("1-10")));
    QVERIFY(m_reg->finish(first, runs("1-10"), QString(), QString(), &error));
    const qint64 second = reserveOk(claimOf(m_series, runs("11-20")));
    // False does not mean that nothing was written: 11-20 is recorded as issued and the job has
    // ended. The error names 1-10, which the job never reserved, and no journal entry is made,
    // since there is nothing left to write later.
    QVERIFY(!m_reg->finish(second, runs("1-20"), QString(), QString(), &error));
    QVERIFY2(error.contains(QStringLiteral("1-10")), qPrintable(error));
    const QList<RegisterJob> jobs = m_reg->jobs(m_series, &error);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0].issued, runs("1-10"));
    QCOMPARE(jobs[1].state, RegisterJobState::Issued);
    QCOMPARE(jobs[1].issued, runs("11-20"));
    QVERIFY(RegisterJournal::entries(m_location).isEmpty());
    const RegisterVerdict v = m_reg->verify(m_series);
    QVERIFY2(v.intact, qPrintable(v.message));
}

// verify and export read the series and then its records; a job written in between is not half
// seen.
void TestNumberRegister::auditWhileJobsWrite()
{
    QString error;
    auto *conn = new BreakingConnection(DbConnection::open(m_location, &error));
    SqlRegister reg(m_location, std::unique_ptr<DbConnection>(conn));
    QVERIFY2(reg.migrate(&error), qPrintable(error));
    // Writes through m_reg, a different connection from the one under test. Each run adds two
    // records and releases its numbers, so every run can reserve 1-10 again.
    auto job = [&] {
        const qint64 j = reserveOk(continueClaim(m_series, 10));
        QVERIFY(j > 0);
        QVERIFY(m_reg->finish(j, {}, QString(), QString(), &error));
    };
    job();
    conn->after(QStringLiteral("FROM sq_series"), job);
    const RegisterVerdict v = reg.verify(m_series);
    QVERIFY2(v.intact, qPrintable(v.message));
    // The hook added two records after the series was read. The count is still 3, made, reserved
    // and finished, so both reads saw the register as it was at the start; a half-seen job would
    // give another count or a broken chain.
    QCOMPARE(v.records, qint64(3));

    conn->after(QStringLiteral("FROM sq_series"), job);
    const QJsonObject o = QJsonDocument::fromJson(reg.exportJson(m_series, &error)).object();
    // The last sequence number comes from the series and the count from the records, so they agree
    // only if both were read in the same state. Numbers like this one are exported as strings.
    QCOMPARE(o.value("series").toArray().first().toObject().value("last_seq").toString(),
             QString::number(o.value("records").toArray().size()));
    QVERIFY(reg.verify(m_series).intact);
}

// A session that holds the series' row (a psql left open in a transaction) does not hold the
// jobs indefinitely: they are refused, saying why, once the lock timeout has passed.
void TestNumberRegister::lockedSeries()
{
    if (!postgres())
        QSKIP("a row lock: PostgreSQL only");
    QString error;
    std::unique_ptr<DbConnection> db = DbConnection::open(m_location, &error);
    QVERIFY2(db, qPrintable(error));
    QString timeout;
    QVERIFY(db->exec(QStringLiteral("SHOW lock_timeout"), {},
                     [&](const DbRow &r) { timeout = r.text(0); }));
    // The timeout of a connection whose URI sets none. Without it a claim could wait for the row
    // as long as the other session stays open.
    QCOMPARE(timeout, QStringLiteral("30s"));

    QProcess psql;
    psql.start(qEnvironmentVariable("SQ_PG_BIN") + QStringLiteral("/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), m_location.target});
    QVERIFY(psql.waitForStarted());
    psql.write(QStringLiteral("BEGIN;\nSELECT 1 FROM sq_series WHERE id = '%1' FOR UPDATE;\n"
                              "\\echo locked\n")
                   .arg(m_series)
                   .toUtf8());
    // The echo comes after the SELECT has returned, so this word means that the row is locked. The
    // loop also ends if psql dies, instead of waiting for a word that will not come.
    while (!psql.readAllStandardOutput().contains("locked") && psql.state() == QProcess::Running)
        psql.waitForReadyRead(60000);
    // The URI's own timeout is kept: the test need not wait 30 s.
    const QString uri =
        m_location.target +
        (m_location.target.contains('?') ? QStringLiteral("&") : QStringLiteral("?")) +
        QStringLiteral("options=-c%20lock_timeout%3D200");
    // The percent codes decode to "-c lock_timeout=200", and PostgreSQL reads a plain number there
    // as milliseconds.
    std::unique_ptr<NumberRegister> reg =
        NumberRegister::open(RegisterLocation::parse(uri), &error);
    QVERIFY2(reg, qPrintable(error));
    std::optional<RegisterOverlap> overlap;
    QVERIFY(!reg->reserve(claimOf(m_series, runs("1-10")), &overlap, &error));
    QVERIFY2(error.contains(QStringLiteral("locked by another job")), qPrintable(error));
    // The end of its input makes psql quit. Its open transaction is rolled back and the lock goes
    // with it, so the same connection can then reserve what it was refused.
    psql.closeWriteChannel();
    QVERIFY(psql.waitForFinished(60000));
    QVERIFY2(reg->reserve(claimOf(m_series, runs("1-10")), &overlap, &error), qPrintable(error));
}

void TestNumberRegister::importHistory()
{
    const QString a = m_dir.filePath(QStringLiteral("raffle-%1.sqt").arg(m_series));
    const QString b = m_dir.filePath(QStringLiteral("invoices-%1.sqt").arg(m_series));
    const QString file = m_dir.filePath(QStringLiteral("history-%1.tsv").arg(m_series));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QString lines =
        // An older line of six fields, then whole ones, a reprint, a line cut by a full disk
        // with the next glued to it (the half is unreadable, the next whole), and garbage.
        QStringLiteral(
            "2024-03-01T10:00:00\t%1\tShop\t1-10\t1\t10\n"
            "2024-03-02T10:00:00\t%1\tShop\t11-20\t11\t20\t1\t\t11-20\n"
            "2024-03-03T10:00:00\t%2\tinv.pdf\t1-5\t100\t108\t2\t\t100-108 in steps of 2\n"
            "2024-03-04T10:00:00\t%1\tShop\t3-4\t3\t4\t1\treprint\t3-4\n"
            "2024-03-05T10:00:00\t%1\tShop\t21-30\t21\t302024-03-06T10:00:00\t%1\tShop\t"
            "31-40\t31\t40\t1\t\t31-40\n"
            "not a record\n")
            .arg(a, b);
    f.write(lines.toUtf8());
    f.close();
    QString error;
    qint64 unreadable = -1;
    QVERIFY2(m_reg->importHistory(file, &error, &unreadable), qPrintable(error));
    // One is the garbage. The other is the half line: its last field, 30, runs straight into the
    // next line's year as "302024-03-06", and the reader has to find the whole record that starts
    // inside it.
    QCOMPARE(unreadable, qint64(2));

    const std::optional<SeriesInfo> raffle = m_reg->series(QString(), QString(), a, &error);
    QVERIFY(raffle);
    QCOMPARE(raffle->templatePath, a);
    const QList<RegisterJob> jobs = m_reg->jobs(raffle->id, &error);
    // The raffle's lines are 1-10, 11-20, the reprint of 3-4 and the recovered 31-40. The cut
    // claim on 21-30 is not among them, yet the next number is 41, for it follows the highest.
    QCOMPARE(jobs.size(), 4);
    QCOMPARE(jobs[0].issued, runs("1-10"));
    QCOMPARE(jobs[3].issued, runs("31-40"));
    QCOMPARE(jobs[0].time,
             QDateTime::fromString(QStringLiteral("2024-03-01T10:00:00"), Qt::ISODate));
    QCOMPARE(jobs[2].state, RegisterJobState::Reprint);
    QCOMPARE(jobs[2].reprintOf, jobs[0].id);
    QCOMPARE(m_reg->nextNumber(raffle->id, &error), qint64(41));
    const std::optional<SeriesInfo> invoices = m_reg->series(QString(), QString(), b, &error);
    QVERIFY(invoices && invoices->id != raffle->id);
    // 100, 108 and the step of 2 come back as a single run with a step, not as five numbers.
    QCOMPARE(m_reg->jobs(invoices->id, &error).first().issued, runs("100-108/2"));

    // Imported numbers are issued ones: a job meeting them is refused.
    std::optional<RegisterOverlap> overlap;
    // Only 18-20 collides, with the second job. 21-25 was on the cut line and is unknown to the
    // register.
    RegisterClaim claim = claimOf(raffle->id, runs("18-25"));
    QVERIFY(!m_reg->reserve(claim, &overlap, &error));
    QCOMPARE(overlap->earlier.id, jobs[1].id);

    // Once only.
    QVERIFY(m_reg->importHistory(file, &error, &unreadable));
    // The second import reports success but adds nothing, so running it again does not double the
    // jobs.
    QCOMPARE(m_reg->jobs(raffle->id, &error).size(), 4);
    QVERIFY(m_reg->verify(raffle->id).intact);
}

void TestNumberRegister::gaps()
{
    QString error;
    // 1-10 issued; 11-12 void; 13-20 reserved, 16-20 issued; 21-29 never; 30-35 issued.
    qint64 job = reserveOk(claimOf(m_series, runs("1-10")));
    QVERIFY(m_reg->finish(job, runs("1-10"), QString(), QString(), &error));
    QVERIFY(m_reg->voidNumbers(m_series, runs("11-12"), QStringLiteral("spoilt"), &error));
    const qint64 partly = reserveOk(claimOf(m_series, runs("13-20")));
    QVERIFY(m_reg->finish(partly, runs("16-20"), QString(), QString(), &error));
    job = reserveOk(claimOf(m_series, runs("30-35")));
    QVERIFY(m_reg->finish(job, runs("30-35"), QString(), QString(), &error));
    QVERIFY(!m_reg->voidNumbers(m_series, runs("40"), QString(), &error)); // a void needs a reason
    // 3 spoilt after it was issued; 40-42, the end of the book, above every job.
    QVERIFY(m_reg->voidNumbers(m_series, runs("3"), QStringLiteral("torn"), &error));
    QVERIFY(m_reg->voidNumbers(m_series, runs("40-42"), QStringLiteral("book ends"), &error));

    // The refused void above left its reason in error, and gaps() tells of a failure only there,
    // so an old text would look like a new one.
    error.clear();
    const QList<RegisterGap> gaps = m_reg->gaps(m_series, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The gaps come in the order of their numbers, not of the events: 3 is first though it was
    // voided late. Neighbours with different reasons stay apart, as 36-39, never reserved, and
    // 40-42, void.
    QCOMPARE(gaps.size(), 6);
    QCOMPARE(gaps[0].numbers, NumberRun({3, 3, 1}));
    QCOMPARE(gaps[0].reason, RegisterGap::Void);
    QCOMPARE(gaps[0].reasonText, QStringLiteral("torn"));
    QCOMPARE(gaps[1].numbers, NumberRun({11, 12, 1}));
    QCOMPARE(gaps[1].reason, RegisterGap::Void);
    QCOMPARE(gaps[1].reasonText, QStringLiteral("spoilt"));
    QCOMPARE(gaps[2].numbers, NumberRun({13, 15, 1}));
    QCOMPARE(gaps[2].reason, RegisterGap::Released);
    // Released numbers name the job that had reserved them: it took 13-20 and issued 16-20, which
    // leaves 13-15.
    QCOMPARE(gaps[2].job, partly);
    QCOMPARE(gaps[3].numbers, NumberRun({21, 29, 1}));
    QCOMPARE(gaps[3].reason, RegisterGap::NotReserved);
    QCOMPARE(gaps[4].numbers, NumberRun({36, 39, 1}));
    QCOMPARE(gaps[4].reason, RegisterGap::NotReserved);
    QCOMPARE(gaps[5].numbers, NumberRun({40, 42, 1}));
    QCOMPARE(gaps[5].reason, RegisterGap::Void);
    QCOMPARE(gaps[5].reasonText, QStringLiteral("book ends"));
}

void TestNumberRegister::exportParsesBack()
{
    QString error;
    const qint64 job = reserveOk(claimOf(m_series, runs("1-10")));
    QVERIFY(m_reg->finish(job, runs("1-10"), QStringLiteral("1-10"),
                          QStringLiteral("Shop, \"front\""), &error));
    QVERIFY(m_reg->renameSeries(m_series, QStringLiteral("Raffle 2027"), &error));

    const QJsonObject o = QJsonDocument::fromJson(m_reg->exportJson(m_series, &error)).object();
    QCOMPARE(o.value("series").toArray().first().toObject().value("name").toString(),
             QStringLiteral("Raffle 2027"));
    const QJsonArray records = o.value("records").toArray();
    QCOMPARE(records.size(), 4); // made, reserved, finished, renamed
    QCOMPARE(records[0].toObject().value("kind").toString(), QStringLiteral("create"));
    const QJsonObject finish = records[2].toObject();
    QCOMPARE(finish.value("kind").toString(), QStringLiteral("finish"));
    QCOMPARE(finish.value("job").toString(), QString::number(job));
    QCOMPARE(finish.value("destination").toString(), QStringLiteral("Shop, \"front\""));
    // Each record repeats the hash of the one before it, so the chain can be followed in the
    // exported file without the register.
    QCOMPARE(finish.value("prev_hash").toString(), records[1].toObject().value("hash").toString());
    QCOMPARE(finish.value("hash").toString().size(), 64);

    const QList<QByteArray> csv = m_reg->exportCsv(m_series, &error).split('\n');
    QCOMPARE(csv.size(), 6); // header, four records, the final line end
    QVERIFY(csv[0].startsWith("id,series,seq,kind,job,time,"));
    QVERIFY(csv[3].contains("\"Shop, \"\"front\"\"\""));
    QVERIFY(csv[3].contains(finish.value("hash").toString().toLatin1()));
}

void TestNumberRegister::csvCellsAreNotFormulas_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("cell"); // as the CSV holds it
    // A spreadsheet takes a cell beginning with =, +, - or @ for a formula, so an apostrophe is
    // put in front. It goes in before the CSV quoting and so stands inside the quotes.
    QTest::newRow("=") << "=HYPERLINK(\"http://x\")"
                       << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    QTest::newRow("+") << "+1+1"
                       << "'+1+1";
    QTest::newRow("-") << "-cmd"
                       << "'-cmd";
    QTest::newRow("@") << "@SUM(A1)"
                       << "'@SUM(A1)";
    // This is a range of numbers from -10 to -1. A leading minus alone must not bring the
    // apostrophe, or negative numbers would no longer read as they were printed.
    QTest::newRow("numbers stay") << "-10--1"
                                  << "-10--1";
    QTest::newRow("plain text") << "Shop"
                                << "Shop";
}

void TestNumberRegister::csvCellsAreNotFormulas()
{
    QFETCH(QString, destination);
    QFETCH(QString, cell);
    QString error;
    const qint64 job = reserveOk(claimOf(m_series, runs("1-10")));
    QVERIFY(m_reg->finish(job, runs("1-10"), QString(), destination, &error));
    const QList<QByteArray> lines = m_reg->exportCsv(m_series, &error).split('\n');
    QVERIFY(lines.size() > 3);
    // The commas on both sides pin down the whole cell; without them "'-cmd" could match as part
    // of something longer. The line is the finish record, which holds the destination given to
    // finish().
    QVERIFY2(lines[3].contains("," + cell.toUtf8() + ","), lines[3].constData());
}

void TestNumberRegister::newerRegisterRefused()
{
    if (postgres())
        QSKIP("the schema is the database's, shared with the other tests: SQLite only");
    const QString file = m_dir.filePath(QStringLiteral("newer.sqlite"));
    QString error;
    QVERIFY(NumberRegister::open(RegisterLocation::parse(file), &error));
    // runSql() works on m_location, so that is pointed at the other file for one call. A failure
    // inside it does not leave this function, so the shared location is put back in either case.
    const RegisterLocation saved = m_location;
    m_location = RegisterLocation::parse(file);
    runSql(QStringLiteral("UPDATE sq_schema SET version = 99"));
    m_location = saved;
    QVERIFY(!NumberRegister::open(RegisterLocation::parse(file), &error));
    QVERIFY2(error.contains(QStringLiteral("newer version")), qPrintable(error));
    QVERIFY(error.contains(QDir::toNativeSeparators(file)));
}

void TestNumberRegister::damagedFileRefused()
{
    if (postgres())
        QSKIP("a file: SQLite only");
    const QString file = m_dir.filePath(QStringLiteral("damaged.sqlite"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray garbage(8192, 'x');
    f.write(garbage);
    f.close();
    QString error;
    QVERIFY(!NumberRegister::open(RegisterLocation::parse(file), &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(file)), qPrintable(error));
    // The refusal must leave the file byte for byte as it was: opening must not replace a damaged
    // register with an empty one.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), garbage);
}

int main(int argc, char **argv)
{
    // Decided before Qt Test sees the arguments, since it would reject the child words. More than
    // two are required because childMain() reads the register from the second. Each branch makes
    // its own QCoreApplication, so a process has just one.
    if (argc > 2 && QByteArray(argv[1]).startsWith("--child-"))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestNumberRegister test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_numberregister.moc"
