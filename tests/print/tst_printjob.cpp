#include "model/sequoradoc.h"
#include "print/printersetup.h"
#include "print/printjob.h"
#include "imagecompare.h"
#include "testpdf.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

Q_DECLARE_METATYPE(TestPage)

namespace {

// Records what the job reports; cancels at a chosen band.
struct Recorder : PrintProgress
{
    int range = -1;
    int steps = 0;
    int cancelAtStep = -1;
    QStringList errors;
    QStringList cacheFilesSeen;
    void setRange(int bands) override { range = bands; }
    void step() override
    {
        ++steps;
        cacheFilesSeen = cacheFiles();
        mapped = mappedCacheFiles();
    }
    void sheetDone(qint64, qint64) override { ++steps; }
    bool cancelled() const override { return cancelAtStep >= 0 && steps >= cancelAtStep; }
    void reportError(const QString &m) override { errors << m; }

    QStringList mapped;
    static QStringList cacheFiles() { return QDir(QDir::tempPath()).entryList({"SQ2*"}, QDir::Files); }
    // The files of the temporary folder this process has mapped, as the kernel names them.
    static QStringList mappedCacheFiles()
    {
        QFile maps("/proc/self/maps");
        maps.open(QIODevice::ReadOnly);
        QStringList found;
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (line.contains(QDir::tempPath().toUtf8() + '/'))
                found << QString::fromUtf8(line.mid(line.indexOf('/')));
        return found;
    }
};

// A printer page of w × h pixels at dpi without unprintable margins.

DeviceGeometry sheet(double dpi, int w, int h)
{
    DeviceGeometry g;
    g.dpiX = g.dpiY = dpi;
    g.physW = w;
    g.physH = h;
    return g;
}

// Pixels of the last row and the last column that differ.
int differingEdgePixels(const QImage &a, const QImage &b)
{
    const int w = a.width(), h = a.height();
    return differingPixels(a.copy(0, h - 1, w, 1), b.copy(0, h - 1, w, 1)) +
           differingPixels(a.copy(w - 1, 0, 1, h), b.copy(w - 1, 0, 1, h));
}

QByteArray pdfToText(const QByteArray &pdf, const QStringList &extra)
{
    return toolOutputOnBytes("pdftotext", extra, pdf, {"-"});
}

// The background drawn on a white Letter sheet at 300 dpi.
QImage drawnOnLetter(const PrintBackground &bg, const DeviceGeometry &g)
{
    QImage image(2550, 3300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    bg.draw(p, g);
    p.end();
    return image;
}

} // namespace

class TestPrintJob : public QObject
{
    Q_OBJECT
private slots:
    void bandHeight_data();
    void bandHeight();
    void bandCount_data();
    void bandCount();
    void bandsAssembleThePage_data();
    void bandsAssembleThePage();
    void lastBandBeyondTheProgressRange();
    void cancelLeavesNothing();
    void cacheIsUnlinkedWhileMapped();
    void fullDiskFailsWithAMessage();
    void placementOnTheSheet_data();
    void placementOnTheSheet();
    void enormousPageIsBounded();
    void hugeMediaBoxEndsPromptly_data();
    void hugeMediaBoxEndsPromptly();
    void pageThatCannotBeProducedPrintsWithoutBackground();
    void sheetsAndBlankSheets();
    void headsLandOnThePhysicalSheet();
};

void TestPrintJob::bandHeight_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("band");
    QTest::newRow("letter at 600") << 612.0 << 600.0 << 72;
    QTest::newRow("200 in wide at 2400") << 14400.0 << 2400.0 << 27;
    QTest::newRow("even 9 too high") << 144000.0 << 9600.0 << 9;
}

void TestPrintJob::bandHeight()
{
    QFETCH(double, width);
    QFETCH(double, dpi);
    QFETCH(int, band);
    QCOMPARE(PrintBackground::BandHeight(width, dpi, dpi), band);
}

void TestPrintJob::bandCount_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("count");
    QTest::newRow("letter, 9") << 792.0 << 9 << 88;
    QTest::newRow("letter, 72") << 792.0 << 72 << 11;
    QTest::newRow("792.5, 9") << 792.5 << 9 << 88;
    QTest::newRow("lower than a band") << 50.0 << 72 << 1;
}

void TestPrintJob::bandCount()
{
    QFETCH(double, height);
    QFETCH(int, band);
    QFETCH(int, count);
    QCOMPARE(PrintBackground::BandCount(height, band), count);
}

void TestPrintJob::bandsAssembleThePage_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("bands");
    // Pages a fractional number of pixels high or wide: the last row and column must be page.
    const QList<std::tuple<const char *, double, double, double, int>> sizes{
        {"A4 at 72", 595.276, 841.89, 72, 12},
        {"A4 at 300", 595.276, 841.89, 300, 12},
        {"792.5 at 100", 300, 792.5, 100, 12},
        {"small at 600", 100.3, 150.7, 600, 3},
        {"300 x 200 at 100", 300, 200, 100, 3},
    };
    for (const auto &[name, w, h, dpi, bands] : sizes)
        for (int r : {0, 90, 180, 270})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name).arg(r))) << TestPage{w, h, r} << dpi << bands;
}

// Band by band, the cache holds the same picture as the page rendered whole, to its last row
// and column.
void TestPrintJob::bandsAssembleThePage()
{
    QFETCH(TestPage, page);
    QFETCH(double, dpi);
    QFETCH(int, bands);
    const PdfPage p(PdfContent::open(makeTestPdf({page})), 1);
    Recorder progress;
    PrintBackground bg;
    QString error;
    QCOMPARE(bg.prepareForPrinter(p, sheet(dpi, 10000, 10000), &progress, &error), JobResult::Done);
    QCOMPARE(progress.steps, bands);
    const QImage whole = p.renderBand(dpi, dpi, QRect(QPoint(0, 0), p.pixelSize(dpi, dpi)));
    QCOMPARE(bg.image().size(), whole.size());
    QCOMPARE(differingEdgePixels(bg.image(), whole), 0);
    QVERIFY(differingPixels(bg.image(), whole) < whole.width() * 3);
}

void TestPrintJob::lastBandBeyondTheProgressRange()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{100, 792.5}})), 1);
    Recorder progress;
    PrintBackground bg;
    QCOMPARE(bg.prepareForPrinter(page, sheet(10, 100, 100), &progress, nullptr), JobResult::Done);
    QCOMPARE(progress.range, 11);
    QCOMPARE(progress.steps, 12); // 11 whole bands and the half unit at the top
}

void TestPrintJob::cancelLeavesNothing()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{612, 792}})), 1);
    Recorder progress;
    progress.cancelAtStep = 2;
    {
        PrintBackground bg;
        QCOMPARE(bg.prepareForPrinter(page, sheet(150, 1275, 1650), &progress, nullptr), JobResult::Cancelled);
        QCOMPARE(progress.steps, 2);
        QVERIFY(bg.isEmpty());
        QVERIFY(Recorder::mappedCacheFiles().isEmpty());
    }
    QVERIFY(Recorder::cacheFiles().isEmpty());
}

// However the process ends, no cache file is left: it has no name from the first band on.
void TestPrintJob::cacheIsUnlinkedWhileMapped()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{612, 792}})), 1);
    Recorder progress;
    PrintBackground bg;
    QCOMPARE(bg.prepareForPrinter(page, sheet(100, 850, 1100), &progress, nullptr), JobResult::Done);
    QVERIFY(bg.cacheFileName().contains("/SQ2"));
    QCOMPARE(progress.cacheFilesSeen, QStringList());
    QCOMPARE(progress.mapped.size(), 1);
    QVERIFY2(progress.mapped.first().endsWith("(deleted)"), qPrintable(progress.mapped.first()));
}

// With the disk full (a file size limit stands in for it) the job fails with the cause.
void TestPrintJob::fullDiskFailsWithAMessage()
{
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit low = old;
    low.rlim_cur = 1 << 20;
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &low);
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.SetPdf(PdfContent::open(makeTestPdf({{612, 792}})), "p.pdf", 1);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(150);
    QString error;
    const JobResult result = PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 150), 1, 2, nullptr, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(result, JobResult::Failed);
    QVERIFY2(error.startsWith("The PDF background could not be prepared for printing: File too large"),
             qPrintable(error));
    QVERIFY(Recorder::cacheFiles().isEmpty());
}

void TestPrintJob::placementOnTheSheet_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QPoint>("square"); // where the page's black corner square lands
    QTest::addColumn<QPoint>("white");
    // A 144 × 100 unit page at 100 dpi on a 300 × 300 pixel sheet; the square is 100 pixels.
    // The preview places its image exactly as the printout does.
    for (bool preview : {false, true}) {
        const char *kind = preview ? "preview" : "print";
        QTest::newRow(qPrintable(QStringLiteral("%1, upright: from the bottom-left").arg(kind)))
            << 0 << preview << QPoint(5, 295) << QPoint(5, 5);
        QTest::newRow(qPrintable(QStringLiteral("%1, turned 90: from the top-left").arg(kind)))
            << 90 << preview << QPoint(5, 5) << QPoint(5, 295);
        QTest::newRow(qPrintable(QStringLiteral("%1, natural size").arg(kind)))
            << 0 << preview << QPoint(95, 295) << QPoint(250, 295);
    }
}

void TestPrintJob::placementOnTheSheet()
{
    QFETCH(int, rotation);
    QFETCH(bool, preview);
    QFETCH(QPoint, square);
    QFETCH(QPoint, white);
    const PdfPage page(PdfContent::open(makeTestPdf({{144, 100, rotation}})), 1);
    const DeviceGeometry g = sheet(100, 300, 300);
    PrintBackground bg;
    if (preview)
        bg.prepareForPreview(page, nullptr);
    else
        QCOMPARE(bg.prepareForPrinter(page, g, nullptr, nullptr), JobResult::Done);
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    bg.draw(p, g);
    p.end();
    QCOMPARE(qGray(image.pixel(square)) < 64, true);
    QCOMPARE(QColor(image.pixel(white)), QColor(Qt::white));
}

// A 200-inch page: the print raster is what lands on the sheet, the preview a few thousand
// pixels, and the sheet still shows the page's lower-left corner.
void TestPrintJob::enormousPageIsBounded()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{14400, 14400}})), 1);
    const DeviceGeometry g = sheet(300, 2550, 3300);
    PrintBackground bg;
    QCOMPARE(bg.prepareForPrinter(page, g, nullptr, nullptr), JobResult::Done);
    QCOMPARE(bg.image().size(), QSize(2550, 3300));
    const QImage image = drawnOnLetter(bg, g);
    QCOMPARE(QColor(image.pixel(10, 3290)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::white));

    PrintBackground preview;
    preview.prepareForPreview(page, nullptr);
    QVERIFY(!preview.isEmpty());
    QVERIFY(preview.image().width() <= PrintBackground::kMaxPreviewSide);
    QVERIFY(preview.image().height() <= PrintBackground::kMaxPreviewSide);
}

void TestPrintJob::hugeMediaBoxEndsPromptly_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("printable");
    QTest::newRow("10^6 units high") << 612.0 << 1e6 << true;
    QTest::newRow("10^6 units wide") << 1e6 << 792.0 << true;
    QTest::newRow("10^6 units square") << 1e6 << 1e6 << true;
    QTest::newRow("10^9 units high (pixels beyond int)") << 612.0 << 1e9 << false;
    QTest::newRow("10^15 units square") << 1e15 << 1e15 << false;
}

// However large the page, only what lands on the sheet is rasterised, in a bounded number of
// bands, and the page's bottom-left corner still lands on the sheet's.
void TestPrintJob::hugeMediaBoxEndsPromptly()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, printable);
    // Written out in full: the test PDF's numbers would take the exponent form PDF does not know.
    QByteArray pdf = makeTestPdf({{}});
    pdf.replace("/MediaBox [0 0 612 792]",
                "/MediaBox [0 0 " + QByteArray::number(width, 'f', 0) + " " + QByteArray::number(height, 'f', 0) + "]");
    const PdfPage page(PdfContent::open(pdf), 1);
    QVERIFY(page.IsValid());
    QVERIFY(page.sizeInches().height() * 72 > 700);
    const DeviceGeometry g = sheet(300, 2550, 3300);
    PrintBackground bg;
    struct : PrintProgress
    {
        int range = -1;
        int steps = 0;
        QStringList errors;
        void setRange(int bands) override { range = bands; }
        void step() override { ++steps; }
        void reportError(const QString &m) override { errors << m; }
    } progress;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(bg.prepareForPrinter(page, g, &progress, nullptr), JobResult::Done);
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    // No more bands than the sheet's 11 inches hold at the smallest band height (9 units).
    QVERIFY2(progress.steps <= 792 / 9 + 3, qPrintable(QString::number(progress.steps)));
    QVERIFY(progress.steps == 0 || progress.range >= progress.steps);
    if (!printable) {
        // Said, and the sheets print without it.
        QCOMPARE(progress.errors.size(), 1);
        QVERIFY2(progress.errors[0].contains("too large"), qPrintable(progress.errors[0]));
        QVERIFY(bg.isEmpty());
        return;
    }
    QCOMPARE(progress.errors, QStringList());
    QCOMPARE(bg.image().size(), QSize(2550, 3300));
    const QImage image = drawnOnLetter(bg, g);
    QCOMPARE(QColor(image.pixel(10, 3290)), QColor(Qt::black)); // the page's bottom-left square
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::white));
}

// A stored page that Poppler counts but cannot produce: the template opens without it, and the
// job prints (no abort) without background.
void TestPrintJob::pageThatCannotBeProducedPrintsWithoutBackground()
{
    CSequoraDoc doc;
    doc.OnNewDocument();
    QVERIFY_THROWS_EXCEPTION(PdfError, doc.SetPdf(PdfContent::open(makeTestPdf({{}}, 1)), "p.pdf", 2));
    QVERIFY(!doc.GetPdfPage().IsValid());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        QCOMPARE(PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), writer.resolution()), 1, 1, nullptr,
                             nullptr),
                 JobResult::Done);
    }
    QCOMPARE(out.data().count("/Subtype /Image"), 0);
}

void TestPrintJob::sheetsAndBlankSheets()
{
    // Copies 1, Skip 2, two numbers over a PDF: 6 sheets, background only on the printed ones,
    // and the page image stored once in the output.
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.m_nTotalPages = 2;
    doc.m_nSkip = 2;
    doc.SetPdf(PdfContent::open(makeTestPdf({{612, 792}})), "p.pdf", 1);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF()));
        QCOMPARE(PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 72), 1, doc.GetSheetCount(),
                             nullptr, nullptr),
                 JobResult::Done);
    }
    const auto pdf = PdfContent::open(out.data());
    QCOMPARE(pdf->pageCount(), 6);
    const QList<bool> printed{true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        const QImage img = PdfPage(pdf, i + 1).render(QSize(85, 110)).convertToFormat(QImage::Format_RGB32);
        const bool squareThere = qGray(img.pixel(3, 107)) < 100;
        QCOMPARE(squareThere, printed[i]);
    }
    QCOMPARE(out.data().count("/Subtype /Image"), 1);
    const QByteArray text = pdfToText(out.data(), {});
    QCOMPARE(text.count("No. 00001"), 1);
    QCOMPARE(text.count("No. 00002"), 1);
}

// With unprintable margins the printer's origin moves; the heads must not.
void TestPrintJob::headsLandOnThePhysicalSheet()
{
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.m_nTotalPages = 1;
    doc.GetHeadAt(0)->m_ptPos = {1440, -1440};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc),
                                         QMarginsF(18, 27, 18, 27), QPageLayout::Point));
        const DeviceGeometry g = GeometryOf(writer.pageLayout(), 600);
        QCOMPARE(g.offX, 150);
        QCOMPARE(g.offY, 225);
        QCOMPARE(PrintSheets(doc, writer, g, 1, 1, nullptr, nullptr), JobResult::Done);
    }
    // pdftotext's word box: xMin and yMin in points from the sheet's top-left.
    const QByteArray html = pdfToText(out.data(), {"-bbox"});
    const QRegularExpression word("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>No\\.<");
    const auto m = word.match(QString::fromUtf8(html));
    QVERIFY2(m.hasMatch(), html.constData());
    QVERIFY(qAbs(m.captured(1).toDouble() - 72) < 1.5);
    QVERIFY(qAbs(m.captured(2).toDouble() - 72) < 4);
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
