#pragma once

#include "pdfheads.h"

#include "pdfout/pdfcontentbuilder.h"

#include <QList>
#include <QRectF>
#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PdfHeads;
class SheetDescription;
struct SymbolShape;

// A sheet's content stream for the vector export. Sheets of a job differ, as a rule, only in
// their labels' digits: the content is built token by token once, and for the sheets after it
// only the bytes of the labels that changed are written over, where that gives the very bytes
// the build would (the label as long as before, shown as plain bytes or as glyphs whose changed
// digits are set each alone and as wide as each other, starting and reaching as far). Any other
// sheet is built again, and its content is the one patched from then on.
class SheetContent
{
public:
    // `cutMarks` in page points; `background` drawn first (on each tile).
    SheetContent(const SheetDescription &sheet, const PdfHeads &heads, PdfForm background,
                 const QList<QRectF> &cutMarks);

    // Off, every sheet of the contents made after it is built token by token: the reference the
    // patched contents are compared with.
    static void setPatchingEnabled(bool on);
    // How many labels shown as glyphs have been patched so far, in all contents (for the tests).
    static qint64 glyphLabelsPatched();

    // The content of the sheet of sequence index `index` with the heads' `labels` (UTF-8) and
    // symbols (one a symbol head, null when none is). Built in `builder`, which notes the
    // characters shown for the subsets, also those of a patched copy; valid until the next call
    // or the builder's next change.
    std::string_view make(PdfContentBuilder &builder, qint64 index,
                          const std::vector<std::string> &labels, const SymbolShape *symbols);

private:
    struct Label
    {
        bool shown = false;
        size_t at = 0;          // where the label's bytes stand in m_bytes; npos: not as bytes
        std::string text;       // the label as the content holds it
        double advance = 0;     // where it is measured (centred, right-aligned, bands)
        std::bitset<256> noted; // bytes already noted in the head's font
        std::vector<PdfHeads::DigitPlace> digits; // as glyphs: each byte's digit glyph, if any
    };
    bool patch(PdfContentBuilder &builder, qint64 index, const std::vector<std::string> &labels);
    void build(PdfContentBuilder &builder, qint64 index, const std::vector<std::string> &labels,
               const SymbolShape *symbols);

    const SheetDescription &m_sheet;
    const PdfHeads &m_heads;
    PdfForm m_background;
    QList<QRectF> m_cutMarks;
    bool m_patching = true;
    bool m_learnt = false;
    std::string m_bytes; // the last sheet's content, patched
    std::vector<Label> m_labels;
    std::vector<size_t> m_at;                                  // scratch for the build
    std::vector<std::vector<PdfHeads::DigitPlace>> m_digitsAt; // scratch for the build
    std::vector<std::pair<size_t, size_t>> m_changed;          // scratch for a patch
};
