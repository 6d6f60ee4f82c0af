// The numbering sequence: which number each head shows, how many sheets a job has and which of
// them stay blank. Computed in 64 bits: the settings' bounds admit products beyond 32 bits.
#include "template.h"

#include "fieldtext.h"
#include "textmeasurer.h"
#include "ticketlayout.h"

#include <algorithm>
#include <vector>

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

std::optional<PrintedRun> Template::numberRun() const
{
    const qint64 d = step;
    const qint64 pages = totalPages;
    if (heads.isEmpty() || d <= 0 || pages <= 0)
        return std::nullopt;
    std::vector<qint64> seeds;
    for (const Head &h : heads)
        seeds.push_back(h.seed);
    std::sort(seeds.begin(), seeds.end());
    seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
    const qint64 m = qint64(seeds.size());
    // Heads of one seed show one number; several seeds must lie evenly apart and either share
    // each step among them (numbered across the sheet) or each run on from the step (piles, which
    // may overlap). Any other layout leaves numbers out of the run.
    qint64 gap = d;
    if (m > 1) {
        const qint64 spacing = seeds[1] - seeds[0];
        for (qint64 k = 2; k < m; ++k)
            if (seeds[size_t(k)] - seeds[size_t(k - 1)] != spacing)
                return std::nullopt;
        if (pages == 1 || spacing * m == d)
            gap = spacing;
        else if (spacing % d != 0 || spacing > d * pages)
            return std::nullopt;
    }
    const qint64 low = qint64(startNumber) + seeds.front();
    // Piles that overlap show their shared numbers twice, each with its one row.
    qint64 count = gap == d ? (seeds.back() - seeds.front()) / d + pages : m * pages;
    if (lastNumber) {
        if (*lastNumber < low)
            return PrintedRun{low, gap, 0};
        count = std::min(count, (*lastNumber - low) / gap + 1);
    }
    const qint64 first = order == NumberOrder::Ascending ? low : low + (count - 1) * gap;
    return PrintedRun{first, gap, count};
}

qint64 Template::numberPlace(qint64 value) const
{
    const std::optional<PrintedRun> run = numberRun();
    if (!run || run->count <= 0)
        return -1;
    const qint64 offset = order == NumberOrder::Ascending ? value - run->first : run->first - value;
    if (offset < 0 || offset % run->gap != 0 || offset / run->gap >= run->count)
        return -1;
    return offset / run->gap;
}

qint64 Template::numberAtPlace(qint64 place) const
{
    const std::optional<PrintedRun> run = numberRun();
    if (!run)
        return startNumber;
    return order == NumberOrder::Ascending ? run->first + place * run->gap
                                           : run->first - place * run->gap;
}

qint64 Template::dataRow(qint64 index, const Head &head) const
{
    if (!rows.source || index < 0)
        return -1;
    // With Step 0 every sheet shows the same number: the rows go sheet by sheet.
    const qint64 place = step <= 0 ? index : numberPlace(headValue(index, head));
    if (place < 0 || place >= rows.count)
        return -1;
    return rows.first + place;
}
