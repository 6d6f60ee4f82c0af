#pragma once

#include "pdfsyntax.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QTransform>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class FontEmbedder;

// A font of the document, from PdfDocumentWriter::font().
struct PdfFont
{
    int id = -1;
    bool isValid() const { return id >= 0; }
    bool operator==(const PdfFont &) const = default;
};

// A glyph of shaped text in a font of glyphs: its id, its advance as shaped and its width as the
// font has it (they differ where the shaping moved it: a mark, a joined letter), and its offset
// from the pen, all in thousandths of the em (PDF glyph space) as fixed-point numbers.
struct PdfGlyph
{
    std::uint16_t id = 0;
    PdfSyntax::Fixed advance = 0;
    PdfSyntax::Fixed width = 0;
    PdfSyntax::Fixed dx = 0;
    PdfSyntax::Fixed dy = 0;
};

// Glyphs of one font, one after the other along the baseline (not owned).
struct PdfGlyphRun
{
    PdfFont font;
    const PdfGlyph *glyphs = nullptr;
    size_t count = 0;
};

// Text as a shaper set it: its runs from left to right (see PdfTextShaper).
struct PdfShapedText
{
    std::vector<PdfGlyphRun> runs;
};

// A form XObject of the document (the background page), from PdfDocumentWriter::background().
struct PdfForm
{
    int id = -1;
    bool isValid() const { return id >= 0; }
};

// A fill colour in the numbers the content writes, worked out once: greys as DeviceGray (black
// prints in black ink alone), other colours as DeviceRGB, a press's inks as DeviceCMYK, a spot
// ink in its Separation colour space (from PdfDocumentWriter::separation()). Black by default,
// as a reader starts.
class PdfColor
{
public:
    PdfColor() = default;
    explicit PdfColor(const QColor &color);
    // Values 0-1, clamped.
    static PdfColor cmyk(double c, double m, double y, double k);
    bool operator==(const PdfColor &) const = default;

private:
    friend class PdfContentBuilder;
    friend class PdfDocumentWriter;
    enum class Space : std::uint8_t
    {
        Gray,
        Rgb,
        Cmyk,
        Separation
    };
    Space m_space = Space::Gray;
    int m_separation = -1; // the document's colour space /CS<n+1>, painted at full tint
    PdfSyntax::Fixed m_v[4] = {0, 0, 0, 0};
};

// A graphics state of the document's resources (PdfDocumentWriter::overprint()).
struct PdfGraphicsState
{
    int id = -1;
    bool isValid() const { return id >= 0; }
};

// Where text goes and in what font, in the numbers the content writes, worked out once: the
// font's em square mapped by `em` onto the page (the origin on the baseline at the text's start,
// x along it, y up, one unit an em). The scale of `em` becomes the font's size, so that upright
// text has a plain matrix and the next text along the same axes a short move.
class PdfTextPlacement
{
public:
    PdfTextPlacement() = default;
    PdfTextPlacement(PdfFont font, const QTransform &em);

private:
    friend class PdfContentBuilder;
    PdfFont m_font;
    PdfSyntax::Fixed m_size = 0;
    std::array<PdfSyntax::Fixed, 6> m_matrix{};
};

// The content stream of one page, built operator by operator into one buffer that is reused
// from page to page. Coordinates are the page's user space (points, origin at the bottom-left,
// y up). It drops what a reader would not see: a colour or font set again while it holds, a text
// position written in full where a short move from the last one says the same.
class PdfContentBuilder
{
public:
    // Characters shown are noted in `fonts` (for the subsets) when it is set.
    explicit PdfContentBuilder(FontEmbedder *fonts = nullptr);

    // Empties the buffer (keeping its memory) for the next page.
    void clear();
    std::string_view data() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.empty(); }

    // The graphics state, as q and Q: a restore brings back the colour and font of its save.
    void save();
    void restore();
    void concat(const QTransform &matrix);
    void setFillColor(const PdfColor &color);
    // Holds until the restore of the save around it.
    void setGraphicsState(PdfGraphicsState state);
    void fillRect(const QRectF &rect);
    // Many rectangles as one path, filled once.
    void fillRects(const QList<QRectF> &rects);
    void drawForm(PdfForm form);

    // Text between beginText() and endText(): placeText() once per run, then showText().
    void beginText();
    void endText();
    // Where the next showText() goes, in what font and size.
    void placeText(const PdfTextPlacement &placement);
    // Bytes of the font's encoding (Windows-1252 for the fonts of PdfDocumentWriter).
    void showText(std::string_view bytes);
    // Shaped text from the pen on, each run in its own font at the size placed last. `codesAt`,
    // when set, gets where each glyph's two code bytes stand in data(), the runs' glyphs counted
    // one after the other (npos where the code is escaped or not shown).
    void showText(const PdfShapedText &text, std::vector<size_t> *codesAt = nullptr);
    // Notes bytes shown in the font by a copy of this content changed elsewhere (for the subsets).
    void note(PdfFont font, std::string_view bytes);

private:
    struct State
    {
        PdfColor fill; // the reader's default: black in DeviceGray
        PdfFont font;  // none yet
        PdfSyntax::Fixed size = 0;
        PdfSyntax::Fixed rise = 0; // Ts, in points
    };
    void appendNumbers(std::initializer_list<PdfSyntax::Fixed> numbers);
    void setFont(PdfFont font);
    void setRise(PdfSyntax::Fixed rise);

    FontEmbedder *m_fonts;
    std::string m_bytes;
    State m_state;
    std::vector<State> m_saved;
    // The text line matrix as the reader has it, when one was set since beginText().
    bool m_hasLine = false;
    std::array<PdfSyntax::Fixed, 6> m_line{};
    std::string m_codes; // a shaped text's glyph codes, reused
};
