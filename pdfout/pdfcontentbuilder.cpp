#include "pdfcontentbuilder.h"

#include "fontembedder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace PdfSyntax;

namespace {

// A matrix's linear part that only swaps or mirrors the axes: a move within it is exact.
bool axisAligned(const std::array<Fixed, 6> &m)
{
    const auto unit = [](Fixed v) { return v == kOne || v == -kOne; };
    return (unit(m[0]) && m[1] == 0 && m[2] == 0 && unit(m[3])) ||
           (m[0] == 0 && unit(m[1]) && unit(m[2]) && m[3] == 0);
}

} // namespace

PdfColor::PdfColor(const QColor &color)
{
    const QColor c = color.toRgb();
    m_v[0] = toFixed(c.redF());
    m_v[1] = toFixed(c.greenF());
    m_v[2] = toFixed(c.blueF());
    if (m_v[0] != m_v[1] || m_v[1] != m_v[2])
        m_space = Space::Rgb;
    else
        m_v[1] = m_v[2] = 0;
}

PdfColor PdfColor::cmyk(double c, double m, double y, double k)
{
    PdfColor color;
    color.m_space = Space::Cmyk;
    const double v[4] = {c, m, y, k};
    for (int i = 0; i < 4; ++i)
        color.m_v[i] = std::clamp<Fixed>(toFixed(v[i]), 0, kOne);
    return color;
}

PdfTextPlacement::PdfTextPlacement(PdfFont font, const QTransform &em) : m_font(font)
{
    // The size is the square root of the em's area, leaving a matrix of unit area: an em of 12 0 0
    // 12 gives size 12 and matrix 1 0 0 1.
    m_size = toFixed(std::sqrt(std::abs(em.m11() * em.m22() - em.m12() * em.m21())));
    if (m_size <= 0)
        m_size = kOne; // no area: the matrix says all there is
    // Dividing by the size as it will be written, not the exact root, keeps size times matrix
    // close to the em.
    const double scale = toDouble(m_size);
    m_matrix = {toFixed(em.m11() / scale), toFixed(em.m12() / scale), toFixed(em.m21() / scale),
                toFixed(em.m22() / scale), toFixed(em.dx()),          toFixed(em.dy())};
}

PdfContentBuilder::PdfContentBuilder(FontEmbedder *fonts) : m_fonts(fonts)
{
    m_bytes.reserve(4096);
}

void PdfContentBuilder::clear()
{
    m_bytes.clear();
    m_state = State();
    m_saved.clear();
    m_hasLine = false;
}

void PdfContentBuilder::appendNumbers(std::initializer_list<Fixed> numbers)
{
    for (const Fixed v : numbers) {
        appendFixed(m_bytes, v);
        m_bytes += ' ';
    }
}

void PdfContentBuilder::save()
{
    m_saved.push_back(m_state);
    m_bytes += "q\n";
}

void PdfContentBuilder::restore()
{
    if (m_saved.empty())
        return; // a Q without its q would undo the reader's own state
    // Q brings back the reader's earlier colour and font, so later comparisons must be made
    // against those.
    m_state = m_saved.back();
    m_saved.pop_back();
    m_bytes += "Q\n";
}

void PdfContentBuilder::concat(const QTransform &m)
{
    appendNumbers({toFixed(m.m11()), toFixed(m.m12()), toFixed(m.m21()), toFixed(m.m22()),
                   toFixed(m.dx()), toFixed(m.dy())});
    m_bytes += "cm\n";
}

void PdfContentBuilder::setFillColor(const PdfColor &fill)
{
    if (fill == m_state.fill)
        return;
    m_state.fill = fill;
    switch (fill.m_space) {
    case PdfColor::Space::Gray:
        appendNumbers({fill.m_v[0]});
        m_bytes += "g\n";
        break;
    case PdfColor::Space::Rgb:
        appendNumbers({fill.m_v[0], fill.m_v[1], fill.m_v[2]});
        m_bytes += "rg\n";
        break;
    case PdfColor::Space::Cmyk:
        appendNumbers({fill.m_v[0], fill.m_v[1], fill.m_v[2], fill.m_v[3]});
        m_bytes += "k\n";
        break;
    case PdfColor::Space::Separation:
        m_bytes += "/CS";
        appendInteger(m_bytes, fill.m_separation + 1);
        m_bytes += " cs 1 scn\n";
        break;
    }
}

void PdfContentBuilder::setGraphicsState(PdfGraphicsState state)
{
    if (!state.isValid())
        return;
    m_bytes += "/GS";
    appendInteger(m_bytes, state.id + 1);
    m_bytes += " gs\n";
}

void PdfContentBuilder::fillRect(const QRectF &r)
{
    appendNumbers({toFixed(r.x()), toFixed(r.y()), toFixed(r.width()), toFixed(r.height())});
    m_bytes += "re f\n";
}

namespace {

// A whole number below 10,000 and a blank, at `p`; where it ends.
inline __attribute__((always_inline)) char *appendSmall(char *p, int v)
{
                                     "75767778798081828384858687888990919293949596979899";
    if (v < 10) {
        *p++ = char('0' + v);
    } else if (v < 100) {
        std::memcpy(p, PdfSyntax::kDigitPairs + 2 * v, 2);
        p += 2;
    } else if (v < 1000) {
        *p++ = char('0' + v / 100);
        std::memcpy(p, PdfSyntax::kDigitPairs + 2 * (v % 100), 2);
        p += 2;
    } else {
        std::memcpy(p, PdfSyntax::kDigitPairs + 2 * (v / 100), 2);
        std::memcpy(p + 2, PdfSyntax::kDigitPairs + 2 * (v % 100), 2);
        p += 4;
    }
    *p++ = ' ';
    return p;
}

} // namespace

void PdfContentBuilder::fillRects(const QList<QRectF> &rects)
{
    if (rects.isEmpty())
        return;
    // A symbol's bars are small whole numbers of its own units, hundreds a symbol: written
    // straight into the content, the same bytes as through Fixed.
    const auto small = [](double v) { return v >= 0 && v < 10000 && v == double(int(v)); };
    constexpr size_t kMost = sizeof "9999 9999 9999 9999 re\n" - 1;
    size_t at = m_bytes.size();
    m_bytes.resize(at + size_t(rects.size()) * kMost);
    char *p = m_bytes.data() + at;
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRectF &r = rects[i];
        if (small(r.x()) && small(r.y()) && small(r.width()) && small(r.height())) {
            p = appendSmall(
                appendSmall(appendSmall(appendSmall(p, int(r.x())), int(r.y())), int(r.width())),
                int(r.height()));
            std::memcpy(p, "re\n", 3);
            p += 3;
            continue;
        }
        m_bytes.resize(size_t(p - m_bytes.data()));
        appendNumbers({toFixed(r.x()), toFixed(r.y()), toFixed(r.width()), toFixed(r.height())});
        m_bytes += "re\n";
        at = m_bytes.size();
        m_bytes.resize(at + size_t(rects.size() - i - 1) * kMost);
        p = m_bytes.data() + at;
    }
    m_bytes.resize(size_t(p - m_bytes.data()));
    m_bytes += "f\n";
}

void PdfContentBuilder::drawForm(PdfForm form)
{
    if (!form.isValid())
        return;
    m_bytes += "/X";
    appendInteger(m_bytes, form.id + 1);
    m_bytes += " Do\n";
}

void PdfContentBuilder::beginText()
{
    m_bytes += "BT\n";
    // The text matrix does not outlast a text object, so the first placement in each needs a full
    // Tm.
    m_hasLine = false;
}

void PdfContentBuilder::endText()
{
    m_bytes += "ET\n";
    m_hasLine = false;
}

void PdfContentBuilder::placeText(const PdfTextPlacement &placement)
{
    const std::array<Fixed, 6> &m = placement.m_matrix;
    if (!(placement.m_font == m_state.font) || placement.m_size != m_state.size) {
        m_state.size = placement.m_size;
        m_state.font = PdfFont();
        setFont(placement.m_font);
    }
    if (m_hasLine && m[0] == m_line[0] && m[1] == m_line[1] && m[2] == m_line[2] &&
        m[3] == m_line[3] && axisAligned(m)) {
        // Td moves in the line's own axes: the page's move turned back by the (orthogonal) matrix.
        const Fixed dx = m[4] - m_line[4], dy = m[5] - m_line[5];
        appendNumbers({(dx * m[0] + dy * m[1]) / kOne, (dx * m[2] + dy * m[3]) / kOne});
        m_bytes += "Td\n";
    } else {
        appendNumbers({m[0], m[1], m[2], m[3], m[4], m[5]});
        m_bytes += "Tm\n";
    }
    m_line = m;
    m_hasLine = true;
}

void PdfContentBuilder::setFont(PdfFont font)
{
    if (font == m_state.font)
        return;
    m_state.font = font;
    m_bytes += "/F";
    appendInteger(m_bytes, font.id + 1);
    m_bytes += ' ';
    appendFixed(m_bytes, m_state.size);
    m_bytes += " Tf\n";
}

void PdfContentBuilder::setRise(Fixed rise)
{
    if (rise == m_state.rise)
        return;
    m_state.rise = rise;
    appendFixed(m_bytes, rise);
    m_bytes += " Ts\n";
}

void PdfContentBuilder::showText(const PdfShapedText &text, std::vector<size_t> *codesAt)
{
    if (codesAt) {
        size_t count = 0;
        for (const PdfGlyphRun &run : text.runs)
            count += run.count;
        codesAt->assign(count, std::string::npos);
    }
    if (m_state.size == 0)
        return; // nothing placed: no size to show it at
    // One show operator for as long as the font and the rise hold: a glyph goes where the
    // shaping put it by a move before it (its offset) and after it (its advance against the
    // width the reader adds), and without any move it is a plain Tj.
    std::string &codes = m_codes;
    codes.clear();
    size_t open = std::string::npos; // where the show's '[' stands
    bool moved = false;
    Fixed move = 0;       // thousandths of the em, as TJ counts them: positive moves back
    size_t glyph = 0;     // the glyph's index among all the runs'
    size_t firstCode = 0; // the index of the glyph whose code opens `codes`
    size_t openGlyph = 0; // the index of the glyph that opened the show
    const auto escaped = [](char c) {
        return c == '(' || c == ')' || c == '\\' || c == '\r' || c == '\n';
    };
    const auto flushCodes = [&] {
        if (codes.empty())
            return;
        size_t at = m_bytes.size() + 1; // past the '('
        appendLiteral(m_bytes, codes);
        if (codesAt) {
            for (size_t k = 0; k + 1 < codes.size(); k += 2) {
                const bool high = escaped(codes[k]), low = escaped(codes[k + 1]);
                if (!high && !low)
                    (*codesAt)[firstCode + k / 2] = at;
                at += (high ? 2 : 1) + (low ? 2 : 1);
            }
        }
        codes.clear();
    };
    const auto close = [&] {
        if (open == std::string::npos)
            return;
        flushCodes();
        if (moved) {
            m_bytes += "] TJ\n";
        } else {
            m_bytes.erase(open, 1);
            m_bytes += " Tj\n";
            if (codesAt)
                for (size_t k = openGlyph; k < codesAt->size(); ++k)
                    if ((*codesAt)[k] != std::string::npos)
                        --(*codesAt)[k]; // the '[' is gone
        }
        open = std::string::npos;
        moved = false;
    };
    for (const PdfGlyphRun &run : text.runs) {
        if (!run.font.isValid() || run.count == 0) {
            glyph += run.count;
            continue;
        }
        if (!(run.font == m_state.font)) {
            if (open != std::string::npos && move != 0) {
                flushCodes();
                appendFixed(m_bytes, move); // the pen where the next font starts
                moved = true;
            }
            move = 0;
            close();
            setFont(run.font);
        }
        for (size_t i = 0; i < run.count; ++i, ++glyph) {
            const PdfGlyph &g = run.glyphs[i];
            const Fixed rise = g.dy * m_state.size / kOne / 1000;
            if (rise != m_state.rise) {
                if (open != std::string::npos && move != 0) {
                    flushCodes();
                    appendFixed(m_bytes, move);
                    moved = true;
                }
                move = 0;
                close();
                setRise(rise);
            }
            if (open == std::string::npos) {
                openGlyph = glyph;
                open = m_bytes.size();
                m_bytes += '[';
            }
            move -= g.dx;
            if (move != 0) {
                flushCodes();
                appendFixed(m_bytes, move);
                moved = true;
            }
            if (codes.empty())
                firstCode = glyph;
            codes += char(g.id >> 8);
            codes += char(g.id & 0xFF);
            move = g.width + g.dx - g.advance;
        }
    }
    close(); // the move after the last glyph: the next text is placed afresh
    setRise(0);
}

void PdfContentBuilder::showText(std::string_view bytes)
{
    if (!m_state.font.isValid())
        return; // text without a font is an error to a reader
    // The embedder subsets by these characters, so its write() must come after the last text is
    // shown.
    if (m_fonts)
        m_fonts->note(m_state.font, bytes);
    appendLiteral(m_bytes, bytes);
    m_bytes += " Tj\n";
}

void PdfContentBuilder::note(PdfFont font, std::string_view bytes)
{
    if (m_fonts)
        m_fonts->note(font, bytes);
}
