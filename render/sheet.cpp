/*
 * Works out once, for a template, where the background and the heads go on a sheet, and then makes
 * the label and symbol texts of each sheet on demand. The constructors fill m_heads first and then
 * build SheetFields from that list, so one index i means the same head in both; the head member
 * leads back to the template. A label request becomes a SheetPlace, the head's number is taken
 * from the template, and appendLabel writes either the plain format or the parsed field pieces.
 * Column fields fetch their data row through SheetFields, at the earliest when a piece needs it.
 * The template is held by reference and has to outlive the description.
 */
#include "sheet.h"

#include "model/units.h"

#include "color/colorprofiles.h"
#include "coordinates.h"
#include "drawingcache.h"
#include "fontmeasurer.h"
#include "sheetfields.h"
#include "symbol.h"

#include "model/cp1252.h"
#include "model/template.h"
#include "model/ticketlayout.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <cstring>

namespace {

struct Tr
{
    // The translation context is SheetDescription, which is no QObject and so has no tr() of its
    // own.
    Q_DECLARE_TR_FUNCTIONS(SheetDescription)
};

// Whether a head, its outline or its caption may reach into the area. A head not yet measured
// (empty box) always may; the caption stands within a caption's size of the box.
bool mayReach(const Head &head, const TwipRect &area)
{
    const TwipRect &b = head.box;
    // An empty box says nothing about where the head is, so leaving the head out here could lose
    // something visible.
    if (b.isEmpty())
        return true;
    constexpr std::int32_t kCaptionX = 2000, kCaptionY = 600;
    // The sums are made in 64 bits, so that a coordinate near the end of a 32-bit range cannot
    // wrap. Page y runs upwards, hence bottom is compared with the area's top. The comparisons are
    // strict: a box starting at x = 5000 is left out for an area ending at 3000, since 5000 - 2000
    // is not below 3000.
    return qint64(b.left) - kCaptionX < area.right && qint64(b.right) + kCaptionX > area.left &&
           qint64(b.bottom) - kCaptionY < area.top && qint64(b.top) + kCaptionY > area.bottom;
}

// Returns a background whose isEmpty() is true when there is nothing to draw. Otherwise it takes
// one of two ways: artwork at its own size, or the page stretched over the whole sheet.
SheetBackground placeBackground(const PdfPage &page, const TwipRect &sheet, const Template &doc)
{
    SheetBackground bg;
    if (!page.IsValid())
        return bg;
    bg.page = page;
    bg.shownPoints = page.displaySizeInches() * 72.0;
    // The stretched case below divides by this width and height, so an empty size has to leave
    // first.
    if (bg.shownPoints.isEmpty())
        return bg;
    const std::optional<TicketLayout> tickets = StoredTickets(doc);
    const bool repeated = tickets && tickets->repeatBackground;
    if (repeated || doc.backgroundAtOwnSize) {
        // One ticket's artwork at its own size from the page's top-left corner, then on every
        // ticket of the grid once arranged.
        const QSizeF size = bg.shownPoints * 20.0;
        // A point is 20 twips. A page of 612 by 792 points becomes 12240 by 15840 twips, and with
        // the sheet's top at 0 its origin, the bottom-left corner, lies at y = -15840.
        bg.toPage = QTransform(20, 0, 0, 20, sheet.left, sheet.top - size.height());
        bg.area = QRectF(QPointF(sheet.left, sheet.top - size.height()), size);
        // The first offset is (0, 0), so the list includes the ticket in the corner and replaces
        // the single drawing. Rows go down the page, which is negative y: with 3000 across and
        // 2000 down, row 1, column 1 stands at (3000, -2000).
        if (repeated)
            for (int r = 0; r < tickets->rows; ++r)
                for (int c = 0; c < tickets->columns; ++c)
                    bg.tiles.append(
                        QPointF(double(c) * tickets->across, -double(r) * tickets->down));
        return bg;
    }
    // The displayed page fills the template's page: x across its width, y up from its bottom edge.
    const double sx = sheet.width() / bg.shownPoints.width();
    const double sy = sheet.height() / bg.shownPoints.height();
    // The two scales are independent: a page of 300 by 400 points on a sheet of 12000 by 8000
    // twips gets 40 across and 20 up, which changes the artwork's proportions.
    bg.toPage = QTransform(sx, 0, 0, sy, sheet.left, sheet.bottom);
    bg.area = QRectF(sheet.left, sheet.bottom, sheet.width(), sheet.height());
    return bg;
}

} // namespace

// Measures the label as one string, so kerning counts, unlike the sums of single characters in
// SheetFields::width.
double SheetHead::advance(const QByteArray &label) const
{
    return QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(label));
}

SheetDescription::SheetDescription(const Template &doc, const TwipRect *near)
    : m_doc(doc), m_page(PageRect(doc)), m_cutMarks(CutMarks(doc))
{
    // This cache ends with the constructor. Code that builds descriptions repeatedly can pass its
    // own cache to the other constructor and have it used again.
    DrawingCache cache;
    describe(cache, near);
}

SheetDescription::SheetDescription(const Template &doc, DrawingCache &cache, const TwipRect *near)
    : m_doc(doc), m_page(PageRect(doc)), m_cutMarks(CutMarks(doc))
{
    describe(cache, near);
}

// Keeps all heads in template order, so here i and m_heads[i].head are equal. Fonts, frames,
// background and cut marks keep their defaults.
SheetDescription::SheetDescription(const Template &doc, LabelsOnly)
    : m_doc(doc), m_page(PageRect(doc))
{
    for (int i = 0; i < doc.heads.size(); ++i) {
        SheetHead h(doc.heads[i]);
        h.head = i;
        h.kind = doc.heads[i].kind;
        m_heads.push_back(std::move(h));
    }
    describeFields();
}

// With an area given, heads are left out and positions in m_heads no longer match the template's.
// Template lookups must therefore go through h.head, never through i.
void SheetDescription::describe(DrawingCache &cache, const TwipRect *near)
{
    const Template &doc = m_doc;
    m_background = placeBackground(cache.pdfPage(doc.pdf, doc.pdfPage), m_page, doc);
    m_heads.reserve(size_t(doc.heads.size()));
    for (int i = 0; i < doc.heads.size(); ++i) {
        const Head &head = doc.heads[i];
        if (near && !mayReach(head, *near))
            continue;
        const int rotation = head.degrees();
        const TwipFont f = cache.font(head.font);
        // The cell's top-left at the head's position, x along the text, y down the cell, turned
        // counter-clockwise; a font set smaller than the record asks (a very tall head) is
        // enlarged by the frame.
        QTransform cell;
        // QTransform applies the last call first: a point is turned, then flipped from y down to y
        // up, then moved to the head's position. At 90 degrees the cell's point (1, 0) is turned
        // to (0, -1) and flipped to (0, 1), so the text runs up the page.
        cell.translate(head.pos.x, head.pos.y);
        cell.scale(1, -1);
        cell.rotate(-rotation);
        SheetHead h(head);
        h.head = i;
        // The left factor is applied first: font pixels are scaled to cell units before the cell
        // places them. With a scale of 2, a point 10 pixels along the text lies 20 twips along it.
        h.frame = QTransform::fromScale(f.scale, f.scale) * cell;
        h.font = f.font;
        h.ascent = f.metrics.ascent();
        // A press ink shows its look on the output condition; `color` is only a stand-in for it.
        h.color = head.ink.kind == Ink::Kind::Plain ? head.color
                                                    : ColorProfiles::cmykToScreen(head.ink.cmyk);
        h.box = head.box;
        h.align = head.alignFactor();
        h.kind = head.kind;
        h.humanReadable = head.humanReadable;
        h.symbolSize = head.symbolSize;
        h.cell = cell;
        // Bands centred where Qt draws the lines: below and through the baseline.
        const double line = f.metrics.lineWidth();
        // A Band holds its top edge, hence half the thickness is taken off the centre. With ascent
        // 100, underline position 10 and thickness 4 the band runs from 108 to 112.
        if (f.font.underline())
            h.underline = {h.ascent + f.metrics.underlinePos() - line / 2, line};
        // The strike-out position counts upwards from the baseline while the frame's y runs down,
        // so it is subtracted: ascent 100, position 30 and thickness 4 give 68 to 72.
        if (f.font.strikeOut())
            h.strikeOut = {h.ascent - f.metrics.strikeOutPos() - line / 2, line};
        m_heads.push_back(std::move(h));
    }
    describeFields();
}

// Has to run after m_heads is complete, because SheetFields keeps its texts in the order given
// here. When the template reads no fields m_fields stays null, which the label functions test for.
void SheetDescription::describeFields()
{
    const Template &doc = m_doc;
    if (doc.readsFields()) {
        std::vector<int> order;
        for (const SheetHead &h : m_heads)
            order.push_back(h.head);
        m_fields = std::make_unique<SheetFields>(doc, order);
    }
}

// Defined here because the header only declares SheetFields, and unique_ptr needs the complete
// type to delete it.
SheetDescription::~SheetDescription() = default;

struct SheetDescription::FieldContext
{
    SheetPlace place;
    // A position in m_heads, not in the template.
    size_t head = 0;
    qint64 value = 0;
    SheetFields::Row row; // read once a label, when a column asks for it
    // The rows the sheet's labels took so far, when they are made together: the heads of a
    // ticket share theirs.
    std::vector<std::pair<qint64, SheetFields::Row>> *sheetRows = nullptr;
};

QSizeF SheetDescription::pagePoints() const
{
    return QSizeF(TwipsToPoints(m_page.width()), TwipsToPoints(m_page.height()));
}

qint64 SheetDescription::indexOfSheet(qint64 sheet) const
{
    return m_doc.sheetIndex(sheet);
}

SheetPlace SheetDescription::place(qint64 sheet) const
{
    return {m_doc.sheetIndex(sheet), sheet, int(m_doc.copyOf(sheet))};
}

// A group is the copies of one number together with the skipped sheets. With 2 copies and 1
// skipped, index 3 gives sheet 3 * 3 + 1 = 10. The lower bound of 1 keeps the indexes on different
// sheets when both settings are 0.
SheetPlace SheetDescription::placeOfIndex(qint64 index) const
{
    const qint64 group = std::max<qint64>(1, qint64(m_doc.copies) + m_doc.skip);
    return {index, index * group + 1, 0};
}

QByteArray SheetDescription::label(qint64 index, size_t i) const
{
    return label(placeOfIndex(index), i);
}

QByteArray SheetDescription::label(const SheetPlace &place, size_t i) const
{
    std::string out;
    appendLabel(place, i, out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

bool SheetDescription::shows(qint64 index, size_t i) const
{
    // Without a last number every place prints: asked for every head of every sheet.
    if (!m_doc.lastNumber)
        return true;
    // The head's own number decides, not the sequence index, so on one sheet some heads can print
    // while others are past the end.
    return m_doc.prints(m_doc.headValue(index, m_doc.heads[m_heads[i].head]));
}

QByteArray SheetDescription::symbolData(qint64 index, size_t i) const
{
    return symbolData(placeOfIndex(index), i);
}

// Data without fields is left to the head itself. Otherwise the pieces are joined, and a {label}
// among them brings in the head's whole label.
QByteArray SheetDescription::symbolData(const SheetPlace &place, size_t i) const
{
    const Head &head = m_doc.heads[m_heads[i].head];
    const qint64 value = m_doc.headValue(place.index, head);
    if (!m_fields || !m_fields->texts(i).data)
        return head.symbolData(value);
    FieldContext context{place, i, value, {}};
    std::string out;
    appendPieces(*m_fields->texts(i).data, context, out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QString SheetDescription::symbolFailure(qint64 index, size_t i, const QString &reason) const
{
    const Head &head = m_doc.heads[m_heads[i].head];
    QString failure =
        SymbolFailure(m_heads[i].head, head.kind, m_doc.headValue(index, head), reason);
    // Rows count from 0 inside the program and from 1 in the message: row 4 is reported as row 5.
    if (hasColumns(i))
        if (const qint64 r = row(index, i); r >= 0)
            failure += QLatin1Char(' ') + Tr::tr("(row %1 of the data file)").arg(r + 1);
    return failure;
}

void SheetDescription::labels(qint64 index, std::vector<std::string> &out) const
{
    labels(placeOfIndex(index), out);
}

// The result has one entry for each entry of heads(), including those for which shows() is false,
// so the caller has to ask shows() separately. The list of rows lives for this one call and spares
// heads with the same data row a second lookup.
void SheetDescription::labels(const SheetPlace &place, std::vector<std::string> &out) const
{
    out.resize(m_heads.size());
    std::vector<std::pair<qint64, SheetFields::Row>> rows;
    for (size_t i = 0; i < m_heads.size(); ++i) {
        out[i].clear();
        appendLabel(place, i, out[i], m_fields ? &rows : nullptr);
    }
}

// True as soon as a text names a column, even when no data file is open; row() tells whether there
// is a row to go with it.
bool SheetDescription::hasColumns(size_t i) const
{
    return m_fields && m_fields->texts(i).columns;
}

qint64 SheetDescription::row(qint64 index, size_t i) const
{
    return m_doc.dataRow(index, m_doc.heads[m_heads[i].head]);
}

QString SheetDescription::emptyColumn(size_t i, const RowValues &values) const
{
    if (!hasColumns(i))
        return {};
    const SheetFields::Texts &texts = m_fields->texts(i);
    for (const SheetFields::Pieces *pieces : {&texts.preface, &texts.suffix, &texts.data}) {
        if (!*pieces)
            continue;
        // A column piece keeps its text in braces, so the name is what lies between the first and
        // last character: "{name}" gives "name". A row too short to have the column counts as
        // empty too.
        for (const SheetFieldPiece &piece : **pieces)
            if (piece.kind == SheetFieldPiece::Column &&
                values.value(size_t(piece.column)).trimmed().isEmpty())
                return QString::fromUtf8(piece.text.mid(1, piece.text.size() - 2));
    }
    return {};
}

// Compares only the column fields: the sum of their values' widths against the sum of their names
// in braces. A column used twice counts twice on both sides.
bool SheetDescription::runsOver(size_t i, const RowValues &values) const
{
    const SheetHead &h = m_heads[i];
    if (h.kind != HeadKind::Text || !hasColumns(i))
        return false;
    const SheetFields::Texts &texts = m_fields->texts(i);
    double filled = 0;
    for (const SheetFields::Pieces *pieces : {&texts.preface, &texts.suffix})
        if (*pieces)
            for (const SheetFieldPiece &piece : **pieces)
                if (piece.kind == SheetFieldPiece::Column)
                    filled += m_fields->width(i, h.font, values.value(size_t(piece.column)));
    // Half a pixel of the frame's font: a value as wide as its field does not run over.
    return filled > m_fields->writtenWidth(i, h.font) + 0.5;
}

bool SheetDescription::runsOver(const SheetPlace &place, size_t i) const
{
    // Without columns, or without a row for this place, -1 ends the test before anything is read.
    const qint64 r = hasColumns(i) ? row(place.index, i) : -1;
    return r >= 0 && runsOver(i, *m_fields->row(r));
}

// Collects the rows for all heads; SheetFields sorts them and drops repeats. The call matters even
// with no rows to read, as it also makes the batch of the previous call available.
void SheetDescription::readAhead(const std::vector<qint64> &indexes) const
{
    if (!m_fields || !m_doc.rows.source)
        return;
    std::vector<qint64> rows;
    for (size_t i = 0; i < m_heads.size(); ++i) {
        if (!hasColumns(i))
            continue;
        for (qint64 index : indexes)
            if (const qint64 r = row(index, i); r >= 0)
                rows.push_back(r);
    }
    m_fields->readAhead(std::move(rows));
}

bool SheetDescription::rowsFailed() const
{
    return m_fields && m_fields->failed();
}

QString SheetDescription::rowFailure() const
{
    return m_fields ? m_fields->failure() : QString();
}

void SheetDescription::appendPieces(const std::vector<SheetFieldPiece> &pieces,
                                    FieldContext &context, std::string &out) const
{
    for (const SheetFieldPiece &piece : pieces)
        appendPiece(piece, context, out);
}

void SheetDescription::appendPiece(const SheetFieldPiece &piece, FieldContext &context,
                                   std::string &out) const
{
    const auto append = [&out](const QByteArray &bytes) {
        out.append(bytes.constData(), size_t(bytes.size()));
    };
    const SheetHead &h = m_heads[context.head];
    {
        switch (piece.kind) {
        case SheetFieldPiece::Literal:
            append(piece.text);
            break;
        case SheetFieldPiece::Column:
            // The row is looked for in three steps: already in this context, already taken by
            // another head of the sheet, then from SheetFields. The context holds a shared
            // pointer, so the values stay alive whatever SheetFields replaces meanwhile.
            if (!context.row) {
                const qint64 r = m_doc.dataRow(context.place.index, m_doc.heads[h.head]);
                if (context.sheetRows)
                    for (const auto &[at, values] : *context.sheetRows)
                        if (at == r)
                            context.row = values;
                if (!context.row) {
                    // A place without a row gets an empty RowValues, whose columns append nothing.
                    // It is recorded under -1 like a real row, so later heads find it as well.
                    context.row = r >= 0 ? m_fields->row(r) : std::make_shared<const RowValues>();
                    if (context.sheetRows)
                        context.sheetRows->emplace_back(r, context.row);
                }
            }
            context.row->append(size_t(piece.column), out);
            break;
        case SheetFieldPiece::Number:
            h.format.appendNumber(context.value, out);
            break;
        // The recursion ends after one step, because piecesOf makes Label pieces only for a
        // symbol's data and never for a preface or suffix.
        case SheetFieldPiece::Label:
            // In a symbol's data: the head's label with its own fields.
            appendLabel(context.place, context.head, out);
            break;
        case SheetFieldPiece::Sheet:
            out += std::to_string(context.place.sheet);
            break;
        case SheetFieldPiece::Sheets:
            out += std::to_string(m_doc.sheetCount());
            break;
        case SheetFieldPiece::Choice:
            // A sheet past the texts given (a third copy of two texts) shows none.
            if (context.place.copy >= 0 && size_t(context.place.copy) < piece.choices.size())
                append(piece.choices[size_t(context.place.copy)]);
            break;
        }
    }
}

// Appends to out without clearing it, which lets a label be written into the middle of symbol
// data.
void SheetDescription::appendLabel(const SheetPlace &place, size_t i, std::string &out,
                                   std::vector<std::pair<qint64, SheetFields::Row>> *rows) const
{
    const SheetHead &h = m_heads[i];
    const Head &head = m_doc.heads[h.head];
    const qint64 value = m_doc.headValue(place.index, head);
    // Fields in the symbol's data alone do not matter here: the label still takes the plain
    // format.
    if (!m_fields || (!m_fields->texts(i).preface && !m_fields->texts(i).suffix)) {
        h.format.append(value, out);
        return;
    }
    const SheetFields::Texts &texts = m_fields->texts(i);
    // One context serves both preface and suffix, so a row fetched for the first is reused by the
    // second.
    FieldContext context{place, i, value, {}, rows};
    const auto text = [&](const SheetFields::Pieces &pieces, const QString &written) {
        if (pieces) {
            appendPieces(*pieces, context, out);
        } else {
            const QByteArray bytes = written.toUtf8();
            out.append(bytes.constData(), size_t(bytes.size()));
        }
    };
    text(texts.preface, head.preface);
    h.format.appendSpacedNumber(value, out);
    text(texts.suffix, head.suffix);
}
