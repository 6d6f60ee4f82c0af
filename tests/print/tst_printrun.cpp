#include "print/printrun.h"
#include "register/numberregister.h"
#include "register/numberruns.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// A progress that cancels once the job has made `cancelAfter` sheets in all (0: never).
struct CountingProgress : PrintProgress
{
    void sheetDone(qint64, qint64) override { ++sheets; }
    bool cancelled() const override { return cancelAfter > 0 && sheets >= cancelAfter; }
    void reportError(const QString &) override {}
    qint64 sheets = 0;
    qint64 cancelAfter = 0;
};

class TestPrintRun : public QObject
{
    Q_OBJECT

private slots:
    void filesInPartsAreOneJob();
    void overlapRefusedBeforeOutput();
    void unreachableRegisterRefuses();
    void withoutRegister();
    void filesAllOrNone_data();
    void filesAllOrNone();

private:
    // A job of 9 sheets into `dir`/job.pdf in parts of 4: job-0001.pdf to job-0003.pdf, in a
    // series of its own in the default register.
    JobRequest request(const QTemporaryDir &dir) const;
    // The jobs of the request's series.
    static QList<RegisterJob> jobsOf(const JobRequest &r);
};

QList<RegisterJob> TestPrintRun::jobsOf(const JobRequest &r)
{
    QString error;
    const std::unique_ptr<NumberRegister> numbers =
        NumberRegister::open(RegisterLocation::defaultLocation(), &error);
    if (!numbers) {
        qWarning() << error;
        return {};
    }
    const QList<RegisterJob> jobs = numbers->jobs(r.doc.seriesId, &error);
    if (!error.isEmpty())
        qWarning() << error;
    return jobs;
}

JobRequest TestPrintRun::request(const QTemporaryDir &dir) const
{
    JobRequest r;
    r.doc = newTemplate();
    r.doc.seriesId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    r.doc.seriesName = "job";
    r.registerAt = RegisterLocation::defaultLocation();
    r.doc.totalPages = 9;
    r.sheets = SheetSelection::all(9);
    r.sheetsPerPart = 4;
    r.file = dir.filePath("job.pdf");
    r.resolution = 72;
    r.title = "job";
    r.templatePath = dir.filePath("job.sqt");
    return r;
}

// A job in parts to files: every part in place, the job one record in the register with its
// numbers issued and every file named; continuing starts after it.
void TestPrintRun::filesInPartsAreOneJob()
{
    QTemporaryDir dir;
    const JobRequest r = request(dir);
    const JobOutcome outcome = PrintRun(r).run(nullptr);
    QCOMPARE(outcome.result, JobResult::Done);
    QVERIFY2(outcome.message.isEmpty(), qPrintable(outcome.message));
    QVERIFY2(outcome.registerError.isEmpty(), qPrintable(outcome.registerError));
    QCOMPARE(outcome.parts, qint64(3));
    QCOMPARE(outcome.delivered.size(), 3);
    QCOMPARE(outcome.sheets(), SheetSelection::all(9));
    QStringList files;
    for (int k = 0; k < 3; ++k) {
        files << dir.filePath(QStringLiteral("job-000%1.pdf").arg(k + 1));
        QVERIFY(QFile::exists(files.last()));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // nothing beside them
    QList<RegisterJob> jobs = jobsOf(r);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].id, outcome.registerJob);
    QCOMPARE(jobs[0].state, RegisterJobState::Issued);
    QCOMPARE(NumberRuns::encode(jobs[0].issued), QStringLiteral("1-9"));
    QCOMPARE(jobs[0].sheets, QStringLiteral("1-9"));
    QCOMPARE(jobs[0].templatePath, dir.filePath("job.sqt"));
    for (const QString &file : std::as_const(files))
        QVERIFY2(jobs[0].destination.contains(file), qPrintable(jobs[0].destination));

    JobRequest next = r;
    next.continueNumbering = true;
    next.sheetsPerPart = 0;
    next.file = dir.filePath("next.pdf");
    PrintRun continued(next);
    const JobReservation reservation = continued.reserve();
    QCOMPARE(reservation.status, JobReservation::Reserved);
    QCOMPARE(reservation.continuedFrom, std::optional<qint64>(10));
    QCOMPARE(continued.job().startNumber, 10);
    QCOMPARE(continued.run(nullptr).result, JobResult::Done);
    jobs = jobsOf(r);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(NumberRuns::encode(jobs[1].issued), QStringLiteral("10-18"));
}

// Numbers issued before refuse a job before any output, naming the earlier job; as a reprint it
// prints and is recorded against that job.
void TestPrintRun::overlapRefusedBeforeOutput()
{
    QTemporaryDir dir;
    JobRequest r = request(dir);
    r.sheetsPerPart = 0;
    QVERIFY(PrintRun(r).run(nullptr).result == JobResult::Done);
    const qint64 first = jobsOf(r).value(0).id;
    QVERIFY(QFile::remove(r.file));

    r.sheets = SheetSelection::of({{3, 4}});
    JobOutcome refused = PrintRun(r).run(nullptr);
    QCOMPARE(refused.result, JobResult::Failed);
    QVERIFY(refused.refused);
    QVERIFY(refused.overlap);
    QCOMPARE(refused.overlap->earlier.id, first);
    QCOMPARE(NumberRuns::encode(refused.overlap->numbers), QStringLiteral("3-4"));
    QCOMPARE(refused.overlap->nextFree, qint64(10));
    QVERIFY2(refused.message.contains("3-4") && refused.message.contains(r.file) &&
                 refused.message.contains(refused.overlap->earlier.workstation),
             qPrintable(refused.message));
    QVERIFY(!QFile::exists(r.file));
    QCOMPARE(jobsOf(r).size(), 1); // a refusal records nothing

    r.reprint = true;
    const JobOutcome reprint = PrintRun(r).run(nullptr);
    QCOMPARE(reprint.result, JobResult::Done);
    QVERIFY(QFile::exists(r.file));
    const QList<RegisterJob> jobs = jobsOf(r);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[1].state, RegisterJobState::Reprint);
    QCOMPARE(jobs[1].reprintOf, first);
    QCOMPARE(NumberRuns::encode(jobs[1].issued), QStringLiteral("3-4"));
}

// A register that cannot be opened refuses the job before any output, saying which and why.
void TestPrintRun::unreachableRegisterRefuses()
{
    QTemporaryDir dir;
    JobRequest r = request(dir);
    QFile notAFolder(dir.filePath("file"));
    QVERIFY(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    r.registerAt = RegisterLocation::parse(dir.filePath("file/register.sqlite"));
    const JobOutcome outcome = PrintRun(r).run(nullptr);
    QCOMPARE(outcome.result, JobResult::Failed);
    QVERIFY(outcome.refused);
    QVERIFY(!outcome.overlap);
    QVERIFY2(outcome.message.contains("file/register.sqlite") &&
                 outcome.message.contains("Nothing was printed"),
             qPrintable(outcome.message));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"file"});
}

// Without a register a job prints whatever was printed before, and cannot continue.
void TestPrintRun::withoutRegister()
{
    QTemporaryDir dir;
    JobRequest r = request(dir);
    r.registerAt = RegisterLocation::parse("none");
    r.sheetsPerPart = 0;
    QCOMPARE(PrintRun(r).run(nullptr).result, JobResult::Done);
    QCOMPARE(PrintRun(r).run(nullptr).result, JobResult::Done);
    QVERIFY(jobsOf(r).isEmpty());
    r.continueNumbering = true;
    PrintRun continued(r);
    QCOMPARE(continued.reserve().status, JobReservation::Unavailable);
    const JobOutcome outcome = continued.run(nullptr);
    QVERIFY(outcome.refused);
    QVERIFY(!outcome.message.isEmpty());
}

void TestPrintRun::filesAllOrNone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("messagePart");
    QTest::newRow("part 2 cancelled") << "cancel" << QByteArray();
    QTest::newRow("part 3 read-only") << "read-only" << QByteArray("job-0003.pdf: ");
    QTest::newRow("a folder in the way of part 3") << "folder" << QByteArray("job-0003.pdf: ");
}

// A part that cannot be made or put in place leaves every file as it was: the earlier parts'
// files from a job before keep their contents, no new part appears, nothing is issued (the job
// is released) and nothing is left beside the targets.
void TestPrintRun::filesAllOrNone()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, messagePart);
    QTemporaryDir dir;
    QFile before(dir.filePath("job-0001.pdf"));
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write("the job before");
    before.close();
    CountingProgress progress;
    if (fault == "cancel")
        progress.cancelAfter = 6;
    if (fault == "read-only") {
        QFile old(dir.filePath("job-0003.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner));
    }
    if (fault == "folder")
        QVERIFY(QDir(dir.path()).mkdir("job-0003.pdf"));
    const QStringList there = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const JobRequest r = request(dir);
    const JobOutcome outcome = PrintRun(r).run(&progress);
    QCOMPARE(outcome.result, fault == "cancel" ? JobResult::Cancelled : JobResult::Failed);
    QVERIFY(outcome.delivered.isEmpty());
    if (messagePart.isEmpty())
        QVERIFY2(outcome.message.isEmpty(), qPrintable(outcome.message));
    else
        QVERIFY2(outcome.message.contains(QString::fromUtf8(messagePart)),
                 qPrintable(outcome.message));
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), QByteArray("the job before"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), there);
    const QList<RegisterJob> jobs = jobsOf(r);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].state, RegisterJobState::Released);
    QVERIFY(jobs[0].issued.isEmpty());
    // The numbers stay free: the same job prints them once the fault is gone.
    QCOMPARE(PrintRun(r).reserve().status, JobReservation::Reserved);
}

QTEST_MAIN(TestPrintRun)
#include "tst_printrun.moc"
