#include "fuzzseeds.h"
#include "print/stampjob.h"
#include "print/stampregister.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(StampAnchor)
Q_DECLARE_METATYPE(StampNumbering)

namespace {

// A word as pdftotext -bbox -cropbox finds it: points from the shown page's top-left corner.
struct Word
{
    QString text;
    QRectF box;
};

struct ShownPage
{
    QSizeF size;
    QList<Word> words;
};

QList<ShownPage> wordsOf(const QString &pdf)
{
    const QString html = QString::fromUtf8(toolOutput(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-cropbox"), pdf, QStringLiteral("-")}));
    QList<ShownPage> pages;
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch &m : tag.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
            pages.last().words.append({m.captured(7), QRectF(from, to)});
        }
    }
    return pages;
}

// The stamp's words on a page: those of the heads' preface.
QList<Word> stampsOn(const ShownPage &page)
{
    QList<Word> found;
    for (const Word &w : page.words)
        if (w.text.startsWith(QLatin1String("ACME")))
            found.append(w);
    return found;
}

bool hasWord(const ShownPage &page, const QString &text)
{
    return std::any_of(page.words.begin(), page.words.end(),
                       [&](const Word &w) { return w.text == text; });
}

QByteArray qpdfCheck(const QString &pdf, int *status)
{
    return toolOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, status);
}

// Liberation Sans, 12 points, "ACME" and six digits, half an inch from the page's top-left corner.
Template bates()
{
    Template doc = newTemplate();
    Head &head = doc.heads[0];
    head.preface = QStringLiteral("ACME");
    head.spaceAfterPreface = false;
    head.digits = 6;
    head.pos = {720, -720};
    head.font.family = QStringLiteral("Liberation Sans");
    head.font.height = -12;
    head.font.weight = 400;
    return doc;
}

// Letter, A4, A3 landscape, pages turned 90, 180 and 270 degrees, a crop box away from the
// media box's corner.
const QList<TestPage> kMixed = {
    {612, 792},
    {595, 842},
    {1191, 842},
    {612, 792, 90},
    {595, 842, 180},
    {612, 792, 270},
    {612, 792, 0, {50, 60, 500, 700}},
    {842, 595, 90, {40, 30, 800, 560}},
};

// One page under `levels` nested /Pages nodes.
QByteArray deepPageTree(int levels)
{
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>"};
    const int page = levels + 3;
    for (int level = 0; level <= levels; ++level) {
        const int self = level + 2;
        objects << "<< /Type /Pages " +
                       (level > 0 ? "/Parent " + QByteArray::number(self - 1) + " 0 R " : "") +
                       "/Kids [" + QByteArray::number(self + 1) + " 0 R] /Count 1 >>";
    }
    const QByteArray content = "BT /F1 24 Tf 100 700 Td (Deep) Tj ET";
    objects << "<< /Type /Page /Parent " + QByteArray::number(page - 1) +
                   " 0 R /MediaBox [0 0 612 792] /Contents " + QByteArray::number(page + 1) +
                   " 0 R >>";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "\nendstream";
    return pdfOfObjects(objects);
}

} // namespace

class TestStampJob : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every input the tests make is a seed for the stamp's fuzz target too.
    QString write(const QString &name, const QByteArray &bytes)
    {
        saveFuzzSeed("stamp", name, bytes);
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString folder(const QString &name)
    {
        QDir(m_dir.path()).mkpath(name);
        return m_dir.filePath(name);
    }
    StampOutcome stamp(StampRequest request)
    {
        if (request.doc.heads.isEmpty())
            request.doc = bates();
        return RunStampJob(request, nullptr);
    }

private slots:
    void placesEachNumberUprightOnEveryPage_data();
    void placesEachNumberUprightOnEveryPage();
    void numbersTheFiles_data();
    void numbersTheFiles();
    void restampingKeepsOneNumberPerPage();
    void keepsAnnotationsFormFieldsAndOutline();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
    void signedFilesOnlyWhenInsisted();
    void repairsADamagedFile();
    void recordsTheNumbersAndTellsTheRegister();
    void symbolHeadsOnTurnedPages();
    void nonWesternHeadsAndFileNames();
    void sharedResourcesStayShared();
    void pagesOfALargerUserUnit();
    void combinedKeepsEachFilesDestinationsAndLabels();
    void manyFilesWithinTheOpenFileLimit_data();
    void manyFilesWithinTheOpenFileLimit();
    void registerIssuesThenReprintsTheSameFiles();
    void reprintIsTheSameOutputsOfTheSameInputs_data();
    void reprintIsTheSameOutputsOfTheSameInputs();
    void progressRunsOnAndCancelLeavesNothing_data();
    void progressRunsOnAndCancelLeavesNothing();
};

void TestStampJob::placesEachNumberUprightOnEveryPage_data()
{
    QTest::addColumn<StampAnchor>("anchor");
    QTest::addColumn<QPointF>("along"); // how much of the page's extra width and height it follows
    QTest::newRow("top-left") << StampAnchor::TopLeft << QPointF(0, 0);
    QTest::newRow("bottom-right") << StampAnchor::BottomRight << QPointF(1, 1);
    QTest::newRow("top") << StampAnchor::Top << QPointF(0.5, 0);
    QTest::newRow("left") << StampAnchor::Left << QPointF(0, 0.5);
}

void TestStampJob::placesEachNumberUprightOnEveryPage()
{
    QFETCH(StampAnchor, anchor);
    QFETCH(QPointF, along);
    StampRequest request;
    request.files = {write(QStringLiteral("mixed.pdf"), makeTestPdf(kMixed))};
    request.folder = folder(QStringLiteral("placed-") + QTest::currentDataTag());
    request.anchor = anchor;
    // The head near its anchor on the template's Letter page, as a user would place it.
    request.doc = bates();
    request.doc.heads[0].pos = {std::int32_t(720 + along.x() * (12240 - 1440 - 2000)),
                                -std::int32_t(720 + along.y() * (15840 - 1440 - 400))};
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(outcome.written.size(), 1);
    int status = -1;
    const QByteArray check = qpdfCheck(outcome.written.first(), &status);
    QVERIFY2(status == 0, check.constData());

    // As a RIP meets it: the stamp's font embedded as a subset, every page rendered cleanly.
    const QByteArray fonts =
        toolOutput(QStringLiteral("pdffonts"), {outcome.written.first()}, &status);
    QCOMPARE(status, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("\\+LiberationSans\\S* +TrueType +WinAnsi +yes yes"))
                 .match(QString::fromLatin1(fonts))
                 .hasMatch(),
             fonts.constData());
    QByteArray rendered;
    toolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("10"), outcome.written.first(),
                m_dir.filePath(QStringLiteral("page"))},
               &status, &rendered);
    QCOMPARE(status, 0);
    QCOMPARE(rendered, QByteArray());

    const QList<ShownPage> pages = wordsOf(outcome.written.first());
    QCOMPARE(pages.size(), kMixed.size());
    // Where the number stands on a Letter page at the top-left: the template's own place.
    const QRectF reference = stampsOn(wordsOf(outcome.written.first()).first()).value(0).box;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const ShownPage &page = pages[i];
        const QList<Word> stamps = stampsOn(page);
        QCOMPARE(stamps.size(), 1);
        QCOMPARE(stamps[0].text, QStringLiteral("ACME%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        QVERIFY2(hasWord(page, QString::number(i + 1)), "the page's own text is kept");
        const QRectF box = stamps[0].box;
        QVERIFY2(box.width() > 2 * box.height(), "upright as the page is seen");
        // The page as shown: its crop box, turned.
        const TestPage &input = kMixed[i];
        QSizeF shown = input.crop.isEmpty()
                           ? QSizeF(input.width, input.height)
                           : QSizeF(input.crop[2] - input.crop[0], input.crop[3] - input.crop[1]);
        if (input.rotate % 180 != 0)
            shown.transpose();
        const QPointF expected = reference.topLeft() + QPointF(along.x() * (shown.width() - 612),
                                                               along.y() * (shown.height() - 792));
        QVERIFY2(std::abs(box.left() - expected.x()) < 1 && std::abs(box.top() - expected.y()) < 1,
                 qPrintable(QStringLiteral("page %1 at %2,%3, expected %4,%5")
                                .arg(i + 1)
                                .arg(box.left())
                                .arg(box.top())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
}

void TestStampJob::numbersTheFiles_data()
{
    QTest::addColumn<StampNumbering>("numbering");
    QTest::addColumn<bool>("combined");
    QTest::addColumn<QStringList>("labels"); // each page's, in order, "|" between files
    QTest::addColumn<QStringList>("names");
    const QString pattern = QStringLiteral("{file}_{first}-{last}.pdf");
    QTest::newRow("across")
        << StampNumbering::AcrossFiles << false
        << QStringList{"ACME000001 1:2:a", "ACME000002 2:2:a", "|", "ACME000003 1:3:b",
                       "ACME000004 2:3:b", "ACME000005 3:3:b", "|", "ACME000006 1:1:c"}
        << QStringList{"a_ACME000001 1:2:a-ACME000002 2:2:a.pdf",
                       "b_ACME000003 1:3:b-ACME000005 3:3:b.pdf",
                       "c_ACME000006 1:1:c-ACME000006 1:1:c.pdf"};
    QTest::newRow("per file")
        << StampNumbering::PerFile << false
        << QStringList{"ACME000001 1:2:a", "ACME000002 2:2:a", "|", "ACME000001 1:3:b",
                       "ACME000002 2:3:b", "ACME000003 3:3:b", "|", "ACME000001 1:1:c"}
        << QStringList{};
    QTest::newRow("one per file")
        << StampNumbering::OnePerFile << false
        << QStringList{"ACME000001 1:2:a", "ACME000001 2:2:a", "|", "ACME000002 1:3:b",
                       "ACME000002 2:3:b", "ACME000002 3:3:b", "|", "ACME000003 1:1:c"}
        << QStringList{};
    QTest::newRow("combined") << StampNumbering::AcrossFiles << true
                              << QStringList{"ACME000001 1:2:a", "ACME000002 2:2:a",
                                             "ACME000003 1:3:b", "ACME000004 2:3:b",
                                             "ACME000005 3:3:b", "ACME000006 1:1:c"}
                              << QStringList{};
    Q_UNUSED(pattern)
}

void TestStampJob::numbersTheFiles()
{
    QFETCH(StampNumbering, numbering);
    QFETCH(bool, combined);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, names);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const QString in = folder(QStringLiteral("in-") + tag);
    StampRequest request;
    request.doc = bates();
    request.doc.heads[0].suffix = QStringLiteral("{page}:{pages}:{file}");
    request.doc.heads[0].spaceBeforeSuffix = true;
    int sizes[] = {2, 3, 1};
    for (int f = 0; f < 3; ++f) {
        const QString name = QString(QChar('a' + f)) + QStringLiteral(".pdf");
        QFile file(QDir(in).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeTestPdf(QList<TestPage>(sizes[f], TestPage{595, 842})));
        request.files << file.fileName();
    }
    request.numbering = numbering;
    const QString out = folder(QStringLiteral("out-") + tag);
    if (combined)
        request.combined = QDir(out).filePath(QStringLiteral("all.pdf"));
    else
        request.folder = out;
    if (!names.isEmpty())
        request.pattern = QStringLiteral("{file}_{first}-{last}.pdf");
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));

    QStringList found;
    for (const QString &file : outcome.written) {
        if (!found.isEmpty())
            found << QStringLiteral("|");
        int status = -1;
        const QByteArray check = qpdfCheck(file, &status);
        QVERIFY2(status == 0, check.constData());
        for (const ShownPage &page : wordsOf(file)) {
            QStringList words;
            for (const Word &w : page.words)
                if (w.box.top() < 60) // the stamp's line, not the page's own text
                    words << w.text;
            found << words.join(QLatin1Char(' '));
        }
    }
    QCOMPARE(found, labels);
    if (!names.isEmpty()) {
        QStringList written;
        for (const QString &file : outcome.written)
            written << QFileInfo(file).fileName();
        QCOMPARE(written, names);
    }
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), combined ? 1 : 3);
}

void TestStampJob::restampingKeepsOneNumberPerPage()
{
    StampRequest first;
    first.files = {write(QStringLiteral("restamp.pdf"), makeTestPdf(kMixed))};
    first.folder = folder(QStringLiteral("restamp-1"));
    StampOutcome outcome = stamp(first);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));

    // Stamped again from another number, under the content, then over it once more.
    for (const bool under : {true, false}) {
        StampRequest again;
        again.doc = bates();
        again.doc.startNumber = under ? 501 : 901;
        again.under = under;
        again.files = outcome.written;
        again.folder = folder(QStringLiteral("restamp-") + (under ? "2" : "3"));
        outcome = stamp(again);
        QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
        const QList<ShownPage> pages = wordsOf(outcome.written.first());
        QCOMPARE(pages.size(), kMixed.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QList<Word> stamps = stampsOn(pages[i]);
            QCOMPARE(stamps.size(), 1);
            QCOMPARE(stamps[0].text, QStringLiteral("ACME%1").arg(again.doc.startNumber + i, 6, 10,
                                                                  QLatin1Char('0')));
            QVERIFY(hasWord(pages[i], QString::number(i + 1)));
        }
        int status = -1;
        const QByteArray check = qpdfCheck(outcome.written.first(), &status);
        QVERIFY2(status == 0, check.constData());
    }

    // A tool joined each page's streams into one: the marks on the streams are gone, the marked
    // content stays, and it is what the next stamp takes out.
    const QString joined = folder(QStringLiteral("restamp-joined")) + QStringLiteral("/joined.pdf");
    int status = -1;
    toolOutput(QStringLiteral("qpdf"),
               {QStringLiteral("--coalesce-contents"), outcome.written.first(), joined}, &status);
    QCOMPARE(status, 0);
    StampRequest last;
    last.doc = bates();
    last.doc.startNumber = 7001;
    last.files = {joined};
    last.folder = folder(QStringLiteral("restamp-4"));
    outcome = stamp(last);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    const QList<ShownPage> pages = wordsOf(outcome.written.first());
    QCOMPARE(pages.size(), kMixed.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QList<Word> stamps = stampsOn(pages[i]);
        QCOMPARE(stamps.size(), 1);
        QCOMPARE(stamps[0].text, QStringLiteral("ACME%1").arg(7001 + i, 6, 10, QLatin1Char('0')));
        QVERIFY(hasWord(pages[i], QString::number(i + 1)));
    }
    const QByteArray check = qpdfCheck(outcome.written.first(), &status);
    QVERIFY2(status == 0, check.constData());
    // The form is drawn once a page: pdftotext would show one of two numbers drawn alike.
    const QByteArray content = toolOutput(
        QStringLiteral("qpdf"),
        {QStringLiteral("--coalesce-contents"), QStringLiteral("--qdf"),
         QStringLiteral("--object-streams=disable"), outcome.written.first(), QStringLiteral("-")});
    QCOMPARE(content.count("/SequoraStamp Do"), kMixed.size());
    // An artifact to a tagged file's readers.
    QCOMPARE(content.count("/Artifact BMC"), kMixed.size());
}

void TestStampJob::keepsAnnotationsFormFieldsAndOutline()
{
    // A page with a link and a text field, an outline entry and document info.
    const QByteArray content = "BT /F1 24 Tf 100 700 Td (Contract) Tj ET";
    const QByteArray pdf = pdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> /Outlines 7 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R "
         ">> >> /Contents 9 0 R /Annots [5 0 R 6 0 R] >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Client) /V (Corvane) /Rect [100 600 300 "
         "620] /P 3 0 R >>",
         "<< /Type /Annot /Subtype /Link /Rect [100 500 300 520] /A << /S /URI /URI "
         "(https://example.com/) >> >>",
         "<< /Type /Outlines /First 8 0 R /Last 8 0 R /Count 1 >>",
         "<< /Title (Clause 1) /Parent 7 0 R /Dest [3 0 R /Fit] >>",
         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
             "\nendstream"});
    StampRequest request;
    request.files = {write(QStringLiteral("form.pdf"), pdf)};
    request.folder = folder(QStringLiteral("form"));
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    const QString out = outcome.written.first();
    int status = -1;
    const QByteArray check = qpdfCheck(out, &status);
    QVERIFY2(status == 0, check.constData());
    const QByteArray qdf =
        toolOutput(QStringLiteral("qpdf"),
                   {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), out,
                    QStringLiteral("-")});
    for (const char *kept : {"/FT /Tx", "/V (Corvane)", "/Subtype /Link", "(https://example.com/)",
                             "/Title (Clause 1)", "/Fields ["})
        QVERIFY2(qdf.contains(kept), kept);
    const QList<ShownPage> pages = wordsOf(out);
    QVERIFY(hasWord(pages.value(0), QStringLiteral("Contract")));
    QCOMPARE(stampsOn(pages.value(0)).size(), 1);

    // Two such files in one: the second's field, link and bookmark come along too.
    StampRequest both;
    both.files = {request.files[0], write(QStringLiteral("form2.pdf"), pdf)};
    both.combined = folder(QStringLiteral("form-combined")) + QStringLiteral("/both.pdf");
    const StampOutcome combined = stamp(both);
    QVERIFY2(combined.result == JobResult::Done, qPrintable(combined.message));
    const QByteArray check2 = qpdfCheck(combined.written.first(), &status);
    QVERIFY2(status == 0, check2.constData());
    const QByteArray qdf2 =
        toolOutput(QStringLiteral("qpdf"),
                   {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                    combined.written.first(), QStringLiteral("-")});
    QCOMPARE(qdf2.count("/Title (Clause 1)"), 2);
    QCOMPARE(qdf2.count("/Subtype /Link"), 2);
    QCOMPARE(qdf2.count("/FT /Tx"), 2);
    const QByteArray json = toolOutput(
        QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=acroform"),
                                 QStringLiteral("--json-key=outlines"), combined.written.first()});
    QCOMPARE(json.count("\"fullname\": \"Client"), 2);
    QCOMPARE(json.count("\"title\": \"Clause 1\""), 2);
    QList<ShownPage> shown = wordsOf(combined.written.first());
    QCOMPARE(shown.size(), 2);
    QCOMPARE(stampsOn(shown[1]).value(0).text, QStringLiteral("ACME000002"));
}

void TestStampJob::refusesWithoutWriting_data()
{
    QTest::addColumn<QByteArray>("second"); // the second file's bytes; empty: the first again
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("message");
    const QByteArray good = makeTestPdf({TestPage{}});
    QTest::newRow("not a PDF") << QByteArray("%PDF-1.4\nnothing here") << QString()
                               << QStringLiteral("not a readable PDF");
    QTest::newRow("no pages") << pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                                               "<< /Type /Pages /Kids [] /Count 0 >>"})
                              << QString() << QStringLiteral("no pages");
    QTest::newRow("page tree nested too deeply")
        << deepPageTree(20000) << QString() << QStringLiteral("nested too deeply");
    QTest::newRow("pattern leaving the folder")
        << good << QStringLiteral("../{file}.pdf") << QStringLiteral("not a file name");
    QTest::newRow("pattern into a folder")
        << good << QStringLiteral("{file}/x.pdf") << QStringLiteral("not a file name");
    QTest::newRow("two outputs of one name")
        << good << QStringLiteral("same.pdf") << QStringLiteral("Two files");
}

void TestStampJob::refusesWithoutWriting()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, pattern);
    QFETCH(QString, message);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    StampRequest request;
    request.files = {write(tag + QStringLiteral("-1.pdf"), makeTestPdf({TestPage{}})),
                     write(tag + QStringLiteral("-2.pdf"), second)};
    request.folder = folder(QStringLiteral("refused-") + tag);
    request.pattern = pattern;
    const StampOutcome outcome = stamp(request);
    QCOMPARE(outcome.result, JobResult::Failed);
    QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
    QVERIFY(outcome.written.isEmpty());
    // Nothing at all: neither the first file's output nor a temporary file.
    QCOMPARE(QDir(request.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFileInfo::exists(m_dir.filePath(tag + QStringLiteral("-1.pdf.pdf"))));
}

void TestStampJob::signedFilesOnlyWhenInsisted()
{
    const QByteArray signedPdf = makeSignedTestPdf();
    StampRequest request;
    request.files = {write(QStringLiteral("plain.pdf"), makeTestPdf({TestPage{}})),
                     write(QStringLiteral("signed.pdf"), signedPdf)};
    request.folder = folder(QStringLiteral("signed"));
    StampOutcome outcome = stamp(request);
    QCOMPARE(outcome.result, JobResult::Failed);
    QCOMPARE(outcome.signedFiles, QStringList{request.files[1]});
    QCOMPARE(QDir(request.folder).entryList(QDir::Files | QDir::Hidden), QStringList());

    request.allowSigned = true;
    outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(outcome.written.size(), 2);
    QCOMPARE(stampsOn(wordsOf(outcome.written[1]).value(0)).size(), 1);

    // Encrypted files are refused whatever the user says.
    const QString locked = m_dir.filePath(QStringLiteral("locked.pdf"));
    int status = -1;
    toolOutput(QStringLiteral("qpdf"),
               {QStringLiteral("--encrypt"), QStringLiteral(""), QStringLiteral("owner"),
                QStringLiteral("256"), QStringLiteral("--"), request.files[0], locked},
               &status);
    QCOMPARE(status, 0);
    request.files = {request.files[0], locked};
    request.folder = folder(QStringLiteral("encrypted"));
    outcome = stamp(request);
    QCOMPARE(outcome.result, JobResult::Failed);
    QVERIFY2(outcome.message.contains(QLatin1String("encrypted")), qPrintable(outcome.message));
    QCOMPARE(QDir(request.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestStampJob::repairsADamagedFile()
{
    // Cross-references that point nowhere: qpdf finds the objects again by scanning.
    QByteArray pdf = makeTestPdf({TestPage{}, TestPage{595, 842}});
    const qsizetype xref = pdf.indexOf("xref\n");
    pdf.insert(xref - 1, QByteArray(37, ' '));
    StampRequest request;
    request.files = {write(QStringLiteral("damaged.pdf"), pdf)};
    request.folder = folder(QStringLiteral("damaged"));
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(outcome.notes, request.files);
    int status = -1;
    const QByteArray check = qpdfCheck(outcome.written.first(), &status);
    QVERIFY2(status == 0, check.constData());
    QCOMPARE(stampsOn(wordsOf(outcome.written.first()).value(1)).size(), 1);
}

namespace {

struct FakeRegister : StampRegisterHook
{
    bool refuse = false;
    QList<NumberRun> numbers;
    QList<StampOutput> outputs;
    QList<bool> finished;
    bool reserve(const QList<NumberRun> &n, const QList<StampOutput> &o, QString *why) override
    {
        numbers = n;
        outputs = o;
        if (refuse)
            *why = QStringLiteral("issued before");
        return !refuse;
    }
    void finish(bool written) override { finished << written; }
};

} // namespace

void TestStampJob::recordsTheNumbersAndTellsTheRegister()
{
    StampRequest request;
    request.doc = bates();
    request.doc.startNumber = 100;
    request.files = {write(QStringLiteral("reg-a.pdf"), makeTestPdf(QList<TestPage>(2))),
                     write(QStringLiteral("reg-b.pdf"), makeTestPdf(QList<TestPage>(4)))};
    request.folder = folder(QStringLiteral("register"));
    request.templatePath = m_dir.filePath(QStringLiteral("bates.sqt"));
    FakeRegister reg;
    request.numberRegister = &reg;
    StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(reg.numbers, QList<NumberRun>({{100, 105, 1}}));
    QCOMPARE(reg.outputs.size(), 2);
    QCOMPARE(reg.finished, QList<bool>{true});

    // A stub head of seed 500 prints numbers of its own: they are reserved as well.
    Template stub = request.doc;
    stub.heads.append(stub.heads[0]);
    stub.heads[1].seed = 500;
    stub.heads[1].pos = {720, -2880};
    request.doc = stub;
    request.folder = folder(QStringLiteral("register-stub"));
    reg = FakeRegister();
    outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(reg.numbers, QList<NumberRun>({{100, 105, 1}, {600, 605, 1}}));
    QVERIFY(hasWord(wordsOf(outcome.written[1]).value(3), QStringLiteral("ACME000605")));
    request.doc = bates();
    request.doc.startNumber = 100;

    // Refused by the register: nothing is written, nothing recorded.
    reg = FakeRegister();
    reg.refuse = true;
    request.folder = folder(QStringLiteral("register-refused"));
    outcome = stamp(request);
    QCOMPARE(outcome.result, JobResult::Failed);
    QCOMPARE(outcome.message, QStringLiteral("issued before"));
    QVERIFY(QDir(request.folder).isEmpty());

    // A target that cannot be replaced, found after the numbers were reserved: they are given
    // back.
    reg = FakeRegister();
    request.folder = folder(QStringLiteral("register-readonly"));
    QFile old(QDir(request.folder).filePath(QStringLiteral("reg-b.pdf")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner));
    request.doc.startNumber = 200;
    outcome = stamp(request);
    QCOMPARE(outcome.result, JobResult::Failed);
    QVERIFY2(outcome.message.contains(QLatin1String("read-only")), qPrintable(outcome.message));
    QCOMPARE(reg.finished, QList<bool>{false});
    QCOMPARE(QDir(request.folder).entryList(QDir::Files | QDir::Hidden), QStringList{"reg-b.pdf"});
}

// A Code 128 head with its text line, and a stub head of the same number, on turned pages: the
// symbol's line reads upright where the template puts it.
void TestStampJob::symbolHeadsOnTurnedPages()
{
    StampRequest request;
    request.doc = bates();
    Head &symbol = request.doc.heads[0];
    symbol.kind = HeadKind::Code128;
    symbol.data = QStringLiteral("{label}");
    request.files = {
        write(QStringLiteral("symbols.pdf"),
              makeTestPdf({TestPage{}, TestPage{612, 792, 90}, TestPage{595, 842, 180}}))};
    request.folder = folder(QStringLiteral("symbols"));
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    int status = -1;
    const QByteArray check = qpdfCheck(outcome.written.first(), &status);
    QVERIFY2(status == 0, check.constData());
    const QList<ShownPage> pages = wordsOf(outcome.written.first());
    QCOMPARE(pages.size(), 3);
    const QRectF reference = stampsOn(pages[0]).value(0).box;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QList<Word> stamps = stampsOn(pages[i]);
        QCOMPARE(stamps.size(), 1);
        QCOMPARE(stamps[0].text, QStringLiteral("ACME%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        QVERIFY(stamps[0].box.width() > 2 * stamps[0].box.height());
        QVERIFY(std::abs(stamps[0].box.left() - reference.left()) < 1);
        QVERIFY(std::abs(stamps[0].box.top() - reference.top()) < 1);
    }
}

// A Cyrillic preface and a Cyrillic file name through {file}: set as glyphs of an embedded
// font, read back as the same text.
void TestStampJob::nonWesternHeadsAndFileNames()
{
    StampRequest request;
    request.doc = bates();
    request.doc.heads[0].preface = QStringLiteral("Дело");
    request.doc.heads[0].suffix = QStringLiteral("{file}");
    request.doc.heads[0].spaceBeforeSuffix = true;
    request.files = {write(QStringLiteral("договор.pdf"), makeTestPdf({TestPage{}, TestPage{}}))};
    request.folder = folder(QStringLiteral("cyrillic"));
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    const QString out = outcome.written.first();
    int status = -1;
    const QByteArray check = qpdfCheck(out, &status);
    QVERIFY2(status == 0, check.constData());
    const QList<ShownPage> pages = wordsOf(out);
    QCOMPARE(pages.size(), 2);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QVERIFY(hasWord(pages[i], QStringLiteral("Дело%1").arg(i + 1, 6, 10, QLatin1Char('0'))));
        QVERIFY(hasWord(pages[i], QStringLiteral("договор")));
    }
    // Every font of the stamp embedded (the page's own Helvetica is not).
    const QString fonts =
        QString::fromLatin1(toolOutput(QStringLiteral("pdffonts"), {out}, &status));
    QCOMPARE(status, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("\\+LiberationSans\\S* .* yes yes"))
                 .match(fonts)
                 .hasMatch(),
             qPrintable(fonts));
    for (const QString &line : fonts.split(QLatin1Char('\n')))
        QVERIFY2(!line.contains(QLatin1String("LiberationSans")) ||
                     line.contains(QLatin1String("yes yes")),
                 qPrintable(line));
}

// Pages sharing one resources dictionary, its fonts in a dictionary of its own: the stamped
// pages share one copy of it, not one each.
void TestStampJob::sharedResourcesStayShared()
{
    constexpr int kPages = 20;
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "", "",
                                 "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray fonts, kids;
    for (int i = 1; i <= 30; ++i)
        fonts += "/F" + QByteArray::number(i) + " 4 0 R ";
    objects[2] = "<< /Font << " + fonts + ">> /ExtGState << /G1 << /CA 1 >> >> >>";
    const QByteArray content = "BT /F30 24 Tf 100 700 Td (Shared) Tj ET";
    objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                   "\nendstream";
    for (int i = 0; i < kPages; ++i) {
        kids += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 3 0 R "
                   "/Contents 5 0 R >>";
    }
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(kPages) + " >>";
    StampRequest request;
    request.files = {write(QStringLiteral("shared.pdf"), pdfOfObjects(objects))};
    request.folder = folder(QStringLiteral("shared"));
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    int status = -1;
    const QByteArray check = qpdfCheck(outcome.written.first(), &status);
    QVERIFY2(status == 0, check.constData());
    const QByteArray qdf =
        toolOutput(QStringLiteral("qpdf"),
                   {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                    outcome.written.first(), QStringLiteral("-")});
    QCOMPARE(qdf.count("/F29 "), 1); // not in the page content
    QCOMPARE(qdf.count("/CA 1"), 1);
    const QList<ShownPage> pages = wordsOf(outcome.written.first());
    QCOMPARE(pages.size(), kPages);
    QVERIFY(hasWord(pages.last(), QStringLiteral("Shared")));
    QCOMPARE(stampsOn(pages.last()).value(0).text, QStringLiteral("ACME000020"));
}

// A Letter page in units of two points (/UserUnit 2): the stamp stands where it does on a Letter
// page of points, its size the same share of the page, whether a reader shows the unit or not.
void TestStampJob::pagesOfALargerUserUnit()
{
    const QByteArray content = "BT /F1 12 Tf 50 300 Td (Doubled) Tj ET";
    const QByteArray pdf = pdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R /Resources << "
         "/Font << /F1 5 0 R >> >> >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 306 396] /UserUnit 2 /Contents 6 0 R "
         "/Resources << /Font << /F1 5 0 R >> >> >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
             "\nendstream"});
    StampRequest request;
    request.files = {write(QStringLiteral("userunit.pdf"), pdf)};
    request.folder = folder(QStringLiteral("userunit"));
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    const QList<ShownPage> pages = wordsOf(outcome.written.first());
    QCOMPARE(pages.size(), 2);
    const QRectF points = stampsOn(pages[0]).value(0).box;
    const QRectF units = stampsOn(pages[1]).value(0).box;
    QVERIFY(!points.isEmpty() && !units.isEmpty());
    const double scale = pages[1].size.width() / pages[0].size.width(); // 1, or 1/2
    QVERIFY2(std::abs(units.left() - points.left() * scale) < 1 &&
                 std::abs(units.top() - points.top() * scale) < 1 &&
                 std::abs(units.height() - points.height() * scale) < 0.5,
             qPrintable(QStringLiteral("%1,%2 %3 high, expected %4,%5 %6 high")
                            .arg(units.left())
                            .arg(units.top())
                            .arg(units.height())
                            .arg(points.left() * scale)
                            .arg(points.top() * scale)
                            .arg(points.height() * scale)));
}

namespace {

// Two pages, a named destination "intro" on the second with a bookmark and a link to it by name,
// page labels from `labels`, and the PDF version `version`.
QByteArray namedDestinationsPdf(const QByteArray &title, const QByteArray &labels,
                                const QByteArray &version)
{
    const QByteArray content = "BT /F1 24 Tf 100 700 Td (" + title + ") Tj ET";
    QByteArray pdf = pdfOfObjects(
        {"<< /Type /Catalog /Pages 2 0 R /Names << /Dests << /Names [(intro) [4 0 R /Fit]] >> >> "
         "/Outlines 7 0 R /PageLabels << /Nums [0 " +
             labels +
             "] >> /OCProperties << /OCGs [9 0 R] /D << /Order [9 0 R] /OFF [9 0 R] >> >> "
             "/StructTreeRoot << /Type /StructTreeRoot >> /MarkInfo << /Marked true >> >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R "
         ">> >> /Contents 6 0 R /Annots [<< /Type /Annot /Subtype /Link /Rect [0 0 100 100] /Dest "
         "(intro) >>] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R "
         ">> >> /Contents 6 0 R /StructParents 0 >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
             "\nendstream",
         "<< /Type /Outlines /First 8 0 R /Last 8 0 R /Count 1 >>",
         "<< /Title (" + title + " intro) /Parent 7 0 R /Dest (intro) >>",
         "<< /Type /OCG /Name (" + title + " layer) >>"});
    pdf.replace(0, 8, "%PDF-" + version);
    return pdf;
}

} // namespace

// A combined output keeps the later files' named destinations (renamed where the earlier file
// has the name, their links and bookmarks following), their page labels from their own first
// page, their optional content groups, and the highest version of the files.
void TestStampJob::combinedKeepsEachFilesDestinationsAndLabels()
{
    StampRequest request;
    request.files = {
        write(QStringLiteral("dests-a.pdf"), namedDestinationsPdf("Alpha", "<< /S /r >>", "1.4")),
        write(QStringLiteral("dests-b.pdf"),
              namedDestinationsPdf("Beta", "<< /S /D /P (B-) >>", "1.7"))};
    request.combined = folder(QStringLiteral("dests")) + QStringLiteral("/both.pdf");
    const StampOutcome outcome = stamp(request);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    const QString out = outcome.written.first();
    int status = -1;
    const QByteArray check = qpdfCheck(out, &status);
    QVERIFY2(status == 0, check.constData());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(8), QByteArray("%PDF-1.7"));

    const QByteArray json = toolOutput(
        QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"),
                                 QStringLiteral("--json-key=pagelabels"), out});
    // Each bookmark on its own file's second page.
    static const QRegularExpression bookmark(
        QStringLiteral("\"destpageposfrom1\": (\\d+),[^}]*\"title\": \"(\\w+) intro\""));
    QStringList found;
    for (const QRegularExpressionMatch &m : bookmark.globalMatch(QString::fromUtf8(json)))
        found << m.captured(2) + QLatin1Char(':') + m.captured(1);
    QCOMPARE(found, (QStringList{"Alpha:2", "Beta:4"}));
    // The labels: i, ii, B-1, B-2.
    QVERIFY2(json.contains("\"index\": 2") && json.contains("B-"), json.constData());
    // The second file's link goes to its own page, under the name it was given.
    const QByteArray qdf =
        toolOutput(QStringLiteral("qpdf"),
                   {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), out, "-"});
    QCOMPARE(qdf.count("/Dest (intro)"), 2); // the first file's link and bookmark
    QCOMPARE(qdf.count("/Dest (intro-2)"), 2);
    // Both files' layers, both off as each file had them; the second's tags dropped, not mixed
    // into the first's structure.
    QVERIFY2(QRegularExpression(QStringLiteral("/OCGs \\[\\s*\\d+ 0 R\\s+\\d+ 0 R\\s*\\]"))
                 .match(QString::fromLatin1(qdf))
                 .hasMatch(),
             "two optional content groups");
    QVERIFY(QRegularExpression(QStringLiteral("/OFF \\[\\s*\\d+ 0 R\\s+\\d+ 0 R\\s*\\]"))
                .match(QString::fromLatin1(qdf))
                .hasMatch());
    QVERIFY(qdf.contains("(Beta layer)"));
    QCOMPARE(qdf.count("/StructParents"), 1);
}

void TestStampJob::manyFilesWithinTheOpenFileLimit_data()
{
    QTest::addColumn<bool>("combined");
    QTest::newRow("separate outputs") << false;
    QTest::newRow("combined") << true;
}

// 40 files under a limit of 32 open files (soft and hard, in a child process): separate outputs
// are numbered; a combined one, which holds every input open, is refused naming the limit before
// it runs out of descriptors.
void TestStampJob::manyFilesWithinTheOpenFileLimit()
{
    QFETCH(bool, combined);
    const QString tag = combined ? QStringLiteral("combined") : QStringLiteral("separate");
    StampRequest request;
    const QByteArray pdf = makeTestPdf({TestPage{}});
    for (int i = 0; i < 40; ++i)
        request.files << write(QStringLiteral("many-%1-%2.pdf").arg(tag).arg(i), pdf);
    request.folder = folder(QStringLiteral("many-") + tag);
    if (combined)
        request.combined = QDir(request.folder).filePath(QStringLiteral("all.pdf"));
    request.doc = bates();
    int channel[2];
    QCOMPARE(::pipe(channel), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(channel[0]);
        const rlimit limit = {32, 32};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        const StampOutcome outcome = RunStampJob(request, nullptr);
        const QByteArray report =
            (outcome.result == JobResult::Done ? "done " : "failed ") + outcome.message.toUtf8();
        [[maybe_unused]] const ssize_t n =
            ::write(channel[1], report.data(), size_t(report.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(channel[0]);
    int status = -1;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (combined) {
        QVERIFY2(report.startsWith("failed ") && report.contains("allows 32 files open at once"),
                 report.constData());
        QCOMPARE(QDir(request.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QVERIFY2(report == "done ", report.constData());
    QCOMPARE(QDir(request.folder).entryList(QDir::Files).size(), 40);
    const QString last = QDir(request.folder).filePath(QStringLiteral("many-separate-39.pdf"));
    QCOMPARE(stampsOn(wordsOf(last).value(0)).value(0).text, QStringLiteral("ACME000040"));
}

namespace {

// Hears the pages done; cancels once the count passes `cancelPast` (the writing of the files).
struct Progress : PrintProgress
{
    qint64 cancelPast = -1;
    QList<qint64> done;
    qint64 total = 0;
    void sheetDone(qint64 page, qint64 of) override
    {
        done << page;
        total = of;
    }
    bool cancelled() const override
    {
        return cancelPast >= 0 && !done.isEmpty() && done.last() > cancelPast;
    }
    void reportError(const QString &) override {}
};

} // namespace

void TestStampJob::progressRunsOnAndCancelLeavesNothing_data()
{
    QTest::addColumn<bool>("combined");
    QTest::newRow("files") << false;
    QTest::newRow("combined") << true;
}

void TestStampJob::progressRunsOnAndCancelLeavesNothing()
{
    QFETCH(bool, combined);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    StampRequest request;
    request.files = {write(tag + QStringLiteral("-p1.pdf"), makeTestPdf(QList<TestPage>(30))),
                     write(tag + QStringLiteral("-p2.pdf"), makeTestPdf(QList<TestPage>(10)))};
    request.folder = folder(QStringLiteral("progress-") + tag);
    if (combined)
        request.combined = QDir(request.folder).filePath(QStringLiteral("all.pdf"));
    request.doc = bates();
    Progress heard;
    StampOutcome outcome = RunStampJob(request, &heard);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(heard.total, 40);
    QCOMPARE(heard.done.last(), 40);
    QVERIFY(std::is_sorted(heard.done.begin(), heard.done.end()));

    // Cancelled while the files are written: none appears, no temporary file is left.
    const QString folderOut = folder(QStringLiteral("progress-cancelled-") + tag);
    request.folder = folderOut;
    if (combined)
        request.combined = QDir(folderOut).filePath(QStringLiteral("all.pdf"));
    Progress cancelling;
    cancelling.cancelPast = 20;
    outcome = RunStampJob(request, &cancelling);
    QCOMPARE(outcome.result, JobResult::Cancelled);
    QVERIFY(outcome.written.isEmpty());
    QCOMPARE(QDir(folderOut).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The Bates series in the number register: a stamp is a job whose numbers are issued; the same
// files stamped again are a reprint; the same numbers onto other files are refused, nothing
// written.
void TestStampJob::registerIssuesThenReprintsTheSameFiles()
{
    QString error;
    const std::unique_ptr<NumberRegister> reg = NumberRegister::open(
        {RegisterLocation::Sqlite, m_dir.filePath(QStringLiteral("register.sqlite"))}, &error);
    QVERIFY2(reg, qPrintable(error));
    StampRequest request;
    request.doc = bates();
    request.doc.startNumber = 300;
    request.templatePath = m_dir.filePath(QStringLiteral("series.sqt"));
    request.files = {write(QStringLiteral("bates-a.pdf"), makeTestPdf(QList<TestPage>(3))),
                     write(QStringLiteral("bates-b.pdf"), makeTestPdf(QList<TestPage>(2)))};
    request.folder = folder(QStringLiteral("bates"));
    for (const bool again : {false, true}) {
        RegisterStampHook hook(*reg, request.doc, request.templatePath);
        request.numberRegister = &hook;
        const StampOutcome outcome = stamp(request);
        QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
        QCOMPARE(hook.isReprint(), again);
        QVERIFY2(hook.finishError().isEmpty(), qPrintable(hook.finishError()));
    }
    const std::optional<SeriesInfo> series =
        reg->series(QString(), QString(), request.templatePath, &error);
    QVERIFY2(series, qPrintable(error));
    QList<RegisterJob> jobs = reg->jobs(series->id, &error);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs[0].state, RegisterJobState::Issued);
    QCOMPARE(jobs[0].issued, QList<NumberRun>({{300, 304, 1}}));
    QCOMPARE(jobs[1].state, RegisterJobState::Reprint);
    QCOMPARE(jobs[1].reprintOf, jobs[0].id);

    // The same numbers onto other files: refused before anything is written.
    RegisterStampHook hook(*reg, request.doc, request.templatePath);
    request.numberRegister = &hook;
    request.folder = folder(QStringLiteral("bates-elsewhere"));
    const StampOutcome outcome = stamp(request);
    QCOMPARE(outcome.result, JobResult::Failed);
    QVERIFY2(outcome.message.contains(QLatin1String("300-304")) &&
                 outcome.message.contains(QLatin1String("305")),
             qPrintable(outcome.message));
    QVERIFY(QDir(request.folder).isEmpty());
    // Continued from the next free number, it is a job of its own.
    request.doc.startNumber = 305;
    RegisterStampHook next(*reg, request.doc, request.templatePath);
    request.numberRegister = &next;
    QCOMPARE(stamp(request).result, JobResult::Done);
    jobs = reg->jobs(series->id, &error);
    QCOMPARE(jobs.size(), 3); // the refused one reserved nothing
    QCOMPARE(jobs.last().state, RegisterJobState::Issued);
    QCOMPARE(jobs.last().issued, QList<NumberRun>({{305, 309, 1}}));
}

void TestStampJob::reprintIsTheSameOutputsOfTheSameInputs_data()
{
    QTest::addColumn<QList<int>>("again"); // the second job's files' pages, by name a, b, ...
    QTest::addColumn<bool>("sameInputs");  // the first job's input files, or others of one name
    QTest::addColumn<bool>("absolute");    // the output folder spelt absolute the second time
    QTest::addColumn<int>("shift");        // added to each file's first number of the first job
    QTest::addColumn<bool>("reprint");
    QTest::newRow("the same files") << QList<int>{3, 2} << true << false << 0 << true;
    QTest::newRow("the folder spelt absolute") << QList<int>{3, 2} << true << true << 0 << true;
    QTest::newRow("a subset") << QList<int>{3} << true << false << 0 << true;
    QTest::newRow("the second alone") << QList<int>{0, 2} << true << false << 0 << true;
    QTest::newRow("the first's numbers on the second")
        << QList<int>{0, 2} << true << false << -3 << false;
    QTest::newRow("other inputs, the same names")
        << QList<int>{3, 2} << false << false << 0 << false;
    QTest::newRow("more pages under the same name")
        << QList<int>{13} << false << false << 0 << false;
}

// The register keeps each output by its canonical path with its own numbers and its input: a
// reprint puts the numbers each output had onto it again, from the same input.
void TestStampJob::reprintIsTheSameOutputsOfTheSameInputs()
{
    QFETCH(QList<int>, again);
    QFETCH(bool, sameInputs);
    QFETCH(bool, absolute);
    QFETCH(int, shift);
    QFETCH(bool, reprint);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QString error;
    const std::unique_ptr<NumberRegister> reg = NumberRegister::open(
        {RegisterLocation::Sqlite, m_dir.filePath(tag + QStringLiteral(".sqlite"))}, &error);
    QVERIFY2(reg, qPrintable(error));
    const QString in = folder(QStringLiteral("in1-") + tag);
    const QString other = folder(QStringLiteral("in2-") + tag);
    const auto input = [&](const QString &dir, const QString &name, int pages, double width) {
        QFile f(QDir(dir).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(makeTestPdf(QList<TestPage>(pages, TestPage{width, 792})));
        return f.fileName();
    };
    StampRequest request;
    request.doc = bates();
    request.templatePath = m_dir.filePath(tag + QStringLiteral(".sqt"));
    request.files = {input(in, QStringLiteral("a.pdf"), 3, 612),
                     input(in, QStringLiteral("b.pdf"), 2, 612)};
    folder(QStringLiteral("out-") + tag);
    // The first job's folder as typed relative to the working folder.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    request.folder = QStringLiteral("out-") + tag;
    {
        RegisterStampHook hook(*reg, request.doc, request.templatePath);
        request.numberRegister = &hook;
        const StampOutcome outcome = stamp(request);
        QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
        QVERIFY(!hook.isReprint());
    }
    QVERIFY(QDir::setCurrent(cwd));
    const QByteArray firstA =
        toolOutput(QStringLiteral("pdftotext"), {m_dir.filePath(request.folder + "/a.pdf"), "-"});

    if (absolute)
        request.folder = m_dir.filePath(request.folder);
    else
        QVERIFY(QDir::setCurrent(m_dir.path()));
    request.files.clear();
    for (qsizetype i = 0; i < again.size(); ++i) {
        if (again[i] == 0)
            continue;
        if (request.files.isEmpty())
            request.doc.startNumber = int(i) * 3 + 1 + shift; // b's first number is 4
        request.files << input(sameInputs ? in : other, QString(QChar(char16_t('a' + i))) + ".pdf",
                               again[i], sameInputs ? 612 : 595);
    }
    RegisterStampHook hook(*reg, request.doc, request.templatePath);
    request.numberRegister = &hook;
    const StampOutcome outcome = stamp(request);
    QVERIFY(QDir::setCurrent(cwd));
    if (reprint) {
        QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
        QVERIFY(hook.isReprint());
    } else {
        QCOMPARE(outcome.result, JobResult::Failed);
        QVERIFY2(outcome.message.contains(QLatin1String("given before")),
                 qPrintable(outcome.message));
        // The earlier output is as it was.
        QCOMPARE(
            toolOutput(QStringLiteral("pdftotext"), {m_dir.filePath("out-" + tag + "/a.pdf"), "-"}),
            firstA);
    }
}

QTEST_MAIN(TestStampJob)
#include "tst_stampjob.moc"
