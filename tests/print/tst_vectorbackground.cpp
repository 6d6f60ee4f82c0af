// The PDF background in the vector export: damaged content, its size in the output, and where
// the page stands when its media box is missing or broken.
#include "fuzzseeds.h"
#include "imagecompare.h"
#include "pdf/pdfcontent.h"
#include "pdfout/backgroundform.h"
#include "print/printersetup.h"
#include "print/printjob.h"
#include "print/printrun.h"
#include "print/vectorexport.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <sys/resource.h>
#include <zlib.h>
#include <unistd.h>

namespace {

QByteArray stream(const QByteArray &entries, const QByteArray &data)
{
    return "<< " + entries + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
           data + "\nendstream";
}

QByteArray deflated(const QByteArray &data)
{
    return qCompress(data, 9).mid(4); // zlib's format without Qt's length prefix
}

// A black square at the origin and a red one further in: where the page stands shows.
const QByteArray kDrawing = "0 0 0 rg 0 0 72 72 re f 1 0 0 rg 300 300 50 50 re f\n";

// A one-page PDF: the page tree's and the page's own entries, the page's /Contents, and the
// objects from 4 on (content streams and whatever the entries refer to).
QByteArray onePage(const QByteArray &pagesEntries, const QByteArray &pageEntries,
                   const QByteArray &contents, const QList<QByteArray> &more)
{
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                              "<< /Type /Pages /Kids [3 0 R] /Count 1 " + pagesEntries + " >>",
                              "<< /Type /Page /Parent 2 0 R " + pageEntries + " /Contents " +
                                  contents + " >>"};
    return pdfOfObjects(objects + more);
}

// A page that draws an image over the drawing: the image's dictionary entries and its data.
QByteArray withImage(const QByteArray &entries, const QByteArray &data)
{
    return onePage({}, "/MediaBox [0 0 612 792] /Resources << /XObject << /Im1 5 0 R >> >>",
                   "4 0 R",
                   {stream({}, kDrawing + "q 100 0 0 100 300 400 cm /Im1 Do Q"),
                    stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 "
                           "/BitsPerComponent 8 " +
                               entries,
                           data)});
}

// A small grey ramp of 16 × 16 pixels, as JPEG.
QByteArray jpeg()
{
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 16, 128));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPEG", 90);
    return out.data();
}

// The JPEG with its scan data damaged: libjpeg warns of corrupt data and decodes on.
QByteArray corruptJpeg()
{
    QByteArray data = jpeg();
    const qsizetype scan = data.indexOf("\xff\xda") + 20;
    for (qsizetype at = scan; at + 4 < data.size(); at += 40)
        data.replace(at, 2, "\xff\xd3");
    return data;
}

// What a test writes on the terminal through the standard error descriptor itself, where
// libraries print without Qt.
class StderrCapture
{
public:
    StderrCapture()
    {
        fflush(stderr);
        m_saved = dup(2);
        m_file.open();
        dup2(m_file.handle(), 2);
    }
    ~StderrCapture() { text(); }
    QByteArray text()
    {
        if (m_saved >= 0) {
            fflush(stderr);
            dup2(m_saved, 2);
            close(m_saved);
            m_saved = -1;
        }
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

// 16 rows of 16 grey pixels.
const QByteArray kRamp = [] {
    QByteArray rows;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rows += char(x * 16 + y);
    return rows;
}();

QByteArray vectorJob(const Template &doc, QString *error = nullptr, bool *raster = nullptr)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, error, raster) != JobResult::Done)
        return out.data().isEmpty() ? QByteArray() : QByteArray("(partly written)");
    return out.data();
}

QByteArray rasterJob(const Template &doc)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(72); // as the sheets are compared
        writer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF()));
        PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 72), 1, doc.sheetCount(), nullptr,
                    nullptr);
    }
    return out.data();
}

QImage sheetImage(const QByteArray &pdf)
{
    const PdfPage page(PdfContent::open(pdf), 1);
    return page.render(page.pixelSize(72, 72)).convertToFormat(QImage::Format_RGB32);
}

// A one-sheet template over the background, its head out of the drawing's way.
Template withBackground(const QByteArray &pdf)
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].pos = {7200, -1440};
    doc.pdf = pdf;
    doc.pdfFileName = "bg.pdf";
    doc.pdfPage = 1;
    return doc;
}

// What a print shop's RIP would complain about: qpdf's check and the renderer's warnings.
QString problems(const QByteArray &pdf)
{
    int code = -1;
    const QByteArray check = toolOutputOnBytes("qpdf", {"--check"}, pdf, {}, &code);
    if (code != 0)
        return QString::fromUtf8(check);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("job.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    QByteArray err;
    toolOutput("pdftoppm", {"-r", "20", "-png", f.fileName(), dir.filePath(QStringLiteral("p"))},
               &code, &err);
    return code == 0 && err.isEmpty() ? QString() : QString::fromUtf8(err);
}

bool dark(QRgb c)
{
    return qGray(c) < 100;
}

struct Sink : PrintProgress
{
    QStringList messages;
    void sheetDone(qint64, qint64) override {}
    void reportError(const QString &message) override { messages << message; }
};

} // namespace

class TestVectorBackground : public QObject
{
    Q_OBJECT
private slots:
    void undecodableContentGoesAsImage_data();
    void undecodableContentGoesAsImage();
    void contentStaysCompressed_data();
    void contentStaysCompressed();
    void brokenMediaBoxAsTheImagePath_data();
    void brokenMediaBoxAsTheImagePath();
    void jpegUnderAFlateBombIsBounded();
};

void TestVectorBackground::undecodableContentGoesAsImage_data()
{
    QTest::addColumn<QByteArray>("pdf");
    const QByteArray page = "/MediaBox [0 0 612 792]";
    const QByteArray packed = deflated(kDrawing.repeated(50));
    QTest::newRow("truncated Flate") << onePage(
        {}, page, "4 0 R", {stream("/Filter /FlateDecode", packed.left(packed.size() / 2))});
    QTest::newRow("Flate over plain text")
        << onePage({}, page, "4 0 R", {stream("/Filter /FlateDecode", kDrawing)});
    QTest::newRow("unknown filter")
        << onePage({}, page, "4 0 R", {stream("/Filter /NoSuchDecode", kDrawing)});
    QTest::newRow("second stream truncated") << onePage(
        {}, page, "[4 0 R 5 0 R]",
        {stream({}, kDrawing), stream("/Filter /FlateDecode", packed.left(packed.size() - 20))});
    QTest::newRow("a number among the streams")
        << onePage({}, page, "[4 0 R 7]", {stream({}, kDrawing)});
    // A predictor's row is as long as /Columns says, whatever the data: a gigabyte to decode.
    QTest::newRow("hostile predictor") << onePage(
        {}, page, "4 0 R",
        {stream("/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 2147483647 >>",
                deflated('\0' + kDrawing))});
    QTest::newRow("truncated Flate image")
        << withImage("/ColorSpace /DeviceGray /Filter /FlateDecode", deflated(kRamp).left(40));
    QTest::newRow("Flate image over raw pixels")
        << withImage("/ColorSpace /DeviceGray /Filter /FlateDecode", kRamp);
    QTest::newRow("truncated JPEG image")
        << withImage("/ColorSpace /DeviceRGB /Filter /DCTDecode", jpeg().left(200));
    QTest::newRow("corrupt JPEG image")
        << withImage("/ColorSpace /DeviceRGB /Filter /DCTDecode", corruptJpeg());
    QTest::newRow("truncated JPEG under hex") << withImage(
        "/ColorSpace /DeviceRGB /Filter [/ASCIIHexDecode /DCTDecode]", jpeg().left(200).toHex());
    QTest::newRow("image with a hostile predictor")
        << withImage("/ColorSpace /DeviceGray /Filter /FlateDecode /DecodeParms << /Predictor 15 "
                     "/Columns 1000000000 /Colors 4 >>",
                     deflated(kRamp));
    QTest::newRow("damaged font program") << onePage(
        {}, page + " /Resources << /Font << /F1 5 0 R >> >>", "4 0 R",
        {stream({}, kDrawing + "BT /F1 24 Tf 100 600 Td (Text) Tj ET"),
         "<< /Type /Font /Subtype /TrueType /BaseFont /Sample /FirstChar 32 /LastChar 32 "
         "/Widths [250] /FontDescriptor 6 0 R >>",
         "<< /Type /FontDescriptor /FontName /Sample /Flags 32 /FontBBox [0 -200 1000 800] "
         "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 7 0 R >>",
         stream("/Filter /FlateDecode", QByteArray("\0\1\0\0", 4).repeated(40))});
    // qpdf reads no integer past 64 bits, and loses the page that holds one; Poppler draws it.
    QTest::newRow("a page qpdf cannot read")
        << onePage({}, page + " /Rotate 9223372036854775808", "4 0 R", {stream({}, kDrawing)});
}

// A page whose content cannot be decoded is found out before anything is written, and the job
// goes out with the background as an image after saying so; no spool file stays behind.
void TestVectorBackground::undecodableContentGoesAsImage()
{
    QFETCH(QByteArray, pdf);
    saveFuzzSeed(
        "vector",
        QStringLiteral("undecodable-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'), pdf);
    BackgroundForm form;
    QString why;
    StderrCapture terminal;
    const bool loaded = form.load(pdf, 1, &why);
    QCOMPARE(terminal.text(), QByteArray()); // the reason is ours to give
    QVERIFY(!loaded);
    QVERIFY(!why.isEmpty());

    const Template doc = withBackground(pdf);
    bool raster = false;
    QString error;
    QCOMPARE(vectorJob(doc, &error, &raster), QByteArray()); // nothing written
    QVERIFY(raster);
    QVERIFY(!error.isEmpty());

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("job.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(150);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    printer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF()));
    Sink progress;
    QCOMPARE(PrintOnPrinter(doc, printer, 1, 1, &progress, &error), JobResult::Done);
    QCOMPARE(progress.messages.size(), 1);
    QFile out(target);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray job = out.readAll();
    QVERIFY(job.contains("/Subtype /Image"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("job.pdf")});
    QCOMPARE(QDir::temp().entryList({QStringLiteral("SQ2*")}, QDir::Files), QStringList());
}

void TestVectorBackground::contentStaysCompressed_data()
{
    // A megabyte of content that compresses to a few kilobytes (mostly comments, which cost a
    // renderer nothing): written decoded, the export would be hundreds of times the background.
    QByteArray big;
    for (int i = 0; i < 200; ++i)
        big += "0.5 g " + QByteArray::number(100 + i) + " 500 1 1 re f\n";
    big += ("% " + QByteArray(78, 'x') + "\n").repeated(12500) + kDrawing;
    // A PNG predictor with rows of 16 bytes, each row marked "no prediction".
    QByteArray predicted;
    for (qsizetype at = 0; at < big.size(); at += 16)
        predicted += '\0' + big.mid(at, 16).leftJustified(16, ' ');
    const qsizetype half = big.indexOf('\n', big.size() / 2) + 1;
    QByteArray predictedRamp;
    for (int y = 0; y < 16; ++y)
        predictedRamp += '\0' + kRamp.mid(y * 16, 16);
    const QByteArray page = "/MediaBox [0 0 612 792]";
    QTest::addColumn<QByteArray>("pdf");
    QTest::newRow("one Flate stream")
        << onePage({}, page, "4 0 R", {stream("/Filter /FlateDecode", deflated(big))});
    QTest::newRow("Flate with a predictor")
        << onePage({}, page, "4 0 R",
                   {stream("/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 16 >>",
                           deflated(predicted))});
    QTest::newRow("hex over Flate, the filters indirect") << onePage(
        {}, page, "4 0 R",
        {stream("/Filter 5 0 R", deflated(big).toHex() + ">"), "[/ASCIIHexDecode /FlateDecode]"});
    // Images that decode go as stored, the JPEG's data as it is.
    QTest::newRow("images") << onePage(
        {}, page + " /Resources << /XObject << /Im1 5 0 R /Im2 6 0 R /Im3 7 0 R >> >>", "4 0 R",
        {stream("/Filter /FlateDecode",
                deflated(big + "q 100 0 0 100 300 400 cm /Im1 Do Q q 100 0 0 100 100 400 cm /Im2 "
                               "Do Q q 100 0 0 100 300 100 cm /Im3 Do Q")),
         stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 "
                "/ColorSpace /DeviceRGB /Filter /DCTDecode",
                jpeg()),
         stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 "
                "/ColorSpace /DeviceGray /Filter /FlateDecode /DecodeParms << /Predictor 10 "
                "/Columns 16 >>",
                deflated(predictedRamp)),
         stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 "
                "/ColorSpace /DeviceRGB /Filter [/ASCIIHexDecode /DCTDecode]",
                jpeg().toHex() + ">")});
    QTest::newRow("an array of streams")
        << onePage({}, page, "[4 0 R 5 0 R]",
                   {stream("/Filter /FlateDecode", deflated(big.left(half))),
                    stream("/Filter /FlateDecode", deflated(big.mid(half)))});
}

// The background's content goes into the export compressed: the file stays close to the
// background's own size, and it shows the same page as the image path.
void TestVectorBackground::contentStaysCompressed()
{
    QFETCH(QByteArray, pdf);
    saveFuzzSeed("vector",
                 QStringLiteral("compressed-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'),
                 pdf);
    const Template doc = withBackground(pdf);
    const QByteArray vector = vectorJob(doc);
    QVERIFY(!vector.isEmpty());
    // Our own output, with its object and cross-reference streams and a font, as a seed as well.
    saveFuzzSeed("vector",
                 QStringLiteral("export-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'),
                 vector);
    QCOMPARE(problems(vector), QString());
    QVERIFY2(vector.size() < pdf.size() + 40000,
             qPrintable(QStringLiteral("%1 bytes from a %2-byte background")
                            .arg(vector.size())
                            .arg(pdf.size())));
    const QImage v = sheetImage(vector), r = sheetImage(rasterJob(doc));
    QCOMPARE(v.size(), r.size());
    QVERIFY2(differingPixels(v, r, 96) < v.width(),
             qPrintable(QString::number(differingPixels(v, r, 96))));
}

void TestVectorBackground::brokenMediaBoxAsTheImagePath_data()
{
    QTest::addColumn<QByteArray>("pagesEntries");
    QTest::addColumn<QByteArray>("pageEntries");
    QTest::addColumn<QList<QByteArray>>("more"); // objects after the content stream, from 5 on
    QTest::newRow("missing") << QByteArray() << QByteArray() << QList<QByteArray>{};
    QTest::newRow("three numbers")
        << QByteArray() << QByteArray("/MediaBox [0 0 300]") << QList<QByteArray>{};
    QTest::newRow("five numbers") << QByteArray() << QByteArray("/MediaBox [0 0 400 300 1]")
                                  << QList<QByteArray>{};
    QTest::newRow("strings") << QByteArray() << QByteArray("/MediaBox [(0) (0) (400) (300)]")
                             << QList<QByteArray>{};
    QTest::newRow("indirect loop")
        << QByteArray() << QByteArray("/MediaBox 5 0 R") << QList<QByteArray>{"6 0 R", "5 0 R"};
    QTest::newRow("all zero") << QByteArray() << QByteArray("/MediaBox [0 0 0 0]")
                              << QList<QByteArray>{};
    QTest::newRow("a missing object")
        << QByteArray() << QByteArray("/MediaBox 9 0 R") << QList<QByteArray>{};
    QTest::newRow("corners swapped")
        << QByteArray() << QByteArray("/MediaBox [400 300 0 0]") << QList<QByteArray>{};
    QTest::newRow("an indirect number")
        << QByteArray() << QByteArray("/MediaBox [0 0 5 0 R 300]") << QList<QByteArray>{"400"};
    QTest::newRow("inherited") << QByteArray("/MediaBox [0 0 400 300]") << QByteArray()
                               << QList<QByteArray>{};
    QTest::newRow("all zero under an inherited box")
        << QByteArray("/MediaBox [0 0 400 300]") << QByteArray("/MediaBox [0 0 0 0]")
        << QList<QByteArray>{};
    QTest::newRow("broken inherited box under a good one")
        << QByteArray("/MediaBox [1 2]") << QByteArray("/MediaBox [-100 -50 300 250]")
        << QList<QByteArray>{};
    // Past the largest integer a PDF holds the box is broken too, though a reader takes it.
    QTest::newRow("64-bit integer")
        << QByteArray() << QByteArray("/MediaBox [0 0 9223372036854775807 300]")
        << QList<QByteArray>{};
    QTest::newRow("past 32 bits") << QByteArray() << QByteArray("/MediaBox [0 0 3000000000 300]")
                                  << QList<QByteArray>{};
    QTest::newRow("huge real") << QByteArray()
                               << QByteArray("/MediaBox [-10000000000000000000.0 0 400 300]")
                               << QList<QByteArray>{};
    QTest::newRow("huge under an inherited box")
        << QByteArray("/MediaBox [0 0 400 300]")
        << QByteArray("/MediaBox [0 0 9223372036854775807 300]") << QList<QByteArray>{};
    // Stretched to the template's page, a box too small would need a matrix past them.
    QTest::newRow("tiny") << QByteArray()
                          << QByteArray("/MediaBox [0 0 0.00000000000000000001 0.0000000001]")
                          << QList<QByteArray>{};
    QTest::newRow("no width") << QByteArray("/MediaBox [0 0 400 300]")
                              << QByteArray("/MediaBox [100 0 100 792]") << QList<QByteArray>{};
    QTest::newRow("huge crop box")
        << QByteArray()
        << QByteArray(
               "/MediaBox [0 0 400 300] /CropBox [0 -9223372036854775807 200 9223372036854775807]")
        << QList<QByteArray>{};
    QTest::newRow("huge inherited crop box")
        << QByteArray("/CropBox [0 0 3000000000 200]") << QByteArray("/MediaBox [0 0 400 300]")
        << QList<QByteArray>{};
    QTest::newRow("broken crop box too")
        << QByteArray() << QByteArray("/MediaBox [0 0 300] /CropBox [200 200 400 400]")
        << QList<QByteArray>{};
}

// Where the media box cannot be read, the vector export places the page as the editor and the
// image path show it: the box the renderer takes (inherited from the page tree, else Letter).
void TestVectorBackground::brokenMediaBoxAsTheImagePath()
{
    QFETCH(QByteArray, pagesEntries);
    QFETCH(QByteArray, pageEntries);
    QFETCH(QList<QByteArray>, more);
    const QByteArray pdf =
        onePage(pagesEntries, pageEntries, "4 0 R", QList<QByteArray>{stream({}, kDrawing)} + more);
    saveFuzzSeed("vector",
                 QStringLiteral("mediabox-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'),
                 pdf);
    const Template doc = withBackground(pdf);
    const QByteArray vector = vectorJob(doc);
    QVERIFY(!vector.isEmpty());
    QCOMPARE(problems(vector), QString());
    const QImage v = sheetImage(vector), r = sheetImage(rasterJob(doc));
    QCOMPARE(v.size(), r.size());
    QVERIFY(!inkBox(r, dark).isEmpty());
    const QRect a = inkBox(v, dark), b = inkBox(r, dark);
    QVERIFY2(qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
                 qAbs(a.right() - b.right()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1,
             qPrintable(QStringLiteral("vector %1,%2 %3x%4, image %5,%6 %7x%8")
                            .arg(a.x())
                            .arg(a.y())
                            .arg(a.width())
                            .arg(a.height())
                            .arg(b.x())
                            .arg(b.y())
                            .arg(b.width())
                            .arg(b.height())));
    QVERIFY2(differingPixels(v, r, 96) < v.width(),
             qPrintable(QString::number(differingPixels(v, r, 96))));
}

// A JPEG under Flate whose megabyte stands for a gigabyte: the check stops unwrapping it at what
// no page's image reaches (it held the whole gigabyte, and more, before it said no).
void TestVectorBackground::jpegUnderAFlateBombIsBounded()
{
    z_stream z{};
    QVERIFY(deflateInit(&z, 1) == Z_OK);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray packed(4 << 20, Qt::Uninitialized);
    z.next_out = reinterpret_cast<Bytef *>(packed.data());
    z.avail_out = uInt(packed.size());
    for (int mb = 0; mb < 1024; ++mb) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = uInt(zeros.size());
        QVERIFY(deflate(&z, mb == 1023 ? Z_FINISH : Z_NO_FLUSH) != Z_STREAM_ERROR);
    }
    packed.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    const QByteArray pdf =
        withImage("/ColorSpace /DeviceGray /Filter [/FlateDecode /DCTDecode]", packed);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    BackgroundForm form;
    QString why;
    QVERIFY(!form.load(pdf, 1, &why));
    getrusage(RUSAGE_SELF, &after);
    QVERIFY2(why.contains("larger"), qPrintable(why));
    const long grownMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
    QVERIFY2(grownMb < 600, qPrintable(QString::number(grownMb)));
}

QTEST_MAIN(TestVectorBackground)
#include "tst_vectorbackground.moc"
