// The numbering sequence: which number each head shows, how many sheets a job has and which of
// them stay blank. Computed in 64 bits: the settings' bounds admit products beyond 32 bits.
#include "template.h"

#include "textmeasurer.h"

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
