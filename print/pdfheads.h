#pragma once

#include "pdfout/pdfcontentbuilder.h"

#include <QFontMetricsF>
#include <QTransform>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PdfDocumentWriter;
class QFont;
class QString;
struct Head;
class PdfTextShaper;
class SheetDescription;
struct SymbolShape;
struct Template;

// The advance of a line of text in one font, the very number QFontMetricsF::horizontalAdvance
// gives, without shaping every line anew: Qt's measure is the sum of the glyphs' advances in
// 1/64 pixel, which the characters' own advances add up to again where no two of them are kerned
// or shaped together. Each pair met is checked once against Qt's measure of the pair; a line
// holding a pair that differs, or a character outside printable ASCII, is measured by Qt.
// Not thread-safe: it learns as it measures.
class TextAdvances
{
public:
    explicit TextAdvances(const QFont &font);
    double operator()(const QString &text) const;

private:
    static constexpr int kFirst = 0x20, kCount = 0x7f - kFirst;
    double single(int c) const;

    QFontMetricsF m_metrics;
    mutable std::array<double, kCount> m_single; // < 0: not measured yet
    // Each pair of characters: 0 not checked yet, 1 their advances add up, -1 they do not.
    mutable std::array<signed char, kCount * kCount> m_pairs{};
};

// A sheet's heads as PDF content, each head's placement, font and colour worked out once for a
// writer: the heads of the vector export's sheets and of the stamp on existing pages alike. A
// head prints in its ink; the heads that overprint do so inside a save and restore of their own,
// so that nothing else on the page (the background) overprints.
class PdfHeads
{
public:
    // `sheet` describes `doc` (the heads' inks come from it). `twipsToPoints` maps the sheet's
    // page twips to the points the content is drawn in. A head marked in `asGlyphs` (text one
    // simple font cannot hold) goes as shaped glyphs; the others in Windows-1252 bytes of a
    // simple font.
    PdfHeads(const Template &doc, const SheetDescription &sheet, PdfDocumentWriter &pdf,
             const QTransform &twipsToPoints, const std::vector<bool> &asGlyphs = {});

    // The heads of sequence index `index` in one text block, left only where a head has bands
    // to draw (later heads paint over them, in the template's order). `labels` are the heads'
    // labels (UTF-8); `symbols` one shape a symbol head, in order (null when none is).
    // `labelsAt`, when set, gets where each head's label stands in the content as its very bytes
    // (npos where it does not: not shown, a symbol, glyphs, bytes escaped or re-encoded).
    // `digitsAt`, when set, gets for each byte of a label shown as glyphs where the code of its
    // glyph stands, where that byte is a digit another digit can take the place of by its code
    // alone (see DigitPlace); empty for the other labels.
    struct DigitPlace
    {
        size_t at = 0;                    // the glyph code's two bytes in the content
        const PdfGlyph *digits = nullptr; // the face's glyphs of 0 to 9; null: not such a digit
    };
    void draw(PdfContentBuilder &content, qint64 index, const std::vector<std::string> &labels,
              const SymbolShape *symbols, std::vector<size_t> *labelsAt = nullptr,
              std::vector<std::vector<DigitPlace>> *digitsAt = nullptr) const;
    // The font head `i`'s text is shown in.
    PdfFont fontOf(size_t i) const { return m_heads[i].font; }

    // The characters of the head's texts and of what its numbers are written with, as far as it
    // shows them (a field's name stands for itself: add what it expands to).
    static QString characters(const ::Head &head);
    // Whether one simple font of the face holds `used`: Windows-1252, and every character in the
    // face itself. A head that it does not goes as glyphs.
    static bool simpleFontHolds(const QFont &font, const QString &used);
    // Why head `head` (0-based) cannot print: a character of `used` that no face has; empty when
    // none.
    static QString missingCharacterProblem(const QFont &font, int head, const QString &used);
    // How the heads' texts can be written in embedded fonts: which heads go as shaped glyphs, or
    // what keeps them from going as text (a simple font that cannot be embedded, a character no
    // face has, a face whose glyphs cannot be given). `extra` adds to a head's characters what
    // its fields bring in (a data file's rows, file names).
    struct TextFonts
    {
        enum Fault
        {
            None,
            SimpleFont, // `why` is the font's reason
            Missing,    // `why` is missingCharacterProblem()'s message
            GlyphFace   // `why` is the face's reason
        } fault = None;
        QString why;
        std::vector<bool> asGlyphs;
    };
    static TextFonts textFonts(const Template &doc, const SheetDescription &sheet,
                               const std::function<QString(const ::Head &)> &extra);

private:
    struct Head
    {
        PdfTextPlacement text;
        PdfColor color;
        bool overprints = false;
        QTransform frame; // the head's frame → page points, for its bands
        bool bands = false;
        // A centred or right-aligned head is placed label by label: its font and em square.
        PdfFont font;
        QTransform em;
        QTransform cell; // a symbol head's cell (twips, y down) → page points
        PdfTextShaper *shaper = nullptr;
        double pixels = 0; // the font's em in its own pixels
        // A symbol head's text lines measured (shared by copies of the head).
        std::shared_ptr<const TextAdvances> advances;
    };

    // A label as the head's font shows it: shaped glyphs, or Windows-1252 bytes.
    static void showLabel(PdfContentBuilder &content, const Head &pdf, const std::string &utf8,
                          std::vector<size_t> *codesAt = nullptr);

    const SheetDescription &m_sheet;
    std::vector<Head> m_heads;
    PdfGraphicsState m_overprint; // valid when a head overprints
};
