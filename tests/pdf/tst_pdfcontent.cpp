#include "pdf/pdfcontent.h"
#include "testpdf.h"

#include <QGuiApplication>
#include <QTest>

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
    QTest::newRow("turned 90") << TestPage{612, 792, 90} << QSizeF(8.5, 11) << 90 << QSize(792, 612);
    QTest::newRow("upside down") << TestPage{144, 72, 180} << QSizeF(2, 1) << 180 << QSize(144, 72);
    QTest::newRow("turned 270") << TestPage{144, 72, 270} << QSizeF(2, 1) << 270 << QSize(72, 144);
}

void TestPdfContent::pages()
{
    QFETCH(TestPage, page);
    QFETCH(QSizeF, inches);
    QFETCH(int, rotation);
    QFETCH(QSize, pixelsAt72);
    const auto content = PdfContent::open(makeTestPdf({{}, page}));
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
    QCOMPARE(top.convertToFormat(QImage::Format_RGB32), full.copy(0, 0, 100, 40).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(bottom.convertToFormat(QImage::Format_RGB32), full.copy(0, 40, 100, 60).convertToFormat(QImage::Format_RGB32));
    // Turned clockwise by 90, the square of the lower-left corner is at the top-left.
    QCOMPARE(QColor(full.pixel(5, 5)), QColor(Qt::black));
}

QTEST_GUILESS_MAIN(TestPdfContent)
#include "tst_pdfcontent.moc"
