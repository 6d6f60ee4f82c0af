// The heads' inks in the PDF output as a press's RIP separates them: process CMYK, spot inks in
// Separation colour spaces, and overprinting only where a head asks for it.
#include "print/preflight.h"
#include "print/stampjob.h"
#include "print/vectorexport.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#define ZX_USE_UTF8 1 // the decoded text as UTF-8
#include <ZXing/ReadBarcode.h>

Q_DECLARE_METATYPE(Ink)

namespace {

QByteArray vectorJob(const Template &doc)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    if (ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, &error) != JobResult::Done) {
        qWarning() << error;
        return {};
    }
    return out.data();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// What a RIP would complain about: qpdf's check and the renderer's warnings.
QString problems(const QString &pdf)
{
    int code = -1;
    const QByteArray check =
        toolOutput(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    if (code != 0)
        return QString::fromUtf8(check);
    QTemporaryDir dir;
    QByteArray err;
    toolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf,
                dir.filePath(QStringLiteral("p"))},
               &code, &err);
    return code == 0 && err.isEmpty() ? QString() : QString::fromUtf8(err);
}

// The file as qpdf writes it out whole, no object compressed: every dictionary readable.
QByteArray uncompressed(const QString &pdf)
{
    return toolOutput(QStringLiteral("qpdf"),
                      {QStringLiteral("--object-streams=disable"),
                       QStringLiteral("--stream-data=uncompress"), pdf, QStringLiteral("-")});
}

// An 8-bit grey TIFF without compression, as tiffsep writes each plate: 0 is full ink.
QImage readPlate(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : quint16(0);
    };
    const auto u32 = [&](qsizetype at) {
        return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : quint32(0);
    };
    if (!b.startsWith("II*"))
        return {};
    const qsizetype ifd = u32(4);
    QMap<int, QList<quint32>> tags;
    for (int i = 0; i < u16(ifd); ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        const quint16 type = u16(entry + 2);
        const quint32 count = u32(entry + 4);
        const int size = type == 3 ? 2 : 4;
        const qsizetype at = qsizetype(count) * size <= 4 ? entry + 8 : u32(entry + 8);
        QList<quint32> values;
        for (quint32 k = 0; k < count && k < 100000; ++k)
            values << (type == 3 ? u16(at + k * 2) : u32(at + k * 4));
        tags.insert(u16(entry), values);
    }
    const int width = int(tags.value(256).value(0)), height = int(tags.value(257).value(0));
    if (tags.value(258).value(0) != 8 || tags.value(259).value(0, 1) != 1 || width <= 0 ||
        height <= 0)
        return {};
    QByteArray pixels;
    const QList<quint32> offsets = tags.value(273), counts = tags.value(279);
    for (qsizetype s = 0; s < offsets.size() && s < counts.size(); ++s)
        pixels += b.mid(offsets[s], counts[s]);
    if (pixels.size() < qsizetype(width) * height)
        return {};
    QImage plate(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        std::memcpy(plate.scanLine(y), pixels.constData() + qsizetype(y) * width, size_t(width));
    return plate;
}

// The plates of the first page, by name: Ghostscript's tiffsep at 72 dpi (a pixel a point, no
// smoothing), with overprinting as a press does it.
QMap<QString, QImage> plates(const QString &pdf)
{
    QTemporaryDir dir;
    int code = -1;
    QByteArray err;
    toolOutput(QStringLiteral("gs"),
               {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=tiffsep"),
                QStringLiteral("-sCompression=none"), QStringLiteral("-r72"),
                QStringLiteral("-dFirstPage=1"), QStringLiteral("-dLastPage=1"),
                QStringLiteral("-sOutputFile=") + dir.filePath(QStringLiteral("sep%d.tif")), pdf},
               &code, &err);
    if (code != 0)
        qWarning() << err;
    QMap<QString, QImage> found;
    static const QRegularExpression name(QStringLiteral("^sep1\\((.*)\\)\\.tif$"));
    for (const QString &file : QDir(dir.path()).entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch())
            found.insert(m.captured(1), readPlate(dir.filePath(file)));
    }
    return found;
}

int inked(const QImage &plate)
{
    int n = 0;
    for (int y = 0; y < plate.height(); ++y)
        for (int x = 0; x < plate.width(); ++x)
            n += plate.pixelColor(x, y).value() < 128;
    return n;
}

// What zxing-cpp reads as a QR code in a plate.
QString decodeQr(const QImage &plate)
{
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result =
        ZXing::ReadBarcode({plate.constBits(), plate.width(), plate.height(),
                            ZXing::ImageFormat::Lum, int(plate.bytesPerLine())},
                           hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// A Letter page of cyan alone, in DeviceCMYK.
QByteArray cyanPage()
{
    const QByteArray content = "1 0 0 0 k 0 0 612 792 re f";
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
                             content + "\nendstream"});
}

Head textHead(const Template &doc, std::int32_t down, const Ink &ink)
{
    Head h = doc.newHead();
    h.preface = QStringLiteral("MW");
    h.spaceAfterPreface = false;
    h.pos = {720, -down};
    h.font.family = QStringLiteral("Liberation Sans");
    h.font.height = -60;
    h.font.weight = 700;
    h.ink = ink;
    return h;
}

Head qrHead(const Template &doc, std::int32_t down, const Ink &ink)
{
    Head h = doc.newHead();
    h.kind = HeadKind::Qr;
    h.data = QStringLiteral("{number}");
    h.symbolSize = 1440;
    h.pos = {7200, -down};
    h.ink = ink;
    return h;
}

Ink knockingOut(Ink ink)
{
    ink.overprint = false;
    return ink;
}

} // namespace

class TestInks : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void headsPaintInTheirInk_data();
    void headsPaintInTheirInk();
    void platesAsAPressSeparatesThem();
    void stampedPagesCarryTheInks();
    void spotNameNoPlateCarriesIsRefused_data();
    void spotNameNoPlateCarriesIsRefused();
};

void TestInks::headsPaintInTheirInk_data()
{
    QTest::addColumn<Ink>("ink");
    QTest::addColumn<QByteArray>("paint");     // the fill colour's operator; none: black as begun
    QTest::addColumn<QByteArray>("name");      // the Separation's, as written
    QTest::addColumn<QByteArray>("alternate"); // its tint transform, as qpdf writes it
    QTest::addColumn<bool>("overprints");

    QTest::newRow("plain") << Ink() << QByteArray("0 0 1 rg\n") << QByteArray() << QByteArray()
                           << false;
    QTest::newRow("process") << Ink{Ink::Kind::Process, {0.1, 0.25, 0.5, 0.75}, {}, {}}
                             << QByteArray("0.1 0.25 0.5 0.75 k\n") << QByteArray() << QByteArray()
                             << false;
    QTest::newRow("process, overprinting")
        << Ink{Ink::Kind::Process, {0, 1, 0, 0}, {}, true} << QByteArray("0 1 0 0 k\n")
        << QByteArray() << QByteArray() << true;
    QTest::newRow("black alone overprints in CMYK")
        << Ink::processBlack() << QByteArray("0 0 0 1 k\n") << QByteArray() << QByteArray() << true;
    QTest::newRow("black alone knocking out in grey")
        << knockingOut(Ink::processBlack()) << QByteArray() << QByteArray() << QByteArray()
        << false;
    QTest::newRow("spot") << Ink::numberingRed() << QByteArray("/CS1 cs 1 scn\n")
                          << QByteArray("[/Separation /Numbering#20Red /DeviceCMYK ")
                          << QByteArray("<< /C0 [ 0 0 0 0 ] /C1 [ 0 1 1 0 ] /Domain [ 0 1 ] "
                                        "/FunctionType 2 /N 1 >> ]")
                          << true;
    QTest::newRow("spot of a name with delimiters, knocking out")
        << Ink{Ink::Kind::Spot, {0.5, 0, 1, 0.25}, QStringLiteral("Gold (485)/1 é#%"), false}
        << QByteArray("/CS1 cs 1 scn\n")
        << QByteArray("[/Separation /Gold#20#28485#29#2F1#20#C3#A9#23#25 /DeviceCMYK ")
        << QByteArray("<< /C0 [ 0 0 0 0 ] /C1 [ 0.5 0 1 0.25 ] /Domain [ 0 1 ] /FunctionType 2 "
                      "/N 1 >> ]")
        << false;
}

// A text head and a QR code's bars in the ink, after a plain head: the ink's colour operator,
// its colour space once in the resources, the overprinting state only around those heads.
void TestInks::headsPaintInTheirInk()
{
    QFETCH(Ink, ink);
    QFETCH(QByteArray, paint);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, alternate);
    QFETCH(bool, overprints);
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.pdf = cyanPage();
    doc.pdfFileName = QStringLiteral("cyan.pdf");
    doc.pdfPage = 1;
    doc.heads[0].pos = {720, -720};
    doc.heads.append(textHead(doc, 2880, ink));
    doc.heads.last().color = QColor(0, 0, 255);
    doc.heads.append(qrHead(doc, 2880, ink));
    doc.heads.last().color = QColor(0, 0, 255);
    const QByteArray pdf = vectorJob(doc);
    QVERIFY(!pdf.isEmpty());
    const QString path = writeFile(m_dir, QStringLiteral("ink.pdf"), pdf);
    const QString problem = problems(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const QByteArray file = uncompressed(path);
    if (!paint.isEmpty())
        QVERIFY2(file.contains(paint), file.constData());
    else
        QVERIFY(!QRegularExpression(QStringLiteral("\\n(?:[-\\d.]+ )+(?:k|rg|g)\\n|\\n/CS\\d+ cs "))
                     .match(QString::fromLatin1(file))
                     .hasMatch());
    QCOMPARE(file.count("/Separation"), name.isEmpty() ? 0 : 1);
    if (!name.isEmpty()) {
        QVERIFY2(pdf.contains(name), pdf.constData());
        QVERIFY2(file.contains(alternate), file.constData());
    }
    QCOMPARE(file.contains("/ColorSpace"), !name.isEmpty());
    QCOMPARE(file.contains("/ExtGState"), overprints);
    QCOMPARE(file.contains("<< /OP true /OPM 1 /Type /ExtGState /op true >>"), overprints);
    // On each sheet: the background and the plain head first, then one save around both heads
    // of the ink, restored before the page ends.
    QCOMPARE(file.count("/GS1 gs\n"), overprints ? 2 : 0);
    static const QRegularExpression around(
        QStringLiteral("/X1 Do\\nBT\\n(?:(?!q\\n|Q\\n)[^\\n]*\\n)*ET\\nq\\n/GS1 gs\\nBT\\n"
                       "(?:[^\\n]*\\n)*?Q\\nQ\\n(?:endstream|$)"));
    if (overprints)
        QCOMPARE(around.globalMatch(QString::fromLatin1(file)).hasNext(), true);
}

// Over a cyan background: a spot head shows on its own plate alone and leaves the cyan under it;
// 100 % black that overprints leaves it too; a CMYK head that does not knocks it out.
void TestInks::platesAsAPressSeparatesThem()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.pdf = cyanPage();
    doc.pdfFileName = QStringLiteral("cyan.pdf");
    doc.pdfPage = 1;
    doc.heads[0] = textHead(doc, 720, Ink::numberingRed());
    doc.heads.append(qrHead(doc, 720, Ink::numberingRed()));
    doc.heads.append(textHead(doc, 3600, Ink::processBlack()));
    doc.heads.append(textHead(doc, 6480, Ink{Ink::Kind::Process, {0, 0, 1, 0}, {}, {}}));
    doc.heads.append(textHead(doc, 9360, knockingOut(Ink::processBlack())));
    doc.heads.last().pos.x = 720;
    const QByteArray pdf = vectorJob(doc);
    QVERIFY(!pdf.isEmpty());
    const QString path = writeFile(m_dir, QStringLiteral("plates.pdf"), pdf);
    const QString problem = problems(path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const QMap<QString, QImage> sep = plates(path);
    QCOMPARE(sep.keys(), (QStringList{QStringLiteral("Black"), QStringLiteral("Cyan"),
                                      QStringLiteral("Magenta"), QStringLiteral("Numbering Red"),
                                      QStringLiteral("Yellow")}));
    const QImage &cyan = sep[QStringLiteral("Cyan")], &black = sep[QStringLiteral("Black")];
    const QImage &yellow = sep[QStringLiteral("Yellow")],
                 &spot = sep[QStringLiteral("Numbering Red")];
    QCOMPARE(cyan.size(), QSize(612, 792));
    QCOMPARE(inked(sep[QStringLiteral("Magenta")]), 0);
    QVERIFY(inked(spot) > 500); // the text and the QR code
    QCOMPARE(decodeQr(spot), QStringLiteral("00001"));
    QVERIFY(inked(black) > 500);
    QVERIFY(inked(yellow) > 100);
    int cyanUnderSpot = 0, otherUnderSpot = 0, cyanUnderBlackOver = 0, cyanUnderBlackOut = 0,
        blackOut = 0, cyanUnderYellow = 0;
    const int blackOutTop = 9360 / 20 - 10; // points from the top: the knocking-out black head
    for (int y = 0; y < cyan.height(); ++y) {
        for (int x = 0; x < cyan.width(); ++x) {
            const bool c = cyan.pixelColor(x, y).value() < 128;
            if (spot.pixelColor(x, y).value() < 128) {
                cyanUnderSpot += c;
                otherUnderSpot +=
                    black.pixelColor(x, y).value() < 128 || yellow.pixelColor(x, y).value() < 128;
            }
            if (black.pixelColor(x, y).value() < 128) {
                if (y < blackOutTop) {
                    cyanUnderBlackOver += !c;
                } else {
                    ++blackOut;
                    cyanUnderBlackOut += c;
                }
            }
            if (yellow.pixelColor(x, y).value() < 128)
                cyanUnderYellow += c;
        }
    }
    QVERIFY(cyanUnderSpot > 500);
    QCOMPARE(otherUnderSpot, 0);
    QCOMPARE(cyanUnderBlackOver, 0); // every black pixel of the overprinting head has its cyan
    QVERIFY(blackOut > 100);
    QCOMPARE(cyanUnderBlackOut, 0); // grey black knocks out
    QCOMPARE(cyanUnderYellow, 0);
}

// The stamp on existing pages names the inks' colour spaces and overprinting state in its own
// form's resources: the spot head shows on its plate over the page's content.
void TestInks::stampedPagesCarryTheInks()
{
    StampRequest request;
    request.doc = newTemplate();
    request.doc.heads[0] = textHead(request.doc, 720, Ink::numberingRed());
    request.files = {writeFile(m_dir, QStringLiteral("pages.pdf"),
                               makeTestPdf({TestPage{}, TestPage{595, 842}}))};
    QDir(m_dir.path()).mkpath(QStringLiteral("stamped"));
    request.folder = m_dir.filePath(QStringLiteral("stamped"));
    const StampOutcome outcome = RunStampJob(request, nullptr);
    QVERIFY2(outcome.result == JobResult::Done, qPrintable(outcome.message));
    QCOMPARE(outcome.written.size(), 1);
    const QString problem = problems(outcome.written.first());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QByteArray file = uncompressed(outcome.written.first());
    QCOMPARE(file.count("/Separation /Numbering#20Red"), 1);
    const QMap<QString, QImage> sep = plates(outcome.written.first());
    QVERIFY(sep.contains(QStringLiteral("Numbering Red")));
    QVERIFY(inked(sep[QStringLiteral("Numbering Red")]) > 100);
    QVERIFY(inked(sep[QStringLiteral("Black")]) > 100); // the page's own square and text
}

void TestInks::spotNameNoPlateCarriesIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("None: never prints") << QStringLiteral("None") << true;
    QTest::newRow("All: every plate") << QStringLiteral("All") << true;
    QTest::newRow("none, a name like any") << QStringLiteral("none") << false;
    QTest::newRow("127 bytes") << QString(127, QLatin1Char('L')) << false;
    QTest::newRow("128 bytes") << QString(128, QLatin1Char('L')) << true;
    QTest::newRow("64 two-byte characters") << QString(64, QChar(0xE9)) << true;
}

// A spot ink's name is its plate's: one PDF keeps for no plate or every plate, or one longer
// than a PDF name holds, is refused before anything is written, by the preflight and the stamp
// job alike; a name within the limits makes a file a RIP reads without a word.
void TestInks::spotNameNoPlateCarriesIsRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    const Ink ink{Ink::Kind::Spot, {0, 1, 1, 0}, name, {}};
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads.append(textHead(doc, 720, ink));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    QCOMPARE(ExportVectorJob(doc, out, 1, 1, nullptr, &error),
             refused ? JobResult::Failed : JobResult::Done);
    QCOMPARE(Preflight(doc).blocking(), refused ? error : QString());
    if (refused) {
        QVERIFY(error.startsWith(QStringLiteral("Head 2 ")));
        QCOMPARE(out.size(), 0);
    } else {
        const QString path = writeFile(m_dir, QStringLiteral("named.pdf"), out.data());
        const QString problem = problems(path);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    StampRequest request;
    request.doc = doc;
    request.files = {writeFile(m_dir, QStringLiteral("to-stamp.pdf"), makeTestPdf({TestPage{}}))};
    const QString folder = m_dir.filePath(QStringLiteral("named-stamped"));
    QDir(folder).removeRecursively();
    QDir(m_dir.path()).mkpath(QStringLiteral("named-stamped"));
    request.folder = folder;
    const StampOutcome outcome = RunStampJob(request, nullptr);
    QCOMPARE(outcome.result, refused ? JobResult::Failed : JobResult::Done);
    if (refused) {
        QVERIFY2(outcome.message.contains(error), qPrintable(outcome.message));
        QVERIFY(outcome.written.isEmpty());
    }
}

QTEST_MAIN(TestInks)
#include "tst_inks.moc"
