#include "imagecompare.h"
#include "pdf/pdfcontent.h"
#include "pdfout/backgroundform.h"
#include "pdfout/pagetree.h"
#include "pdfout/pdfwriter.h"
#include "print/preflight.h"
#include "print/printersetup.h"
#include "print/printjob.h"
#include "print/vectorexport.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

Q_DECLARE_METATYPE(TestPage)

namespace {

QByteArray vectorJob(const Template &doc, QString *error = nullptr, bool *raster = nullptr)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, error, raster) != JobResult::Done)
        return {};
    return out.data();
}

QByteArray rasterJob(const Template &doc)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(150);
        writer.setPageLayout(QPageLayout(PageSizeFor(doc), OrientationFor(doc), QMarginsF()));
        PrintSheets(doc, writer, GeometryOf(writer.pageLayout(), 150), 1, doc.sheetCount(), nullptr,
                    nullptr);
    }
    return out.data();
}

QImage sheetImage(const QByteArray &pdf, int sheet)
{
    const PdfPage page(PdfContent::open(pdf), sheet);
    return page.render(page.pixelSize(150, 150)).convertToFormat(QImage::Format_RGB32);
}

bool dark(QRgb c)
{
    return qGray(c) < 100;
}

bool red(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

QString check(const QByteArray &pdf)
{
    int code = -1;
    const QByteArray out = toolOutputOnBytes("qpdf", {"--check"}, pdf, {}, &code);
    return code == 0 ? QString() : QString::fromUtf8(out);
}

QByteArray textOf(const QByteArray &pdf, int sheet)
{
    const QString n = QString::number(sheet);
    return toolOutputOnBytes("pdftotext", {"-f", n, "-l", n}, pdf, {"-"}).simplified();
}

// The vector and the image path may round an edge to neighbouring pixels, no further.
bool sameWithinAPixel(const QRect &a, const QRect &b)
{
    return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
           qAbs(a.right() - b.right()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1;
}

QString boxesText(const QRect &vector, const QRect &image)
{
    return QStringLiteral("vector %1,%2 %3x%4, image %5,%6 %7x%8")
        .arg(vector.x())
        .arg(vector.y())
        .arg(vector.width())
        .arg(vector.height())
        .arg(image.x())
        .arg(image.y())
        .arg(image.width())
        .arg(image.height());
}

} // namespace

class TestVectorExport : public QObject
{
    Q_OBJECT
private slots:
    void headsStandWhereTheImagePathPutsThem_data();
    void headsStandWhereTheImagePathPutsThem();
    void headsInOneTextBlock();
    void backgroundAsInThePdf_data();
    void backgroundAsInThePdf();
    void blankSheetsAndText();
    void damagedBackgroundFallsBack();
    void cancelStopsTheJob();
    void fontsEmbeddedAsTheirKind_data();
    void fontsEmbeddedAsTheirKind();
    void fontThatCannotBeEmbeddedTakesTheImagePath();
    void pageTreeOfAnySize_data();
    void pageTreeOfAnySize();
    void tallHeads_data();
    void tallHeads();
    void anyScriptAsGlyphs_data();
    void anyScriptAsGlyphs();
    void characterNoFontHasIsRefused_data();
    void characterNoFontHasIsRefused();
};

void TestVectorExport::headsStandWhereTheImagePathPutsThem_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("effects");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("align");
    QTest::newRow("upright") << 0 << false << false << int(Alignment::Left);
    QTest::newRow("turned 30, red, underlined, struck out")
        << 30 << true << false << int(Alignment::Left);
    QTest::newRow("turned 90") << 90 << false << false << int(Alignment::Left);
    QTest::newRow("turned 270 on a landscape page") << 270 << true << true << int(Alignment::Left);
    QTest::newRow("centred") << 0 << false << false << int(Alignment::Centre);
    QTest::newRow("right-aligned, underlined") << 0 << true << false << int(Alignment::Right);
    QTest::newRow("centred, turned 30, underlined")
        << 30 << true << false << int(Alignment::Centre);
}

// The same heads in the same places as the image path shows them, within a pixel at 150 dpi.
void TestVectorExport::headsStandWhereTheImagePathPutsThem()
{
    QFETCH(int, rotation);
    QFETCH(bool, effects);
    QFETCH(bool, landscape);
    QFETCH(int, align);
    Template doc = newTemplate();
    doc.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    doc.totalPages = 2;
    Head &head = doc.heads[0];
    head.pos = {2880, -2880};
    head.rotation = rotation;
    head.align = Alignment(align);
    head.suffix = QString::fromUtf8("/A\u00E9"); // é: Windows-1252 beyond ASCII
    if (effects) {
        head.color = QColor(0xFF, 0, 0);
        head.font.underline = true;
        head.font.strikeOut = true;
    }
    const QByteArray vector = vectorJob(doc);
    QVERIFY(!vector.isEmpty());
    QCOMPARE(check(vector), QString());
    const QByteArray raster = rasterJob(doc);
    for (int sheet : {1, 2}) {
        const QImage v = sheetImage(vector, sheet), r = sheetImage(raster, sheet);
        QCOMPARE(v.size(), r.size());
        auto ink = effects ? red : dark;
        const QRect a = inkBox(v, ink), b = inkBox(r, ink);
        QVERIFY(!a.isEmpty());
        QVERIFY2(sameWithinAPixel(a, b), qPrintable(boxesText(a, b)));
        // Upright, the position (2 inches, 300 pixels in) is the label's start, middle or end.
        if (rotation == 0) {
            const double anchor = align == int(Alignment::Left)     ? a.left()
                                  : align == int(Alignment::Centre) ? (a.left() + a.right()) / 2.0
                                                                    : a.right();
            QVERIFY2(std::abs(anchor - 300) <= 4, qPrintable(QString::number(anchor)));
        }
        // Turned text comes out of pdftotext in any order: the same characters, then.
        auto letters = [](QByteArray t) {
            t.replace(' ', "");
            std::sort(t.begin(), t.end());
            return t;
        };
        QCOMPARE(letters(textOf(vector, sheet)), letters(textOf(raster, sheet)));
    }
    if (rotation == 0)
        QCOMPARE(textOf(vector, 2), QByteArray("No. 00002/A\xC3\xA9")); // extractable, é included
}

// A sheet's heads share one text block, each placed by a short move from the one before where
// it can be; a head with lines under or through it ends the block, and the heads after it paint
// over its lines. All stand where the image path puts them.
void TestVectorExport::headsInOneTextBlock()
{
    Template doc = newTemplate();
    doc.totalPages = 2;
    struct Spec
    {
        TwipPoint at;
        int rotation;
        QColor color;
        bool lines;
        int height;
    };
    const QColor black(Qt::black), redInk(0xFF, 0, 0), blueInk(0, 0, 0xFF);
    const Spec heads[] = {
        {{1440, -1440}, 0, black, false, -24},  {{2880, -2400}, 0, black, false, -24},
        {{9000, -4000}, 90, black, false, -24}, {{9600, -4000}, 90, black, false, -24},
        {{1440, -6000}, 0, redInk, true, -30},  {{1600, -6100}, 0, black, false, -30},
        {{1440, -9000}, 30, black, false, -18}, {{1440, -12000}, 0, blueInk, false, -40}};
    for (size_t i = 0; i < std::size(heads); ++i) {
        if (i > 0)
            doc.heads.append(doc.newHead());
        Head &head = doc.heads.last();
        head.pos = heads[i].at;
        head.rotation = heads[i].rotation;
        head.color = heads[i].color;
        head.font.underline = head.font.strikeOut = heads[i].lines;
        head.font.height = heads[i].height;
        head.seed = 1000 * int(i);
    }
    const QByteArray vector = vectorJob(doc);
    QVERIFY(!vector.isEmpty());
    QCOMPARE(check(vector), QString());
    const QByteArray raster = rasterJob(doc);
    for (int sheet : {1, 2}) {
        const QImage v = sheetImage(vector, sheet), r = sheetImage(raster, sheet);
        for (auto ink : {dark, red}) {
            const QRect a = inkBox(v, ink), b = inkBox(r, ink);
            QVERIFY(!a.isEmpty());
            QVERIFY2(sameWithinAPixel(a, b), qPrintable(boxesText(a, b)));
        }
        QVERIFY2(differingPixels(v, r, 96) < v.width(),
                 qPrintable(QString::number(differingPixels(v, r, 96))));
        // Overlapping and turned text comes out of pdftotext in any order: the same characters.
        auto letters = [](QByteArray t) {
            t.replace(' ', "");
            std::sort(t.begin(), t.end());
            return t;
        };
        QCOMPARE(letters(textOf(vector, sheet)), letters(textOf(raster, sheet)));
        QCOMPARE(letters(textOf(vector, sheet)).count('N'), qsizetype(std::size(heads)));
    }
}

void TestVectorExport::backgroundAsInThePdf_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("upright") << TestPage{612, 792} << false;
    QTest::newRow("turned 90") << TestPage{612, 792, 90} << true;
    QTest::newRow("turned 270") << TestPage{612, 792, 270} << true;
    QTest::newRow("media box not at (0, 0)") << TestPage{612, 792, 0, {}, 100, 40} << false;
    QTest::newRow("crop box smaller") << TestPage{612, 792, 0, {80, 80, 500, 700}} << false;
    QTest::newRow("smaller than the sheet: stretched") << TestPage{300, 200} << false;
    QTest::newRow("turned 90, another size: stretched") << TestPage{400, 300, 90} << false;
    QTest::newRow("turned 270, larger, on a landscape sheet") << TestPage{900, 1000, 270} << true;
}

// The background as vectors fills the sheet by the one rule: its media box, turned by its
// rotation, stretched to the template's page. Poppler's own rendering of the page stretched to
// the sheet is the reference, and the image path draws the same. (The natural size at the
// sheet's corner was the rule once.)
void TestVectorExport::backgroundAsInThePdf()
{
    QFETCH(TestPage, page);
    QFETCH(bool, landscape);
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].pos = {7200, -7200};
    doc.heads[0].color = Qt::white; // white: the pages compare as backgrounds alone
    doc.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
    const QByteArray pdf = makeTestPdf({page});
    doc.pdf = pdf;
    const QByteArray vector = vectorJob(doc);
    QVERIFY(!vector.isEmpty());
    QCOMPARE(check(vector), QString());
    QCOMPARE(vector.count("/Subtype /Image"), 0);
    const QImage v = sheetImage(vector, 1);
    const QImage stretched =
        PdfPage(PdfContent::open(pdf), 1).render(v.size()).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(differingPixels(v, stretched, 96) < v.width(),
             qPrintable(QString::number(differingPixels(v, stretched, 96))));
    const QImage r = sheetImage(rasterJob(doc), 1);
    QCOMPARE(v.size(), r.size());
    QVERIFY2(differingPixels(v, r, 96) < v.width() * 4,
             qPrintable(QString::number(differingPixels(v, r, 96))));
    // The background's own text is text now, too.
    const QByteArray text = textOf(vector, 1);
    QVERIFY2(text.contains("No. 00001") && text.contains("Page 1"), text.constData());
}

void TestVectorExport::blankSheetsAndText()
{
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.copies = 2;
    doc.skip = 1;
    doc.heads.append(doc.newHead());
    doc.heads[1].seed = 100;
    doc.pdf = makeTestPdf({{}});
    const QByteArray vector = vectorJob(doc);
    QCOMPARE(PdfContent::open(vector)->pageCount(), 6);
    const QList<QByteArray> expect{"No. 00001 No. 00101", "No. 00001 No. 00101", "",
                                   "No. 00002 No. 00102", "No. 00002 No. 00102", ""};
    for (int s = 1; s <= 6; ++s) {
        const QByteArray text = textOf(vector, s);
        QVERIFY2(text.startsWith(expect[s - 1]), text.constData());
        const bool blank = expect[s - 1].isEmpty();
        if (blank) {
            const QImage image = sheetImage(vector, s);
            QCOMPARE(inkBox(image, dark), QRect()); // no background either
        }
    }
    // The background is stored once, however many sheets show it.
    QCOMPARE(vector.count("/Subtype /Form"), 1);
}

// A background page that cannot be imported as a form says why (the export then takes the image
// path with that message).
void TestVectorExport::damagedBackgroundFallsBack()
{
    QString why;
    BackgroundForm form;
    QVERIFY(!form.load(QByteArray("%PDF-1.4 nothing else"), 1, &why));
    QVERIFY(!why.isEmpty());
    why.clear();
    QVERIFY(!form.load(makeTestPdf({{}}), 2, &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(form.load(makeTestPdf({{}, {300, 200, 90}}), 2, &why));
    QCOMPARE(form.size(), QSizeF(200, 300));
}

void TestVectorExport::cancelStopsTheJob()
{
    struct CancelAt : PrintProgress
    {
        qint64 sheets = 0;
        void sheetDone(qint64, qint64) override { ++sheets; }
        bool cancelled() const override { return sheets >= 5; }
        void reportError(const QString &) override {}
    } progress;
    Template doc = newTemplate();
    doc.totalPages = 100;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QCOMPARE(ExportVectorJob(doc, out, 1, 100, &progress, nullptr), JobResult::Cancelled);
    QCOMPARE(progress.sheets, 5);
}

void TestVectorExport::fontsEmbeddedAsTheirKind_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("name"); // the embedded font's, after a subset's tag
    QTest::addColumn<QString>("type"); // as pdffonts names it
    QTest::addColumn<bool>("subset");
    QTest::newRow("TrueType: Arial") << "Arial"
                                     << "LiberationSans-Regular"
                                     << "TrueType" << true;
    QTest::newRow("CFF: C059") << "C059"
                               << "C059-Roman"
                               << "Type 1C" << true;
    QTest::newRow("CFF: URW Gothic") << "URW Gothic"
                                     << "URWGothic-Book"
                                     << "Type 1C" << true;
    QTest::newRow("Type 1: Helvetica") << "Helvetica"
                                       << "NimbusSans-Regular"
                                       << "Type 1" << false;
    QTest::newRow("Type 1: Times") << "Times"
                                   << "NimbusRoman-Regular"
                                   << "Type 1" << false;
    QTest::newRow("Type 1: Courier") << "Courier"
                                     << "NimbusMonoPS-Regular"
                                     << "Type 1" << false;
    QTest::newRow("Type 1: Bookman") << "Bookman"
                                     << "URWBookman-Light"
                                     << "Type 1" << false;
    QTest::newRow("Type 1, italic: Zapf Chancery") << "Zapf Chancery"
                                                   << "Z003-MediumItalic"
                                                   << "Type 1" << false;
}

// Every kind of face is embedded as what it is, so that a viewer or a RIP draws the face the
// editor shows, without a warning, each character as wide as the image path sets it.
void TestVectorExport::fontsEmbeddedAsTheirKind()
{
    QFETCH(QString, face);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(bool, subset);
    Template doc = newTemplate();
    doc.totalPages = 2;
    Head &head = doc.heads[0];
    head.pos = {1440, -2880};
    head.font.height = -40;
    head.font.weight = 400;
    head.font.family = face;
    head.suffix = QString::fromUtf8(" \u00C9t\u00E9 \u20AC"); // Windows-1252 beyond ASCII
    const QByteArray vector = vectorJob(doc);
    QVERIFY(!vector.isEmpty());
    QCOMPARE(check(vector), QString());

    // pdffonts: one font, of the face's kind, embedded, a subset where one can be made.
    const QList<QByteArray> lines = toolOutputOnBytes("pdffonts", {}, vector).split('\n');
    QVERIFY2(lines.size() >= 3 && !lines[2].isEmpty() && (lines.size() == 3 || lines[3].isEmpty()),
             toolOutputOnBytes("pdffonts", {}, vector).constData());
    const QByteArray row = lines[2];
    const QByteArray embedded = row.left(37).trimmed();
    QCOMPARE(embedded.mid(embedded.indexOf('+') + 1), name.toLatin1());
    QCOMPARE(row.mid(37, 17).trimmed(), type.toLatin1());
    QCOMPARE(row.mid(72, 3), QByteArray("yes"));
    QCOMPARE(row.mid(76, 3), subset ? QByteArray("yes") : QByteArray("no "));

    // The renderer draws it without a word, and as the image path draws the face.
    QTemporaryDir dir;
    QFile file(dir.filePath("fonts.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(vector);
    file.close();
    QByteArray warnings;
    int code = -1;
    toolOutput("pdftoppm", {"-r", "50", "-gray", file.fileName(), dir.filePath("p")}, &code,
               &warnings);
    QCOMPARE(code, 0);
    QCOMPARE(warnings, QByteArray());
    const QImage v = sheetImage(vector, 2), r = sheetImage(rasterJob(doc), 2);
    const QRect a = inkBox(v, dark), b = inkBox(r, dark);
    QVERIFY(!a.isEmpty());
    QVERIFY2(sameWithinAPixel(a, b), qPrintable(boxesText(a, b)));
    QCOMPARE(QString::fromUtf8(textOf(vector, 2)),
             QStringLiteral("No. 00002 \u00C9t\u00E9 \u20AC"));
}

// A Type 1 face that only Qt knows (loaded from memory: no file to embed) is never written
// as some other face: the job goes to the image path, says why, and nothing is written.
void TestVectorExport::fontThatCannotBeEmbeddedTakesTheImagePath()
{
    QFile pfb("/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb");
    QVERIFY(pfb.open(QIODevice::ReadOnly));
    QByteArray font = pfb.readAll();
    // A family of its own, in the first (clear text) segment, whose length is in its header.
    QCOMPARE(font.left(2), QByteArray("\x80\x01"));
    const quint32 length = quint8(font[2]) | quint8(font[3]) << 8 | quint8(font[4]) << 16 |
                           quint32(quint8(font[5])) << 24;
    QByteArray clear = font.mid(6, length);
    QVERIFY(clear.contains("(Nimbus Sans)"));
    clear.replace("(Nimbus Sans)", "(Sequora Memory Sans)");
    clear.replace("/NimbusSans-Regular", "/SequoraMemorySans");
    QByteArray header("\x80\x01", 2);
    for (int i = 0; i < 4; ++i)
        header += char((clear.size() >> (8 * i)) & 0xFF);
    font = header + clear + font.mid(6 + length);
    const int id = QFontDatabase::addApplicationFontFromData(font);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"Sequora Memory Sans"});

    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].font.family = "Sequora Memory Sans";
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    bool raster = false;
    bool loses = false; // the heads are not text on the image path: the user is told
    QCOMPARE(ExportVectorJob(doc, out, SheetSelection::all(1), nullptr, &error, &raster, QString(),
                             &loses),
             JobResult::Failed);
    QVERIFY(raster);
    QVERIFY(loses);
    QVERIFY2(error.contains("Sequora Memory Sans") && error.contains("cannot be embedded"),
             qPrintable(error));
    QCOMPARE(out.data(), QByteArray());
    QFontDatabase::removeApplicationFont(id);
}

void TestVectorExport::pageTreeOfAnySize_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("fanOut");
    QTest::newRow("one page") << 1 << PdfPageTree::kFanOut;
    QTest::newRow("one full node") << 1000 << 1000;
    QTest::newRow("one more: two levels") << 1001 << 1000;
    QTest::newRow("four levels, the last nodes part full") << 3 * 3 * 3 * 2 + 2 << 3;
    QTest::newRow("four levels, all full") << 3 * 3 * 3 * 3 << 3;
    // The writer keeps its cross-references in blocks of 65,536 objects.
    QTest::newRow("objects past the first block of the cross-references")
        << 70000 << PdfPageTree::kFanOut;
}

// The tree built as pages come holds every page in order, however deep it has to be.
void TestVectorExport::pageTreeOfAnySize()
{
    QFETCH(int, pages);
    QFETCH(int, fanOut);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PdfStreamWriter writer(&out);
    writer.begin();
    const int catalog = writer.reserve();
    PdfPageTree tree(writer, pages, fanOut);
    for (int i = 0; i < pages; ++i) {
        const int page = writer.reserve();
        // Every page a little wider than the one before: pdfinfo then shows the order.
        writer.writePacked(
            page, "<< /Type /Page /Parent " + QByteArray::number(tree.parentOfNext()) +
                      " 0 R /MediaBox [0 0 " + QByteArray::number(100 + i % 3) + " 100] >>");
        tree.add(page);
    }
    tree.finish("/Resources << >>");
    writer.writeObject(catalog,
                       "<< /Type /Catalog /Pages " + QByteArray::number(tree.root()) + " 0 R >>");
    QVERIFY(writer.finish(catalog, nullptr));
    QCOMPARE(check(out.data()), QString());
    const QByteArray info = toolOutputOnBytes(
        "pdfinfo", {"-f", QString::number(pages - 2), "-l", QString::number(pages)}, out.data());
    QVERIFY2(info.contains("Pages:           " + QByteArray::number(pages)), info.constData());
    for (int n = std::max(1, pages - 2); n <= pages; ++n)
        QVERIFY2(info.contains(QByteArray::number(n).rightJustified(5) +
                               " size:  " + QByteArray::number(100 + (n - 1) % 3) + " x 100 pts"),
                 info.constData());
}

void TestVectorExport::tallHeads_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("1000 pt (the font engine's ascent overflows)") << 1000;
    QTest::newRow("3277 pt (the font engine has no face)") << 3277;
    QTest::newRow("52428 pt (the largest record)") << 52428;
}

// Heads taller than the font engine can set print in both paths, and alike. Poppler draws no
// glyph beyond about 1500 pt, so larger ones are checked as files only.
void TestVectorExport::tallHeads()
{
    QFETCH(int, points);
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].font.height = -points;
    // The baseline (ascent 0.891 em below the cell's top) on the page's bottom edge.
    doc.heads[0].pos = {0, std::int32_t(points * 20 * 0.891) - 15840};
    const QByteArray vector = vectorJob(doc);
    QVERIFY(!vector.isEmpty());
    QCOMPARE(check(vector), QString());
    QVERIFY(toolOutputOnBytes("pdffonts", {}, vector).contains("LiberationSerif-Bold"));
    const QByteArray raster = rasterJob(doc);
    QCOMPARE(check(raster), QString());
    if (points > 1500)
        return;
    const QImage v = sheetImage(vector, 1), r = sheetImage(raster, 1);
    QVERIFY(inkBox(r, dark).width() > r.width() / 4);
    QVERIFY2(differingPixels(v, r, 96) < v.width() * 8,
             qPrintable(QString::number(differingPixels(v, r, 96))));
}

QTEST_MAIN(TestVectorExport)
#include "tst_vectorexport.moc"

void TestVectorExport::anyScriptAsGlyphs_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("preface");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QStringList>("faces"); // the embedded fonts' names, after a subset's tag
    QTest::addColumn<QString>("type");      // as pdffonts names the glyph fonts
    QTest::newRow("Cyrillic in a TrueType face")
        << "Arial" << QStringLiteral("Счёт №") << false << QStringList{"LiberationSans-Regular"}
        << "CID TrueType";
    QTest::newRow("Greek in a TrueType face, over a background")
        << "Arial" << QStringLiteral("Αριθμός") << true << QStringList{"LiberationSans-Regular"}
        << "CID TrueType";
    QTest::newRow("Cyrillic in a CFF face")
        << "C059" << QStringLiteral("Билет") << false << QStringList{"C059-Roman"}
        << "CID Type 0C (OT)";
    // Qt draws Helvetica with URW's Type 1 face; its OpenType twin gives the glyphs.
    QTest::newRow("Greek in a Type 1 face, from its OpenType twin")
        << "Helvetica" << QStringLiteral("Αριθμός") << false << QStringList{"NimbusSans-Regular"}
        << "CID Type 0C (OT)";
    QTest::newRow("Georgian from a fallback face")
        << "Arial" << QStringLiteral("ნომერი") << false
        << QStringList{"LiberationSans-Regular", "DejaVuSans-Book"} << "CID TrueType";
    QTest::newRow("Arabic, right to left, from a fallback face")
        << "Arial" << QStringLiteral("رقم") << false
        << QStringList{"LiberationSans-Regular", "DejaVuSans-Book"} << "CID TrueType";
    // Lam and alef join into one glyph, which reads back as both.
    QTest::newRow("Arabic with a ligature")
        << "Arial" << QStringLiteral("سلام") << false
        << QStringList{"LiberationSans-Regular", "DejaVuSans-Book"} << "CID TrueType";
    // Marks no character holds with its base, placed over and under it by the face.
    QTest::newRow("Combining marks")
        << "Arial" << QStringLiteral("Nr. x\u0301q\u0308") << false
        << QStringList{"LiberationSans-Regular"} << "CID TrueType";
    QTest::newRow("CJK from a fallback face")
        << "Arial" << QStringLiteral("票号") << false
        << QStringList{"LiberationSans-Regular", "WenQuanYiMicroHei-Regular"} << "CID TrueType";
}

// A head in any script stays in our own writer (it took Qt's before): Type 0 fonts of the faces
// Qt draws it with, each embedded as a subset with its ToUnicode map, read back as the label,
// drawn without a warning where and as Qt draws it.
void TestVectorExport::anyScriptAsGlyphs()
{
    QFETCH(QString, family);
    QFETCH(QString, preface);
    QFETCH(bool, background);
    QFETCH(QStringList, faces);
    QFETCH(QString, type);
    Template doc = newTemplate();
    doc.totalPages = 2;
    Head &head = doc.heads[0];
    head.pos = {1440, -2880};
    head.font.family = family;
    head.font.height = -40;
    head.font.weight = 400;
    head.preface = preface;
    if (background)
        doc.pdf = makeTestPdf({{}});
    QString error;
    bool raster = true;
    const QByteArray vector = vectorJob(doc, &error, &raster);
    QVERIFY2(!vector.isEmpty(), qPrintable(error));
    QVERIFY(!raster);
    QCOMPARE(check(vector), QString());

    // pdffonts: the faces, each a subset of glyphs embedded with its ToUnicode map.
    const QByteArray listing = toolOutputOnBytes("pdffonts", {}, vector);
    const QList<QByteArray> rows = listing.trimmed().split('\n').mid(2);
    QStringList names;
    for (const QByteArray &row : rows) {
        if (background && row.startsWith("Helvetica"))
            continue; // the background's own, not embedded
        const QByteArray name = row.left(37).trimmed();
        names << QString::fromLatin1(name.mid(name.indexOf('+') + 1));
        QVERIFY2(name.indexOf('+') == 6, row.constData());
        QCOMPARE(row.mid(37, 17).trimmed(), type.toLatin1());
        QCOMPARE(row.mid(54, 17).trimmed(), QByteArray("Identity-H"));
        QVERIFY2(row.mid(72).simplified().startsWith("yes yes yes"), row.constData());
    }
    names.sort();
    faces.sort();
    QCOMPARE(names, faces);

    QTemporaryDir dir;
    QFile file(dir.filePath("script.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(vector);
    file.close();
    QByteArray warnings;
    int code = -1;
    toolOutput("pdftoppm", {"-r", "50", "-gray", file.fileName(), dir.filePath("p")}, &code,
               &warnings);
    QCOMPARE(code, 0);
    QCOMPARE(warnings, QByteArray());
    const QString text = QString::fromUtf8(textOf(vector, 2));
    QVERIFY2(text.contains(preface) && text.contains("00002"), qPrintable(text));

    // Qt's own drawing (the image path through QPdfWriter) and ours, glyph for glyph: the
    // head's half of the page (the other holds the background, an image on Qt's path), the same
    // within the renderer's anti-aliasing of two embeddings of one face.
    QImage v = sheetImage(vector, 2), r = sheetImage(rasterJob(doc), 2);
    v = v.copy(0, 0, v.width(), v.height() / 2);
    r = r.copy(0, 0, r.width(), r.height() / 2);
    const QRect a = inkBox(v, dark), b = inkBox(r, dark);
    QVERIFY(!a.isEmpty());
    QVERIFY2(sameWithinAPixel(a, b), qPrintable(boxesText(a, b)));
    const int differing = differingPixels(v, r);
    int ink = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            ink += dark(r.pixel(x, y)) ? 1 : 0;
    // TrueType faces come out pixel for pixel; Qt embeds a CFF face its own way, which Poppler
    // smooths a little differently (2.6 % of the ink at 150 dpi). A glyph out of place or
    // order differs by far more.
    QVERIFY2(differing <= ink / 20, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(ink)));
}

void TestVectorExport::characterNoFontHasIsRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("refused");
    QTest::newRow("in a text head's suffix") << int(HeadKind::Text) << "{label}" << true;
    QTest::newRow("in a Code 128 head's label, shown under it")
        << int(HeadKind::Code128) << "{label}" << true;
    QTest::newRow("in the suffix of a Code 128 head of its number alone")
        << int(HeadKind::Code128) << "{number}" << false;
    QTest::newRow("in the suffix of a QR head of its number") << int(HeadKind::Qr) << "{number}"
                                                             << false;
}

// A character that no face has would print as an empty box: the job is refused, naming it,
// before anything is written; one the head never shows does not matter.
void TestVectorExport::characterNoFontHasIsRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, data);
    QFETCH(bool, refused);
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].kind = HeadKind(kind);
    doc.heads[0].data = data;
    doc.heads[0].suffix = QString::fromUcs4(U"\U0010FFFD"); // private use: no face has it
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    bool raster = true;
    QCOMPARE(ExportVectorJob(doc, out, SheetSelection::all(1), nullptr, &error, &raster),
             refused ? JobResult::Failed : JobResult::Done);
    QVERIFY(!raster);
    // The window and the command line hear it before the job: the preflight blocks it.
    QCOMPARE(Preflight(doc).blocking(), error);
    if (!refused)
        return;
    QVERIFY2(error.contains("U+10FFFD") && error.contains("no font"), qPrintable(error));
    QCOMPARE(out.data(), QByteArray());
}
