#pragma once

#include "pdfcontentbuilder.h"

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FontEmbedder;
struct hb_font_t;
struct hb_buffer_t;

// Text of one head's font in any script as glyphs for the PDF: each character in the head's face,
// or where the face lacks it in the face Qt takes it from, laid out left to right as QPainter
// does (the bidirectional algorithm in a left-to-right paragraph), each run shaped by HarfBuzz
// with the features Qt uses (no kerning where the font has it off). The glyphs shown are noted in
// the embedder, with the characters each stands for. Labels differ in their digits alone from
// sheet to sheet: a label's layout is kept by its text with every digit as 0, and only its digits
// are set afresh.
class PdfTextShaper
{
public:
    PdfTextShaper(FontEmbedder &fonts, const QFont &font);
    ~PdfTextShaper();
    PdfTextShaper(const PdfTextShaper &) = delete;
    PdfTextShaper &operator=(const PdfTextShaper &) = delete;

    // The first character of `text` that neither the font's face nor any face Qt would take
    // it from has (a space or a control character needs none); 0 when there is none.
    static char32_t missingCharacter(const QFont &font, const QString &text);
    // The faces that `text` is drawn with in this font, the head's own first.
    static QList<QRawFont> facesFor(const QFont &font, const QString &text);

    // The font of the head's own face, for the text's placement.
    PdfFont font() const;
    // A label (UTF-8) as glyphs; valid until the next call.
    const PdfShapedText &shape(std::string_view utf8);

    // A digit of the label shaped last that another can stand for with nothing else of its
    // glyphs changing: its glyph's index in the shaped text (the runs' glyphs one after the
    // other) and its face's glyphs of 0 to 9, each set alone and all as wide as each other.
    struct DigitGlyph
    {
        size_t glyph = 0;
        const PdfGlyph *digits = nullptr; // null: not such a digit
    };
    // For each byte of the label shaped last, its DigitGlyph; false, and `out` left, when the
    // label does not run left to right throughout (its digits' order could change).
    bool digitGlyphs(std::vector<DigitGlyph> &out) const;

private:
    struct Face;
    struct Run
    {
        int face = 0;
        bool rightToLeft = false;
        bool digits = false;          // set afresh for each label
        size_t from = 0, to = 0;      // bytes of the label
        std::vector<PdfGlyph> glyphs; // for runs of other characters
    };
    struct Layout
    {
        std::vector<Run> runs;
        bool leftToRight = true; // every level 0: the runs in the label's own order
    };

    int faceOf(char32_t c);
    Layout layout(std::string_view utf8);
    void shapeRun(Face &face, const std::u32string &text, size_t from, size_t to, bool rightToLeft,
                  std::vector<PdfGlyph> &out);

    FontEmbedder &m_fonts;
    QFont m_font;
    std::vector<std::unique_ptr<Face>> m_faces;
    std::unordered_map<char32_t, int> m_faceOf; // -1: no face has it
    QStringList m_refused;                      // faces that cannot give their glyphs
    hb_buffer_t *m_buffer = nullptr;
    std::unordered_map<std::string, Layout> m_layouts;
    std::string m_key;
    const Layout *m_last = nullptr;
    std::string m_lastKey;
    std::vector<PdfGlyph> m_digits;    // this label's digits
    std::vector<size_t> m_digitCounts; // their glyphs, a digit run each
    PdfShapedText m_text;
};
