// The numbering sequence: which number each head shows, how many sheets a job has and which of
// them stay blank. Computed in 64 bits: the settings' bounds admit products beyond 32 bits.
#include "template.h"

#include "fieldtext.h"
#include "textmeasurer.h"
#include "ticketlayout.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Template)
};

} // namespace

Head Template::newHead(const TextMeasurer *measurer) const
{
    Head head;
    const std::int32_t n = std::int32_t(heads.size() + 1);
    head.pos = {n * NEW_HEAD_STEP_X, n * NEW_HEAD_STEP_Y};
    if (measurer)
        head.measure(*measurer, headValue(0, head));
    return head;
}

TwipSize Template::pageExtent() const
{
    if (orientation == Orientation::Portrait)
        return paper;
    return {paper.cy, paper.cx};
}

void Template::setPageSetup(const PageSetup &page)
{
    printerName = page.printerName;
    paper = page.paper;
    paperCode = page.paperCode;
    orientation = page.orientation;
}

void Template::resetNumbering()
{
    const Template defaults;
    startNumber = defaults.startNumber;
    step = defaults.step;
    copies = defaults.copies;
    skip = defaults.skip;
    order = defaults.order;
    totalPages = defaults.totalPages;
}

Template Template::forPrinting() const
{
    Template job = *this;
    if (!printBackground) {
        job.pdf.clear();
        job.pdfFileName.clear();
    }
    return job;
}

qint64 Template::headValue(qint64 index, const Head &head) const
{
    const qint64 s = startNumber;
    const qint64 d = step;
    const qint64 e = head.seed;
    return order == NumberOrder::Ascending ? s + d * index + e
                                           : s + d * (qint64(totalPages) - 1 - index) + e;
}

qint64 Template::sheetCount() const
{
    // Negative settings can only come from a damaged file; such a job has no sheets. Once they
    // are excluded the product stays below 2^63.
    if (copies < 0 || skip < 0 || totalPages <= 0)
        return 0;
    return (qint64(copies) + skip) * totalPages;
}

QString Template::emptyJobReason() const
{
    if (copies < 0 || skip < 0 || totalPages < 0)
        return Tr::tr(
            "The template's job has no sheets: its numbering settings are damaged (Copies, Skip "
            "or Total Pages is negative).");
    if (totalPages == 0)
        return Tr::tr("The template's job has no sheets: Total Pages is 0.");
    if (sheetCount() == 0)
        return Tr::tr("The template's job has no sheets: Copies and Skip are both 0.");
    return {};
}

qint64 Template::sheetIndex(qint64 sheet) const
{
    const qint64 group = qint64(copies) + skip;
    if (group >= 2) {
        const qint64 index = (sheet - 1) / group;
        return (sheet - 1) % group >= copies ? -1 : index;
    }
    return sheet - 1;
}

qint64 Template::copyOf(qint64 sheet) const
{
    const qint64 group = qint64(copies) + skip;
    return group >= 2 && sheet >= 1 ? (sheet - 1) % group : 0;
}

bool Template::readsFields() const
{
    if (data)
        return true;
    const auto ownField = [](const QString &text) {
        if (!text.contains(QLatin1Char('{')))
            return false;
        const std::optional<FieldText> parsed = FieldText::parse(text, nullptr);
        if (!parsed)
            return false;
        for (const FieldPiece &piece : parsed->pieces)
            if (piece.kind == FieldPiece::Choice ||
                (piece.kind == FieldPiece::Field &&
                 (piece.text == QLatin1String("sheet") || piece.text == QLatin1String("sheets"))))
                return true;
        return false;
    };
    return std::any_of(heads.begin(), heads.end(), [&](const Head &h) {
        return ownField(h.preface) || ownField(h.suffix) || (h.isSymbol() && ownField(h.data));
    });
}

qint64 Template::numberStep() const
{
    const std::optional<TicketLayout> layout = StoredTickets(*this);
    if (layout && !layout->cutAndStack) {
        const qint64 n = qint64(layout->rows) * layout->columns;
        if (step % n == 0)
            return step / n;
    }
    return step;
}

namespace {

// The job's first number: the lowest a head shows on the first sheet ascending, the highest
// descending (a layout puts it on its first ticket).
qint64 firstNumber(const Template &doc)
{
    if (doc.heads.isEmpty())
        return doc.startNumber;
    const auto [low, high] =
        std::minmax_element(doc.heads.begin(), doc.heads.end(),
                            [](const Head &a, const Head &b) { return a.seed < b.seed; });
    return doc.order == NumberOrder::Ascending ? doc.headValue(0, *low) : doc.headValue(0, *high);
}

} // namespace

qint64 Template::numberPlace(qint64 value) const
{
    const qint64 d = numberStep();
    if (d <= 0)
        return 0;
    const qint64 offset =
        order == NumberOrder::Ascending ? value - firstNumber(*this) : firstNumber(*this) - value;
    return offset < 0 ? -1 : offset / d;
}

qint64 Template::numberAtPlace(qint64 place) const
{
    const qint64 d = numberStep();
    return order == NumberOrder::Ascending ? firstNumber(*this) + place * d
                                           : firstNumber(*this) - place * d;
}

qint64 Template::dataRow(qint64 index, const Head &head) const
{
    if (!rows.source || index < 0)
        return -1;
    // With Step 0 every sheet shows the same number: the rows go sheet by sheet.
    const qint64 place = numberStep() <= 0 ? index : numberPlace(headValue(index, head));
    if (place < 0 || place >= rows.count)
        return -1;
    return rows.first + place;
}
