#include "model/ticketlayout.h"
#include "print/jobdata.h"
#include "print/preflight.h"
#include "print/printrun.h"
#include "render/sheet.h"
#include "testtemplate.h"

#include "data/datasource.h"
#include "print/printjob.h"
#include "print/vectorexport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

// A data file that changed after the preflight: its row 3 can no longer be read.
class ChangedRows : public DataSource
{
public:
    QString format() const override { return QStringLiteral("CSV"); }
    QStringList columns() const override { return {"Name"}; }
    qint64 rowCount() const override { return 4; }
    std::optional<QStringList> row(qint64 index, QString *error) const override
    {
        if (index == 2) {
            if (error)
                *error = QStringLiteral("Row 3: the file has changed since it was opened.");
            return std::nullopt;
        }
        return QStringList{QStringLiteral("R%1").arg(index + 1)};
    }
    QStringList notes() const override { return {}; }
};

} // namespace

// A job's data file from the request to the preflight: where it is found, how the job is
// numbered for its rows, and what the preflight says of them.
class TestJobData : public QObject
{
    Q_OBJECT
private slots:
    void everyRowWithItsNumber_data();
    void everyRowWithItsNumber();
    void unevenSeedsAreRefused();
    void partOfTheRowsKeepsTheirNumbers();
    void rowsRunningOverAreCounted();
    void notOpenedIsRefused();
    void textsThatCannotPrint_data();
    void textsThatCannotPrint();
    void symbolOnEverySheetOfASet_data();
    void symbolOnEverySheetOfASet();
    void rowTooLongForAQrCode();
    void rowsOfEveryCharacterSetAsQrCodes();
    void rowCharacterNoFaceHas();
    void rowUnreadableDuringTheJob_data();
    void rowUnreadableDuringTheJob();

private:
    QString csv(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir m_dir;
};

void TestJobData::everyRowWithItsNumber_data()
{
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("layout"); // 0 across, 1 cut and stack, 2 by hand across, 3 by hand piles
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("stubs");
    QTest::addColumn<int>("rows");
    for (const bool descending : {false, true}) {
        const char *order = descending ? "descending" : "ascending";
        for (const int step : {1, 3})
            for (const bool stubs : {false, true}) {
                const QByteArray suffix = QByteArray(order) + " step " + QByteArray::number(step) +
                                          (stubs ? " stubs" : "");
                QTest::newRow("across " + suffix) << descending << 0 << step << stubs << 23;
                QTest::newRow("cut and stack " + suffix) << descending << 1 << step << stubs << 23;
            }
        QTest::newRow(QByteArray("by hand across ") + order) << descending << 2 << 2 << false << 10;
        QTest::newRow(QByteArray("by hand across odd ") + order)
            << descending << 2 << 2 << false << 9;
        QTest::newRow(QByteArray("by hand piles ") + order) << descending << 3 << 1 << false << 7;
    }
}

// Each row prints once, beside the number of its place in the job's run (the lowest number first
// ascending, the highest descending), however the tickets are laid out and when the rows leave
// places of the last sheet blank; a part of the rows keeps those numbers.
void TestJobData::everyRowWithItsNumber()
{
    QFETCH(bool, descending);
    QFETCH(int, layout);
    QFETCH(int, step);
    QFETCH(bool, stubs);
    QFETCH(int, rows);
    QByteArray bytes = "Name\n";
    for (int r = 1; r <= rows; ++r)
        bytes += "R" + QByteArray::number(r) + "\n";
    csv("every.csv", bytes);
    JobRequest request;
    request.doc = newTemplate();
    Template &doc = request.doc;
    doc.startNumber = 100;
    doc.step = step;
    doc.order = descending ? NumberOrder::Descending : NumberOrder::Ascending;
    doc.heads[0].preface = QStringLiteral("{Name}");
    doc.heads[0].zeroPad = false;
    if (stubs) {
        doc.heads.append(doc.newHead());
        doc.heads[1].preface = doc.heads[0].preface;
        doc.heads[1].zeroPad = false;
    }
    if (layout < 2) {
        const TicketLayout tickets{2, 2, 3000, 3000, 16, layout == 1};
        ApplyTickets(doc, tickets, PlanTickets(doc, tickets));
    } else {
        doc.heads.append(doc.newHead());
        doc.heads[1].preface = doc.heads[0].preface;
        doc.heads[1].zeroPad = false;
        doc.heads[1].seed = layout == 2 ? 1 : 4;
        doc.totalPages = 4;
    }
    doc.data = DataFile{m_dir.filePath("every.csv"), {}, {"Name"}};
    const Template unprepared = doc;

    // The rows and numbers the job prints, checked against the numbers' order in the run.
    const auto printed = [](const Template &job) {
        const SheetDescription sheet(job);
        QMap<qint64, QSet<QString>> rowsOf;
        for (qint64 s = 1; s <= job.sheetCount(); ++s)
            for (size_t i = 0; i < size_t(job.heads.size()); ++i) {
                const QString label = QString::fromUtf8(sheet.label(sheet.place(s), i));
                if (label.trimmed().isEmpty())
                    continue;
                const QStringList parts = label.split(QLatin1Char(' '));
                const qint64 number = parts.last().toLongLong();
                if (!job.prints(number))
                    continue; // a blank place
                rowsOf[number].insert(parts.size() > 1 ? parts.first() : QString());
            }
        return rowsOf;
    };
    QCOMPARE(PrepareJobData(request), QString());
    const QMap<qint64, QSet<QString>> whole = printed(request.doc);
    QList<qint64> numbers = whole.keys();
    if (descending)
        std::reverse(numbers.begin(), numbers.end());
    QCOMPARE(numbers.size(), rows);
    for (int k = 0; k < rows; ++k)
        QCOMPARE(whole.value(numbers[k]), QSet<QString>{QStringLiteral("R%1").arg(k + 1)});

    request.doc = unprepared;
    request.rows = RowRange{5, 6};
    QCOMPARE(PrepareJobData(request), QString());
    const QMap<qint64, QSet<QString>> part = printed(request.doc);
    QCOMPARE(part.keys(),
             (QList<qint64>{std::min(numbers[4], numbers[5]), std::max(numbers[4], numbers[5])}));
    for (const qint64 n : part.keys())
        QCOMPARE(part.value(n), whole.value(n));
}

// Seeds that form neither a run across the sheet nor piles would print numbers without rows.
void TestJobData::unevenSeedsAreRefused()
{
    csv("uneven.csv", "Name\nA\nB\nC\n");
    JobRequest request;
    request.doc = newTemplate();
    request.doc.heads.append(request.doc.newHead());
    request.doc.heads[1].seed = 5;
    request.doc.data = DataFile{m_dir.filePath("uneven.csv"), {}, {"Name"}};
    QVERIFY(PrepareJobData(request).contains("cannot each go with one number"));
}

// Rows 5 to 8 of twelve on cut-and-stack tickets, two a sheet: each row prints with the number
// it has in the whole job, the data file found beside the template by its relative path.
void TestJobData::partOfTheRowsKeepsTheirNumbers()
{
    QByteArray rows = "Name\n";
    for (int r = 1; r <= 12; ++r)
        rows += "R" + QByteArray::number(r) + "\n";
    csv("rows.csv", rows);
    JobRequest request;
    request.doc = newTemplate();
    request.doc.heads[0].preface = QStringLiteral("{Name}");
    request.doc.heads[0].zeroPad = false;
    const TicketLayout layout{2, 1, 0, 4000, 10, true};
    ApplyTickets(request.doc, layout, PlanTickets(request.doc, layout));
    request.doc.data = DataFile{QStringLiteral("rows.csv"), {}, {"Name"}};
    request.templatePath = m_dir.filePath("job.sqt");
    request.rows = RowRange{5, 8};
    QCOMPARE(PrepareJobData(request), QString());
    const Template &job = request.doc;
    QCOMPARE(job.sheetCount(), 2);
    const SheetDescription sheet(job);
    QStringList labels;
    for (qint64 s = 1; s <= 2; ++s)
        for (size_t i = 0; i < 2; ++i)
            labels << QString::fromUtf8(sheet.label(sheet.place(s), i));
    QCOMPARE(labels, QStringList({"R5 5", "R7 7", "R6 6", "R8 8"}));
    QCOMPARE(Preflight(job).blocking(), QString());

    request.rows = RowRange{11, 13};
    QVERIFY(PrepareJobData(request).contains("rows 11 to 13"));
    request.rows.reset();
    request.doc.data->file = QStringLiteral("elsewhere.csv");
    QVERIFY(PrepareJobData(request).contains(
        QDir::toNativeSeparators(m_dir.filePath("elsewhere.csv"))));
}

// A row whose value is wider than its field as written runs over: the job is not refused, and
// says how many rows do.
void TestJobData::rowsRunningOverAreCounted()
{
    JobRequest request;
    request.doc = newTemplate();
    request.doc.heads[0].preface = QStringLiteral("{Name}");
    request.doc.data = DataFile{
        csv("names.csv", "Name\nAl\nMaximilian Alexander\nBo\nBartholomew Jones\n"), {}, {}};
    QCOMPARE(PrepareJobData(request), QString());
    const Preflight preflight(request.doc);
    QCOMPARE(preflight.blocking(), QString());
    QCOMPARE(preflight.rowsRunningOver(), qint64(2));
    QVERIFY(preflight.runningOverMessage().contains("2 rows"));
    // The characters the pass found are kept for the output.
    QCOMPARE(request.doc.rows.facts->characters->contains(QLatin1Char('x')), true);
}

// A job with a data file whose rows were never opened would print the fields' names: refused
// before anything is written.
void TestJobData::notOpenedIsRefused()
{
    JobRequest request;
    request.doc = newTemplate();
    request.doc.heads[0].preface = QStringLiteral("{Name}");
    request.doc.data = DataFile{csv("unopened.csv", "Name\nAda\n"), {}, {}};
    request.doc.totalPages = 1;
    request.sheets = SheetSelection::all(1);
    request.file = m_dir.filePath("unopened.pdf");
    QVERIFY(!Preflight(request.doc).blocking().isEmpty());
    const JobOutcome outcome = PrintRun(request).run(nullptr);
    QCOMPARE(outcome.result, JobResult::Failed);
    QVERIFY(!outcome.message.isEmpty());
    QVERIFY(!QFile::exists(request.file));
}

void TestJobData::textsThatCannotPrint_data()
{
    QTest::addColumn<QString>("preface");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("a field not closed")
        << "{Name"
        << "" << true << QStringList{"master head", "preface", "character 1"};
    QTest::newRow("a lone brace beside a field")
        << "{Name}"
        << " }" << true << QStringList{"master head", "suffix", "character 2"};
    QTest::newRow("a column without a data file")
        << "{Name}"
        << " {sheet}" << false << QStringList{"Name", "no data file"};
    QTest::newRow("a column the file lacks")
        << "{Nom}"
        << "" << true << QStringList{"\"Nom\"", "lacks", "Name"};
}

// In a template that reads fields, a text that cannot be read or names a column there is none
// of refuses the job, naming the head and its text.
void TestJobData::textsThatCannotPrint()
{
    QFETCH(QString, preface);
    QFETCH(QString, suffix);
    QFETCH(bool, withData);
    QFETCH(QStringList, said);
    JobRequest request;
    request.doc = newTemplate();
    request.doc.heads[0].preface = preface;
    request.doc.heads[0].suffix = suffix;
    if (withData) {
        request.doc.data = DataFile{csv("texts.csv", "Name\nAda\n"), {}, {}};
        QCOMPARE(PrepareJobData(request), QString());
    }
    const QString blocking = Preflight(request.doc).blocking();
    for (const QString &part : said)
        QVERIFY2(blocking.contains(part), qPrintable(blocking));
}

void TestJobData::symbolOnEverySheetOfASet_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("said"); // empty: the job prints
    QTest::newRow("a row's code, spoilt on the second sheet")
        << "{Code}{copy:|X}" << true << "sheet 2 of the job";
    QTest::newRow("no data file, spoilt on the second sheet")
        << "400638133393{copy:|X}" << false << "sheet 2 of the job";
    QTest::newRow("each sheet a code of its own")
        << "{copy:400638133393|501234567890}" << false << "";
}

// A symbol whose data differs from sheet to sheet of a set is checked on each, and the job is
// refused before output naming the sheet that cannot print.
void TestJobData::symbolOnEverySheetOfASet()
{
    QFETCH(QString, data);
    QFETCH(bool, withData);
    QFETCH(QString, said);
    JobRequest request;
    request.doc = newTemplate();
    request.doc.copies = 2;
    request.doc.totalPages = 1;
    Head &head = request.doc.heads[0];
    head.kind = HeadKind::Ean13;
    head.data = data;
    if (withData) {
        request.doc.data = DataFile{csv("codes.csv", "Code\n400638133393\n"), {}, {}};
        QCOMPARE(PrepareJobData(request), QString());
    }
    const QString blocking = Preflight(request.doc).blocking();
    if (said.isEmpty())
        QCOMPARE(blocking, QString());
    else
        QVERIFY2(blocking.contains(said) && blocking.contains("EAN-13"), qPrintable(blocking));
}

// A row too long for a QR code refuses the job before output, naming the head, the number and
// the row: the check encodes the data without choosing a mask, the output makes the symbol.
void TestJobData::rowTooLongForAQrCode()
{
    JobRequest request;
    request.doc = newTemplate();
    request.doc.totalPages = 3;
    Head &head = request.doc.heads[0];
    head.kind = HeadKind::Qr;
    head.data = QStringLiteral("{Code}");
    const QByteArray rows = "Code\nA-1\n" + QByteArray(8000, '7') + "\nA-3\n";
    request.doc.data = DataFile{csv("qr.csv", rows), {}, {}};
    QCOMPARE(PrepareJobData(request), QString());
    const QString blocking = Preflight(request.doc).blocking();
    QVERIFY2(blocking.startsWith("The master head cannot show number 2 as a QR Code: ") &&
                 blocking.endsWith("(row 2 of the data file)"),
             qPrintable(blocking));
}

// Rows that need a character set of their own in a QR code (an ECI) beside rows that need none:
// each row's symbol is made of that row alone, one after the other on one core, in the check
// before output and in the output.
void TestJobData::rowsOfEveryCharacterSetAsQrCodes()
{
    JobRequest request;
    request.doc = newTemplate();
    Head &head = request.doc.heads[0];
    head.kind = HeadKind::Qr;
    head.data = QStringLiteral("{Code}");
    const QByteArray rows = "Code\n\xE2\x82\xAC 5\nZo\xC3\xAB\n\xCE\xA9\xC3\xA9\nA\xC3\xA9\n";
    request.doc.data = DataFile{csv("charsets.csv", rows), {}, {}};
    QCOMPARE(PrepareJobData(request), QString());
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int had = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    const QString blocking = Preflight(request.doc).blocking();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    const JobResult result = ExportVectorJob(
        request.doc, out, SheetSelection::all(request.doc.sheetCount()), nullptr, &error);
    pool.setMaxThreadCount(had);
    QCOMPARE(blocking, QString());
    QCOMPARE(error, QString());
    QCOMPARE(result, JobResult::Done);
}

// A row's character that no face on the computer has is found before output, as a head's own
// text's is, naming the head and the character; a row the heads do not show is not looked at.
void TestJobData::rowCharacterNoFaceHas()
{
    JobRequest request;
    request.doc = newTemplate();
    request.doc.heads[0].preface = QStringLiteral("{Name}");
    request.doc.data =
        DataFile{csv("unprintable.csv", "Name,Note\nAda,-\nB\xf4\x8f\xbf\xbd,-\n"), {}, {}};
    QCOMPARE(PrepareJobData(request), QString());
    const QString blocking = Preflight(request.doc).blocking();
    QVERIFY2(blocking.contains("U+10FFFD") && blocking.contains("master head"),
             qPrintable(blocking));

    request.doc.heads[0].preface = QStringLiteral("{Note}");
    QCOMPARE(Preflight(request.doc).blocking(), QString());
}

void TestJobData::rowUnreadableDuringTheJob_data()
{
    QTest::addColumn<bool>("asImage");
    QTest::newRow("vectors") << false;
    QTest::newRow("image") << true;
}

// A row that cannot be read while the job is made stops it, naming the row, rather than printing
// its fields empty.
void TestJobData::rowUnreadableDuringTheJob()
{
    QFETCH(bool, asImage);
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Name}");
    doc.data = DataFile{QStringLiteral("changed.csv"), {}, {"Name"}};
    QCOMPARE(NumberForRows(doc, 0, 4, 4), QString());
    doc.rows = {std::make_shared<ChangedRows>(), 0, 4, nullptr};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    JobResult result = JobResult::Done;
    if (asImage) {
        QPdfWriter writer(&out);
        writer.setResolution(72);
        result = PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 72),
                             SheetSelection::all(doc.sheetCount()), nullptr, &error);
    } else {
        result = ExportVectorJob(doc, out, SheetSelection::all(doc.sheetCount()), nullptr, &error);
    }
    QCOMPARE(result, JobResult::Failed);
    QVERIFY2(error.contains("Row 3: the file has changed"), qPrintable(error));
}

QTEST_MAIN(TestJobData)
#include "tst_jobdata.moc"
