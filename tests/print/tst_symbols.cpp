#include "pdf/pdfcontent.h"
#include "print/printersetup.h"
#include "print/printjob.h"
#include "print/vectorexport.h"
#include "render/fontmeasurer.h"
#include "render/sheetpainter.h"
#include "render/symbol.h"
#include "testenv.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QThreadPool>

#include <zint.h>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

Q_DECLARE_METATYPE(HeadKind)

namespace {

// What zxing-cpp reads in the picture: the one symbol it finds, or nothing.
QString decode(const QImage &picture, HeadKind kind)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    switch (kind) {
    case HeadKind::Qr:
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        break;
    case HeadKind::DataMatrix:
        hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
        break;
    case HeadKind::Pdf417:
        hints.setFormats(ZXing::BarcodeFormat::PDF417);
        break;
    case HeadKind::Code128:
        hints.setFormats(ZXing::BarcodeFormat::Code128);
        break;
    case HeadKind::Code39:
        hints.setFormats(ZXing::BarcodeFormat::Code39);
        break;
    case HeadKind::Interleaved2of5:
        hints.setFormats(ZXing::BarcodeFormat::ITF);
        break;
    case HeadKind::Ean13:
        hints.setFormats(ZXing::BarcodeFormat::EAN13);
        break;
    case HeadKind::Text:
        break;
    }
    const ZXing::Result result =
        ZXing::ReadBarcode({grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                            int(grey.bytesPerLine())},
                           hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The vector export of the selection with the thread pool at `threads`.
QByteArray vectorJobOn(const Template &doc, const SheetSelection &sheets, int threads)
{
    QThreadPool &pool = *QThreadPool::globalInstance();
    const int had = pool.maxThreadCount();
    pool.setMaxThreadCount(threads);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    const JobResult result = ExportVectorJob(doc, out, sheets, nullptr, &error);
    pool.setMaxThreadCount(had);
    if (result != JobResult::Done)
        qWarning("%s", qPrintable(error));
    return result == JobResult::Done ? out.data() : QByteArray();
}

QByteArray vectorJob(const Template &doc)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    if (ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, &error, nullptr) != JobResult::Done)
        qWarning("%s", qPrintable(error));
    return out.data();
}

// The sheet as the editor and the preview draw it, at 300 dpi.
QImage editorPicture(const Template &doc, qint64 sheet)
{
    const SheetDescription description(doc);
    const TwipRect page = description.page();
    QImage image(int(page.width() * 300.0 / 1440), int(page.height() * 300.0 / 1440),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double k = 300.0 / 1440;
    PaintHeads(painter, description, QTransform(k, 0, 0, -k, 0, 0),
               description.indexOfSheet(sheet));
    return image;
}

} // namespace

class TestSymbols : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void decodedAsPrinted_data();
    void decodedAsPrinted();
    void dataASymbolCannotHold();
    void settingsNoNumberSuits();
    void symbolThatCannotBeMadeFailsTheJob_data();
    void symbolThatCannotBeMadeFailsTheJob();
    void shortNumbersMakeAFullEan13();
    void checkSaysWhatMakingSays_data();
    void checkSaysWhatMakingSays();
    void qrCodeAsLibzintDrawsIt_data();
    void qrCodeAsLibzintDrawsIt();
    void sameOnEveryCore_data();
    void sameOnEveryCore();
};

void TestSymbols::decodedAsPrinted_data()
{
    QTest::addColumn<HeadKind>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("first"); // on sheet 1; sheet n carries n - 1 more
    for (int rotation : {0, 90}) {
        const QByteArray turn = rotation ? " turned 90" : "";
        QTest::newRow("QR, a link" + turn)
            << HeadKind::Qr << "https://tickets.example.org/v/{number}" << rotation
            << "https://tickets.example.org/v/00001";
        QTest::newRow("Data Matrix" + turn)
            << HeadKind::DataMatrix << "{label}" << rotation << "No. 00001";
        QTest::newRow("PDF417" + turn) << HeadKind::Pdf417 << "{label}" << rotation << "No. 00001";
        QTest::newRow("Code 128" + turn)
            << HeadKind::Code128 << "{label}" << rotation << "No. 00001";
        QTest::newRow("Code 39" + turn) << HeadKind::Code39 << "{number}" << rotation << "00001";
        QTest::newRow("Interleaved 2 of 5" + turn)
            << HeadKind::Interleaved2of5 << "{number}0" << rotation << "000010";
        QTest::newRow("EAN-13" + turn)
            << HeadKind::Ean13 << "4006381{number}" << rotation << "400638100001";
    }
}

// Every symbology reads back as its data, from the exported PDF and from the editor's picture,
// on the first, the second and the last sheet.
void TestSymbols::decodedAsPrinted()
{
    QFETCH(HeadKind, kind);
    QFETCH(QString, data);
    QFETCH(int, rotation);
    QFETCH(QString, first);
    Template doc = newTemplate();
    doc.totalPages = 12;
    Head &head = doc.heads[0];
    head.kind = kind;
    head.data = data;
    head.pos = {1440, -4320}; // turned 90, the symbol rises from here: it stays on the page
    head.rotation = rotation;
    head.measure(FontMeasurer(), doc.headValue(0, head));
    // zxing-cpp 1.4 reads one symbol best from a picture of it alone: the head's box at 300 dpi,
    // with room round it.
    const QRect area = QRect(QPoint(head.box.left, -head.box.top) * 300 / 1440,
                             QPoint(head.box.right, -head.box.bottom) * 300 / 1440)
                           .adjusted(-40, -40, 40, 40);
    const QByteArray pdf = vectorJob(doc);
    QVERIFY(!pdf.isEmpty());
    int rc = -1;
    QByteArray warnings;
    const QByteArray check =
        toolOutputOnBytes(QStringLiteral("qpdf"), {QStringLiteral("--check")}, pdf, {}, &rc);
    QVERIFY2(rc == 0, check.constData());
    for (qint64 sheet : {1, 2, 12}) {
        // The data on sheet n: the number grows by n - 1 (the data's last digits).
        QString expected = first;
        if (sheet > 1) {
            const QString one = QStringLiteral("00001"),
                          n = QStringLiteral("%1").arg(sheet, 5, 10, QLatin1Char('0'));
            expected.replace(expected.lastIndexOf(one), one.size(), n);
        }
        if (kind == HeadKind::Ean13)
            expected =
                expected.left(12) +
                QString::number(
                    CheckCharacter(CheckDigit::Mod10_31, expected.left(12).toULongLong()) - '0');
        const PdfPage page(PdfContent::open(pdf), int(sheet));
        const QImage printed = page.render(page.pixelSize(300, 300));
        QCOMPARE(decode(printed.copy(area), kind), expected);
        QCOMPARE(decode(editorPicture(doc, sheet).copy(area), kind), expected);
    }
    Q_UNUSED(warnings)
}

// Letters in an EAN-13: zint's reason, and the head measured as its text so it stays in reach.
void TestSymbols::dataASymbolCannotHold()
{
    const SymbolShape symbol = MakeSymbol(HeadKind::Ean13, "No. 1", true, 0);
    QVERIFY(!symbol.isValid());
    QVERIFY(!symbol.error.isEmpty());
    const SymbolShape qr = MakeSymbol(HeadKind::Qr, "No. 1", true, 0);
    QVERIFY(qr.isValid());
    QCOMPARE(qr.size, QSizeF(kDefaultSide, kDefaultSide));
}

// Settings no number could suit refuse the job before it starts; numbers are the output's to try.
void TestSymbols::settingsNoNumberSuits()
{
    Template doc = newTemplate();
    doc.heads.append(doc.newHead());
    doc.heads[1].kind = HeadKind::Interleaved2of5;
    doc.heads[1].data = QStringLiteral("{number}");
    QCOMPARE(SymbolProblem(doc), QString());
    // A check character that can be X never suits a digits-only symbol, whatever the numbers.
    doc.heads[1].check = CheckDigit::Mod11;
    QCOMPARE(SymbolProblem(doc),
             QStringLiteral("Head 2 cannot be an Interleaved 2 of 5 with a mod 11 check character, "
                            "which can be X."));
    // Letters are tried on the sheets, not here (they would be tried on every one).
    doc.heads[1].check = CheckDigit::None;
    doc.heads[1].numerals = Numerals::Letters;
    QCOMPARE(SymbolProblem(doc), QString());
}

void TestSymbols::symbolThatCannotBeMadeFailsTheJob_data()
{
    QTest::addColumn<bool>("image"); // the image path (QPainter), else our own PDF
    QTest::addColumn<int>("head");   // the head that is a symbol
    QTest::addColumn<HeadKind>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("numerals");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("total");
    QTest::addColumn<qint64>("lastNumber"); // 0: every place prints
    QTest::addColumn<qint64>("failsAt");    // the number the job stops at; 0: it is printed
    for (bool image : {false, true}) {
        const QByteArray path = image ? ", image path" : ", our PDF";
        // 999999 twice is 12 digits, 1000000 twice 14: too long for an EAN-13. The run's first
        // and last index both print nothing wrong (the last lies past the ticket count).
        QTest::newRow("too long in the middle of an exact ticket count" + path)
            << image << 0 << HeadKind::Ean13 << "{number}{number}" << int(Numerals::Decimal)
            << 999990 << 2000 << qint64(1000500) << qint64(1000000);
        QTest::newRow("too long past the ticket count stays blank" + path)
            << image << 0 << HeadKind::Ean13 << "{number}{number}" << int(Numerals::Decimal)
            << 999990 << 20 << qint64(999999) << qint64(0);
        QTest::newRow("letters on the first sheet, head 2" + path)
            << image << 1 << HeadKind::Interleaved2of5 << "{number}" << int(Numerals::Letters) << 1
            << 3 << qint64(0) << qint64(1);
    }
}

// A symbol that cannot be made stops the job with the head, the number and libzint's reason,
// whichever path writes it: its label in its place would pass for it on paper.
void TestSymbols::symbolThatCannotBeMadeFailsTheJob()
{
    QFETCH(bool, image);
    QFETCH(int, head);
    QFETCH(HeadKind, kind);
    QFETCH(QString, data);
    QFETCH(int, numerals);
    QFETCH(int, start);
    QFETCH(int, total);
    QFETCH(qint64, lastNumber);
    QFETCH(qint64, failsAt);
    Template doc = newTemplate();
    doc.startNumber = start;
    doc.totalPages = total;
    if (lastNumber > 0)
        doc.lastNumber = lastNumber;
    if (head > 0)
        doc.heads.append(doc.newHead());
    Head &h = doc.heads[head];
    h.kind = kind;
    h.data = data;
    h.numerals = Numerals(numerals);
    QCOMPARE(SymbolProblem(doc), QString());

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    JobResult result;
    const SheetSelection sheets = SheetSelection::all(doc.sheetCount());
    if (image) {
        QPdfWriter writer(&out);
        writer.setResolution(72);
        result =
            PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 72), sheets, nullptr, &error);
    } else {
        result = ExportVectorJob(doc, out, sheets, nullptr, &error);
    }
    if (failsAt == 0) {
        QCOMPARE(result, JobResult::Done);
        return;
    }
    QCOMPARE(result, JobResult::Failed);
    const QString reason = MakeSymbol(kind, h.symbolData(failsAt), true, 0).error;
    QVERIFY(!reason.isEmpty());
    QCOMPARE(error, SymbolFailure(head, kind, failsAt, reason));
    QVERIFY2(error.startsWith(head == 0 ? QStringLiteral("The master head cannot show number ")
                                        : QStringLiteral("Head 2 cannot show number ")),
             qPrintable(error));
}

// A short number makes an EAN-13 padded with zeros, not an EAN-8 or an add-on.
void TestSymbols::shortNumbersMakeAFullEan13()
{
    const SymbolShape full = MakeSymbol(HeadKind::Ean13, "000000000001", true, 0);
    QVERIFY(full.isValid());
    for (const char *data : {"1", "12345", "1234567"})
        QCOMPARE(MakeSymbol(HeadKind::Ean13, data, true, 0).size, full.size);
}

void TestSymbols::checkSaysWhatMakingSays_data()
{
    QTest::addColumn<HeadKind>("kind");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("QR, fits") << HeadKind::Qr << QByteArray("https://example.org/7");
    QTest::newRow("QR, too long") << HeadKind::Qr << QByteArray(8000, '7');
    QTest::newRow("EAN-13, short number") << HeadKind::Ean13 << QByteArray("42");
    QTest::newRow("EAN-13, letters") << HeadKind::Ean13 << QByteArray("No. 1");
    QTest::newRow("Interleaved 2 of 5, letters") << HeadKind::Interleaved2of5 << QByteArray("A1");
    QTest::newRow("Code 128, fits") << HeadKind::Code128 << QByteArray("No. 00001");
    QTest::newRow("Code 128, too long") << HeadKind::Code128 << QByteArray(300, 'x');
    QTest::newRow("Data Matrix, too long") << HeadKind::DataMatrix << QByteArray(4000, 'x');
}

// The check before output (no shapes, a QR code's mask not chosen) gives the reason making the
// symbol gives, and passes what making passes.
void TestSymbols::checkSaysWhatMakingSays()
{
    QFETCH(HeadKind, kind);
    QFETCH(QByteArray, data);
    QCOMPARE(SymbolError(kind, data), MakeSymbol(kind, data, true, 0).error);
}

void TestSymbols::qrCodeAsLibzintDrawsIt_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("version 1") << QByteArray("1");
    QTest::newRow("a ticket's address") << QByteArray("https://tickets.example.org/v/0012345");
    QTest::newRow("version 7, with version information") << QByteArray(140, 'x');
    QTest::newRow("version 10") << QByteArray(200, 'x');
    QTest::newRow("version 13, masked by libzint") << QByteArray(400, 'x');
    QTest::newRow("UTF-8") << QStringLiteral("Счёт № 7").toUtf8();
}

// A QR code is made from libzint's module grid, not its vector output: the same bars, size and
// quiet zone.
void TestSymbols::qrCodeAsLibzintDrawsIt()
{
    QFETCH(QByteArray, data);
    const SymbolShape ours = MakeSymbol(HeadKind::Qr, data, true, 2000);
    QVERIFY(ours.isValid());
    zint_symbol *s = ZBarcode_Create();
    s->symbology = BARCODE_QRCODE;
    s->input_mode = UNICODE_MODE;
    s->output_options |= BARCODE_QUIET_ZONES;
    QVERIFY(ZBarcode_Encode_and_Buffer_Vector(
                s, reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0) <
            ZINT_ERROR);
    QList<QRectF> theirs;
    for (const zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
        theirs.append(QRectF(r->x, r->y, r->width, r->height));
    const QSizeF units(s->vector->width, s->vector->height);
    ZBarcode_Delete(s);
    const auto order = [](const QRectF &a, const QRectF &b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    };
    QList<QRectF> bars = ours.bars;
    std::sort(bars.begin(), bars.end(), order);
    std::sort(theirs.begin(), theirs.end(), order);
    QCOMPARE(bars, theirs);
    QCOMPARE(ours.size, QSizeF(2000, 2000));
    QCOMPARE(ours.size / ours.unit, units);
}

using Sheets = QList<SheetSelection::Range>;
Q_DECLARE_METATYPE(Sheets)

void TestSymbols::sameOnEveryCore_data()
{
    QTest::addColumn<HeadKind>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("heads");
    QTest::addColumn<qint64>("lastNumber"); // 0: every place prints
    QTest::addColumn<Sheets>("sheets");
    // Batches of 64 sheets at most: many of them, the last one short.
    QTest::newRow("QR codes, two a sheet")
        << HeadKind::Qr << "https://tickets.example.org/v/{number}" << 2 << qint64(0)
        << Sheets{{1, 300}};
    QTest::newRow("Code 128 beside text, places past the last number blank")
        << HeadKind::Code128 << "AV-{number}" << 3 << qint64(250) << Sheets{{1, 300}};
    QTest::newRow("EAN-13, a selection of ranges")
        << HeadKind::Ean13 << "{number}" << 1 << qint64(0)
        << Sheets{{3, 70}, {100, 101}, {140, 333}};
}

// The next batch of symbols is made while one is drawn: the file is the very one a single
// thread writes.
void TestSymbols::sameOnEveryCore()
{
    QFETCH(HeadKind, kind);
    QFETCH(QString, data);
    QFETCH(int, heads);
    QFETCH(qint64, lastNumber);
    QFETCH(Sheets, sheets);
    Template doc = newTemplate();
    doc.totalPages = 400;
    if (lastNumber > 0)
        doc.lastNumber = lastNumber;
    for (int i = 1; i < heads; ++i) {
        Head h = doc.newHead();
        h.pos = {1440 + 4000 * (i % 2), -1440 - 3000 * i};
        h.seed = 1000 * i;
        doc.heads.append(h);
    }
    // Every other head a symbol, the master among them.
    for (int i = 0; i < heads; i += 2) {
        doc.heads[i].kind = kind;
        doc.heads[i].data = data;
    }
    const SheetSelection selection = SheetSelection::of(sheets);
    const QByteArray one = vectorJobOn(doc, selection, 1);
    QVERIFY(!one.isEmpty());
    const QByteArray four = vectorJobOn(doc, selection, 4);
    QCOMPARE(four.size(), one.size());
    QVERIFY(four == one);
    int code = -1;
    const QByteArray check = toolOutputOnBytes("qpdf", {"--check"}, four, {}, &code);
    QVERIFY2(code == 0, check.constData());
}

QTEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
