// Draws the program's pictures into res/icons: the toolbar icons (32 × 32, shown at 16 × 16 and
// sharp at twice that), the program icon at the sizes desktops ask for (app/sequora-N.png) and as
// a scalable sequora.svg with the same shapes, and the About box picture. Run by hand when a
// picture changes: cmake --build build --target make_icons && build/res/make_icons res/icons
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace {

// Shared by the toolbar icons and the program icon, so a change here shows in both.
const QColor kInk(40, 52, 72);
const QColor kAccent(200, 60, 40);
const QColor kPaper(250, 250, 245);

// A sheet with its top-right corner folded.
QPainterPath pagePath(QRectF r)
{
    // The fold is a plain cut of 7 units whatever the size of r: for a right edge at 28 and a top
    // at 1 it runs from (21, 1) to (28, 8). So r has to be larger than 7 each way.
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 7, r.top());
    path.lineTo(r.right(), r.top() + 7);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

void page(QPainter &p, QRectF r)
{
    // The pen straddles the outline, so the sheet reaches one unit beyond r on each side and r
    // must keep that far from the picture's edge.
    p.setPen(QPen(kInk, 2));
    p.setBrush(kPaper);
    p.drawPath(pagePath(r));
}

void number(QPainter &p, QRectF r, const QString &text, QColor colour)
{
    // The letters take their size from the box's height alone, so a longer text needs a wider box.
    // The font and pen stay set on the painter afterwards.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(int(r.height()));
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void lens(QPainter &p, bool plus)
{
    p.setPen(QPen(kInk, 3));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    // The handle starts about 9.9 units from the lens's centre, inside the rim's outer edge at
    // 10.5, so the two join without a gap.
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(29, 29));
    p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    // The bar alone is the minus sign; the plus adds an upright through the same centre.
    p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (plus)
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

void drawNew(QPainter &p)
{
    page(p, QRectF(6, 2, 20, 28));
    number(p, QRectF(8, 12, 16, 12), QStringLiteral("1"), kAccent);
}

void drawOpen(QPainter &p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(235, 195, 90));
    p.drawRect(QRectF(2, 8, 26, 20));
    p.setBrush(QColor(250, 220, 120));
    // Drawn after the back of the folder and leaning to the right, so that it covers the lower
    // part and the folder looks open.
    QPolygonF lid{{6, 14}, {31, 14}, {27, 28}, {2, 28}};
    p.drawPolygon(lid);
}

void drawSave(QPainter &p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(70, 110, 170));
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 3, 16, 10));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(9, 18, 14, 11));
}

void drawPrint(QPainter &p)
{
    // Painted from back to front: the body hides the foot of the sheet going in, and the printed
    // sheet then covers the body's lower edge.
    page(p, QRectF(9, 2, 14, 12));
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(180, 185, 195));
    p.drawRoundedRect(QRectF(2, 12, 28, 12), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 20, 16, 10));
    number(p, QRectF(9, 21, 14, 8), QStringLiteral("42"), kAccent);
}

void drawSettings(QPainter &p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 3, 26, 26));
    p.setBrush(QColor(70, 110, 170));
    p.drawRect(QRectF(3, 3, 10, 26));
    p.setPen(QPen(kPaper, 2));
    for (int y : {9, 15, 21})
        p.drawLine(QPointF(6, y), QPointF(10, y));
}

void drawCaptions(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 15, 24, 13));
    number(p, QRectF(5, 16, 22, 11), QStringLiteral("No."), kInk);
    // Set up only now because number() leaves its own font and pen on the painter.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    f.setItalic(true);
    f.setUnderline(true);
    p.setFont(f);
    p.setPen(kAccent);
    p.drawText(QRectF(2, 1, 28, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Head"));
}

void drawZoomIn(QPainter &p)
{
    lens(p, true);
}

void drawZoomOut(QPainter &p)
{
    lens(p, false);
}

// A curved arrow, turning back to the left (undo) or on to the right (redo).
void turnArrow(QPainter &p, bool back)
{
    // Together these map x to 32 - x, so the arrow's tip moves from 2 to 30. The order matters:
    // scaling first would shift the picture out of view. The mirroring is not undone, which works
    // because save() gives each picture its own painter.
    if (!back) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath curve;
    curve.moveTo(9, 12);
    curve.lineTo(19, 12);
    curve.cubicTo(27, 12, 27, 26, 19, 26);
    curve.lineTo(13, 26);
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // Drawn after the curve, so that it hides the round cap at the shaft's start.
    QPainterPath head;
    head.moveTo(2, 12);
    head.lineTo(11, 4);
    head.lineTo(11, 20);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(head);
}

void drawUndo(QPainter &p)
{
    turnArrow(p, true);
}

void drawRedo(QPainter &p)
{
    turnArrow(p, false);
}

void drawHelp(QPainter &p)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(70, 110, 170));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    // The box is lower than the disc but has the same centre, (16, 16); its height only sets the
    // size of the question mark.
    number(p, QRectF(3, 5, 26, 22), QStringLiteral("?"), kPaper);
}

// The program icon as shapes on a 32-unit square, shared by the pictures and the SVG: the page,
// its outline's width, and the texts as outlines centred in their boxes.
struct IconShape
{
    QPainterPath path;
    QColor fill;
    QColor stroke; // invalid: none
    // In the same 32-unit scale as the path, and read only when stroke is valid.
    qreal width = 0;
};

// Centres the text by the bounds of its outlines, not by the font's line height, so digits do not
// sit high for want of descenders. The box gives only the centre: nothing shrinks a text that is
// too large for it.
QPainterPath centredText(const QRectF &box, const QString &text, qreal pixelSize)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(100); // outlines at a size where hinting does not matter, then scaled
    f.setBold(true);
    QPainterPath path;
    path.addText(0, 0, f, text);
    QTransform t;
    // A pixelSize of 20 scales the 100-pixel outlines by 0.2.
    t.scale(pixelSize / 100, pixelSize / 100);
    path = t.map(path);
    const QRectF r = path.boundingRect();
    path.translate(box.center() - r.center());
    return path;
}

// Below 32 pixels "No." would be a smudge: small icons show the number alone, larger.
std::vector<IconShape> iconShapes(int pixels)
{
    // At 16 pixels a unit is half a pixel: this outline falls on whole pixels there.
    const QRectF r = pixels < 32 ? QRectF(3, 1, 26, 30) : QRectF(4, 1, 24, 30);
    // The page must come first, as the shapes are painted in list order and it would cover the
    // texts.
    std::vector<IconShape> shapes{{pagePath(r), kPaper, kInk, 2}};
    if (pixels < 32) {
        // The empty braces make an invalid colour, which leaves the text without an outline.
        shapes.push_back({centredText(QRectF(4, 8, 24, 18), QStringLiteral("1"), 20), kAccent, {}});
    } else {
        shapes.push_back({centredText(QRectF(6, 6, 20, 9), QStringLiteral("No."), 9), kInk, {}});
        shapes.push_back(
            {centredText(QRectF(6, 15, 20, 11), QStringLiteral("001"), 11), kAccent, {}});
    }
    return shapes;
}

void drawIconAt(QPainter &p, int pixels)
{
    // Pen widths scale along with the shapes: at 48 pixels the factor is 1.5 and the page's
    // outline is 3 pixels wide. The size also picks the set of shapes, so callers pass the real
    // pixel size.
    p.scale(pixels / 32.0, pixels / 32.0);
    for (const IconShape &s : iconShapes(pixels)) {
        // The mitred corners match the stroke-linejoin that saveIconSvg writes; keep the two
        // alike.
        p.setPen(s.stroke.isValid()
                     ? QPen(s.stroke, s.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                     : QPen(Qt::NoPen));
        p.setBrush(s.fill);
        p.drawPath(s.path);
    }
}

QString svgPath(const QPainterPath &path)
{
    QString d;
    const auto n = [](qreal v) { return QString::number(v, 'f', 3); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += QStringLiteral("M%1 %2").arg(n(e.x), n(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(n(e.x), n(e.y));
        } else if (e.isCurveTo()) {
            // A cubic curve takes three elements: this one holds the first control point, the next
            // two the second control point and the end.
            const auto c1 = path.elementAt(i + 1), c2 = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(n(e.x), n(e.y), n(c1.x), n(c1.y), n(c2.x), n(c2.y));
            // Steps over the two elements just used; the loop's own increment then reaches the
            // next segment.
            i += 2;
        }
    }
    // Closes the last subpath, so the page's outline gets a proper corner where it starts and
    // ends. Earlier subpaths, such as those of other letters, have no stroke and a fill closes
    // them by itself.
    return d + QLatin1Char('Z');
}

void saveIconSvg(const QString &dir)
{
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                                 "height=\"256\" viewBox=\"0 0 32 32\">\n");
    // A size of 256 picks the detailed shapes, and the viewBox lets their 32-unit coordinates be
    // written unscaled.
    for (const IconShape &s : iconShapes(256)) {
        // QPainterPath fills odd-even unless told otherwise.
        svg += QStringLiteral("  <path fill=\"%1\" fill-rule=\"evenodd\" d=\"%2\"")
                   .arg(s.fill.name(), svgPath(s.path));
        if (s.stroke.isValid())
            svg += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"miter\"")
                       .arg(s.stroke.name())
                       .arg(s.width);
        svg += QStringLiteral("/>\n");
    }
    svg += QStringLiteral("</svg>\n");
    QFile f(QDir(dir).filePath(QStringLiteral("sequora.svg")));
    if (f.open(QIODevice::WriteOnly))
        f.write(svg.toUtf8());
}

void drawAbout(QPainter &p)
{
    // Must match the size main passes to save() for this picture, or the gradient would leave a
    // bare edge or be cut off.
    const QRectF r(0, 0, 520, 330);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(30, 45, 80));
    g.setColorAt(1, QColor(70, 40, 70));
    p.fillRect(r, g);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    // An alpha of 28 out of 255 keeps the numbers faint, about 11% opaque.
    p.setPen(QColor(255, 255, 255, 28));
    for (int i = 0; i < 7; ++i) {
        // Each number is larger and lower than the one before: the first is 00001 at 40 pixels
        // with its baseline at y = 60, the last 00823 at 112 pixels and y = 312.
        f.setPixelSize(40 + 12 * i);
        p.setFont(f);
        p.drawText(QPointF(250 + 9 * i, 60 + 42 * i),
                   QStringLiteral("No. %1").arg(1 + i * 137, 5, 10, QLatin1Char('0')));
    }
}

template <typename DrawOn>
void save(const QString &dir, const QString &name, QSize size, DrawOn draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    draw(p);
    // Painting has to be finished before the image is written out.
    p.end();
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before it can use fonts, and most of the pictures draw text.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QSize icon(32, 32);
    save(dir, "new", icon, drawNew);
    save(dir, "open", icon, drawOpen);
    save(dir, "save", icon, drawSave);
    save(dir, "print", icon, drawPrint);
    save(dir, "settings", icon, drawSettings);
    save(dir, "captions", icon, drawCaptions);
    save(dir, "zoomin", icon, drawZoomIn);
    save(dir, "zoomout", icon, drawZoomOut);
    save(dir, "help", icon, drawHelp);
    save(dir, "undo", icon, drawUndo);
    save(dir, "redo", icon, drawRedo);
    save(dir, "sequora", QSize(64, 64), [](QPainter &p) { drawIconAt(p, 64); });
    // Saving an image does not create missing folders, so this must come before the loop.
    QDir(dir).mkpath(QStringLiteral("app"));
    // The first three sizes are below 32 and get the single digit; the others show the full
    // number.
    for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256})
        save(dir, QStringLiteral("app/sequora-%1").arg(pixels), QSize(pixels, pixels),
             [pixels](QPainter &p) { drawIconAt(p, pixels); });
    saveIconSvg(dir);
    save(dir, "about", QSize(520, 330), drawAbout);
    return 0;
}
