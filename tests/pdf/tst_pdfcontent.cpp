#include "fuzzseeds.h"
#include "pdf/pdfcontent.h"
#include "pdf/pdfdocumentcache.h"
#include "testpdf.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <limits>

Q_DECLARE_METATYPE(TestPage)

class TestPdfContent : public QObject
{
    Q_OBJECT
private slots:
    void openFails_data();
    void openFails();
    void pages_data();
    void pages();
    void missingPage();
    void renderStretchesToTheSize();
    void bandsMakeTheWholePage();
    void mediaBoxNotCropBox_data();
    void mediaBoxNotCropBox();
    void pageThatCannotBeProduced();
    void enormousMediaBox_data();
    void enormousMediaBox();
    void boxPastTheLimits_data();
    void boxPastTheLimits();
    void pageQpdfCannotParse();
    void pageOfTemplateBytes();
    void storageReusedForOtherBytes();
    void hostileOffsets_data();
    void hostileOffsets();
};

void TestPdfContent::openFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a PDF") << QByteArray("GIF89a....");
    QTest::newRow("cut short") << makeTestPdf({{}}).left(40);
}

void TestPdfContent::openFails()
{
    QFETCH(QByteArray, bytes);
    try {
        PdfContent::open(bytes);
        QFAIL("opened");
    } catch (const PdfError &e) {
        QVERIFY(!e.message().isEmpty());
    }
}

void TestPdfContent::pages_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<QSizeF>("inches");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("pixelsAt72");
    QTest::newRow("letter") << TestPage{612, 792, 0} << QSizeF(8.5, 11) << 0 << QSize(612, 792);
    QTest::newRow("turned 90") << TestPage{612, 792, 90} << QSizeF(8.5, 11) << 90
                               << QSize(792, 612);
    QTest::newRow("upside down") << TestPage{144, 72, 180} << QSizeF(2, 1) << 180 << QSize(144, 72);
    QTest::newRow("turned 270") << TestPage{144, 72, 270} << QSizeF(2, 1) << 270 << QSize(72, 144);
}

void TestPdfContent::pages()
{
    QFETCH(TestPage, page);
    QFETCH(QSizeF, inches);
    QFETCH(int, rotation);
    QFETCH(QSize, pixelsAt72);
    const QByteArray bytes = makeTestPdf({{}, page});
    saveFuzzSeed("pdf",
                 QStringLiteral("pages-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'),
                 bytes);
    const auto content = PdfContent::open(bytes);
    QCOMPARE(content->pageCount(), 2);
    const PdfPage p(content, 2);
    QVERIFY(p.IsValid());
    QCOMPARE(p.sizeInches(), inches);
    QCOMPARE(p.rotation(), rotation);
    QCOMPARE(p.pixelSize(72, 72), pixelsAt72);

    const PdfPage copy = p; // a copy shares the content
    QCOMPARE(copy.content(), content);
    QVERIFY(!PdfPage().IsValid());
}

void TestPdfContent::missingPage()
{
    const auto content = PdfContent::open(makeTestPdf({{}, {}}));
    QVERIFY_THROWS_EXCEPTION(PdfError, PdfPage(content, 3));
    QVERIFY_THROWS_EXCEPTION(PdfError, PdfPage(content, 0));
}

void TestPdfContent::renderStretchesToTheSize()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{612, 792}})), 1);
    const QImage image = page.render(QSize(300, 100)); // aspect not kept
    QCOMPARE(image.size(), QSize(300, 100));
    // The black square of one inch sits at the lower-left: 300/8.5 by 100/11 pixels.
    QCOMPARE(QColor(image.pixel(5, 97)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(40, 97)).lightness() > 200, true);
    QCOMPARE(QColor(image.pixel(5, 80)).lightness() > 200, true);
}

void TestPdfContent::bandsMakeTheWholePage()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{144, 144, 90}})), 1);
    const double dpi = 50;
    const QSize whole = page.pixelSize(dpi, dpi);
    QCOMPARE(whole, QSize(100, 100));
    const QImage full = page.renderBand(dpi, dpi, QRect(QPoint(0, 0), whole));
    const QImage top = page.renderBand(dpi, dpi, QRect(0, 0, 100, 40));
    const QImage bottom = page.renderBand(dpi, dpi, QRect(0, 40, 100, 60));
    QCOMPARE(top.size(), QSize(100, 40));
    QCOMPARE(bottom.size(), QSize(100, 60));
    QCOMPARE(top.convertToFormat(QImage::Format_RGB32),
             full.copy(0, 0, 100, 40).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(bottom.convertToFormat(QImage::Format_RGB32),
             full.copy(0, 40, 100, 60).convertToFormat(QImage::Format_RGB32));
    // Turned clockwise by 90, the square of the lower-left corner is at the top-left.
    QCOMPARE(QColor(full.pixel(5, 5)), QColor(Qt::black));
}

void TestPdfContent::mediaBoxNotCropBox_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<QPoint>(
        "square"); // a pixel of the corner square, at 72 dpi, outside the crop box
    QTest::newRow("upright") << TestPage{300, 200, 0, {80, 80, 250, 150}} << QPoint(5, 195);
    QTest::newRow("turned 90") << TestPage{300, 200, 90, {80, 80, 250, 150}} << QPoint(5, 5);
    // A crop box inherited from the page tree is not handled here; one on the page is.
    QTest::newRow("crop box partly outside")
        << TestPage{300, 200, 0, {-50, 80, 250, 400}} << QPoint(5, 195);
}

// Bleed and crop marks outside the crop box stay: size, picture and bands are the media box's.
void TestPdfContent::mediaBoxNotCropBox()
{
    QFETCH(TestPage, page);
    QFETCH(QPoint, square);
    const QByteArray bytes = makeTestPdf({page});
    saveFuzzSeed(
        "pdf", QStringLiteral("crop-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'), bytes);
    const auto content = PdfContent::open(bytes);
    QCOMPARE(content->data(), bytes); // what is saved stays the file's own bytes
    const PdfPage p(content, 1);
    QCOMPARE(p.sizeInches(), QSizeF(300 / 72.0, 200 / 72.0));
    const QSize pixels = p.pixelSize(72, 72);
    QCOMPARE(pixels, page.rotate == 90 ? QSize(200, 300) : QSize(300, 200));
    QCOMPARE(QColor(p.render(pixels).pixel(square)), QColor(Qt::black));
    QCOMPARE(QColor(p.renderBand(72, 72, QRect(QPoint(0, 0), pixels)).pixel(square)),
             QColor(Qt::black));
}

// A damaged page tree counts two pages but holds one: the second is never a valid page.
void TestPdfContent::pageThatCannotBeProduced()
{
    const auto content = PdfContent::open(makeTestPdf({{}}, 1));
    QCOMPARE(content->pageCount(), 2);
    QVERIFY(PdfPage(content, 1).IsValid());
    QVERIFY_THROWS_EXCEPTION(PdfError, PdfPage(content, 2));
}

// Media boxes of 1e9 units (Poppler falls back to Letter) or at the largest size it accepts
// give pixel sizes that fit, at the highest resolution a job uses.
void TestPdfContent::enormousMediaBox_data()
{
    QTest::addColumn<double>("side");
    QTest::newRow("1e9") << 1e9;
    QTest::newRow("32000") << 32000.0;
}

void TestPdfContent::enormousMediaBox()
{
    QFETCH(double, side);
    const PdfPage page(PdfContent::open(makeTestPdf({{side, side}})), 1);
    const QSize pixels = page.pixelSize(2400, 2400);
    QVERIFY(pixels.width() > 0 && pixels.height() > 0);
    QVERIFY(pixels.width() < std::numeric_limits<int>::max());
}

void TestPdfContent::boxPastTheLimits_data()
{
    QTest::addColumn<QByteArray>("pagesEntries");
    QTest::addColumn<QByteArray>("pageEntries");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("64-bit integer")
        << QByteArray() << QByteArray("/MediaBox [0 0 9223372036854775807 300]")
        << QSizeF(612, 792);
    QTest::newRow("past 32 bits") << QByteArray() << QByteArray("/MediaBox [0 -3000000000 400 0]")
                                  << QSizeF(612, 792);
    QTest::newRow("the tree's box under it")
        << QByteArray("/MediaBox [0 0 400 300]") << QByteArray("/MediaBox [0 0 400 2147483648]")
        << QSizeF(400, 300);
    QTest::newRow("less than a unit across")
        << QByteArray() << QByteArray("/MediaBox [0 0 0.5 300]") << QSizeF(612, 792);
    QTest::newRow("crop box past the limits")
        << QByteArray() << QByteArray("/MediaBox [0 0 400 300] /CropBox [0 0 200 9e18]")
        << QSizeF(400, 300);
}

// A box past the largest integer of a PDF file is broken (qpdf cannot write it back): the page
// takes the page tree's, else Letter, as where a box is missing.
void TestPdfContent::boxPastTheLimits()
{
    QFETCH(QByteArray, pagesEntries);
    QFETCH(QByteArray, pageEntries);
    QFETCH(QSizeF, points);
    const QByteArray content = "0 0 0 rg 0 0 72 72 re f";
    const QByteArray bytes =
        pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                      "<< /Type /Pages /Kids [3 0 R] /Count 1 " + pagesEntries + " >>",
                      "<< /Type /Page /Parent 2 0 R " + pageEntries + " /Contents 4 0 R >>",
                      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
                          content + "\nendstream"});
    saveFuzzSeed("pdf",
                 QStringLiteral("limits-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'),
                 bytes);
    const PdfPage page(PdfContent::open(bytes), 1);
    QCOMPARE(page.sizeInches(), points / 72);
    const QSize pixels = page.pixelSize(72, 72);
    QCOMPARE(pixels, points.toSize());
    QCOMPARE(QColor(page.render(pixels).pixel(5, pixels.height() - 5)), QColor(Qt::black));
}

// qpdf cannot parse a page with an integer past 64 bits, which Poppler reads: a copy of the file
// made by qpdf for the other pages' crop boxes would lose it.
void TestPdfContent::pageQpdfCannotParse()
{
    const QByteArray bytes = makeTestPdf({{400, 300, 0, {50, 50, 200, 200}}, {144, 72, 90}})
                                 .replace("/Rotate 90", "/Rotate 9223372036854775808");
    saveFuzzSeed("pdf", QStringLiteral("unparsable-page.pdf"), bytes);
    const auto content = PdfContent::open(bytes);
    QCOMPARE(content->pageCount(), 2);
    const PdfPage second(content, 2);
    QCOMPARE(second.sizeInches(), QSizeF(2, 1));
    QCOMPARE(QColor(second.render(QSize(144, 72)).pixel(5, 67)), QColor(Qt::black));
}

// A template's page: its bytes opened once by a cache and shared by copies, never confused with
// other bytes.
void TestPdfContent::pageOfTemplateBytes()
{
    PdfDocumentCache cache;
    QString error = "stale";
    QVERIFY(!cache.page(QByteArray(), 1, &error).IsValid());
    QVERIFY(error.isEmpty()); // no background is no fault
    QVERIFY(!cache.page("GIF89a....", 1, &error).IsValid());
    QVERIFY(!error.isEmpty());
    QVERIFY(!PdfPageOf("GIF89a....", 1, &error).IsValid());
    QVERIFY(!error.isEmpty());
    const QByteArray two = makeTestPdf({{}, {144, 72, 90}});
    QVERIFY(!cache.page(two, 3, &error).IsValid());
    QVERIFY(!error.isEmpty());

    const PdfPage page = cache.page(two, 2, &error);
    QVERIFY(page.IsValid());
    QVERIFY(error.isEmpty());
    QCOMPARE(page.number(), 2);
    QCOMPARE(page.rotation(), 90);
    const QByteArray copy = two;
    QCOMPARE(cache.page(copy, 1).content(), page.content());
    QCOMPARE(PdfPageOf(copy, 2).rotation(), 90);
    QVERIFY(PdfPageOf(copy, 1).content() != page.content()); // opened afresh

    // Bytes of the same length changed in a copy are another document.
    QByteArray changed = two;
    changed.replace("/Rotate 90", "/Rotate 0 ");
    QCOMPARE(changed.size(), two.size());
    QCOMPARE(cache.page(changed, 2).rotation(), 0);
    // However many documents came between, each one's bytes give its own page.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(cache.page(makeTestPdf({{}, {}, {}}), 3).number(), 3);
    QCOMPARE(cache.page(two, 2).rotation(), 90);
    QCOMPARE(cache.page(changed, 2).rotation(), 0);
}

// Bytes that do not own their storage: the same address and length, later another document.
void TestPdfContent::storageReusedForOtherBytes()
{
    const QByteArray upright = makeTestPdf({{}, {144, 72, 90}});
    QByteArray turned = upright;
    turned.replace("/Rotate 90", "/Rotate 0 ");
    QByteArray storage(upright.constData(), upright.size()); // its own, written in place
    PdfDocumentCache cache;
    {
        const QByteArray view = QByteArray::fromRawData(storage.constData(), storage.size());
        QCOMPARE(cache.page(view, 2).rotation(), 90);
        QCOMPARE(cache.page(view, 2).rotation(), 90);
    }
    std::copy(turned.begin(), turned.end(), storage.data());
    const QByteArray view = QByteArray::fromRawData(storage.constData(), storage.size());
    QCOMPARE(cache.page(view, 2).rotation(), 0);
}

void TestPdfContent::hostileOffsets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = makeTestPdf({{300, 200, 90}});
    const qsizetype at = good.lastIndexOf("startxref\n") + 10;
    const auto startxref = [&](const QByteArray &offset) {
        return good.left(at) + offset + "\n%%EOF\n";
    };
    QTest::newRow("startxref past the end") << startxref("99999999");
    QTest::newRow("startxref at 2^63 - 1") << startxref("9223372036854775807");
    QTest::newRow("startxref past 64 bits") << startxref("99999999999999999999");
    QTest::newRow("startxref negative") << startxref("-400");
    const qsizetype first = good.indexOf("0000000000 65535 f \n") + 20;
    // The catalog's entry in the cross-reference table.
    QTest::newRow("an object past the end")
        << good.left(first) + "9999999999" + good.mid(first + 10);
}

// Offsets into the file past its end or before its start: the document is read as far as it can
// be, and nothing but our own messages reaches the terminal (Poppler seeks where it is told).
void TestPdfContent::hostileOffsets()
{
    QFETCH(QByteArray, bytes);
    saveFuzzSeed("pdf",
                 QStringLiteral("offsets-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'),
                 bytes);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Poppler rebuilds the cross-reference table from the objects themselves.
    const PdfPage page(PdfContent::open(bytes), 1);
    QCOMPARE(page.sizeInches(), QSizeF(300 / 72.0, 200 / 72.0));
    QCOMPARE(QColor(page.render(QSize(200, 300)).pixel(5, 5)), QColor(Qt::black));
}

QTEST_GUILESS_MAIN(TestPdfContent)
#include "tst_pdfcontent.moc"
