// The PDF background in a PDF/X-4 file: what the page has that the standard forbids is made
// conforming where that keeps the look (device RGB as sRGB) and named otherwise; a clean page is
// left byte for byte as it is.
#include "fuzzseeds.h"
#include "imagecompare.h"
#include "pdfout/backgroundform.h"
#include "pdfout/pdfdocumentwriter.h"
#include "testpdf.h"
#include "tooloutput.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace {

// Compared word for word with what the background form reports. It appears once per page however
// many objects use RGB, and after the notes on dropped entries when there are both.
const QString kRgbCovered = QStringLiteral("device RGB covered by the sRGB profile");

// `entries` goes between the dictionary's brackets, so callers pass bare keys and values. /Length
// counts `data` alone: the line breaks around it belong to the stream syntax. "0 0 moveto" gives
// /Length 10.
QByteArray stream(const QByteArray &entries, const QByteArray &data)
{
    return "<< " + entries + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
           data + "\nendstream";
}

// A Letter page with these resources, drawing `content`; `more` are objects 5 on.
QByteArray page(const QByteArray &resources, const QByteArray &content,
                const QList<QByteArray> &more = {}, const QByteArray &pageEntries = {})
{
    // The place in this list is the object number: catalog 1, page tree 2, page 3, content 4. An
    // entry added here would shift `more` and break each "5 0 R" and "6 0 R" in the tests.
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << " + resources + " >> " +
            pageEntries + " /Contents 4 0 R >>",
        stream({}, content)};
    return pdfOfObjects(objects + more);
}

// 2 × 2 pixels: red, green, blue, white.
const QByteArray kRgbPixels("\xff\0\0\0\xff\0\0\0\xff\xff\xff\xff", 12);

// 2 × 2 pixels of three 8-bit components make the 12 bytes of kRgbPixels, whose length is given
// explicitly because it holds zero bytes. `extra` adds keys to the image's dictionary.
QByteArray rgbImage(const QByteArray &extra = {})
{
    return stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                  "/ColorSpace /DeviceRGB " +
                      extra,
                  kRgbPixels);
}

// Sets its own colour in CMYK, so it adds no RGB finding to a test. The line break at the end lets
// further operators be appended directly.
const QByteArray kCmykFill = "0.2 0.6 0 0 k 50 50 300 300 re f\n";

QByteArray srgb()
{
    // An unreadable profile comes back as empty bytes, which initTestCase turns into a failure.
    QFile f(QStringLiteral("/usr/share/color/icc/sRGB.icc"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page as the background of a one-page file from our writer, with PDF/X asked for or not.
QByteArray written(const QByteArray &pdf, const QByteArray *profile, QString *why = nullptr,
                   QStringList *problems = nullptr, QStringList *changes = nullptr)
{
    // `profile` has three states: null asks for no PDF/X, a pointer to empty bytes asks for PDF/X
    // with no RGB profile at hand, and a pointer to a profile lets device RGB be covered. An empty
    // result means failure.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PdfDocumentWriter writer(&out, QSizeF(612, 792), 1);
    QString error;
    // The background is set before begin(), and begin() is not reached when the page is refused;
    // either failure leaves its text in `error`.
    if (!writer.setBackground(pdf, 1, QTransform(), &error, profile) || !writer.begin(&error)) {
        if (why)
            *why = error;
        return {};
    }
    // The findings are there as soon as the background is set and the file begun, before the form
    // is drawn.
    if (problems)
        *problems = writer.backgroundForm()->pdfxProblems();
    if (changes)
        *changes = writer.backgroundForm()->pdfxChanges();
    // The form is drawn into the current page's content first; addPage() then closes that page,
    // the only one the writer was told to expect.
    writer.content().drawForm(writer.background());
    writer.addPage();
    if (!writer.finish(&error))
        return {};
    return out.data();
}

// Draws the first page at 36 dpi, so a Letter page of 612 × 792 points becomes 306 × 396 pixels.
// If pdftoppm writes no file, the image is null; its warnings land in `err`.
QImage render(const QByteArray &pdf, QByteArray *err)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("in.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    // Closing flushes the bytes to disk before the other process reads them.
    f.close();
    toolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), f.fileName(), dir.filePath(QStringLiteral("out"))},
               nullptr, err);
    // The image is loaded whole here, before `dir` goes out of scope and deletes the file.
    return QImage(dir.filePath(QStringLiteral("out.png")));
}

// The /DefaultRGB of a resource dictionary, as the profile stream it names; null when there is
// none of that form.
QPDFObjectHandle defaultRgbProfile(QPDFObjectHandle resources)
{
    QPDFObjectHandle space = resources.getKey("/ColorSpace").getKey("/DefaultRGB");
    // The order matters: the items are looked at only once the object is known to be an array of
    // two.
    if (!space.isArray() || space.getArrayNItems() != 2 ||
        space.getArrayItem(0).getName() != "/ICCBased" || !space.getArrayItem(1).isStream())
        return QPDFObjectHandle::newNull();
    // The handle still refers to the object in the file, so callers can compare object numbers and
    // tell one shared profile from equal copies.
    return space.getArrayItem(1);
}

} // namespace

// Qt Test runs initTestCase() first to load the profile the other tests share. preflight() runs
// once per row of preflight_data(); the remaining tests look into the structure, the exact bytes
// and an encrypted source.
class TestPdfxBackground : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void preflight_data();
    void preflight();
    void rgbCoveredByOneProfile();
    void cleanPageStaysAsItIs();
    void encryptedSource();

private:
    // Filled once in initTestCase() and only read afterwards.
    QByteArray m_srgb;
};

void TestPdfxBackground::initTestCase()
{
    m_srgb = srgb();
    // A failure here makes Qt Test skip the other tests, so none of them runs with an empty
    // profile by accident.
    QVERIFY2(!m_srgb.isEmpty(), "icc-profiles-free's sRGB.icc is missing");
}

void TestPdfxBackground::preflight_data()
{
    // Each row below must stream its values in the order and with the exact types of these
    // columns. `problems` and `changes` are complete lists in the order reported, not just entries
    // that must occur.
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<bool>("profile");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("looksAlike"); // rendered before and after

    // Uses both the fill operator rg and the stroke operator RG.
    const QByteArray rgbFill = "1 0 0 rg 50 50 200 200 re f 0 0 1 RG 4 w 300 300 100 100 re S\n";
    const QByteArray helvetica = "/Font << /F1 5 0 R >>";
    const QByteArray text = "0 0 0 1 k BT /F1 24 Tf 100 100 Td (Helvetica) Tj ET\n";
    // The form has a resource dictionary of its own, though empty, so names set in the page's
    // resources do not reach it: the cover has to be added to the form itself.
    const QList<QByteArray> nestedRgb{
        stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << >>", rgbFill)};
    const QStringList none;

    QTest::newRow("clean CMYK") << page({}, kCmykFill) << true << none << none << true;
    // The content and the image both use device RGB, yet one change is expected.
    QTest::newRow("RGB fill and image")
        << page("/XObject << /Im1 5 0 R >>", rgbFill + "q 100 0 0 100 300 400 cm /Im1 Do Q",
                {rgbImage()})
        << true << none << QStringList{kRgbCovered} << true;
    // `profile` false still asks for PDF/X, with an empty profile. The RGB is then named as a
    // problem and left as it is, so the page must look the same.
    QTest::newRow("RGB without a profile")
        << page({}, rgbFill) << false
        << QStringList{QStringLiteral(
               "the page uses device RGB, and there is no RGB profile to take it as")}
        << none << true;
    QTest::newRow("nested form with RGB")
        << page("/XObject << /Fm1 5 0 R >>", kCmykFill + "/Fm1 Do", nestedRgb) << true << none
        << QStringList{kRgbCovered} << true;
    // Without /Resources the form falls back on the page's, so the cover has to take effect there.
    QTest::newRow("nested form in the page's resources")
        << page("/XObject << /Fm1 5 0 R >>", "/Fm1 Do",
                {stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]", rgbFill)})
        << true << none << QStringList{kRgbCovered} << true;
    // The colour space stands only inside the content stream, abbreviated to /RGB, so looking
    // through the resources alone would miss it.
    QTest::newRow("inline RGB image")
        << page({}, "q 100 0 0 100 100 100 cm BI /W 2 /H 2 /BPC 8 /CS /RGB ID " + kRgbPixels +
                        " EI Q\n")
        << true << none << QStringList{kRgbCovered} << true;
    // Nothing is painted in RGB here; the blending space of the page's group is the only use.
    QTest::newRow("RGB transparency group")
        << page({}, kCmykFill, {}, "/Group << /S /Transparency /CS /DeviceRGB >>") << true << none
        << QStringList{kRgbCovered} << true;
    // The content names only the spot colour. The RGB is in the alternate space, into which the
    // function turns tint 1 as 1 0 0, and tint 0 as 1 1 1.
    QTest::newRow("spot colour with an RGB alternate")
        << page("/ColorSpace << /CS1 [/Separation /Red /DeviceRGB 5 0 R] >>",
                "/CS1 cs 1 scn 50 50 200 200 re f\n",
                {"<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>"})
        << true << none << QStringList{kRgbCovered} << true;
    // The RGB sits two levels down, in the shading dictionary of a pattern.
    QTest::newRow("RGB shading pattern")
        << page("/Pattern << /P1 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace "
                "/DeviceRGB /Coords [0 0 612 0] /Function << /FunctionType 2 /Domain [0 1] /C0 "
                "[1 0 0] /C1 [0 0 1] /N 1 >> >> >> >>",
                "/Pattern cs /P1 scn 0 0 612 792 re f\n")
        << true << none << QStringList{kRgbCovered} << true;
    // The text is painted in CMYK black, leaving the font as the only finding. It is named, not
    // replaced.
    QTest::newRow("Helvetica not embedded")
        << page(helvetica, text, {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}) << true
        << QStringList{QStringLiteral("the font Helvetica is not embedded")} << none << true;
    // The descriptor is there but has no font file entry, so having a descriptor must not count as
    // being embedded.
    QTest::newRow("TrueType font without its program")
        << page(helvetica, text,
                {"<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 32 /LastChar 32 "
                 "/Widths [278] /FontDescriptor 6 0 R >>",
                 "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [0 0 1000 1000] "
                 "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>"})
        << true << QStringList{QStringLiteral("the font Arial is not embedded")} << none << false;
    // A Type 3 font's glyphs are content streams within the file, so there is no font program to
    // miss. The glyph here paints in CMYK and adds no change.
    QTest::newRow("Type 3 font")
        << page(helvetica, "BT /F1 1 Tf 100 100 Td (a) Tj ET\n",
                {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [1 0 0 1 0 "
                 "0] /CharProcs << /a 6 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar "
                 "97 /LastChar 97 /Widths [100] >>",
                 stream({}, "100 0 d0 0 0 0 1 k 0 0 100 100 re f")})
        << true << none << none << true;
    QTest::newRow("transfer function in a graphics state")
        << page("/ExtGState << /GS1 << /TR 5 0 R >> >>", "/GS1 gs " + kCmykFill,
                {"<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>"})
        << true << QStringList{QStringLiteral("the graphics state GS1 sets a transfer function")}
        << none << true;
    // A finding inside a form carries the form's name after the message, which the same kind of
    // finding on the page itself does not.
    QTest::newRow("halftone in a nested form's graphics state")
        << page("/XObject << /Fm1 5 0 R >>", "/Fm1 Do",
                {stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << "
                        "/ExtGState << /GS1 << /HT << /Type /Halftone /HalftoneType 1 /Frequency "
                        "60 /Angle 45 /SpotFunction /Round >> >> >> >>",
                        "/GS1 gs " + kCmykFill)})
        << true
        << QStringList{QStringLiteral("the graphics state GS1 sets a halftone, in the form Fm1")}
        << none << true;
    QTest::newRow("PostScript XObject")
        << page("/XObject << /PS1 5 0 R >>", kCmykFill + "/PS1 Do",
                {stream("/Type /XObject /Subtype /PS", "0 0 moveto")})
        << true << QStringList{QStringLiteral("the XObject PS1 is PostScript code")} << none
        << false;
    QTest::newRow("PostScript in the content")
        << page({}, kCmykFill + "(0 0 moveto) PS\n") << true
        << QStringList{QStringLiteral("the content has PostScript code")} << none << false;
    // /ColorSpace is an array where a dictionary belongs, so /DefaultRGB cannot simply be added to
    // it. The RGB must still end up covered.
    QTest::newRow("page resources' colour spaces broken")
        << page("/ColorSpace [/ICCBased 5 0 R]", rgbFill, {stream("/N 3", "not a profile")}) << true
        << none << QStringList{kRgbCovered} << false;
    // The order of the three changes is part of the expectation: alternates, OPI, then the colour.
    // Im1 itself stays, and both it and its alternate are RGB.
    QTest::newRow("image with alternates and OPI")
        << page("/XObject << /Im1 5 0 R >>", "q 100 0 0 100 300 400 cm /Im1 Do Q",
                {rgbImage("/Alternates [<< /Image 6 0 R >>] /OPI << /2.0 << /Type /OPI /Version "
                          "2.0 /F (hires.tif) /Inks /full_color >> >>"),
                 rgbImage()})
        << true << none
        << QStringList{QStringLiteral("the alternate images of the image Im1 dropped"),
                       QStringLiteral("the OPI reference of the image Im1 dropped"), kRgbCovered}
        << true;
    QTest::newRow("layers")
        << page("/Properties << /MC0 5 0 R >>", "/OC /MC0 BDC " + kCmykFill + "EMC\n",
                {"<< /Type /OCG /Name (Numbers) >>"})
        << true
        << QStringList{QStringLiteral(
               "the page has layers (optional content) whose settings are not carried over")}
        << none << true;
    // Neither list mentions these, because a background takes the page's content and not its
    // annotations or actions; preflight() checks that no /JavaScript comes through.
    QTest::newRow("annotations and actions")
        << page({}, kCmykFill,
                {"<< /Type /Annot /Subtype /Link /Rect [0 0 100 100] /A << /S /JavaScript /JS "
                 "(app.alert\\(1\\)) >> >>"},
                "/Annots [5 0 R] /AA << /O << /S /JavaScript /JS (app.alert\\(2\\)) >> >>")
        << true << none << none << true;
    // Object 5 lists itself in its own resources. A walk through nested forms that did not
    // remember where it had been would never end here.
    QTest::newRow("form drawing itself")
        << page("/XObject << /Fm1 5 0 R >>", "/Fm1 Do",
                {stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << "
                        "/XObject << /Fm1 5 0 R >> >>",
                        kCmykFill)})
        << true << none << none << true;
}

// The problems found and the changes made; the file claims nothing itself, so whatever the
// outcome it must be one qpdf passes, that renders without a warning and as it did.
void TestPdfxBackground::preflight()
{
    QFETCH(QByteArray, pdf);
    QFETCH(bool, profile);
    QFETCH(QStringList, problems);
    QFETCH(QStringList, changes);
    QFETCH(bool, looksAlike);
    // Each row's source is also kept as a fuzzing seed under its own name: "RGB fill and image"
    // becomes pdfx-RGB-fill-and-image.pdf.
    saveFuzzSeed("vector",
                 QStringLiteral("pdfx-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '-'), pdf);

    // Empty rather than null: the address passed below still asks for PDF/X.
    const QByteArray rgb = profile ? m_srgb : QByteArray();
    QString why;
    QStringList found, made;
    const QByteArray out = written(pdf, &rgb, &why, &found, &made);
    // Holds for rows with problems too: a problem is reported, but the page is still written.
    QVERIFY2(!out.isEmpty(), qPrintable(why));
    QCOMPARE(found, problems);
    QCOMPARE(made, changes);
    QVERIFY(!out.contains("/JavaScript")); // the page's annotations and actions stay behind

    // Starts as a failure, so only an exit code of 0 from qpdf passes. qpdf also exits with
    // another code when it has mere warnings.
    int exit = -1;
    const QByteArray check =
        toolOutputOnBytes(QStringLiteral("qpdf"), {QStringLiteral("--check")}, out, {}, &exit);
    QVERIFY2(exit == 0, check.constData());

    // What was made conforming stays so: the output as a background has nothing left to change.
    QStringList foundAgain, madeAgain;
    QVERIFY(!written(out, &rgb, &why, &foundAgain, &madeAgain).isEmpty());
    QCOMPARE(madeAgain, QStringList());
    // Only the number is compared: the content now sits inside a form of the new page, and
    // messages can name the form they were found in.
    QCOMPARE(foundAgain.size(), problems.size());

    if (!looksAlike)
        return; // what Poppler cannot draw in the source it cannot draw in ours
    QByteArray beforeErr, afterErr;
    // The reference goes through the same writer without PDF/X, so a difference comes from the
    // PDF/X handling and not from wrapping the page in a form.
    const QImage before = render(written(pdf, nullptr), &beforeErr);
    const QImage after = render(out, &afterErr);
    QCOMPARE(afterErr, beforeErr);
    QCOMPARE(afterErr, QByteArray());
    QVERIFY(!after.isNull());
    // The sizes must agree before comparing pixel by pixel makes sense.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(differingPixels(before, after, 8), 0);
}

// Device RGB in the page, in a form within and in the page's transparency group is covered by
// one profile stream: each resource dictionary that draws in RGB names it as /DefaultRGB, an
// ICC-based space of three components, and the group blends in it.
void TestPdfxBackground::rgbCoveredByOneProfile()
{
    // Four uses of device RGB at once: the page's own content, a form with its own resources, an
    // image and the transparency group.
    const QByteArray pdf =
        page("/XObject << /Fm1 5 0 R /Im1 6 0 R >>", "1 0 0 rg 0 0 10 10 re f /Fm1 Do /Im1 Do",
             {stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << >>",
                     "0 1 0 rg 0 0 10 10 re f"),
              rgbImage()},
             "/Group << /S /Transparency /CS /DeviceRGB >>");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PdfDocumentWriter writer(&out, QSizeF(612, 792), 1);
    QString why;
    QVERIFY2(writer.setBackground(pdf, 1, QTransform(), &why, &m_srgb), qPrintable(why));
    QVERIFY2(writer.begin(&why), qPrintable(why));
    writer.content().drawForm(writer.background());
    writer.addPage();
    QVERIFY2(writer.finish(&why), qPrintable(why));
    // Asked for after finish(), and compared below with the object number qpdf finds in the file.
    const int profileObject = writer.backgroundForm()->rgbProfileObject();
    QVERIFY(profileObject > 0);

    // qpdf reads from this memory without copying it, so `bytes` has to outlive `back`; being
    // declared first, it is destroyed last.
    const QByteArray bytes = out.data();
    QPDF back;
    back.processMemoryFile("out", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle form = QPDFPageDocumentHelper(back)
                                .getAllPages()
                                .at(0)
                                .getAttribute("/Resources", false)
                                .getKey("/XObject")
                                .getKey("/X1");
    QVERIFY(form.isStream());
    QPDFObjectHandle resources = form.getDict().getKey("/Resources");
    QPDFObjectHandle profile = defaultRgbProfile(resources);
    QVERIFY(profile.isStream());
    QCOMPARE(profile.getObjectID(), profileObject);
    QCOMPARE(profile.getDict().getKey("/N").getIntValue(), 3);
    // getStreamData() undoes the stream's compression, so the result can be compared with the
    // profile file byte for byte.
    const std::shared_ptr<Buffer> data = profile.getStreamData();
    QCOMPARE(
        QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize())),
        m_srgb);
    QPDFObjectHandle nested = resources.getKey("/XObject").getKey("/Fm1");
    // The object number and generation are compared, not the contents: a second copy of the same
    // profile would fail.
    QCOMPARE(defaultRgbProfile(nested.getDict().getKey("/Resources")).getObjGen(),
             profile.getObjGen());
    QPDFObjectHandle groupSpace = form.getDict().getKey("/Group").getKey("/CS");
    QVERIFY(groupSpace.isArray());
    QCOMPARE(groupSpace.getArrayItem(1).getObjGen(), profile.getObjGen());
    // Counts streams with an integer /N and no /Type. The /Type test leaves out object streams,
    // which have an /N too; an exponential function's /N is in a plain dictionary, not a stream.
    int profiles = 0;
    for (QPDFObjectHandle &o : back.getAllObjects())
        profiles +=
            o.isStream() && !o.getDict().hasKey("/Type") && o.getDict().getKey("/N").isInteger()
                ? 1
                : 0;
    QCOMPARE(profiles, 1);
}

// A page with nothing to change goes as it would without PDF/X, to the byte.
void TestPdfxBackground::cleanPageStaysAsItIs()
{
    // CMYK painting and a Type 3 font, which the preflight rows accept without problem or change.
    const QByteArray pdf =
        page("/Font << /F1 5 0 R >>", kCmykFill + "BT /F1 1 Tf (a) Tj ET",
             {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] "
              "/CharProcs << /a 6 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar 97 "
              "/LastChar 97 /Widths [1] >>",
              stream({}, "1 0 d0 0 0 0 1 k 0 0 1 1 re f")});
    QStringList problems, changes;
    const QByteArray pdfx = written(pdf, &m_srgb, nullptr, &problems, &changes);
    QVERIFY(!pdfx.isEmpty());
    QCOMPARE(problems, QStringList());
    QCOMPARE(changes, QStringList());
    // Both runs must give the same bytes, so this also relies on the writer putting nothing that
    // varies from run to run, such as a time or a random identifier, into the file.
    QCOMPARE(pdfx, written(pdf, nullptr));
}

// An encrypted file that opens without a password is taken over decrypted: the output carries no
// encryption, which PDF/X forbids, and nothing of it to name.
void TestPdfxBackground::encryptedSource()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(page({}, kCmykFill));
    // Closed so that qpdf finds the whole file on disk.
    f.close();
    int exit = -1;
    toolOutput(QStringLiteral("qpdf"),
               {QStringLiteral("--encrypt"), QString(), QStringLiteral("owner"),
                QStringLiteral("256"), QStringLiteral("--"), plain, locked},
               &exit);
    QCOMPARE(exit, 0);
    QFile in(locked);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray pdf = in.readAll();
    // Makes sure the source really is encrypted; without this the check for /Encrypt in the output
    // would prove nothing.
    QVERIFY(pdf.contains("/Encrypt"));

    QString why;
    QStringList problems, changes;
    const QByteArray out = written(pdf, &m_srgb, &why, &problems, &changes);
    QVERIFY2(!out.isEmpty(), qPrintable(why));
    QCOMPARE(problems, QStringList());
    QVERIFY(!out.contains("/Encrypt"));
}

// The test class is declared in this .cpp file, so the moc output included below is needed for its
// Q_OBJECT code to be built.
QTEST_MAIN(TestPdfxBackground)
#include "tst_pdfxbackground.moc"
