#include "format/sqtcodec.h"
#include "register/numberregister.h"
#include "register/numberruns.h"
#include "testenv.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

// Jobs of the command line through the number register, as a print shop runs them: against the
// default SQLite file in the test's home, or against the private PostgreSQL server that
// tests/register/with_postgres.sh starts for the test (SQ_PG_URI and its cluster's folders).
class TestRegisterJobs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oldHistoryIsTakenIn();
    void concurrentContinueIssuesDisjointBlocks();
    void overlapRefusedAndReprintRecorded();
    void killedJobStaysUnfinished();
    void interruptedStreamIssuesWhatWentOut_data();
    void interruptedStreamIssuesWhatWentOut();
    void editedRecordIsFound();
    void unreachableRegisterRefuses();
    void stoppedDuringJobKeepsTheRecord();
    void issuedGapsAndVoid();
    void withoutRegister();
    void continuePastStartNumberRefused();
    void movedOlderFileRefused();
    void continuedPartStartsWhereTheSeriesStopped();
    void overlapNamesEveryJobMet_data();
    void overlapNamesEveryJobMet();
    void queriesMakeNoSeries_data();
    void queriesMakeNoSeries();
    void outputRefusedBeforeReserving();

private:
    // The arguments with the register under test.
    QStringList withRegister(QStringList args) const;
    int run(const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr) const;
    // A template of `sheets` sheets, a number each, in a series of its own; without one (a file
    // from before the register, found by its path) where `withSeries` is false.
    QString saveTemplate(const QString &name, int sheets, bool withSeries = true);
    // The series' jobs as --issued lists them; no header.
    QList<QStringList> issued(const QString &sqt) const;
    // A job into a FIFO that is opened for reading and not read: once the job's first bytes are
    // there, it is surely under way and stays so. The FIFO's reading end in *fd.
    bool startFifoJob(QProcess &job, const QString &sqt, int *fd, const QStringList &extra = {});
    // The PostgreSQL server stopped or started again, as its own user.
    bool controlServer(const QString &action);
    bool postgres() const { return !m_pg.isEmpty(); }

    QTemporaryDir m_dir;
    QString m_pg;
    QString m_file; // an SQLite register of the test's own instead of the default one
};

void TestRegisterJobs::initTestCase()
{
    setTestApplicationNames();
    m_pg = qEnvironmentVariable("SQ_PG_URI");
    QVERIFY(m_dir.isValid());
}

QStringList TestRegisterJobs::withRegister(QStringList args) const
{
    if (postgres())
        args << "--register" << m_pg;
    else if (!m_file.isEmpty())
        args << "--register" << m_file;
    return args;
}

int TestRegisterJobs::run(const QStringList &args, QByteArray *out, QByteArray *err) const
{
    int code = -1;
    const QByteArray said =
        toolOutput(QStringLiteral(SEQUORA_EXE), withRegister(args), &code, err, noDisplay());
    if (out)
        *out = said;
    return code;
}

QString TestRegisterJobs::saveTemplate(const QString &name, int sheets, bool withSeries)
{
    Template doc = newTemplate();
    doc.totalPages = sheets;
    if (withSeries) {
        doc.seriesId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        doc.seriesName = name;
    }
    const QString path = m_dir.filePath(name + ".sqt");
    QString error;
    if (!SqtCodec::writeFile(path, doc, &error))
        qWarning() << error;
    return path;
}

QList<QStringList> TestRegisterJobs::issued(const QString &sqt) const
{
    QByteArray out, err;
    if (run({"--issued", sqt}, &out, &err) != 0)
        qWarning() << "--issued:" << err;
    QList<QStringList> jobs;
    for (const QByteArray &line : out.split('\n').mid(1))
        if (!line.isEmpty())
            jobs << QString::fromUtf8(line).split('\t');
    return jobs;
}

bool TestRegisterJobs::startFifoJob(QProcess &job, const QString &sqt, int *fd,
                                    const QStringList &extra)
{
    const QString fifo = m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128));
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return false;
    job.setProcessEnvironment(noDisplay());
    job.start(QStringLiteral(SEQUORA_EXE),
              withRegister(QStringList{"--export-pdf", fifo, sqt}) + extra);
    // Without blocking: the job's own open then finds a reader.
    *fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (*fd < 0)
        return false;
    pollfd first = {*fd, POLLIN, 0};
    return ::poll(&first, 1, 120000) == 1 && (first.revents & POLLIN);
}

bool TestRegisterJobs::controlServer(const QString &action)
{
    // SQ_PG_RUNAS: "runuser -u postgres --" when the test runs as root, else nothing.
    QStringList command = qEnvironmentVariable("SQ_PG_RUNAS").split(' ', Qt::SkipEmptyParts);
    command << qEnvironmentVariable("SQ_PG_BIN") + "/pg_ctl"
            << "-D" << qEnvironmentVariable("SQ_PG_DATA") << "-w"
            << "-l" << qEnvironmentVariable("SQ_PG_LOG") << action;
    if (action == "stop")
        command << "-m"
                << "fast";
    int code = -1;
    QByteArray err;
    toolOutput(command.takeFirst(), command, &code, &err);
    if (code != 0)
        qWarning() << "pg_ctl" << action << err;
    return code == 0;
}

// The print history of the program before the register is taken in at the first job: a book
// numbered there continues after it.
void TestRegisterJobs::oldHistoryIsTakenIn()
{
    const QString sqt = saveTemplate("book", 5, false);
    const QString history =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/history.tsv";
    QVERIFY(QDir().mkpath(QFileInfo(history).path()));
    QFile file(history);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("2026-11-03T10:15:00\t" + QFileInfo(sqt).absoluteFilePath().toUtf8() +
               "\tOffice\t1-40\t1\t40\t1\t\t1-40\n");
    file.close();
    const QString pdf = m_dir.filePath("book.pdf");
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--continue"}), 0);
    QCOMPARE(toolOutput("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).trimmed(),
             QByteArray("No. 00041"));
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0].value(5), QStringLiteral("1-40"));
    QCOMPARE(jobs[1].value(5), QStringLiteral("41-45"));
    QVERIFY(QFile::remove(history));
}

// 8 processes continuing one series at once each get a block of their own: every number issued
// once, and each file carries its block. The register does not exist yet: they make it together.
void TestRegisterJobs::concurrentContinueIssuesDisjointBlocks()
{
    const QString sqt = saveTemplate("raffle", 25);
    m_file = m_dir.filePath(QStringLiteral("new-register.sqlite"));
    const auto restore = qScopeGuard([this] { m_file.clear(); });
    constexpr int kJobs = 8;
    std::vector<std::unique_ptr<QProcess>> jobs;
    for (int k = 0; k < kJobs; ++k) {
        auto job = std::make_unique<QProcess>();
        job->setProcessEnvironment(noDisplay());
        job->start(
            QStringLiteral(SEQUORA_EXE),
            withRegister({"--export-pdf", m_dir.filePath(QStringLiteral("raffle-%1.pdf").arg(k)),
                          sqt, "--continue"}));
        jobs.push_back(std::move(job));
    }
    QSet<QString> firstPages;
    for (int k = 0; k < kJobs; ++k) {
        QVERIFY(jobs[size_t(k)]->waitForFinished(300000));
        QVERIFY2(jobs[size_t(k)]->exitCode() == 0, jobs[size_t(k)]->readAllStandardError());
        const QString file = m_dir.filePath(QStringLiteral("raffle-%1.pdf").arg(k));
        firstPages << QString::fromUtf8(
            toolOutput("pdftotext", {"-f", "1", "-l", "1", file, "-"}).trimmed());
    }
    const QList<QStringList> records = issued(sqt);
    QVERIFY2(firstPages.size() == kJobs,
             qPrintable(QStringList(firstPages.begin(), firstPages.end()).join('|')));
    QCOMPARE(records.size(), kJobs);
    QList<NumberRun> all;
    for (const QStringList &record : records) {
        QCOMPARE(record.value(7), QStringLiteral("issued"));
        QString error;
        const std::optional<QList<NumberRun>> numbers = NumberRuns::parse(record.value(5), &error);
        QVERIFY2(numbers, qPrintable(error));
        QCOMPARE(NumberRuns::count(*numbers), qint64(25));
        QVERIFY2(NumberRuns::intersect(all, *numbers).isEmpty(), qPrintable(record.value(5)));
        all = NumberRuns::unite(all, *numbers);
    }
    QCOMPARE(NumberRuns::encode(all), QStringLiteral("1-200"));
}

// A job whose numbers were issued before is refused before any output, naming the earlier job's
// date, workstation, destination and the numbers; --reprint prints them, recorded against it.
void TestRegisterJobs::overlapRefusedAndReprintRecorded()
{
    const QString sqt = saveTemplate("invoices", 10);
    const QString pdf = m_dir.filePath("invoices.pdf");
    QCOMPARE(run({"--export-pdf", pdf, sqt}), 0);
    const QStringList first = issued(sqt).value(0);
    QVERIFY(QFile::remove(pdf));
    QByteArray err;
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--numbers", "4-5"}, nullptr, &err), 1);
    QVERIFY2(err.contains("4-5") && err.contains(pdf.toUtf8()) &&
                 err.contains(first.value(2).toUtf8()) &&
                 err.contains("job " + first[0].toUtf8()) && err.contains("--reprint") &&
                 err.contains("(at 11)"),
             err.constData());
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(issued(sqt).size(), 1);
    // Its date as the user reads dates, in local time.
    const QString when =
        QLocale().toString(QDateTime::fromString(first.value(1), Qt::ISODateWithMs).toLocalTime(),
                           QLocale::ShortFormat);
    QVERIFY2(err.contains(when.toUtf8()), qPrintable(when + " in " + QString::fromUtf8(err)));

    QCOMPARE(run({"--export-pdf", pdf, sqt, "--numbers", "4-5", "--reprint"}, nullptr, &err), 0);
    QVERIFY(QFileInfo::exists(pdf));
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[1].value(5), QStringLiteral("4-5"));
    QCOMPARE(jobs[1].value(7), QStringLiteral("reprint"));
    QString error;
    const std::unique_ptr<NumberRegister> numbers = NumberRegister::open(
        postgres() ? RegisterLocation::parse(m_pg) : RegisterLocation::defaultLocation(), &error);
    QVERIFY2(numbers, qPrintable(error));
    Template doc;
    bool empty = false;
    QVERIFY(SqtCodec::readFile(sqt, &doc, &empty, &error));
    const std::optional<SeriesInfo> series =
        numbers->series(doc.seriesId, doc.seriesName, sqt, &error);
    QVERIFY2(series, qPrintable(error));
    const QList<RegisterJob> records = numbers->jobs(series->id, &error);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1].reprintOf, records[0].id);
}

// kill -9 in the middle of a job leaves it unfinished, its numbers given to no one; the next
// --continue goes on after them.
void TestRegisterJobs::killedJobStaysUnfinished()
{
    const QString sqt = saveTemplate("killed", 3000);
    QProcess job;
    int fd = -1;
    QVERIFY(startFifoJob(job, sqt, &fd));
    ::kill(pid_t(job.processId()), SIGKILL);
    QVERIFY(job.waitForFinished());
    ::close(fd);
    QCOMPARE(job.exitStatus(), QProcess::CrashExit);
    QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].value(7), QStringLiteral("unfinished"));
    QCOMPARE(jobs[0].value(5), QStringLiteral("1-3000"));

    const QString pdf = m_dir.filePath("after-killed.pdf");
    QByteArray err;
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--continue", "--count", "5"}, nullptr, &err), 0);
    jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[1].value(5), QStringLiteral("3001-3005"));
    QCOMPARE(jobs[0].value(7), QStringLiteral("unfinished"));
}

// A job into a stream that is interrupted once its output began leaves what it wrote with the
// reader, who may print it: those sheets are issued, the rest released, and the next --continue
// starts after them. The signal of a closed terminal or a quit is a cancel as SIGTERM is.
void TestRegisterJobs::interruptedStreamIssuesWhatWentOut_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("SIGTERM, vector") << int(SIGTERM) << QStringList();
    QTest::newRow("SIGTERM, image") << int(SIGTERM) << QStringList{"--dpi", "10"};
    QTest::newRow("SIGINT") << int(SIGINT) << QStringList();
    QTest::newRow("SIGHUP") << int(SIGHUP) << QStringList();
    QTest::newRow("SIGQUIT") << int(SIGQUIT) << QStringList();
}

void TestRegisterJobs::interruptedStreamIssuesWhatWentOut()
{
    QFETCH(int, signal);
    QFETCH(QStringList, extra);
    const QString sqt =
        saveTemplate(QStringLiteral("stream-%1-%2").arg(signal).arg(extra.size()), 3000);
    QProcess job;
    int fd = -1;
    QVERIFY(startFifoJob(job, sqt, &fd, extra));
    ::kill(pid_t(job.processId()), signal);
    // The job stops at its next sheet, which it reaches once the reader reads on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buffer[65536];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
    QVERIFY(job.waitForFinished(120000));
    const QByteArray err = job.readAllStandardError();
    QCOMPARE(job.exitStatus(), QProcess::CrashExit);
    QVERIFY2(err.contains("recorded as printed"), err.constData());
    QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].value(7), QStringLiteral("issued"));
    const QStringList numbers = jobs[0].value(5).split('-');
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers[0], QStringLiteral("1"));
    const qint64 last = numbers[1].toLongLong();
    QVERIFY2(last > 0 && last < 3000, qPrintable(jobs[0].value(5)));
    QCOMPARE(jobs[0].value(6), jobs[0].value(5));

    const QString pdf = m_dir.filePath("after-stream.pdf");
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--continue", "--count", "2"}), 0);
    jobs = issued(sqt);
    QCOMPARE(jobs.value(1).value(5), QStringLiteral("%1-%2").arg(last + 1).arg(last + 2));
}

// A record changed behind the program's back, with the database's own tool, is found by
// --verify-register: status 1, the first broken record named.
void TestRegisterJobs::editedRecordIsFound()
{
    const QString sqt = saveTemplate("audited", 5);
    const QString pdf = m_dir.filePath("audited.pdf");
    QCOMPARE(run({"--export-pdf", pdf, sqt}), 0);
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--continue"}), 0);
    QByteArray out, err;
    QCOMPARE(run({"--verify-register", sqt}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), err.constData());

    // The first job's record made to say it came from elsewhere.
    const QString sql =
        QStringLiteral(
            "UPDATE sq_record SET workstation = 'elsewhere' WHERE id = (SELECT MIN(r.id) "
            "FROM sq_record r JOIN sq_series s ON s.id = r.series WHERE "
            "s.template_path = '%1')")
            .arg(QFileInfo(sqt).absoluteFilePath());
    int code = -1;
    QByteArray said;
    if (postgres())
        toolOutput(qEnvironmentVariable("SQ_PG_BIN") + "/psql",
                   {"-v", "ON_ERROR_STOP=1", "-d", m_pg, "-c", sql}, &code, &said);
    else
        toolOutput("sqlite3", {RegisterLocation::defaultLocation().target, sql}, &code, &said);
    QVERIFY2(code == 0, said.constData());
    QCOMPARE(run({"--verify-register", sqt}, &out, &err), 1);
    QVERIFY2(err.contains("record "), err.constData());
    // Every series at once finds it too.
    QCOMPARE(run({"--verify-register"}, &out, &err), 1);
}

// A register that cannot be reached refuses the job before any output: status 1, the register
// named, no file. A PostgreSQL server stopped; an SQLite file that cannot be made.
void TestRegisterJobs::unreachableRegisterRefuses()
{
    const QString sqt = saveTemplate("unreachable", 5);
    const QString pdf = m_dir.filePath("unreachable.pdf");
    QByteArray err;
    int code = -1;
    if (postgres()) {
        QVERIFY(controlServer("stop"));
        code = run({"--export-pdf", pdf, sqt}, nullptr, &err);
        QVERIFY(controlServer("start"));
    } else {
        QFile notAFolder(m_dir.filePath("not-a-folder"));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        toolOutput(QStringLiteral(SEQUORA_EXE),
                   {"--export-pdf", pdf, sqt, "--register", notAFolder.fileName() + "/r.sqlite"},
                   &code, &err, noDisplay());
    }
    QCOMPARE(code, 1);
    QVERIFY2(err.contains("umber register") && err.contains(". Nothing was printed."),
             err.constData());
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(issued(sqt).isEmpty());
}

// The server stopped while a job prints: the job stands (its output complete), its record waits
// in the journal, said so, and the next start writes it.
void TestRegisterJobs::stoppedDuringJobKeepsTheRecord()
{
    if (!postgres())
        QSKIP("a server to stop: run under tests/register/with_postgres.sh");
    const QString sqt = saveTemplate("journal", 3000);
    QProcess job;
    int fd = -1;
    QVERIFY(startFifoJob(job, sqt, &fd));
    QVERIFY(controlServer("stop"));
    // Now the job may finish: read it to its end.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray pdf;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        pdf.append(buffer, qsizetype(n));
    ::close(fd);
    QVERIFY(job.waitForFinished(120000));
    const QByteArray err = job.readAllStandardError();
    QVERIFY(controlServer("start"));
    QVERIFY2(job.exitCode() == 0, err.constData());
    QVERIFY2(err.contains("could not be written"), err.constData());
    // Said once, as the register says it.
    QVERIFY2(err.count("kept") == 1, err.constData());
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].value(7), QStringLiteral("issued"));
    QCOMPARE(jobs[0].value(5), QStringLiteral("1-3000"));
}

// --issued lists the series' jobs under its header; --void records spoilt numbers with the
// reason, and --gaps lists every number of the range not issued, with why.
void TestRegisterJobs::issuedGapsAndVoid()
{
    const QString sqt = saveTemplate("tickets", 10);
    const QString pdf = m_dir.filePath("tickets.pdf");
    QByteArray out, err;
    QCOMPARE(run({"--issued", sqt}, &out, &err), 0);
    QCOMPARE(out,
             QByteArray("job\ttime\tworkstation\tuser\tdestination\tnumbers\tsheets\tstate\n"));
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--sheets", "1-4"}), 0);
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--sheets", "9-10"}), 0);
    QCOMPARE(run({"--void", "5-6", "--reason", "jammed\tin the fuser", sqt}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), err.constData());
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 3);
    QCOMPARE(jobs[0].size(), 8);
    QVERIFY(QDateTime::fromString(jobs[0][1], Qt::ISODate).isValid());
    QCOMPARE(jobs[0][4], pdf);
    QCOMPARE(jobs[0][5], QStringLiteral("1-4"));
    QCOMPARE(jobs[0][6], QStringLiteral("1-4"));
    QCOMPARE(jobs[1][5], QStringLiteral("9-10"));
    QCOMPARE(jobs[2][7], QStringLiteral("void"));

    QCOMPARE(run({"--gaps", sqt}, &out, &err), 0);
    const QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.value(0), QByteArray("numbers\twhy\tjob\treason"));
    QVERIFY2(lines.contains("7-8\tnot reserved\t\t"), out.constData());
    QVERIFY2(lines.contains("5-6\tvoid\t" + jobs[2][0].toUtf8() + "\tjammed in the fuser"),
             out.constData());
    // A voided number refuses a job that would print it.
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--sheets", "6"}, nullptr, &err), 1);
    QVERIFY2(err.contains("void"), err.constData());
    QCOMPARE(run({"--void", "x-", "--reason", "r", sqt}, nullptr, &err), 1);
    QVERIFY2(err.startsWith("--void: "), err.constData());

    // The export for auditors: every record, with its hash, as CSV and as JSON.
    QCOMPARE(run({"--export-register", "csv", sqt}, &out, &err), 0);
    QVERIFY2(out.startsWith("id,series,") && out.contains(",hash\r\n") && out.count('\n') >= 6,
             out.constData());
    QCOMPARE(run({"--export-register", "json", sqt}, &out, &err), 0);
    QJsonParseError parsed;
    const QJsonDocument json = QJsonDocument::fromJson(out, &parsed);
    QVERIFY2(parsed.error == QJsonParseError::NoError, qPrintable(parsed.errorString()));
    QVERIFY(json.object().value("records").toArray().size() >= 5);
}

// A continued job whose next number is past what Start Number holds is refused, and leaves no
// reservation behind: the series goes on where it was.
void TestRegisterJobs::continuePastStartNumberRefused()
{
    const QString sqt = saveTemplate("last", 3);
    const QString pdf = m_dir.filePath("last.pdf");
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--start", "9999996"}), 0);
    QVERIFY(QFile::remove(pdf));
    QByteArray err;
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--continue"}, nullptr, &err), 1);
    QVERIFY2(err.contains("9999999") && err.contains("Start Number"), err.constData());
    QVERIFY(!QFileInfo::exists(pdf));
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[1].value(7), QStringLiteral("released"));
}

// --register none (or SEQUORA_REGISTER=none): nothing recorded, nothing refused, no --continue.
void TestRegisterJobs::withoutRegister()
{
    const QString sqt = saveTemplate("proof", 3);
    const QString pdf = m_dir.filePath("proof.pdf");
    QByteArray err;
    int code = -1;
    const QString exe = QStringLiteral(SEQUORA_EXE);
    toolOutput(exe, {"--export-pdf", pdf, sqt, "--register", "none"}, &code, &err, noDisplay());
    QCOMPARE(code, 0);
    QProcessEnvironment env = noDisplay();
    env.insert("SEQUORA_REGISTER", "none");
    toolOutput(exe, {"--export-pdf", pdf, sqt}, &code, &err, env);
    QCOMPARE(code, 0);
    toolOutput(exe, {"--export-pdf", pdf, sqt, "--continue"}, &code, &err, env);
    QCOMPARE(code, 1);
    QVERIFY2(err.contains("--continue needs the number register"), err.constData());
    toolOutput(exe, {"--export-pdf", pdf, sqt, "--reprint"}, &code, &err, env);
    QCOMPARE(code, 1);
    QVERIFY2(err.contains("--reprint needs the number register"), err.constData());
    toolOutput(exe, {"--issued", sqt}, &code, &err, env);
    QCOMPARE(code, 1);
    QVERIFY(issued(sqt).isEmpty());
}

QTEST_GUILESS_MAIN(TestRegisterJobs)
#include "tst_registerjobs.moc"

// A file without a series id, found by its path, that is moved: printed as it is, it would start
// a new series and print the same numbers again. Refused before output, the series and where it
// was printed from named; moved back, it goes on.
void TestRegisterJobs::movedOlderFileRefused()
{
    const QString sqt = saveTemplate("older", 4, false);
    const QString pdf = m_dir.filePath("older.pdf");
    QCOMPARE(run({"--export-pdf", pdf, sqt}), 0);
    QVERIFY(QDir(m_dir.path()).mkpath("moved"));
    const QString moved = m_dir.filePath("moved/older.sqt");
    QVERIFY(QFile::rename(sqt, moved));
    QVERIFY(QFile::remove(pdf));
    QByteArray err;
    QCOMPARE(run({"--export-pdf", pdf, moved}, nullptr, &err), 1);
    QVERIFY2(err.contains("\"older\"") && err.contains(sqt.toUtf8()) &&
                 err.contains("Nothing was printed."),
             err.constData());
    QVERIFY(!QFileInfo::exists(pdf));
    QVERIFY(QFile::rename(moved, sqt));
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--continue"}, nullptr, &err), 0);
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[1].value(5), QStringLiteral("5-8"));
}

// --continue with --sheets prints as many sheets as chosen from where the series stopped, not
// the chosen sheets of the renumbered job: no number is skipped.
void TestRegisterJobs::continuedPartStartsWhereTheSeriesStopped()
{
    const QString sqt = saveTemplate("part", 10);
    const QString pdf = m_dir.filePath("part.pdf");
    QCOMPARE(run({"--export-pdf", pdf, sqt}), 0);
    QByteArray err;
    QCOMPARE(run({"--export-pdf", pdf, sqt, "--continue", "--sheets", "3-4,7"}, nullptr, &err), 0);
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[1].value(5), QStringLiteral("11-13"));
    QCOMPARE(jobs[1].value(6), QStringLiteral("1-3"));
    QCOMPARE(run({"--gaps", sqt}, &err), 0);
    QVERIFY2(!err.contains("not reserved"), err.constData());
}

// A job meeting several earlier jobs names each of them (a few, then how many more), and
// suggests --reprint only where every number met was issued: a void keeps its numbers.
void TestRegisterJobs::overlapNamesEveryJobMet_data()
{
    QTest::addColumn<QStringList>("before"); // jobs: sheets, or "void N-M"
    QTest::addColumn<bool>("reprintable");
    QTest::addColumn<QString>("more");
    QTest::newRow("two jobs") << QStringList{"1-4", "7-8"} << true << "";
    QTest::newRow("a job and a void") << QStringList{"1-4", "void 7-8"} << false << "";
    QTest::newRow("five jobs") << QStringList{"1", "2", "3", "4", "5"} << true << "and 1 more";
}

void TestRegisterJobs::overlapNamesEveryJobMet()
{
    QFETCH(QStringList, before);
    QFETCH(bool, reprintable);
    QFETCH(QString, more);
    const QString sqt = saveTemplate(QStringLiteral("met %1").arg(QTest::currentDataTag()), 10);
    const QString pdf = m_dir.filePath("met.pdf");
    for (const QString &job : before) {
        if (job.startsWith("void "))
            QCOMPARE(run({"--void", job.mid(5), "--reason", "spoilt", sqt}), 0);
        else
            QCOMPARE(run({"--export-pdf", pdf, sqt, "--sheets", job}), 0);
    }
    const QList<QStringList> jobs = issued(sqt);
    QCOMPARE(jobs.size(), before.size());
    QFile::remove(pdf);
    QByteArray err;
    QCOMPARE(run({"--export-pdf", pdf, sqt}, nullptr, &err), 1);
    QVERIFY(!QFileInfo::exists(pdf));
    const qsizetype named = more.isEmpty() ? jobs.size() : 4;
    for (qsizetype k = 0; k < named; ++k) {
        const bool isVoid = jobs[k].value(7) == "void";
        QVERIFY2(isVoid ? err.contains("void") : err.contains("job " + jobs[k][0].toUtf8()),
                 qPrintable(jobs[k][0] + " in " + QString::fromUtf8(err)));
    }
    QVERIFY2(err.contains(more.toUtf8()), err.constData());
    QCOMPARE(err.contains("--reprint"), reprintable);
    QVERIFY2(err.contains("--continue"), err.constData());
}

// Asking the register about a template it has not seen answers for a series that holds nothing,
// and makes none: with an id or without, --issued, --gaps, --verify-register and
// --export-register leave the register as it was.
void TestRegisterJobs::queriesMakeNoSeries_data()
{
    QTest::addColumn<QStringList>("query");
    QTest::addColumn<bool>("withSeries");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("--issued") << QStringList{"--issued"} << false << QByteArray("job\ttime");
    QTest::newRow("--issued, an id") << QStringList{"--issued"} << true << QByteArray("job\ttime");
    QTest::newRow("--gaps") << QStringList{"--gaps"} << false << QByteArray("numbers\twhy");
    QTest::newRow("--verify-register")
        << QStringList{"--verify-register"} << false << QByteArray("0 record");
    QTest::newRow("--export-register")
        << QStringList{"--export-register", "csv"} << false << QByteArray("id,series,");
}

void TestRegisterJobs::queriesMakeNoSeries()
{
    QFETCH(QStringList, query);
    QFETCH(bool, withSeries);
    QFETCH(QByteArray, said);
    const QString sqt = saveTemplate(
        QStringLiteral("asked %1").arg(QTest::currentDataTag()).remove('-'), 3, withSeries);
    QString error;
    const auto seriesCount = [&] {
        const std::unique_ptr<NumberRegister> numbers = NumberRegister::open(
            postgres() ? RegisterLocation::parse(m_pg) : RegisterLocation::defaultLocation(),
            &error);
        return numbers ? numbers->allSeries(&error).size() : -1;
    };
    const qsizetype before = seriesCount();
    QVERIFY2(before >= 0, qPrintable(error));
    QByteArray out, err;
    QCOMPARE(run(query << sqt, &out, &err), 0);
    QVERIFY2(out.startsWith(said) || out.contains(said), out.constData());
    QCOMPARE(seriesCount(), before);
}

// A job that cannot go where it is asked (parts into standard output, or into a FIFO) is refused
// before the register reserves a number: no job is recorded, not even a released one.
void TestRegisterJobs::outputRefusedBeforeReserving()
{
    const QString sqt = saveTemplate("split", 4);
    const QString fifo = m_dir.filePath("split-fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &to : {QStringLiteral("-"), fifo}) {
        QByteArray err;
        QCOMPARE(run({"--export-pdf", to, sqt, "--split", "2"}, nullptr, &err), 1);
        QVERIFY2(err.contains("is not a file"), err.constData());
    }
    QVERIFY(issued(sqt).isEmpty());
}
