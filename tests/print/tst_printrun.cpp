#include "print/printhistory.h"
#include "print/printrun.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
    void init();
    void filesInPartsAreRecordedEach();
    void filesAllOrNone_data();
    void filesAllOrNone();

private:
    // A job of 9 sheets into `dir`/job.pdf in parts of 4: job-0001.pdf to job-0003.pdf.
    JobRequest request(const QTemporaryDir &dir) const;
};

void TestPrintRun::init()
{
    QFile::remove(PrintHistory::fileName());
}

JobRequest TestPrintRun::request(const QTemporaryDir &dir) const
{
    JobRequest r;
    r.doc = newTemplate();
    r.doc.totalPages = 9;
    r.sheets = SheetSelection::all(9);
    r.sheetsPerPart = 4;
    r.file = dir.filePath("job.pdf");
    r.resolution = 72;
    r.title = "job";
    r.templatePath = dir.filePath("job.sqt");
    return r;
}

// A job in parts to files: every part in place, each its own record with its sheets and
// numbers, so that continuing starts after the last.
void TestPrintRun::filesInPartsAreRecordedEach()
{
    QTemporaryDir dir;
    const JobOutcome outcome = PrintRun(request(dir)).run(nullptr);
    QCOMPARE(outcome.result, JobResult::Done);
    QVERIFY(outcome.message.isEmpty());
    QCOMPARE(outcome.parts, qint64(3));
    QCOMPARE(outcome.delivered.size(), 3);
    QCOMPARE(outcome.sheets(), SheetSelection::all(9));
    const QList<PrintRecord> records = PrintHistory::read();
    QCOMPARE(records.size(), 3);
    const QStringList sheets{"1-4", "5-8", "9"};
    for (int k = 0; k < 3; ++k) {
        const QString file = dir.filePath(QStringLiteral("job-000%1.pdf").arg(k + 1));
        QVERIFY(QFile::exists(file));
        QCOMPARE(records[k].destination, file);
        QCOMPARE(records[k].sheets, sheets[k]);
        QCOMPARE(records[k].templatePath, dir.filePath("job.sqt"));
    }
    QCOMPARE(PrintHistory::lastOf(dir.filePath("job.sqt"))->next(), qint64(10));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // nothing beside them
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
// files from a job before keep their contents, no new part appears, nothing is recorded and
// nothing is left beside the targets.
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

    const JobOutcome outcome = PrintRun(request(dir)).run(&progress);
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
    QVERIFY(PrintHistory::read().isEmpty());
}

QTEST_MAIN(TestPrintRun)
#include "tst_printrun.moc"
