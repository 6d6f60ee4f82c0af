#include "pdftextshaper.h"

#include "fontembedder.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <fribidi.h>
#include <hb.h>

using namespace PdfSyntax;

namespace {

// The face Qt draws a character with in this font: the font's own face when it has it, else
// the fallback Qt's font engine takes; invalid when no face has it.
QRawFont qtFaceFor(const QFont &font, char32_t c, const QRawFont &own)
{
    if (own.supportsCharacter(uint(c)))
        return own;
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
        if (run.rawFont().supportsCharacter(uint(c)))
            return run.rawFont();
    return {};
}

// What no face needs to show: spaces and format or control characters.
bool needsNoGlyph(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format;
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// UTF-8 to code points, each with the byte it starts at (and the end after the last); a byte that
// starts no well-formed sequence is U+FFFD.
void decode(std::string_view utf8, std::u32string &text, std::vector<size_t> &starts)
{
    text.clear();
    starts.clear();
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    for (size_t at = 0; at < utf8.size();) {
        const unsigned lead = byte(at);
        const size_t length = lead < 0x80    ? 1
                              : lead >= 0xF0 ? 4
                              : lead >= 0xE0 ? 3
                              : lead >= 0xC2 ? 2
                                             : 0;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = length > 0 && at + length <= utf8.size();
        for (size_t k = 1; ok && k < length; ++k) {
            ok = (byte(at + k) & 0xC0) == 0x80;
            c = c << 6 | (byte(at + k) & 0x3F);
        }
        ok = ok && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) && !(length == 3 && c < 0x800) &&
             !(length == 4 && c < 0x10000);
        starts.push_back(at);
        text += ok ? c : U'\uFFFD';
        at += ok ? length : 1;
    }
    starts.push_back(utf8.size());
}

hb_blob_t *tableOf(hb_face_t *, hb_tag_t tag, void *user)
{
    if (tag == 0)
        return nullptr;
    const char name[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    const QByteArray table = static_cast<QRawFont *>(user)->fontTable(name);
    if (table.isEmpty())
        return nullptr;
    return hb_blob_create(table.constData(), unsigned(table.size()), HB_MEMORY_MODE_DUPLICATE,
                          nullptr, nullptr);
}

} // namespace

struct PdfTextShaper::Face
{
    explicit Face(const QRawFont &face) : raw(face), noted(65536, false)
    {
        hb_face_t *hbFace = hb_face_create_for_tables(
            tableOf, new QRawFont(face), [](void *user) { delete static_cast<QRawFont *>(user); });
        font = hb_font_create(hbFace);
        const unsigned upem = std::max(1u, hb_face_get_upem(hbFace));
        hb_face_destroy(hbFace);
        scale = 1000.0 * double(kOne) / upem;
    }
    ~Face() { hb_font_destroy(font); }
    Fixed toGlyphSpace(hb_position_t units) const { return std::llround(units * scale); }

    QRawFont raw;
    hb_font_t *font = nullptr;
    double scale = 1; // font units → thousandths of the em, fixed-point
    PdfFont pdf;
    std::vector<bool> noted; // glyphs the embedder knows of
    // When the face sets each digit alone whatever stands beside it (no ligature, no contextual
    // form): the glyphs of 0 to 9, looked up rather than shaped.
    bool digitsChecked = false;
    bool plainDigits = false;
    bool evenDigits = false; // plain, and all ten as wide as each other
    PdfGlyph digit[10];
};

PdfTextShaper::PdfTextShaper(FontEmbedder &fonts, const QFont &font)
    : m_fonts(fonts), m_font(font), m_buffer(hb_buffer_create())
{
    auto own = std::make_unique<Face>(FontEmbedder::glyphFace(QRawFont::fromFont(font)));
    own->pdf = m_fonts.useGlyphs(own->raw);
    m_faces.push_back(std::move(own));
}

PdfTextShaper::~PdfTextShaper()
{
    hb_buffer_destroy(m_buffer);
}

char32_t PdfTextShaper::missingCharacter(const QFont &font, const QString &text)
{
    const QRawFont own = QRawFont::fromFont(font);
    for (const char32_t c : text.toUcs4())
        if (!needsNoGlyph(c) && !qtFaceFor(font, c, own).isValid())
            return c;
    return 0;
}

QList<QRawFont> PdfTextShaper::facesFor(const QFont &font, const QString &text)
{
    QList<QRawFont> faces{QRawFont::fromFont(font)};
    for (const char32_t c : text.toUcs4()) {
        const QRawFont face = needsNoGlyph(c) ? QRawFont() : qtFaceFor(font, c, faces.first());
        if (face.isValid() && std::none_of(faces.begin(), faces.end(), [&](const QRawFont &f) {
                return f.familyName() == face.familyName() && f.styleName() == face.styleName();
            }))
            faces.append(face);
    }
    return faces;
}

PdfFont PdfTextShaper::font() const
{
    return m_faces.front()->pdf;
}

int PdfTextShaper::faceOf(char32_t c)
{
    const auto known = m_faceOf.find(c);
    if (known != m_faceOf.end())
        return known->second;
    int index = -1;
    const QRawFont face = needsNoGlyph(c) ? QRawFont() : qtFaceFor(m_font, c, m_faces[0]->raw);
    if (needsNoGlyph(c) || (face.isValid() && face.familyName() == m_faces[0]->raw.familyName() &&
                            face.styleName() == m_faces[0]->raw.styleName())) {
        index = 0;
    } else if (face.isValid()) {
        for (size_t i = 1; i < m_faces.size() && index < 0; ++i)
            if (m_faces[i]->raw.familyName() == face.familyName() &&
                m_faces[i]->raw.styleName() == face.styleName())
                index = int(i);
        const QString name = face.familyName() + QLatin1Char('\n') + face.styleName();
        // A face that cannot give its glyphs (text the preflight did not see) leaves the
        // character to the head's face: an empty glyph, never a font the file cannot hold.
        if (index < 0 && !m_refused.contains(name) && !FontEmbedder::canEmbedGlyphs(face, nullptr))
            m_refused.append(name);
        if (index < 0 && m_refused.contains(name)) {
            index = 0;
        } else if (index < 0) {
            auto added = std::make_unique<Face>(FontEmbedder::glyphFace(face));
            added->pdf = m_fonts.useGlyphs(added->raw);
            m_faces.push_back(std::move(added));
            index = int(m_faces.size()) - 1;
        }
    }
    m_faceOf.emplace(c, index);
    return index;
}

void PdfTextShaper::shapeRun(Face &face, const std::u32string &text, size_t from, size_t to,
                             bool rightToLeft, std::vector<PdfGlyph> &out)
{
    hb_buffer_clear_contents(m_buffer);
    hb_buffer_add_utf32(m_buffer, reinterpret_cast<const uint32_t *>(text.data()), int(text.size()),
                        unsigned(from), int(to - from));
    hb_buffer_set_direction(m_buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(m_buffer);
    // As Qt shapes: kerning only where the font asks for it (the heads' fonts do not).
    const hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                 HB_FEATURE_GLOBAL_END};
    hb_shape(face.font, m_buffer, m_font.kerning() ? nullptr : &noKerning,
             m_font.kerning() ? 0 : 1);
    unsigned count = 0;
    const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(m_buffer, &count);
    const hb_glyph_position_t *position = hb_buffer_get_glyph_positions(m_buffer, nullptr);
    // Each cluster's characters go with its first glyph, for ToUnicode.
    std::vector<unsigned> clusters;
    for (unsigned i = 0; i < count; ++i)
        clusters.push_back(info[i].cluster);
    std::sort(clusters.begin(), clusters.end());
    clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
    std::vector<bool> named(clusters.size(), false);
    for (unsigned i = 0; i < count; ++i) {
        PdfGlyph g;
        g.id = std::uint16_t(std::min<hb_codepoint_t>(info[i].codepoint, 0xFFFF));
        g.advance = face.toGlyphSpace(position[i].x_advance);
        g.width = face.toGlyphSpace(hb_font_get_glyph_h_advance(face.font, g.id));
        g.dx = face.toGlyphSpace(position[i].x_offset);
        g.dy = face.toGlyphSpace(position[i].y_offset);
        out.push_back(g);
        const size_t k = size_t(
            std::lower_bound(clusters.begin(), clusters.end(), info[i].cluster) - clusters.begin());
        if (named[k] && face.noted[g.id])
            continue;
        std::u16string chars;
        if (!named[k]) {
            const size_t end = k + 1 < clusters.size() ? clusters[k + 1] : to;
            std::u32string points(text.data() + info[i].cluster, end - info[i].cluster);
            // A reader spreads a glyph's characters from its left edge to its right and reads
            // right-to-left text from the right: a ligature there holds them in that order.
            if (rightToLeft)
                std::reverse(points.begin(), points.end());
            const QString s = QString::fromUcs4(points.data(), qsizetype(points.size()));
            chars.assign(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
            named[k] = true;
        }
        m_fonts.noteGlyph(face.pdf, g.id, g.width, chars);
        face.noted[g.id] = !chars.empty() || face.noted[g.id];
    }
}

PdfTextShaper::Layout PdfTextShaper::layout(std::string_view utf8)
{
    std::u32string text;
    std::vector<size_t> starts;
    decode(utf8, text, starts);
    const size_t n = text.size();
    Layout result;
    std::vector<Run> &runs = result.runs;
    if (n == 0)
        return result;

    // Each character's face: a mark stays with its base where that face has it.
    std::vector<int> faces(n);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && isMark(text[i]) &&
            m_faces[size_t(faces[i - 1])]->raw.supportsCharacter(uint(text[i])))
            faces[i] = faces[i - 1];
        else
            faces[i] = std::max(faceOf(text[i]), 0); // none has it: the preflight said so
    }

    // The levels of the bidirectional algorithm in a left-to-right paragraph, as QPainter lays out
    // a line in an application that runs left to right.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    const auto *chars = reinterpret_cast<const FriBidiChar *>(text.data());
    fribidi_get_bidi_types(chars, FriBidiStrIndex(n), types.data());
    fribidi_get_bracket_types(chars, FriBidiStrIndex(n), types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), FriBidiStrIndex(n),
                                             &direction, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    result.leftToRight =
        std::all_of(levels.begin(), levels.end(), [](FriBidiLevel l) { return l == 0; });

    // Runs of one face, one level, digits or not.
    std::vector<size_t> firsts; // each run's first character
    for (size_t i = 0; i < n; ++i) {
        const bool digit = text[i] < 0x80 && isDigit(char(text[i]));
        if (i == 0 || faces[i] != faces[i - 1] || levels[i] != levels[i - 1] ||
            digit != runs.back().digits) {
            Run run;
            run.face = faces[i];
            run.rightToLeft = (levels[i] & 1) != 0;
            run.digits = digit;
            run.from = starts[i];
            runs.push_back(std::move(run));
            firsts.push_back(i);
        }
        runs.back().to = starts[i + 1];
    }
    for (size_t r = 0; r < runs.size(); ++r) {
        Run &run = runs[r];
        if (!run.digits) {
            const size_t to = r + 1 < runs.size() ? firsts[r + 1] : n;
            shapeRun(*m_faces[size_t(run.face)], text, firsts[r], to, run.rightToLeft, run.glyphs);
        }
    }

    // Visual order: from the highest level down to the lowest odd one, each sequence of runs
    // at that level or above reversed.
    std::vector<FriBidiLevel> runLevels;
    for (const size_t first : firsts)
        runLevels.push_back(levels[first]);
    const FriBidiLevel highest = *std::max_element(runLevels.begin(), runLevels.end());
    for (int level = highest; level >= 1; --level) {
        for (size_t r = 0; r < runs.size();) {
            if (runLevels[r] < level) {
                ++r;
                continue;
            }
            size_t end = r;
            while (end < runs.size() && runLevels[end] >= level)
                ++end;
            std::reverse(runs.begin() + qsizetype(r), runs.begin() + qsizetype(end));
            std::reverse(runLevels.begin() + qsizetype(r), runLevels.begin() + qsizetype(end));
            r = end;
        }
    }
    return result;
}

const PdfShapedText &PdfTextShaper::shape(std::string_view utf8)
{
    m_key.assign(utf8);
    for (char &c : m_key)
        if (isDigit(c))
            c = '0';
    if (!m_last || m_key != m_lastKey) {
        auto found = m_layouts.find(m_key);
        if (found == m_layouts.end()) {
            // Labels with data of their own would grow the store without end.
            constexpr size_t kLayoutsKept = 4096;
            if (m_layouts.size() >= kLayoutsKept)
                m_layouts.clear();
            found = m_layouts.emplace(m_key, layout(m_key)).first;
        }
        m_last = &found->second;
        m_lastKey = m_key;
    }

    // The digits first, into one buffer, then the runs that point into it.
    m_digits.clear();
    m_digitCounts.clear();
    for (const Run &run : m_last->runs) {
        if (!run.digits)
            continue;
        Face &face = *m_faces[size_t(run.face)];
        if (!face.digitsChecked) {
            // The face's first digits: whether they need shaping (their glyphs go into the
            // subset with it, as a numbering job shows them all).
            face.digitsChecked = true;
            const std::u32string all = U"0123456789";
            std::vector<PdfGlyph> together, alone;
            shapeRun(face, all, 0, all.size(), false, together);
            for (size_t d = 0; d < 10; ++d)
                shapeRun(face, all, d, d + 1, false, alone);
            face.plainDigits = together.size() == 10 && alone.size() == 10;
            for (size_t d = 0; d < 10 && face.plainDigits; ++d) {
                const PdfGlyph &a = together[d], &b = alone[d];
                face.plainDigits = a.id == b.id && a.advance == b.advance && a.dx == 0 &&
                                   a.dy == 0 && b.dx == 0 && b.dy == 0;
                face.digit[d] = b;
            }
            face.evenDigits = face.plainDigits;
            for (size_t d = 1; d < 10 && face.evenDigits; ++d)
                face.evenDigits = face.digit[d].advance == face.digit[0].advance &&
                                  face.digit[d].width == face.digit[0].width;
        }
        const size_t before = m_digits.size();
        if (face.plainDigits) {
            for (size_t i = run.from; i < run.to; ++i)
                if (isDigit(utf8[i]))
                    m_digits.push_back(face.digit[utf8[i] - '0']);
            if (run.rightToLeft)
                std::reverse(m_digits.begin() + qsizetype(before), m_digits.end());
        } else {
            const std::u32string digits(utf8.begin() + qsizetype(run.from),
                                        utf8.begin() + qsizetype(run.to));
            shapeRun(face, digits, 0, digits.size(), run.rightToLeft, m_digits);
        }
        m_digitCounts.push_back(m_digits.size() - before);
    }
    m_text.runs.clear();
    size_t at = 0, digitRun = 0;
    for (const Run &run : m_last->runs) {
        PdfGlyphRun glyphs;
        glyphs.font = m_faces[size_t(run.face)]->pdf;
        if (run.digits) {
            glyphs.glyphs = m_digits.data() + at;
            glyphs.count = m_digitCounts[digitRun++];
            at += glyphs.count;
        } else {
            glyphs.glyphs = run.glyphs.data();
            glyphs.count = run.glyphs.size();
        }
        m_text.runs.push_back(glyphs);
    }
    return m_text;
}

bool PdfTextShaper::digitGlyphs(std::vector<DigitGlyph> &out) const
{
    if (!m_last || !m_last->leftToRight)
        return false;
    out.assign(m_key.size(), DigitGlyph());
    size_t glyph = 0;
    for (size_t r = 0; r < m_last->runs.size(); ++r) {
        const Run &run = m_last->runs[r];
        const Face &face = *m_faces[size_t(run.face)];
        // A plain digit is one glyph: the run's glyphs stand in its digits' order.
        if (run.digits && face.evenDigits)
            for (size_t i = run.from; i < run.to; ++i)
                out[i] = {glyph + (i - run.from), face.digit};
        glyph += m_text.runs[r].count;
    }
    return true;
}
