#include "color/colorprofiles.h"
#include "pdf/pdfcontent.h"
#include "print/pdfjob.h"
#include "print/vectorexport.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

Q_DECLARE_METATYPE(OutputSettings)

namespace {

constexpr double kMm = 72 / 25.4;
constexpr double kMarksRoom = 10 * kMm;

QByteArray job(const Template &doc, QString *error = nullptr,
               const QString &title = QStringLiteral("Raffle 2027"))
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    bool raster = false;
    QString why;
    const JobResult result = ExportVectorJob(doc, out, SheetSelection::of({{1, doc.sheetCount()}}),
                                             nullptr, &why, &raster, title);
    if (error)
        *error = why;
    return result == JobResult::Done ? out.data() : QByteArray();
}

// The file as qpdf reads it (its JSON): objects by reference, and the pages.
struct QpdfView
{
    QJsonObject objects;
    QJsonArray pages;
    QJsonObject trailer;

    explicit QpdfView(const QByteArray &pdf)
    {
        const QJsonObject top =
            QJsonDocument::fromJson(toolOutputOnBytes("qpdf", {"--json"}, pdf)).object();
        pages = top.value("pages").toArray();
        objects = top.value("qpdf").toArray().at(1).toObject();
        trailer = objects.value("trailer").toObject().value("value").toObject();
    }
    // An object's dictionary (a stream's too), following a reference.
    QJsonObject dict(const QJsonValue &ref) const
    {
        if (ref.isObject())
            return ref.toObject();
        const QJsonObject o = objects.value("obj:" + ref.toString()).toObject();
        return o.contains("stream") ? o.value("stream").toObject().value("dict").toObject()
                                    : o.value("value").toObject();
    }
    QJsonObject catalog() const { return dict(trailer.value("/Root")); }
    // A box of a page as numbers.
    QList<double> box(int page, const QString &key) const
    {
        const QJsonObject p = dict(pages.at(page).toObject().value("object"));
        QJsonValue v = p.value(key);
        if (v.isUndefined() && key == QLatin1String("/MediaBox"))
            v = dict(p.value("/Parent")).value(key);
        QList<double> out;
        for (const QJsonValue &n : v.toArray())
            out.append(n.toDouble());
        return out;
    }
};

bool near(const QList<double> &a, const QList<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 0.01)
            return false;
    return true;
}

QString boxText(const QList<double> &b)
{
    QStringList parts;
    for (double v : b)
        parts.append(QString::number(v));
    return parts.join(' ');
}

// The page's pixels as a RIP separates them (Ghostscript, CMYK), at `dpi`: 4 bytes a pixel.
QByteArray plates(const QByteArray &pdf, int dpi, int *width, int *height)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("in.pdf"), out = dir.filePath("out.cmyk");
    QFile f(in);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    int code = -1;
    QByteArray err;
    const QByteArray info =
        toolOutput("gs",
                   {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dPDFSTOPONERROR", "-dFirstPage=1",
                    "-dLastPage=1", "-sDEVICE=bitcmyk", "-dGrayValues=256",
                    "-r" + QString::number(dpi), "-sOutputFile=" + out, in},
                   &code, &err);
    if (code != 0)
        return {};
    const QList<double> media = QpdfView(pdf).box(0, "/MediaBox");
    *width = qRound((media[2] - media[0]) * dpi / 72.0);
    *height = qRound((media[3] - media[1]) * dpi / 72.0);
    QFile r(out);
    r.open(QIODevice::ReadOnly);
    return r.readAll();
}

// A Letter page of artwork whose RGB fill runs 30 points past every edge, as artwork made with a
// bleed but exported at its trim size does; no fonts, so nothing in it keeps a file from PDF/X.
QByteArray artworkBeyondItsPage()
{
    const QByteArray content = "0.5 0.5 0.5 rg -30 -30 672 852 re f";
    return pdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                         "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                         "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
                             content + "\nendstream"});
}

struct Warnings : PrintProgress
{
    QStringList messages;
    void reportError(const QString &message) override { messages.append(message); }
};

} // namespace

class TestPrintReady : public QObject
{
    Q_OBJECT

private slots:
    void pdfx4AsARipReadsIt_data();
    void pdfx4AsARipReadsIt();
    void boxesAroundTheTrim_data();
    void boxesAroundTheTrim();
    void backgroundReachesIntoTheBleed();
    void marksOnEveryPlate();
    void nonconformingBackgroundIsNoPdfx();
    void plainFileAsBefore();
    void imagePathIsRefused();
};

void TestPrintReady::pdfx4AsARipReadsIt_data()
{
    QTest::addColumn<QString>("preface");
    QTest::addColumn<bool>("background");
    QTest::addColumn<OutputSettings>("output");
    QTest::addColumn<QString>("title");
    QTest::newRow("Latin") << QStringLiteral("No.") << false << OutputSettings{true, 0, false}
                           << QStringLiteral("Raffle 2027");
    QTest::newRow("Cyrillic, in glyph fonts")
        << QStringLiteral("Билет №") << false << OutputSettings{true, 0, false}
        << QStringLiteral("Лотерея <2027> & \"Q1\"");
    QTest::newRow("over a background, 3 mm bleed and marks")
        << QStringLiteral("Nr.") << true << OutputSettings{true, 170, true}
        << QStringLiteral("Raffle 2027");
}

// What a RIP and a preflight check of PDF/X-4: the version, the output intent with a CMYK
// profile, XMP naming PDF/X-4 with the Info dictionary's dates and names, the file's ID, a trim
// box on every page, no device RGB left bare, every font embedded; and it renders without a word.
void TestPrintReady::pdfx4AsARipReadsIt()
{
    QFETCH(QString, preface);
    QFETCH(bool, background);
    QFETCH(OutputSettings, output);
    QFETCH(QString, title);
    Template doc = newTemplate();
    doc.totalPages = 3;
    doc.heads[0].preface = preface;
    doc.heads[0].color = QColor(200, 30, 40); // RGB: covered by DefaultRGB
    if (background)
        doc.pdf = artworkBeyondItsPage();
    doc.output = output;
    QString error;
    const QByteArray pdf = job(doc, &error, title);
    QVERIFY2(!pdf.isEmpty(), qPrintable(error));
    QVERIFY(pdf.startsWith("%PDF-1.6\n"));

    int code = -1;
    const QByteArray checked = toolOutputOnBytes("qpdf", {"--check"}, pdf, {}, &code);
    QVERIFY2(code == 0, checked.constData());

    const QpdfView view(pdf);
    const QJsonObject catalog = view.catalog();
    const QJsonArray intents = catalog.value("/OutputIntents").toArray();
    QCOMPARE(intents.size(), 1);
    const QJsonObject intent = view.dict(intents[0]);
    QCOMPARE(intent.value("/S").toString(), QStringLiteral("/GTS_PDFX"));
    QCOMPARE(intent.value("/OutputConditionIdentifier").toString(), QStringLiteral("u:FOGRA39"));
    QCOMPARE(intent.value("/RegistryName").toString(), QStringLiteral("u:http://www.color.org"));
    const QJsonObject profile = view.dict(intent.value("/DestOutputProfile"));
    QCOMPARE(profile.value("/N").toInt(), 4);

    // The XMP, plain in the file, and the Info dictionary say the same.
    const QJsonObject metadata = view.dict(catalog.value("/Metadata"));
    QCOMPARE(metadata.value("/Subtype").toString(), QStringLiteral("/XML"));
    QVERIFY(!metadata.contains("/Filter"));
    const qsizetype from = pdf.indexOf("<?xpacket begin"), to = pdf.indexOf("<?xpacket end");
    QVERIFY(from > 0 && to > from);
    const QString xmp = QString::fromUtf8(pdf.mid(from, pdf.indexOf("?>", to) + 2 - from));
    // Well-formed, and its title is the document's.
    QXmlStreamReader reader(xmp);
    QString xmpTitle;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"li")
            xmpTitle = reader.readElementText();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(xmpTitle, title);
    QVERIFY(xmp.contains("<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>"));
    QVERIFY(xmp.contains("<pdf:Trapped>False</pdf:Trapped>"));
    const QJsonObject info = view.dict(view.trailer.value("/Info"));
    QCOMPARE(info.value("/Trapped").toString(), QStringLiteral("/False"));
    QCOMPARE(info.value("/Title").toString(), "u:" + title);
    const auto xmpValue = [&](const QString &key) {
        const QRegularExpressionMatch m =
            QRegularExpression("<" + key + ">([^<]*)</" + key + ">").match(xmp);
        return m.captured(1);
    };
    QCOMPARE(info.value("/Producer").toString(), "u:" + xmpValue("pdf:Producer"));
    QCOMPARE(info.value("/Creator").toString(), "u:" + xmpValue("xmp:CreatorTool"));
    // D:YYYYMMDDHHmmSS+HH'mm' against YYYY-MM-DDTHH:mm:SS+HH:mm, one instant.
    const QString infoDate = info.value("/CreationDate").toString().mid(2);
    const QRegularExpressionMatch d =
        QRegularExpression(
            "^D:(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)([+-])(\\d\\d)'(\\d\\d)'$")
            .match(infoDate);
    QVERIFY2(d.hasMatch(), qPrintable(infoDate));
    const QString asXmp =
        QStringLiteral("%1-%2-%3T%4:%5:%6%7%8:%9")
            .arg(d.captured(1), d.captured(2), d.captured(3), d.captured(4), d.captured(5),
                 d.captured(6), d.captured(7), d.captured(8), d.captured(9));
    for (const char *key : {"xmp:CreateDate", "xmp:ModifyDate", "xmp:MetadataDate"})
        QCOMPARE(xmpValue(key), asXmp);
    QCOMPARE(info.value("/ModDate").toString().mid(2), infoDate);
    const QDateTime when = QDateTime::fromString(asXmp, Qt::ISODate);
    QVERIFY(std::abs(when.secsTo(QDateTime::currentDateTime())) < 600);
    // The ID, in the trailer and as the XMP's document ID.
    const QJsonArray id = view.trailer.value("/ID").toArray();
    QCOMPARE(id.size(), 2);
    QCOMPARE(id[0].toString().size(), 2 + 32);
    const QString documentId = xmpValue("xmpMM:DocumentID");
    QVERIFY2(documentId.startsWith("uuid:"), qPrintable(documentId));
    QCOMPARE(QString(documentId.mid(5)).remove('-'), id[0].toString().mid(2));
    QVERIFY(xmpValue("xmpMM:InstanceID").startsWith("uuid:"));

    QCOMPARE(view.pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(view.box(p, "/TrimBox").size(), 4);
        const QJsonObject page = view.dict(view.pages[p].toObject().value("object"));
        const QJsonObject resources =
            view.dict(view.dict(page.value("/Parent")).value("/Resources"));
        const QJsonArray defaultRgb =
            view.dict(resources.value("/ColorSpace")).value("/DefaultRGB").toArray();
        QCOMPARE(defaultRgb.at(0).toString(), QStringLiteral("/ICCBased"));
        QCOMPARE(view.dict(defaultRgb.at(1)).value("/N").toInt(), 3);
    }

    // One sRGB profile in the file, the background's own RGB included.
    int rgbProfiles = 0;
    for (auto it = view.objects.begin(); it != view.objects.end(); ++it) {
        const QJsonObject dict =
            it.value().toObject().value("stream").toObject().value("dict").toObject();
        rgbProfiles += dict.value("/N") == QJsonValue(3) && !dict.contains("/Type");
    }
    QCOMPARE(rgbProfiles, 1);

    const QByteArray fonts = toolOutputOnBytes("pdffonts", {}, pdf);
    const QList<QByteArray> lines = fonts.split('\n').mid(2);
    int faces = 0;
    for (const QByteArray &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith("Helvetica")) // the test background's own, not ours
            continue;
        ++faces;
        QVERIFY2(
            QRegularExpression("\\s+yes\\s+yes\\s+").match(QString::fromLatin1(line)).hasMatch(),
            line.constData());
    }
    QVERIFY(faces >= 1);

    QTemporaryDir dir;
    QFile f(dir.filePath("x.pdf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    QByteArray err;
    toolOutput("pdftoppm", {"-r", "20", "-png", f.fileName(), dir.filePath("page")}, &code, &err);
    QCOMPARE(code, 0);
    QCOMPARE(err, QByteArray());
    toolOutput("gs",
               {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dPDFSTOPONERROR", "-sDEVICE=nullpage",
                f.fileName()},
               &code, &err);
    QVERIFY2(code == 0 && err.isEmpty(), err.constData());
    const QByteArray text = toolOutput("pdftotext", {"-l", "1", f.fileName(), "-"});
    QVERIFY2(QString::fromUtf8(text).contains(preface), text.constData());
}

void TestPrintReady::boxesAroundTheTrim_data()
{
    QTest::addColumn<OutputSettings>("output");
    QTest::addColumn<double>("bleed");  // points
    QTest::addColumn<double>("margin"); // of the media box beyond the trim box
    QTest::newRow("PDF/X alone") << OutputSettings{true, 0, false} << 0.0 << 0.0;
    QTest::newRow("3 mm bleed") << OutputSettings{true, 170, false} << 8.5 << 8.5;
    QTest::newRow("marks without a bleed") << OutputSettings{true, 0, true} << 0.0 << kMarksRoom;
    QTest::newRow("bleed and marks, not PDF/X")
        << OutputSettings{false, 170, true} << 8.5 << 8.5 + kMarksRoom;
}

// The template's page is the trim box; the bleed and the marks' room widen the media box around
// it, and the heads stay where they are on the trimmed page.
void TestPrintReady::boxesAroundTheTrim()
{
    QFETCH(OutputSettings, output);
    QFETCH(double, bleed);
    QFETCH(double, margin);
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.heads[0].pos = {1440, -1440};
    const QByteArray plain = job(doc);
    doc.output = output;
    const QByteArray ready = job(doc);
    QVERIFY(!plain.isEmpty() && !ready.isEmpty());
    QCOMPARE(ready.startsWith("%PDF-1.6"), output.pdfx);
    const QpdfView view(ready);
    const double w = 612, h = 792; // Letter
    for (int p = 0; p < 2; ++p) {
        const QList<double> trim = view.box(p, "/TrimBox");
        QVERIFY2(near(trim, {0, 0, w, h}), qPrintable(boxText(trim)));
        const QList<double> media = view.box(p, "/MediaBox");
        QVERIFY2(near(media, {-margin, -margin, w + margin, h + margin}),
                 qPrintable(boxText(media)));
        const QList<double> bleedBox = view.box(p, "/BleedBox");
        if (bleed > 0)
            QVERIFY2(near(bleedBox, {-bleed, -bleed, w + bleed, h + bleed}),
                     qPrintable(boxText(bleedBox)));
        else
            QVERIFY(bleedBox.isEmpty());
    }
    // pdftotext measures from the media box's top-left corner: the head moved by the margin.
    const auto headBox = [](const QByteArray &pdf) {
        const QString html =
            QString::fromUtf8(toolOutputOnBytes("pdftotext", {"-bbox", "-l", "1"}, pdf, {"-"}));
        const QRegularExpressionMatch m =
            QRegularExpression("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>No\\.<").match(html);
        return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    };
    const QPointF before = headBox(plain), after = headBox(ready);
    QVERIFY(before.x() > 0);
    QVERIFY2(std::abs(after.x() - before.x() - margin) < 0.05 &&
                 std::abs(after.y() - before.y() - margin) < 0.05,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                            .arg(before.x())
                            .arg(before.y())
                            .arg(after.x())
                            .arg(after.y())));
}

// Artwork that reaches beyond its page fills the bleed; what lies beyond the bleed is cut off
// (the marks' room stays clear for the marks).
void TestPrintReady::backgroundReachesIntoTheBleed()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].color = Qt::white;
    doc.pdf = artworkBeyondItsPage();
    doc.output = OutputSettings{true, 170, true};
    const QByteArray pdf = job(doc);
    QVERIFY(!pdf.isEmpty());
    int width = 0, height = 0;
    const QByteArray pixels = plates(pdf, 72, &width, &height);
    QCOMPARE(pixels.size(), qsizetype(width) * height * 4);
    const double margin = 8.5 + kMarksRoom;
    // The grey's strongest ink at a point of the media box (points from the trim box's
    // lower-left corner).
    const auto ink = [&](double x, double y) {
        const int px = int(x + margin), py = int(height - (y + margin));
        uchar most = 0;
        for (int k = 0; k < 4; ++k)
            most = std::max(most, uchar(pixels[(qsizetype(py) * width + px) * 4 + k]));
        return most;
    };
    QVERIFY(ink(300, 400) > 60);       // the page
    QVERIFY(ink(-5, 400) > 60);        // the bleed, left
    QVERIFY(ink(300, 797) > 60);       // the bleed, top
    QCOMPARE(ink(-12, 200), uchar(0)); // beyond the bleed
    QCOMPARE(ink(624, 200), uchar(0));
}

// Crop and registration marks print on every plate, in the corners and at the sides, outside
// the bleed.
void TestPrintReady::marksOnEveryPlate()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.heads[0].color = Qt::white;
    doc.output = OutputSettings{false, 170, true};
    const QByteArray pdf = job(doc);
    int width = 0, height = 0;
    const QByteArray pixels = plates(pdf, 144, &width, &height);
    QCOMPARE(pixels.size(), qsizetype(width) * height * 4);
    const double margin = 8.5 + kMarksRoom, scale = 2;
    // The strongest ink of each plate over a small square around a point (trim coordinates).
    const auto inks = [&](double x, double y) {
        std::array<int, 4> most{0, 0, 0, 0};
        const int cx = int((x + margin) * scale), cy = int(height - (y + margin) * scale);
        for (int py = cy - 2; py <= cy + 2; ++py)
            for (int px = cx - 2; px <= cx + 2; ++px)
                for (int k = 0; k < 4; ++k)
                    most[k] =
                        std::max(most[k], int(uchar(pixels[(qsizetype(py) * width + px) * 4 + k])));
        return most;
    };
    const double w = 612, h = 792, b = 8.5;
    const double along = b + 5 * kMm; // a crop mark's middle, beyond the bleed
    const QList<QPointF> marks{{-along, 0},
                               {0, -along},
                               {w + along, h},
                               {w, h + along},
                               {w / 2, -(b + 5 * kMm)},
                               {-(b + 5 * kMm), h / 2}};
    for (const QPointF &at : marks) {
        const std::array<int, 4> got = inks(at.x(), at.y());
        for (int k = 0; k < 4; ++k)
            QVERIFY2(got[k] > 100, qPrintable(QStringLiteral("plate %1 at %2,%3: %4")
                                                  .arg(k)
                                                  .arg(at.x())
                                                  .arg(at.y())
                                                  .arg(got[k])));
    }
    // Nothing inside the bleed box (the trim lines' ends stay clear of it).
    for (const QPointF &at : {QPointF(-b + 1, 0), QPointF(0, -b + 1), QPointF(w / 2, h / 2)}) {
        const std::array<int, 4> got = inks(at.x(), at.y());
        QCOMPARE(got, (std::array<int, 4>{0, 0, 0, 0}));
    }
}

// A background PDF/X forbids (a font not embedded) makes a file that does not claim PDF/X: said
// while it is written, its boxes and marks kept.
void TestPrintReady::nonconformingBackgroundIsNoPdfx()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.pdf = makeTestPdf({{}}); // Helvetica, not embedded
    doc.output = OutputSettings{true, 170, true};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Warnings warnings;
    QString error;
    QCOMPARE(ExportVectorJob(doc, out, SheetSelection::of({{1, 1}}), &warnings, &error),
             JobResult::Done);
    const QByteArray pdf = out.data();
    QVERIFY(pdf.startsWith("%PDF-1.5\n"));
    for (const char *absent : {"/OutputIntents", "GTS_PDFX", "/Metadata"})
        QVERIFY2(!pdf.contains(absent), absent);
    QCOMPARE(warnings.messages.size(), 1);
    QVERIFY2(warnings.messages[0].contains("not PDF/X-4") &&
                 warnings.messages[0].contains("Helvetica"),
             qPrintable(warnings.messages[0]));
    const QpdfView view(pdf);
    QVERIFY(near(view.box(0, "/BleedBox"), {-8.5, -8.5, 620.5, 800.5}));
    QVERIFY(near(view.box(0, "/TrimBox"), {0, 0, 612, 792}));
}

// Without print-ready output the file is what it always was.
void TestPrintReady::plainFileAsBefore()
{
    Template doc = newTemplate();
    doc.totalPages = 2;
    const QByteArray pdf = job(doc);
    QVERIFY(pdf.startsWith("%PDF-1.5\n"));
    for (const char *absent :
         {"/TrimBox", "/OutputIntents", "/Metadata", "/ID", "/DefaultRGB", "/ICCBased", "GTS_PDFX"})
        QVERIFY2(!pdf.contains(absent), absent);
    const QpdfView view(pdf);
    QVERIFY(near(view.box(0, "/MediaBox"), {0, 0, 612, 792}));
}

// The image path writes no boxes, marks or output intent: a print-ready job that would take it
// is refused, not written without them.
void TestPrintReady::imagePathIsRefused()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    doc.pdf = makeTestPdf({{}});
    doc.output = OutputSettings{true, 170, false};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    std::unique_ptr<QPdfWriter> writer;
    QString error;
    bool image = true;
    const JobResult result = WriteJob(
        doc, out,
        [&]() -> QPagedPaintDevice & {
            writer = std::make_unique<QPdfWriter>(&out);
            return *writer;
        },
        SheetSelection::of({{1, 1}}), BackgroundAsImage, nullptr, &error, &image);
    QCOMPARE(result, JobResult::Failed);
    QVERIFY(!writer);
    QVERIFY(!image);
    QVERIFY2(error.contains("print-ready"), qPrintable(error));
    QCOMPARE(out.data(), QByteArray());
}

QTEST_MAIN(TestPrintReady)
#include "tst_printready.moc"
