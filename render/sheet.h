#pragma once

#include "model/head.h"
#include "model/twips.h"
#include "pdf/pdfcontent.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTransform>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DrawingCache;
class RowValues;
class SheetFields;
struct SheetFieldPiece;
struct Template;

// Where a sheet stands in the job: what its labels take beyond the sequence index.
struct SheetPlace
{
    qint64 index = -1; // the sequence index; -1 for a blank sheet
    qint64 sheet = 1;  // 1-based in the job, for {sheet}
    int copy = 0;      // its place in its set of Copies, for {copy:…}
};

// Where the template's PDF page goes: its media box, turned by its rotation, fills the template's
// page (stretched where the sizes differ), whatever draws it; one ticket's artwork stands at its
// own size in the page's top-left corner, repeated on every ticket once arranged so.
struct SheetBackground
{
    PdfPage page;       // invalid when the template has none
    QSizeF shownPoints; // the page as displayed (turned), in points
    // Displayed page points (origin at its bottom-left, y up) → page twips.
    QTransform toPage;
    // Where toPage puts the displayed page, in page twips (y up: top() is its bottom edge).
    QRectF area;
    // A ticket's artwork repeated on every ticket: drawn again at each of these offsets (page
    // twips); empty, it is drawn once.
    QList<QPointF> tiles;

    bool isEmpty() const { return !page.IsValid() || shownPoints.isEmpty(); }
};

// One head as drawn: its text stands in a frame (origin at its cell's top-left, x along the
// text, y down the cell, in the font's pixels) whose baseline runs along y = ascent.
struct SheetHead
{
    struct Band
    {
        double y = 0; // the band's top edge in the frame
        double thickness = 0;
        bool isEmpty() const { return thickness <= 0; }
    };

    explicit SheetHead(const Head &source) : format(source) {}

    int head = 0;     // its index in the template
    QTransform frame; // frame → page twips
    QFont font;       // set in pixels; the frame scales it (very tall heads)
    double ascent = 0;
    QColor color;
    TwipRect box;     // the text's box as last measured (the editor's outline)
    double align = 0; // how much of each label's advance lies before the frame's origin
    // A symbol head: its kind and settings, drawn in `cell` (twips from the position, y down,
    // turned), not in the text's frame.
    HeadKind kind = HeadKind::Text;
    bool humanReadable = true;
    std::int32_t symbolSize = 0;
    QTransform cell;
    Band underline; // filled under the text's whole advance, as Qt draws them
    Band strikeOut;

    // The advance of a label (UTF-8) in frame units.
    double advance(const QByteArray &label) const;
    // Where a label starts along the frame's x axis: before the origin when it is centred or
    // right-aligned.
    double start(const QByteArray &label) const { return align == 0 ? 0 : -align * advance(label); }
    // The head's label as the sheet draws it.
    LabelFormat format;
};

// What a sheet of a template shows, worked out once for the template: the background's place and
// every head's frame, font and colour. A sheet adds only its labels, asked for by sequence
// index. Positions are page twips (origin at the page's top-left, y up). It knows no device and
// holds the template by reference: build it again after the template changed.
class SheetDescription
{
public:
    // `near`, when set, leaves out the heads (with their captions) that cannot reach that area.
    // The background's document and the fonts come from `cache`; without one they are made
    // afresh.
    SheetDescription(const Template &doc, DrawingCache &cache, const TwipRect *near = nullptr);
    explicit SheetDescription(const Template &doc, const TwipRect *near = nullptr);
    // The labels alone, without fonts, frames or background, for a listing that runs without a
    // display: only the label, place, row and symbol data functions answer.
    struct LabelsOnly
    {
    };
    SheetDescription(const Template &doc, LabelsOnly);

    // The page (0, 0, width, -height), turned for landscape: everything is clipped to it.
    const TwipRect &page() const { return m_page; }
    // The page's width and height in points, as a PDF page or a printer's paper has them.
    QSizeF pagePoints() const;
    const SheetBackground &background() const { return m_background; }
    // In the template's order: later heads paint over earlier ones.
    const std::vector<SheetHead> &heads() const { return m_heads; }

    SheetDescription(const SheetDescription &) = delete;
    SheetDescription &operator=(const SheetDescription &) = delete;
    ~SheetDescription();

    // The sequence index printed on a 1-based sheet of the job, or -1 for a blank sheet.
    qint64 indexOfSheet(qint64 sheet) const;
    // The sheet's place: its index, number and place in its set.
    SheetPlace place(qint64 sheet) const;
    // The first sheet that prints sequence index `index` (the editor's and the old callers').
    SheetPlace placeOfIndex(qint64 index) const;

    // Labels with fields: `place` gives {sheet} and {copy:…}, the template's rows (Template::rows)
    // the columns of the row that goes with each head's number. A head without fields, or a
    // template that reads none (Template::readsFields), prints its texts as written.
    QByteArray label(const SheetPlace &place, size_t i) const;
    QByteArray symbolData(const SheetPlace &place, size_t i) const;
    void labels(const SheetPlace &place, std::vector<std::string> &out) const;
    // Whether heads()[i] takes fields from the data file's rows.
    bool hasColumns(size_t i) const;
    // The data file's row (0-based) heads()[i] takes on sequence index `index`; -1 for none.
    qint64 row(qint64 index, size_t i) const;
    // The first column heads()[i]'s fields take whose value is empty (or blank) in `values` (a
    // row's); empty when none is.
    QString emptyColumn(size_t i, const RowValues &values) const;
    // Whether text head heads()[i] runs over its box with `values` in its column fields: the
    // values wider than the fields as written (the rest of the label is the same in both).
    bool runsOver(size_t i, const RowValues &values) const;
    // Whether the label of text head heads()[i] runs over its box: wider, with its fields filled,
    // than the head's text as written (the box the editor measured and the user placed).
    bool runsOver(const SheetPlace &place, size_t i) const;
    // Reads the rows of the sequence indexes to come on another thread (a long job's output asks
    // a batch of sheets ahead); those asked for at the call before are then found read.
    void readAhead(const std::vector<qint64> &indexes) const;
    // The failure of the last row that could not be read for a label (its fields then print
    // empty); empty while every row could.
    QString rowFailure() const;
    // Whether a row could not be read: the output checks it sheet by sheet, as a file that
    // changed under the job must not print empty fields.
    bool rowsFailed() const;
    // The label (UTF-8) of heads()[i] for sequence index `index`.
    QByteArray label(qint64 index, size_t i) const;
    // The ticket layout's cut marks (page twips, y up), drawn on every printed sheet.
    const QList<QRectF> &cutMarks() const { return m_cutMarks; }
    // Whether heads()[i] prints on sequence index `index`: not past the template's last number.
    bool shows(qint64 index, size_t i) const;
    // What the symbol of heads()[i] encodes for sequence index `index` (UTF-8).
    QByteArray symbolData(qint64 index, size_t i) const;
    // Why the job stops where the symbol of heads()[i] for `index` cannot be made, for libzint's
    // `reason`: the head and the number named (and the data file's row).
    QString symbolFailure(qint64 index, size_t i, const QString &reason) const;
    // All heads' labels for `index`, into `out`, reusing its storage (long jobs).
    void labels(qint64 index, std::vector<std::string> &out) const;

private:
    void describe(DrawingCache &cache, const TwipRect *near);
    void describeFields();
    void appendLabel(
        const SheetPlace &place, size_t i, std::string &out,
        std::vector<std::pair<qint64, std::shared_ptr<const RowValues>>> *rows = nullptr) const;
    // One label's fields: its sheet, head and number, and its row once a column asked for it.
    struct FieldContext;
    void appendPieces(const std::vector<SheetFieldPiece> &pieces, FieldContext &context,
                      std::string &out) const;
    void appendPiece(const SheetFieldPiece &piece, FieldContext &context, std::string &out) const;

    const Template &m_doc;
    TwipRect m_page;
    SheetBackground m_background;
    std::vector<SheetHead> m_heads;
    QList<QRectF> m_cutMarks;
    std::unique_ptr<SheetFields> m_fields; // null when the template reads no fields
};
