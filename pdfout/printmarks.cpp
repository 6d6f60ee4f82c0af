#include "printmarks.h"

#include "pdfsyntax.h"

namespace PrintMarks {

namespace {

constexpr double kMm = 72 / 25.4;

void point(std::string &out, double x, double y, const char *op)
{
    PdfSyntax::appendNumber(out, x);
    out += ' ';
    PdfSyntax::appendNumber(out, y);
    out += ' ';
    out += op;
    out += '\n';
}

void line(std::string &out, double x1, double y1, double x2, double y2)
{
    point(out, x1, y1, "m");
    point(out, x2, y2, "l");
}

// A circle of four Bézier arcs.
void circle(std::string &out, double cx, double cy, double r)
{
    constexpr double k = 0.5523;
    const double c = k * r;
    point(out, cx + r, cy, "m");
    const double arcs[4][6] = {{cx + r, cy + c, cx + c, cy + r, cx, cy + r},
                               {cx - c, cy + r, cx - r, cy + c, cx - r, cy},
                               {cx - r, cy - c, cx - c, cy - r, cx, cy - r},
                               {cx + c, cy - r, cx + r, cy - c, cx + r, cy}};
    for (const auto &a : arcs) {
        for (int i = 0; i < 6; ++i) {
            PdfSyntax::appendNumber(out, a[i]);
            out += ' ';
        }
        out += "c\n";
    }
}

// A target: two circles and a cross, centred on (cx, cy).
void target(std::string &out, double cx, double cy)
{
    const double r = 2.5 * kMm;
    circle(out, cx, cy, r);
    circle(out, cx, cy, r / 2);
    line(out, cx - 1.4 * r, cy, cx + 1.4 * r, cy);
    line(out, cx, cy - 1.4 * r, cx, cy + 1.4 * r);
}

} // namespace

std::string content(QSizeF trim, double bleed)
{
    const double w = trim.width(), h = trim.height();
    // A crop mark starts clear of the bleed, so that a cut a little off shows none of it.
    const double from = bleed + 2 * kMm, to = bleed + 8 * kMm;
    std::string out = "/CS0 CS 1 SCN 0.25 w 0 J\n";
    for (const double x : {0.0, w}) {
        const double outward = x == 0 ? -1 : 1;
        for (const double y : {0.0, h}) {
            const double upward = y == 0 ? -1 : 1;
            line(out, x + outward * from, y, x + outward * to, y); // along the bottom or top edge
            line(out, x, y + upward * from, x, y + upward * to);   // along the left or right edge
        }
    }
    const double centre = bleed + 5 * kMm;
    target(out, w / 2, -centre);
    target(out, w / 2, h + centre);
    target(out, -centre, h / 2);
    target(out, w + centre, h / 2);
    out += "S\n";
    return out;
}

} // namespace PrintMarks
