#include "palettecolors.h"

#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// What the pictures are drawn with (res/tools/makeicons.cpp).
constexpr QRgb kIconInk = qRgb(40, 52, 72);
// Text is readable on a field at this contrast (WCAG's level for body text).
constexpr double kReadable = 4.5;

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// The ink, also where it is faint: at a low alpha the stored colour is only roughly the ink's.
bool isInk(QRgb p)
{
    const int alpha = qAlpha(p);
    if (alpha == 0)
        return false;
    const int off =
        std::max({std::abs(qRed(p) - qRed(kIconInk)), std::abs(qGreen(p) - qGreen(kIconInk)),
                  std::abs(qBlue(p) - qBlue(kIconInk))});
    return off <= 6 + 400 / alpha;
}

// How much of a pixel is ink: all of it, or, on an edge between the ink and an opaque colour
// beside it, how far the pixel's colour lies from that colour towards the ink.
double inkShare(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    if (isInk(p))
        return 1;
    if (qAlpha(p) != 255)
        return 0;
    const double cx = qRed(p) - qRed(kIconInk), cy = qGreen(p) - qGreen(kIconInk),
                 cz = qBlue(p) - qBlue(kIconInk);
    bool besideInk = false;
    double share = 0, closest = 12; // colour steps off the line from the ink to the other colour
    for (int ny = std::max(0, y - 1); ny <= std::min(image.height() - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(image.width() - 1, x + 1); ++nx) {
            const QRgb q = image.pixel(nx, ny);
            if (isInk(q)) {
                besideInk = true;
                continue;
            }
            if (qAlpha(q) != 255)
                continue;
            const double ox = qRed(q) - qRed(kIconInk), oy = qGreen(q) - qGreen(kIconInk),
                         oz = qBlue(q) - qBlue(kIconInk);
            const double length = ox * ox + oy * oy + oz * oz;
            const double t = (cx * ox + cy * oy + cz * oz) / length;
            if (t <= 0 || t >= 1)
                continue;
            const double off = std::hypot(cx - t * ox, cy - t * oy, cz - t * oz);
            if (off < closest) {
                closest = off;
                share = 1 - t;
            }
        }
    }
    return besideInk ? share : 0;
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette &palette)
{
    return luminance(palette.color(QPalette::WindowText)) >
           luminance(palette.color(QPalette::Window));
}

QColor RejectedFieldBase(const QPalette &palette)
{
    const QColor text = palette.color(QPalette::Text);
    const bool dark = luminance(text) > luminance(palette.color(QPalette::Base));
    QColor base = dark ? QColor(110, 36, 36) : QColor(224, 192, 192);
    // Away from the text until it reads: towards black under light text, white under dark.
    for (int step = 0; step < 32 && ContrastRatio(base, text) < kReadable; ++step)
        base = dark ? base.darker(115) : base.lighter(106);
    return base;
}

void ShowRejected(QWidget *field, bool rejected, const QPalette &around)
{
    if (!rejected) {
        field->setPalette(QPalette());
        return;
    }
    // Base alone is the field's own: every other role goes on following the palette.
    QPalette own;
    own.setColor(QPalette::Base, RejectedFieldBase(around));
    field->setPalette(own);
}

QImage RecolourInk(const QImage &picture, const QColor &ink)
{
    const QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
    QImage recoloured = drawn;
    const QRgb to = ink.rgb();
    const int dr = qRed(to) - qRed(kIconInk), dg = qGreen(to) - qGreen(kIconInk),
              db = qBlue(to) - qBlue(kIconInk);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const double share = inkShare(drawn, x, y);
            if (share <= 0)
                continue;
            const QRgb p = drawn.pixel(x, y);
            const auto shift = [share](int channel, int by) {
                return std::clamp(int(std::lround(channel + share * by)), 0, 255);
            };
            recoloured.setPixel(
                x, y,
                qRgba(shift(qRed(p), dr), shift(qGreen(p), dg), shift(qBlue(p), db), qAlpha(p)));
        }
    }
    return recoloured;
}

QIcon PaletteIcon(const QString &file, const QPalette &palette)
{
    if (!IsDarkPalette(palette))
        return QIcon(file);
    const QImage drawn(file);
    if (drawn.isNull())
        return QIcon(file);
    return QIcon(QPixmap::fromImage(RecolourInk(drawn, palette.color(QPalette::WindowText))));
}
