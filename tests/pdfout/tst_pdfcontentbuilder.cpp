// The page content builder: numbers and strings as a reader reads them back, the state it keeps
// so as not to repeat itself, and text placed by short moves where full matrices put it.
#include "imagecompare.h"
#include "pdf/pdfcontent.h"
#include "pdfout/pdfcontentbuilder.h"
#include "pdfout/pdfdocumentwriter.h"

#include <QBuffer>
#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace {

// The operators of a content stream with their operands, as qpdf parses them.
struct Operation
{
    std::string op;
    std::vector<QPDFObjectHandle> operands;
};

std::vector<Operation> parse(std::string_view content)
{
    struct Collect : QPDFObjectHandle::ParserCallbacks
    {
        std::vector<Operation> ops;
        std::vector<QPDFObjectHandle> operands;
        void handleObject(QPDFObjectHandle o) override
        {
            if (o.isOperator()) {
                ops.push_back({o.getOperatorValue(), operands});
                operands.clear();
            } else {
                operands.push_back(o);
            }
        }
        void handleEOF() override {}
    } collect;
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle::parseContentStream(QPDFObjectHandle::newStream(&pdf, std::string(content)),
                                         &collect);
    return collect.ops;
}

QStringList operators(std::string_view content)
{
    QStringList ops;
    for (const Operation &o : parse(content))
        ops << QString::fromStdString(o.op);
    return ops;
}

// A one-page PDF of this content, F1 being Liberation Sans.
QByteArray pageOf(const std::function<void(PdfContentBuilder &, PdfFont)> &draw)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PdfDocumentWriter pdf(&out, QSizeF(300, 300), 1);
    QString why;
    if (!pdf.begin(&why))
        return {};
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    draw(pdf.content(), pdf.font(font));
    pdf.addPage();
    return pdf.finish(&why) ? out.data() : QByteArray();
}

QImage render(const QByteArray &pdf)
{
    const PdfPage page(PdfContent::open(pdf), 1);
    return page.render(page.pixelSize(150, 150)).convertToFormat(QImage::Format_RGB32);
}

// Shaped runs by value for a data table: a font id and its glyphs (id, advance, width, dx, dy in
// thousandths of the em).
struct Runs
{
    QList<std::pair<int, QList<PdfGlyph>>> runs;
};

PdfGlyph glyph(std::uint16_t id, double advance, double width, double dx = 0, double dy = 0)
{
    using PdfSyntax::toFixed;
    return PdfGlyph{id, toFixed(advance), toFixed(width), toFixed(dx), toFixed(dy)};
}

} // namespace

Q_DECLARE_METATYPE(Runs)

class TestPdfContentBuilder : public QObject
{
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void rectanglesAsNumbers_data();
    void rectanglesAsNumbers();
    void everyByteOfAString();
    void everyByteOfAName();
    void stateNotRepeated();
    void shortMovesLandWhereFullMatrices_data();
    void shortMovesLandWhereFullMatrices();
    void shapedTextAsPlaced_data();
    void shapedTextAsPlaced();
};

void TestPdfContentBuilder::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("integer") << 612.0 << QByteArray("612");
    QTest::newRow("trailing zeros dropped") << 12.5 << QByteArray("12.5");
    QTest::newRow("rounded to four decimals") << 755.28666 << QByteArray("755.2867");
    QTest::newRow("below half the last decimal") << 0.00004 << QByteArray("0");
    QTest::newRow("negative below a unit") << -0.05 << QByteArray("-0.05");
    QTest::newRow("negative rounding to zero: no -0") << -0.00004 << QByteArray("0");
    QTest::newRow("smallest step") << -0.0001 << QByteArray("-0.0001");
    QTest::newRow("carry into the units") << 1.99996 << QByteArray("2");
    QTest::newRow("huge: clamped, no exponent") << 1e300 << QByteArray("1000000000000");
    QTest::newRow("not a number") << std::nan("") << QByteArray("0");
    QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << QByteArray("0");
}

// Numbers as a reader takes them: no exponent, no -0, nothing a renderer would refuse.
void TestPdfContentBuilder::numbers()
{
    QFETCH(double, value);
    QFETCH(QByteArray, written);
    std::string out;
    PdfSyntax::appendNumber(out, value);
    QCOMPARE(QByteArray::fromStdString(out), written);
}

void TestPdfContentBuilder::rectanglesAsNumbers_data()
{
    QTest::addColumn<double>("value");
    for (const double v : {0.0, 9.0, 10.0, 99.0, 100.0, 999.0, 1000.0, 9999.0})
        QTest::addRow("whole %g", v) << v;
    QTest::newRow("10000: past the short way") << 10000.0;
    QTest::newRow("a fraction") << 2.5;
    QTest::newRow("negative") << -2.0;
    QTest::newRow("rounding to a whole number") << 1.99996;
    QTest::newRow("huge") << 1e300;
}

// A symbol's bars, most of them small whole numbers written the short way, are the bytes every
// other number gets: in any place of the rectangle, between rectangles of whole numbers of every
// length.
void TestPdfContentBuilder::rectanglesAsNumbers()
{
    QFETCH(double, value);
    const QList<QRectF> rects{QRectF(1, 2, 3, 4),        QRectF(value, 7, 20, 300),
                              QRectF(4000, value, 1, 2), QRectF(55, 6, value, 8),
                              QRectF(0, 0, 1, value),    QRectF(10, 200, 3000, 9999)};
    PdfContentBuilder content;
    content.fillRects(rects);
    std::string expected;
    for (const QRectF &r : rects) {
        for (const double v : {r.x(), r.y(), r.width(), r.height()}) {
            PdfSyntax::appendNumber(expected, v);
            expected += ' ';
        }
        expected += "re\n";
    }
    expected += "f\n";
    QCOMPARE(QByteArray::fromStdString(std::string(content.data())),
             QByteArray::fromStdString(expected));
}

// Every byte a label may hold comes back from a reader's parser as it was shown: brackets
// unbalanced, backslashes, and ends of line that a reader would otherwise turn into others.
void TestPdfContentBuilder::everyByteOfAString()
{
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += char(c);
    bytes += ")))\\(\r\n\r";
    PdfContentBuilder content;
    content.beginText();
    content.placeText(PdfTextPlacement(PdfFont{0}, QTransform::fromScale(12, 12)));
    content.showText(bytes);
    content.endText();
    std::vector<Operation> ops = parse(content.data());
    QCOMPARE(ops.size(), size_t(5)); // BT Tf Tm Tj ET: the string ended where it should
    QCOMPARE(ops[3].op, std::string("Tj"));
    QCOMPARE(ops[3].operands.size(), size_t(1));
    QVERIFY(ops[3].operands[0].getStringValue() == bytes);
}

// A name of any bytes (a spot ink's, the user's text) reads back as those bytes.
void TestPdfContentBuilder::everyByteOfAName()
{
    std::string bytes = "Numbering Red (485)/1 %#";
    for (int c = 0; c < 256; ++c)
        bytes += char(c);
    std::string content;
    PdfSyntax::appendName(content, bytes);
    content += " cs\n";
    std::vector<Operation> ops = parse(content);
    QCOMPARE(ops.size(), size_t(1));
    QCOMPARE(ops[0].op, std::string("cs"));
    QCOMPARE(ops[0].operands.size(), size_t(1));
    bytes.erase(bytes.find('\0'), 1);
    QCOMPARE(ops[0].operands[0].getName(), "/" + bytes);
}

// A colour or font set again while it holds is not written again, also not after a restore
// brought back the one it was; one a restore undid is.
void TestPdfContentBuilder::stateNotRepeated()
{
    const PdfColor red(Qt::red), black(Qt::black), grey(QColor(128, 128, 128));
    const PdfTextPlacement small(PdfFont{0}, QTransform::fromScale(10, 10));
    const PdfTextPlacement large(PdfFont{0}, QTransform::fromScale(20, 20).translate(0, 5));
    PdfContentBuilder content;
    content.setFillColor(black); // the reader starts with black
    content.setFillColor(red);
    content.setFillColor(red);
    content.save();
    content.setFillColor(grey);
    content.beginText();
    content.placeText(small);
    content.showText("a");
    content.placeText(small);
    content.showText("b");
    content.endText();
    content.restore();
    content.setFillColor(red); // restored: written nothing
    content.beginText();
    content.placeText(small); // the font was undone by the restore
    content.showText("c");
    content.placeText(large);
    content.showText("d");
    content.endText();
    content.setFillColor(grey);
    QCOMPARE(operators(content.data()),
             QStringList({"rg", "q",  "g",  "BT", "Tf", "Tm", "Tj", "Td", "Tj", "ET",
                          "Q",  "BT", "Tf", "Tm", "Tj", "Tf", "Td", "Tj", "ET", "g"}));
    // Grey is written as a grey, red in RGB.
    std::vector<Operation> ops = parse(content.data());
    QCOMPARE(ops[0].operands.size(), size_t(3));
    QCOMPARE(ops[2].operands.size(), size_t(1));
    QCOMPARE(ops[2].operands[0].getNumericValue(), 0.502);
}

void TestPdfContentBuilder::shortMovesLandWhereFullMatrices_data()
{
    QTest::addColumn<QList<QTransform>>("placements"); // em squares, in points
    const auto at = [](double angle, double size, double x, double y) {
        return QTransform::fromScale(size, size) * QTransform().rotate(angle) *
               QTransform::fromTranslate(x, y);
    };
    QTest::newRow("upright, one below the other")
        << QList<QTransform>{at(0, 20, 10, 260), at(0, 20, 30, 230), at(0, 20, 50.5, 200.25)};
    QTest::newRow("turned 90, 180 and 270, two each")
        << QList<QTransform>{at(90, 16, 40, 40),    at(90, 16, 70, 45),    at(180, 16, 250, 150),
                             at(180, 16, 250, 120), at(270, 16, 150, 250), at(270, 16, 180, 240)};
    QTest::newRow("mirrored") << QList<QTransform>{QTransform(-14, 0, 0, 14, 200, 100),
                                                   QTransform(-14, 0, 0, 14, 260, 70)};
    QTest::newRow("turned 30, then upright of another size") << QList<QTransform>{
        at(30, 18, 60, 60), at(30, 18, 80, 40), at(0, 24, 20, 200), at(0, 12, 20, 160)};
}

// Text placed by Td from the head before stands exactly where its own full matrix would put it:
// the page with one text block and short moves renders as the page with a block for each text.
void TestPdfContentBuilder::shortMovesLandWhereFullMatrices()
{
    QFETCH(QList<QTransform>, placements);
    std::string shortContent;
    const QByteArray moved = pageOf([&](PdfContentBuilder &content, PdfFont font) {
        content.beginText();
        for (const QTransform &em : placements) {
            content.placeText(PdfTextPlacement(font, em));
            content.showText("Hg 0042");
        }
        content.endText();
        shortContent = std::string(content.data());
    });
    const QByteArray full = pageOf([&](PdfContentBuilder &content, PdfFont font) {
        for (const QTransform &em : placements) {
            content.beginText(); // a new block: the matrix is written in full
            content.placeText(PdfTextPlacement(font, em));
            content.showText("Hg 0042");
            content.endText();
        }
    });
    QVERIFY(!moved.isEmpty() && !full.isEmpty());
    QVERIFY2(operators(shortContent).contains("Td"), shortContent.c_str());
    const QImage a = render(moved), b = render(full);
    QVERIFY(!inkBox(a, [](QRgb c) { return qGray(c) < 128; }).isEmpty());
    QCOMPARE(differingPixels(a, b, 0), 0);
}

void TestPdfContentBuilder::shapedTextAsPlaced_data()
{
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QString>("shown"); // the show operators' operands: strings as glyph ids
    // A glyph id's bytes hold brackets and ends of line: they are escaped, not cut.
    QTest::newRow("glyphs at their widths: one Tj")
        << Runs{{{0, {glyph(0x0128, 500, 500), glyph(0x0A0D, 600, 600), glyph(0x295C, 1, 1)}}}}
        << QStringList{"BT", "Tf", "Tm", "Tj", "ET"} << "<0128 0A0D 295C>";
    QTest::newRow("an advance shorter than the width: a move back")
        << Runs{{{0, {glyph(3, 400, 500), glyph(4, 500, 500)}}}}
        << QStringList{"BT", "Tf", "Tm", "TJ", "ET"} << "<0003> 100 <0004>";
    // A mark moved back over its base and raised: the rise ends with the text, so that the next
    // head is not raised.
    QTest::newRow("a raised mark")
        << Runs{{{0, {glyph(5, 500, 500), glyph(6, 0, 0, -250, 600), glyph(7, 500, 500)}}}}
        << QStringList{"BT", "Tf", "Tm", "Tj", "Ts", "TJ", "Ts", "Tj", "ET"}
        << "<0005> | 7.2 | 250 <0006> -250 | 0 | <0007>";
    QTest::newRow("a raised mark at the end")
        << Runs{{{0, {glyph(5, 500, 500), glyph(6, 0, 0, -250, 600)}}}}
        << QStringList{"BT", "Tf", "Tm", "Tj", "Ts", "TJ", "Ts", "ET"}
        << "<0005> | 7.2 | 250 <0006> | 0";
    QTest::newRow("a second face: the font changes, the pen goes on")
        << Runs{{{0, {glyph(8, 500, 500)}}, {1, {glyph(9, 700, 600)}}, {1, {glyph(10, 500, 500)}}}}
        << QStringList{"BT", "Tf", "Tm", "Tj", "Tf", "TJ", "ET"} << "<0008> | <0009> -100 <000A>";
}

// Shaped glyphs go where the shaping put them: a plain show while they stand at their widths,
// moves where they do not, a rise for a raised mark and back to none, a font change where a run
// of another face begins; each glyph id in two bytes.
void TestPdfContentBuilder::shapedTextAsPlaced()
{
    QFETCH(Runs, runs);
    QFETCH(QStringList, ops);
    QFETCH(QString, shown);
    PdfShapedText text;
    for (const auto &[font, glyphs] : std::as_const(runs.runs))
        text.runs.push_back({PdfFont{font}, glyphs.constData(), size_t(glyphs.size())});
    PdfContentBuilder content;
    content.beginText();
    content.placeText(PdfTextPlacement(PdfFont{0}, QTransform::fromScale(12, 12)));
    content.showText(text);
    content.endText();
    QCOMPARE(operators(content.data()), ops);
    QStringList operands;
    for (Operation &o : parse(content.data())) {
        if (o.op != "Tj" && o.op != "TJ" && o.op != "Ts")
            continue;
        QStringList items;
        std::vector<QPDFObjectHandle> list = o.operands;
        if (o.op == "TJ")
            list = o.operands[0].getArrayAsVector();
        for (QPDFObjectHandle &item : list) {
            if (item.isString()) {
                const std::string bytes = item.getStringValue();
                QStringList ids;
                for (size_t i = 0; i + 1 < bytes.size(); i += 2)
                    ids << QStringLiteral("%1")
                               .arg(quint8(bytes[i]) << 8 | quint8(bytes[i + 1]), 4, 16,
                                    QLatin1Char('0'))
                               .toUpper();
                items << "<" + ids.join(' ') + ">";
            } else {
                items << QString::number(item.getNumericValue());
            }
        }
        operands << items.join(' ');
    }
    QCOMPARE(operands.join(" | "), shown);
}

QTEST_MAIN(TestPdfContentBuilder)
#include "tst_pdfcontentbuilder.moc"
