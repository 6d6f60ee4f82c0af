#include "imagecompare.h"
#include "pdf/pdfcontent.h"
#include "print/printersetup.h"
#include "print/printjob.h"
#include "print/printrun.h"
#include "render/sheetpainter.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <memory>
#include <sys/resource.h>

Q_DECLARE_METATYPE(TestPage)
Q_DECLARE_METATYPE(PrintBackgroundMode)

namespace {

// Records what the job reports; cancels at a chosen band.
struct Recorder : PrintProgress
{
    int range = -1;
    int steps = 0;
    int cancelAtStep = -1;
    int waits = 0; // calls of processEvents()
    int cancelAtWait = -1;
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
    void processEvents() override { ++waits; }
    bool cancelled() const override
    {
        return (cancelAtStep >= 0 && steps >= cancelAtStep) ||
               (cancelAtWait >= 0 && waits >= cancelAtWait);
    }
    void reportError(const QString &m) override { errors << m; }

    QStringList mapped;
    static QStringList cacheFiles()
    {
        return QDir(QDir::tempPath()).entryList({"SQ2*"}, QDir::Files);
    }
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

// A template of a page `points` large (portrait) over a PDF page, described.
struct Job
{
    Template doc = newTemplate();
    std::unique_ptr<SheetDescription> sheet;

    Job(const QByteArray &pdf, QSizeF points)
    {
        doc.paper.cx = std::int32_t(std::lround(points.width() * 20));
        doc.paper.cy = std::int32_t(std::lround(points.height() * 20));
        doc.pdf = pdf;
        doc.pdfFileName = "p.pdf";
        doc.pdfPage = 1;
        sheet = std::make_unique<SheetDescription>(doc);
    }
    // A template the size of the page as displayed.
    explicit Job(const TestPage &page)
        : Job(makeTestPdf({page}),
              page.rotate % 180 ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height))
    {
    }
    JobResult prepare(SheetRaster &raster, const DeviceGeometry &g, PrintProgress *progress,
                      QString *error = nullptr)
    {
        return raster.prepareForPrinter(*sheet, g.pageTransform(), g.sheetRect(), g.dpiX, g.dpiY,
                                        progress, error);
    }
    // The background drawn on a white sheet.
    QImage drawn(const SheetRaster &raster, const DeviceGeometry &g) const
    {
        QImage image(g.physW, g.physH, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        raster.draw(p, g.pageTransform());
        p.end();
        return image;
    }
};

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
    void partsToFilesSayWhichPart_data();
    void partsToFilesSayWhichPart();
    // Last: the band it leaves behind renders on until the process ends.
    void cancelInsideABandThatNeverEnds();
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
    QCOMPARE(SheetRaster::BandHeight(width, dpi, dpi), band);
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
    QCOMPARE(SheetRaster::BandCount(height, band), count);
}

void TestPrintJob::bandsAssembleThePage_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("bands");
    // Pages a fractional number of pixels high or wide: the last row and column must be page.
    const QList<std::tuple<const char *, double, double, double, int>> sizes{
        {"A4 at 72", 595.3, 841.9, 72, 12},     {"A4 at 300", 595.3, 841.9, 300, 12},
        {"792.5 at 100", 300, 792.5, 100, 12},  {"small at 600", 100.3, 150.7, 600, 3},
        {"300 x 200 at 100", 300, 200, 100, 3},
    };
    for (const auto &[name, w, h, dpi, bands] : sizes)
        for (int r : {0, 90, 180, 270})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name).arg(r)))
                << TestPage{w, h, r} << dpi << bands;
}

// Band by band, the cache holds the same picture as the page rendered whole, to its last row
// and column.
void TestPrintJob::bandsAssembleThePage()
{
    QFETCH(TestPage, page);
    QFETCH(double, dpi);
    QFETCH(int, bands);
    Job job(page);
    const PdfPage &p = job.sheet->background().page;
    Recorder progress;
    SheetRaster bg;
    QString error;
    QCOMPARE(job.prepare(bg, sheet(dpi, 10000, 10000), &progress, &error), JobResult::Done);
    QCOMPARE(progress.steps, bands);
    const QImage whole = p.renderBand(dpi, dpi, QRect(QPoint(0, 0), p.pixelSize(dpi, dpi)));
    QCOMPARE(bg.image().size(), whole.size());
    QCOMPARE(differingEdgePixels(bg.image(), whole), 0);
    QVERIFY(differingPixels(bg.image(), whole) < whole.width() * 3);
}

void TestPrintJob::lastBandBeyondTheProgressRange()
{
    Job job(TestPage{100, 792.5});
    Recorder progress;
    SheetRaster bg;
    QCOMPARE(job.prepare(bg, sheet(100, 200, 1200), &progress), JobResult::Done);
    QCOMPARE(progress.range, 11);
    QCOMPARE(progress.steps, 12); // 11 whole bands and the half unit at the top
}

void TestPrintJob::cancelLeavesNothing()
{
    Job job(TestPage{612, 792});
    Recorder progress;
    progress.cancelAtStep = 2;
    {
        SheetRaster bg;
        QCOMPARE(job.prepare(bg, sheet(150, 1275, 1650), &progress), JobResult::Cancelled);
        QCOMPARE(progress.steps, 2);
        QVERIFY(bg.isEmpty());
        QVERIFY(Recorder::mappedCacheFiles().isEmpty());
    }
    QVERIFY(Recorder::cacheFiles().isEmpty());
}

// However the process ends, no cache file is left: it has no name from the first band on.
void TestPrintJob::cacheIsUnlinkedWhileMapped()
{
    Job job(TestPage{612, 792});
    Recorder progress;
    SheetRaster bg;
    QCOMPARE(job.prepare(bg, sheet(100, 850, 1100), &progress), JobResult::Done);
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
    Template doc = newTemplate();
    doc.pdf = makeTestPdf({{612, 792}});
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setResolution(150);
    QString error;
    const JobResult result =
        PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 150), 1, 2, nullptr, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(result, JobResult::Failed);
    QVERIFY2(
        error.startsWith("The PDF background could not be prepared for printing: File too large"),
        qPrintable(error));
    QVERIFY(Recorder::cacheFiles().isEmpty());
}

void TestPrintJob::placementOnTheSheet_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<QList<QPoint>>("white");
    // A 144 × 100 unit page (its 72-unit square at the media box's lower-left) on a template of
    // 216 × 216 units, printed at 100 dpi: the page fills the template, stretched 1.5 and 2.16
    // times (turned: 2.16 and 1.5), so the square covers 150 × 216 pixels from the bottom-left
    // (turned 90: 216 × 150 from the top-left). The preview places its image as the printout does.
    for (bool preview : {false, true}) {
        const char *kind = preview ? "preview" : "print";
        QTest::newRow(qPrintable(QStringLiteral("%1, upright").arg(kind)))
            << 0 << preview << QList<QPoint>{{5, 295}, {140, 295}, {140, 90}}
            << QList<QPoint>{{5, 5}, {160, 295}, {5, 75}};
        QTest::newRow(qPrintable(QStringLiteral("%1, turned 90").arg(kind)))
            << 90 << preview << QList<QPoint>{{5, 5}, {205, 5}, {5, 140}}
            << QList<QPoint>{{5, 295}, {225, 5}, {5, 160}};
    }
}

void TestPrintJob::placementOnTheSheet()
{
    QFETCH(int, rotation);
    QFETCH(bool, preview);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, white);
    Job job(makeTestPdf({{144, 100, rotation}}), QSizeF(216, 216));
    const DeviceGeometry g = sheet(100, 300, 300);
    SheetRaster bg;
    if (preview)
        bg.prepareForPreview(*job.sheet, nullptr);
    else
        QCOMPARE(job.prepare(bg, g, nullptr), JobResult::Done);
    const QImage image = job.drawn(bg, g);
    for (const QPoint &p : black)
        QVERIFY2(qGray(image.pixel(p)) < 64,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : white)
        QVERIFY2(qGray(image.pixel(p)) > 192,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

// A 200-inch template printed on Letter: the print raster is what lands on the sheet, the
// preview a few thousand pixels, and the sheet shows the page's top-left part.
void TestPrintJob::enormousPageIsBounded()
{
    Job job(TestPage{14400, 14400, 90});
    const DeviceGeometry g = sheet(300, 2550, 3300);
    SheetRaster bg;
    QCOMPARE(job.prepare(bg, g, nullptr), JobResult::Done);
    QCOMPARE(bg.image().size(), QSize(2550, 3300));
    const QImage image = job.drawn(bg, g);
    QCOMPARE(QColor(image.pixel(10, 10)),
             QColor(Qt::black)); // turned 90: the square at the top-left
    QCOMPARE(QColor(image.pixel(10, 3290)), QColor(Qt::white));

    SheetRaster preview;
    preview.prepareForPreview(*job.sheet, nullptr);
    QVERIFY(!preview.isEmpty());
    QVERIFY(preview.image().width() <= SheetRaster::kMaxPreviewSide);
    QVERIFY(preview.image().height() <= SheetRaster::kMaxPreviewSide);
}

void TestPrintJob::hugeMediaBoxEndsPromptly_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("10^6 units high") << 612.0 << 1e6;
    QTest::newRow("10^6 units wide") << 1e6 << 792.0;
    QTest::newRow("10^6 units square") << 1e6 << 1e6;
    // Stretched into the largest template, the page is within Poppler's pixels again.
    QTest::newRow("10^9 units high") << 612.0 << 1e9;
    QTest::newRow("10^15 units square") << 1e15 << 1e15;
}

// However large the page (a template as large, printed on Letter), only what lands on the sheet
// is rasterised, in a bounded number of bands.
void TestPrintJob::hugeMediaBoxEndsPromptly()
{
    QFETCH(double, width);
    QFETCH(double, height);
    // Written out in full: the test PDF's numbers would take the exponent form PDF does not know.
    QByteArray pdf = makeTestPdf({{}});
    pdf.replace("/MediaBox [0 0 612 792]", "/MediaBox [0 0 " + QByteArray::number(width, 'f', 0) +
                                               " " + QByteArray::number(height, 'f', 0) + "]");
    // The template's page stops at the largest a template can have.
    Job job(pdf, QSizeF(std::min(width, 2e9 / 20), std::min(height, 2e9 / 20)));
    const PdfPage &page = job.sheet->background().page;
    QVERIFY(page.IsValid());
    QVERIFY(page.sizeInches().height() * 72 > 700);
    const DeviceGeometry g = sheet(300, 2550, 3300);
    SheetRaster bg;
    struct : PrintProgress
    {
        int range = -1;
        int steps = 0;
        QStringList errors;
        void setRange(int bands) override { range = bands; }
        void step() override { ++steps; }
        void reportError(const QString &m) override { errors << m; }
    } progress;
    // Its time is measured in bench/bench_raster.
    QCOMPARE(job.prepare(bg, g, &progress), JobResult::Done);
    // No more bands than the sheet's 11 inches hold at the smallest band height (9 units).
    QVERIFY2(progress.steps <= 792 / 9 + 3, qPrintable(QString::number(progress.steps)));
    QVERIFY(progress.steps == 0 || progress.range >= progress.steps);
    QCOMPARE(progress.errors, QStringList());
    QCOMPARE(bg.image().size(), QSize(2550, 3300));
    const QImage image = job.drawn(bg, g);
    QCOMPARE(QColor(image.pixel(10, 10)),
             QColor(Qt::white)); // the page's top-left: no square there
}

// A stored page that Poppler counts but cannot produce: the template has no background to show,
// and the job prints (no abort) without it.
void TestPrintJob::pageThatCannotBeProducedPrintsWithoutBackground()
{
    Template doc = newTemplate();
    doc.pdf = makeTestPdf({{}}, 1);
    doc.pdfPage = 2;
    QString error;
    QVERIFY(!PdfPageOf(doc.pdf, doc.pdfPage, &error).IsValid());
    QVERIFY(!error.isEmpty());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        QCOMPARE(PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), writer.resolution()), 1,
                             1, nullptr, nullptr),
                 JobResult::Done);
    }
    QCOMPARE(out.data().count("/Subtype /Image"), 0);
}

void TestPrintJob::sheetsAndBlankSheets()
{
    // Copies 1, Skip 2, two numbers over a PDF: 6 sheets, background only on the printed ones,
    // and the page image stored once in the output.
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.skip = 2;
    doc.pdf = makeTestPdf({{612, 792}});
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF()));
        QCOMPARE(PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 72), 1, doc.sheetCount(),
                             nullptr, nullptr),
                 JobResult::Done);
    }
    const auto pdf = PdfContent::open(out.data());
    QCOMPARE(pdf->pageCount(), 6);
    const QList<bool> printed{true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        const QImage img =
            PdfPage(pdf, i + 1).render(QSize(85, 110)).convertToFormat(QImage::Format_RGB32);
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
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].pos = {1440, -1440};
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

void TestPrintJob::partsToFilesSayWhichPart_data()
{
    QTest::addColumn<PrintBackgroundMode>("mode");
    QTest::newRow("our PDF") << BackgroundAsInPdf;
    QTest::newRow("through the printer") << BackgroundAsImage;
}

// The window's "Send in jobs of" to a file: a file a part, each PDF's Title naming its part, its
// sheets and the numbers of every pile; a part never holds more sheets than one PDF can.
void TestPrintJob::partsToFilesSayWhichPart()
{
    QFETCH(PrintBackgroundMode, mode);
    Template doc = newTemplate();
    for (int seed : {6, 12}) { // three piles of six
        doc.heads.append(doc.newHead());
        doc.heads.last().seed = seed;
    }
    doc.totalPages = 6;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(72);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("job.pdf"));
    printer.setDocName("job");
    printer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF()));
    QString error;
    QCOMPARE(PrintOnPrinter(doc, printer, SheetSelection::all(6), nullptr, &error, mode, 4),
             JobResult::Done);
    const QByteArray info = toolOutput("pdfinfo", {dir.filePath("job-0002.pdf")});
    QVERIFY2(info.contains("Title:           job (part 2 of 2: sheets 5-6, numbers 5-6, 11-12, "
                           "17-18)"),
             info.constData());
    QCOMPARE(printer.docName(), QStringLiteral("job"));
    QCOMPARE(SheetsPerPart(0), kMostSheetsInAPdf);
    QCOMPARE(SheetsPerPart(999999999), kMostSheetsInAPdf);
    QCOMPARE(SheetsPerPart(3000), qint64(3000));
}

// The first band never ends: Cancel is answered while the job waits for it, the user interface
// keeps running, and nothing is left. A job that did not end would run into Qt Test's watchdog.
void TestPrintJob::cancelInsideABandThatNeverEnds()
{
    Job job(makeEndlessTilingPdf(), QSizeF(612, 792));
    Recorder progress;
    progress.cancelAtWait = 3;
    {
        SheetRaster bg;
        QCOMPARE(job.prepare(bg, sheet(300, 2550, 3300), &progress), JobResult::Cancelled);
        QVERIFY(bg.isEmpty());
    }
    QCOMPARE(progress.steps, 0);
    QCOMPARE(progress.waits, 3);
    QVERIFY(Recorder::mappedCacheFiles().isEmpty());
    QVERIFY(Recorder::cacheFiles().isEmpty());
}

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
