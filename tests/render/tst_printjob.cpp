/*
 * Checks printing from the background cache up to finished PDF output. PrintBackground renders a
 * PDF page band by band into a temporary SQ2* file, reporting to a PrintProgress, and then draws
 * it on each sheet that carries a number; PrintSheets runs the whole job. Recorder stands in for
 * the progress dialog, and the output is read back as pixels, raw bytes or extracted text. The
 * cache checks look in the shared temporary directory, so a leftover SQ2* file from elsewhere
 * makes them fail.
 */
#include "model/sequoradoc.h"
#include "render/printersetup.h"
#include "render/printjob.h"
#include "testpdf.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records what the job reports; cancels at a chosen band.
struct Recorder : PrintProgress
{
    int range = -1;
    int steps = 0;
    // Negative means never cancel; otherwise cancelled() turns true once this many steps are
    // reported, and stays true.
    int cancelAtStep = -1;
    QStringList errors;
    QStringList cacheFilesSeen;
    void setRange(int bands) override { range = bands; }
    void step() override
    {
        ++steps;
        // Each step overwrites the list, so it ends up holding what was on disk at the last band,
        // while the job was still running.
        cacheFilesSeen = cacheFiles();
    }
    bool cancelled() override { return cancelAtStep >= 0 && steps >= cancelAtStep; }
    void reportError(const QString &m) override { errors << m; }

    static QStringList cacheFiles() { return QDir(QDir::tempPath()).entryList({"SQ2*"}, QDir::Files); }
};

// Width and height are in device pixels. The unprintable offsets keep their defaults.
DeviceGeometry sheet(double dpi, int w, int h)
{
    DeviceGeometry g;
    g.dpiX = g.dpiY = dpi;
    g.physW = w;
    g.physH = h;
    return g;
}

// Counts pixels whose grey levels differ by more than 64 of 255, so slight differences in
// smoothing pass. The loop follows the size of a, so b must be at least as large; callers compare
// the sizes first.
int differingPixels(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            n += qAbs(qGray(x.pixel(col, row)) - qGray(y.pixel(col, row))) > 64 ? 1 : 0;
    return n;
}

// Needs the pdftotext program on the path; without it the result is empty and the callers' checks
// fail.
QByteArray pdfToText(const QByteArray &pdf, const QStringList &extra)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("in.pdf"));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    // Closing flushes the data to disk before the other process reads it.
    f.close();
    QProcess p;
    p.start("pdftotext", extra + QStringList{f.fileName(), "-"});
    // The temporary directory goes when this function returns, so the program must have finished
    // by then.
    p.waitForFinished();
    return p.readAllStandardOutput();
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
    void placementOnTheSheet_data();
    void placementOnTheSheet();
    void sheetsAndBlankSheets();
    void headsLandOnThePhysicalSheet();
};

void TestPrintJob::bandHeight_data()
{
    // Widths and bands are in PDF units of 1/72 inch. Letter at 600 dpi keeps the full 72 units, a
    // band of 5100 × 600 pixels. At 2400 dpi a 200-inch page is 480000 pixels across and the band
    // drops to 27 units, 900 rows. The last row shows that it goes no lower than 9.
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
    // The odd half unit adds no band to the count, although it is still rendered, as
    // lastBandBeyondTheProgressRange shows.
    QTest::newRow("792.5, 9") << 792.5 << 9 << 88;
    // A page lower than one band still counts as one, so the count does not fall to zero.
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
    QTest::addColumn<int>("rotation");
    for (int r : {0, 90, 180, 270})
        QTest::newRow(qPrintable(QString::number(r))) << r;
}

// Band by band, the cache holds the same picture as the page rendered whole.
void TestPrintJob::bandsAssembleThePage()
{
    QFETCH(int, rotation);
    const PdfPage page(PdfContent::open(makeTestPdf({{300, 200, rotation}})), 1);
    Recorder progress;
    PrintBackground bg;
    QVERIFY(bg.prepareForPrinter(page, sheet(100, 500, 500), &progress));
    // The count is 3 for each rotation, so bands are cut along the unrotated height of 200 units.
    QCOMPARE(progress.range, 3);  // 200 units in bands of 72
    QCOMPARE(progress.steps, 3);
    QCOMPARE(progress.cacheFilesSeen.size(), 1);
    QVERIFY(bg.cacheFileName().contains("/SQ2"));
    const QImage whole = page.render(page.pixelSize(100, 100));
    QCOMPARE(bg.image().size(), whole.size());
    // Allows about three rows' worth of differing pixels, as edges that meet a band boundary may
    // be smoothed differently.
    QVERIFY(differingPixels(bg.image(), whole) < whole.width() * 3);
}

void TestPrintJob::lastBandBeyondTheProgressRange()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{100, 792.5}})), 1);
    Recorder progress;
    PrintBackground bg;
    QVERIFY(bg.prepareForPrinter(page, sheet(10, 100, 100), &progress));
    QCOMPARE(progress.range, 11);
    // 11 × 72 = 792 leaves half a unit over, so step() is called once more than setRange
    // announced. A PrintProgress must accept a step beyond its range.
    QCOMPARE(progress.steps, 12); // 11 whole bands and the half unit at the top
}

void TestPrintJob::cancelLeavesNothing()
{
    const PdfPage page(PdfContent::open(makeTestPdf({{612, 792}})), 1);
    Recorder progress;
    progress.cancelAtStep = 2;
    {
        PrintBackground bg;
        QVERIFY(!bg.prepareForPrinter(page, sheet(150, 1275, 1650), &progress));
        // The page has 11 bands; stopping at exactly 2 shows that the cancel is noticed before
        // another band is rendered.
        QCOMPARE(progress.steps, 2);
        // These checks run while bg is still alive, so it is the cancel, not the destructor, that
        // must remove the cache file.
        QVERIFY(bg.isEmpty());
        QVERIFY(Recorder::cacheFiles().isEmpty());
    }
    // Through a whole export: no output appears either.
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.SetPdf(page.content(), "p.pdf", 1);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(150);
    Recorder again;
    again.cancelAtStep = 1;
    QCOMPARE(PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 150), 1, 10, &again, nullptr),
             JobResult::Cancelled);
    // The buffer stays empty because the background is prepared before any painting on the writer
    // starts.
    QCOMPARE(out.size(), 0);
    QVERIFY(Recorder::cacheFiles().isEmpty());
}

void TestPrintJob::placementOnTheSheet_data()
{
    // Upright, the page is 200 × 139 pixels and fills rows 161 to 299, so (5, 295) is in the
    // square and (5, 5) is above the page. Turned 90, it is 139 × 200 from the top-left, and the
    // two points change places.
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPoint>("square"); // where the page's black corner square lands
    QTest::addColumn<QPoint>("white");
    // A 144 × 100 unit page at 100 dpi on a 300 × 300 pixel sheet; the square is 100 pixels.
    QTest::newRow("upright: from the bottom-left") << 0 << QPoint(5, 295) << QPoint(5, 5);
    QTest::newRow("turned 90: from the top-left") << 90 << QPoint(5, 5) << QPoint(5, 295);
}

void TestPrintJob::placementOnTheSheet()
{
    QFETCH(int, rotation);
    QFETCH(QPoint, square);
    QFETCH(QPoint, white);
    const PdfPage page(PdfContent::open(makeTestPdf({{144, 100, rotation}})), 1);
    const DeviceGeometry g = sheet(100, 300, 300);
    PrintBackground bg;
    // A null progress is allowed: the job then runs without reports and cannot be cancelled
    // through it.
    QVERIFY(bg.prepareForPrinter(page, g, nullptr));
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    bg.draw(p, g);
    p.end();
    QCOMPARE(QColor(image.pixel(square)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(white)), QColor(Qt::white));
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
        // The writer goes out of scope before the buffer is read, so the PDF is complete by then.
        QPdfWriter writer(&out);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF()));
        QCOMPARE(PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 72), 1, doc.GetSheetCount(),
                             nullptr, nullptr),
                 JobResult::Done);
    }
    const auto pdf = PdfContent::open(out.data());
    QCOMPARE(pdf->pageCount(), 6);
    // Each number takes one printed sheet and two skipped ones, so 2 × (1 + 2) = 6.
    const QList<bool> printed{true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        const QImage img = PdfPage(pdf, i + 1).render(QSize(85, 110)).convertToFormat(QImage::Format_RGB32);
        // At 85 × 110 pixels the page is drawn at 10 dpi, and this pixel falls in the black square
        // at its bottom-left corner.
        const bool squareThere = qGray(img.pixel(3, 107)) < 100;
        QCOMPARE(squareThere, printed[i]);
    }
    // Counts image objects in the raw PDF; a copy stored for each printed sheet would give 2.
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
        // 18 points at 600 dpi are 18 / 72 × 600 = 150 pixels, and 27 points are 225.
        QCOMPARE(g.offX, 150);
        QCOMPARE(g.offY, 225);
        QCOMPARE(PrintSheets(doc, writer, g, 1, 1, nullptr, nullptr), JobResult::Done);
    }
    // pdftotext's word box: xMin and yMin in points from the sheet's top-left.
    const QByteArray html = pdfToText(out.data(), {"-bbox"});
    const QRegularExpression word("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>No\\.<");
    const auto m = word.match(QString::fromUtf8(html));
    QVERIFY2(m.hasMatch(), html.constData());
    // 1440 twips are 72 points. If the margins were not taken off, the word would start near 90
    // and 99 instead, outside both tolerances.
    QVERIFY(qAbs(m.captured(1).toDouble() - 72) < 1.5);
    QVERIFY(qAbs(m.captured(2).toDouble() - 72) < 4);
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
