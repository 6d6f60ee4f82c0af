#include "color/colorprofiles.h"
#include "imagecompare.h"
#include "render/coordinates.h"
#include "render/drawingcache.h"
#include "render/fontmeasurer.h"
#include "render/sheetpainter.h"
#include "testtemplate.h"
#include "twipstest.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QRgb kWorkspace = qRgb(128, 128, 160);

// The page drawn at 100 % on a 96-dpi surface (page corner at pixel 24, 24).
struct Surface
{
    QImage image{900, 1150, QImage::Format_RGB32};
    ZoomMapping mapping{100, 96, 96};
    DrawingCache drawing;

    // The heads of sequence index 0, as the editor (layouts kept, with its marks) or the
    // printout draws them.
    void draw(const Template &doc, bool editor = false,
              const std::function<bool(int)> &selected = {}, bool captions = false)
    {
        image.fill(kWorkspace);
        QPainter p(&image);
        p.fillRect(mapping.toDevice(PageRect(doc)), Qt::white);
        const SheetDescription sheet(doc, drawing);
        PaintHeads(p, sheet, mapping.transform(), 0, editor ? &drawing : nullptr);
        if (editor)
            PaintHeadMarks(p, sheet, mapping.transform(), selected, captions, drawing);
    }
    // The bounding box of the pixels of one colour test.
    template <typename Pred> QRect inkBox(Pred pred) const { return ::inkBox(image, pred); }
};

bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool isDark(QRgb c)
{
    return qGray(c) < 100;
}

} // namespace

class TestSheetPainter : public QObject
{
    Q_OBJECT
private slots:
    void placeCaption_data();
    void placeCaption();
    void headInkLiesInItsBox_data();
    void headInkLiesInItsBox();
    void captionsAndOutlinesOnlyInTheEditor();
    void textIsClippedToThePage();
    void editorDrawsWhatPrints_data();
    void editorDrawsWhatPrints();
    void pressInkShowsItsLook_data();
    void pressInkShowsItsLook();
};

void TestSheetPainter::placeCaption_data()
{
    QTest::addColumn<TwipRect>("box");
    QTest::addColumn<TwipPoint>("at");
    const TwipSize caption{900, 230};
    Q_UNUSED(caption)
    QTest::newRow("near the top: below the head")
        << TwipRect{1000, -100, 2000, -500} << TwipPoint{1000, -500};
    QTest::newRow("room above: above the head")
        << TwipRect{1000, -300, 2000, -700} << TwipPoint{1000, -70};
    QTest::newRow("would cross the right edge")
        << TwipRect{11500, -1000, 12200, -1400} << TwipPoint{11300, -770};
    QTest::newRow("fits exactly") << TwipRect{11340, -1000, 12000, -1400} << TwipPoint{11340, -770};
}

void TestSheetPainter::placeCaption()
{
    QFETCH(TwipRect, box);
    QFETCH(TwipPoint, at);
    QCOMPARE(PlaceCaption(TwipSize{900, 230}, box, TwipRect{0, 0, 12240, -15840}), at);
}

void TestSheetPainter::headInkLiesInItsBox_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("align");
    QTest::newRow("0") << 0 << int(Alignment::Left);
    QTest::newRow("90") << 90 << int(Alignment::Left);
    QTest::newRow("180") << 180 << int(Alignment::Left);
    QTest::newRow("270") << 270 << int(Alignment::Left);
    QTest::newRow("30") << 30 << int(Alignment::Left);
    QTest::newRow("centred") << 0 << int(Alignment::Centre);
    QTest::newRow("right-aligned, 90") << 90 << int(Alignment::Right);
    QTest::newRow("centred, 30") << 30 << int(Alignment::Centre);
}

// The picture agrees with the box the head measures for itself, whatever the rotation.
void TestSheetPainter::headInkLiesInItsBox()
{
    QFETCH(int, rotation);
    QFETCH(int, align);
    Template doc = newTemplate();
    Head &head = doc.heads[0];
    head.pos = {4320, -4320};
    head.rotation = rotation;
    head.align = Alignment(align);
    head.measure(FontMeasurer(), doc.headValue(0, head));

    Surface s;
    s.draw(doc);
    const QRect ink = s.inkBox(isDark);
    const QRect box = s.mapping.toDevice(head.box);
    QVERIFY(!ink.isEmpty());
    // Glyph ink lies inside the cell box and fills most of it.
    QVERIFY2(box.adjusted(-2, -2, 2, 2).contains(ink),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4 box %5,%6 %7x%8")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())));
    QVERIFY(ink.width() * ink.height() > box.width() * box.height() / 3);
}

void TestSheetPainter::captionsAndOutlinesOnlyInTheEditor()
{
    Template doc = newTemplate();
    doc.heads.append(doc.newHead());
    doc.heads.append(doc.newHead());
    for (int i = 0; i < 3; ++i)
        doc.heads[i].measure(FontMeasurer(), 1);

    Surface s;
    s.draw(
        doc, true, [](int i) { return i == 2; }, true);

    // Master head: red caption where the editor's hit tests look for it; head 3 selected: a grey
    // dotted outline on its box.
    const QRect red = s.inkBox(isRed);
    QVERIFY(!red.isEmpty());
    const TwipRect caption = CaptionRect(0, doc.heads[0].box, PageRect(doc));
    QVERIFY(s.mapping.toDevice(caption).adjusted(-2, -2, 2, 2).contains(red));
    const QRect box3 = s.mapping.toDevice(doc.heads[2].box);
    int grey = 0;
    for (int x = box3.left(); x < box3.right(); ++x)
        grey += qRed(s.image.pixel(x, box3.top())) == 127 ? 1 : 0;
    QVERIFY2(grey > 5, qPrintable(QString::number(grey)));

    // On paper: neither.
    s.draw(doc);
    QVERIFY(s.inkBox(isRed).isEmpty());
    // and painting left the template as it was
    for (int i = 0; i < 3; ++i)
        QCOMPARE(doc.heads[i].caption, TwipRect());
}

void TestSheetPainter::textIsClippedToThePage()
{
    Template doc = newTemplate();
    doc.heads[0].pos = {11700, -15600}; // runs over the right and bottom edges
    Surface s;
    s.draw(doc);
    const QRect page = s.mapping.toDevice(PageRect(doc));
    const QRect ink = s.inkBox(isDark);
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.right() < page.right() + 1);
    QVERIFY(ink.bottom() < page.bottom() + 1);
    // and the work space beyond the edge is untouched
    for (int x = page.right() + 2; x < page.right() + 60; ++x)
        QCOMPARE(s.image.pixel(x, page.bottom() - 5), kWorkspace);
}

void TestSheetPainter::editorDrawsWhatPrints_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeout");
    for (int r : {0, 30, 90, 180, 270})
        QTest::newRow(qPrintable(QString::number(r))) << r << false << false;
    QTest::newRow("underline") << 0 << true << false;
    QTest::newRow("strikeout") << 0 << false << true;
    QTest::newRow("both, turned") << 30 << true << true;
}

// The editor keeps its text layouts from paint to paint; its heads must stand where the
// printout's, drawn afresh each time, stand, with the same underline and strikeout.
void TestSheetPainter::editorDrawsWhatPrints()
{
    QFETCH(int, rotation);
    QFETCH(bool, underline);
    QFETCH(bool, strikeout);
    Template doc = newTemplate();
    Head &head = doc.heads[0];
    head.pos = {4320, -4320};
    head.rotation = rotation;
    head.suffix = "-Ax";
    head.font.underline = underline;
    head.font.strikeOut = strikeout;
    Surface printed, edited;
    printed.draw(doc);
    for (int paint = 0; paint < 2; ++paint) // the second paint reuses the layout
        edited.draw(doc, true);
    const QRect a = printed.inkBox(isDark);
    QVERIFY(!a.isEmpty());
    QCOMPARE(edited.inkBox(isDark), a);
    int differing = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            differing +=
                qAbs(qGray(printed.image.pixel(x, y)) - qGray(edited.image.pixel(x, y))) > 64 ? 1
                                                                                              : 0;
    // Turned text is smoothed a little differently; the glyphs stand in the same places.
    QVERIFY2(differing < a.width() * a.height() / 20, qPrintable(QString::number(differing)));
}

QTEST_MAIN(TestSheetPainter)
#include "tst_sheetpainter.moc"

Q_DECLARE_METATYPE(Ink)

void TestSheetPainter::pressInkShowsItsLook_data()
{
    QTest::addColumn<Ink>("ink");
    QTest::addColumn<int>("kind");
    QTest::newRow("CMYK text") << Ink{Ink::Kind::Process, {1, 0, 0, 0}, {}, {}}
                               << int(HeadKind::Text);
    QTest::newRow("spot text, its alternate")
        << Ink{Ink::Kind::Spot, {0.2, 0, 1, 0}, QStringLiteral("Lime"), {}} << int(HeadKind::Text);
    QTest::newRow("CMYK barcode") << Ink{Ink::Kind::Process, {1, 0, 0, 0}, {}, {}}
                                  << int(HeadKind::Code128);
    QTest::newRow("plain: the head's colour") << Ink() << int(HeadKind::Text);
}

// A head printed with a press ink is drawn in that ink's look, not in the colour it keeps for
// older readers.
void TestSheetPainter::pressInkShowsItsLook()
{
    QFETCH(Ink, ink);
    QFETCH(int, kind);
    Template doc = newTemplate();
    Head &head = doc.heads[0];
    head.pos = {2000, -2000};
    head.kind = HeadKind(kind);
    head.font.height = -48;
    head.color = QColor(0xFF, 0, 0);
    head.ink = ink;
    head.measure(FontMeasurer(), doc.headValue(0, head));

    Surface s;
    s.draw(doc);
    const QColor look =
        ink.kind == Ink::Kind::Plain ? head.color : ColorProfiles::cmykToScreen(ink.cmyk);
    QVERIFY(look != QColor(Qt::white));
    const auto near = [look](QRgb c) {
        return std::abs(qRed(c) - look.red()) + std::abs(qGreen(c) - look.green()) +
                   std::abs(qBlue(c) - look.blue()) <
               6;
    };
    const QRect shown = s.inkBox(near);
    QVERIFY(!shown.isEmpty());
    QVERIFY(shown.width() * shown.height() > 100);
    if (ink.kind != Ink::Kind::Plain)
        QVERIFY(s.inkBox(isRed).isEmpty());
}
