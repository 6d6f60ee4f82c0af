// Draws the program's pictures into res/icons: the toolbar icons (32 × 32, shown at 16 × 16 and
// sharp at twice that), the program icon and the About box picture. Run by hand when a picture
// changes: cmake --build build --target make_icons && build/res/make_icons res/icons
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(40, 52, 72);
const QColor kAccent(200, 60, 40);
const QColor kPaper(250, 250, 245);

using Draw = void (*)(QPainter &);

void page(QPainter &p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 7, r.top());
    path.lineTo(r.right(), r.top() + 7);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(kInk, 2));
    p.setBrush(kPaper);
    p.drawPath(path);
}

void number(QPainter &p, QRectF r, const QString &text, QColor colour)
{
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
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(29, 29));
    p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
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
    number(p, QRectF(3, 5, 26, 22), QStringLiteral("?"), kPaper);
}

void drawIcon(QPainter &p)
{
    p.scale(2, 2);
    page(p, QRectF(4, 1, 24, 30));
    number(p, QRectF(6, 6, 20, 9), QStringLiteral("No."), kInk);
    number(p, QRectF(6, 15, 20, 11), QStringLiteral("001"), kAccent);
}

void drawAbout(QPainter &p)
{
    const QRectF r(0, 0, 520, 330);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(30, 45, 80));
    g.setColorAt(1, QColor(70, 40, 70));
    p.fillRect(r, g);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    p.setPen(QColor(255, 255, 255, 28));
    for (int i = 0; i < 7; ++i) {
        f.setPixelSize(40 + 12 * i);
        p.setFont(f);
        p.drawText(QPointF(250 + 9 * i, 60 + 42 * i),
                   QStringLiteral("No. %1").arg(1 + i * 137, 5, 10, QLatin1Char('0')));
    }
}

void save(const QString &dir, const QString &name, QSize size, Draw draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    draw(p);
    p.end();
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char **argv)
{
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
    save(dir, "sequora", QSize(64, 64), drawIcon);
    save(dir, "about", QSize(520, 330), drawAbout);
    return 0;
}
