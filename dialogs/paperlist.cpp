/*
 * Lists the papers a printer offers and finds one by its area. An empty printer name stands for
 * printing to a PDF file in all these functions: it selects Qt's standard sizes, is the sole entry
 * when no printer is installed, and gets a readable name for display. Paper sizes are kept in
 * tenths of a millimetre.
 */
#include "paperlist.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPrinterInfo>
#include <cmath>

namespace {

CPaperList::Paper paperOf(const QPageSize &size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    CPaperList::Paper p;
    p.name = size.name();
    // Rounded to tenths of a millimetre: A4, 210 × 297 mm, becomes 2100 × 2970.
    p.width = std::int32_t(std::lround(mm.width() * 10));
    p.height = std::int32_t(std::lround(mm.height() * 10));
    p.code = std::uint16_t(size.windowsId());
    return p;
}

} // namespace

bool CPaperList::LoadPaperList(const QString &printerName)
{
    std::vector<Paper> papers;
    bool custom = true;
    if (printerName.isEmpty()) {
        for (int id = 0; id < QPageSize::LastPageSize; ++id)
            if (QPageSize::PageSizeId(id) != QPageSize::Custom)
                papers.push_back(paperOf(QPageSize(QPageSize::PageSizeId(id))));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        for (const QPageSize &size : info.supportedPageSizes())
            papers.push_back(paperOf(size));
        custom = info.supportsCustomPageSizes();
    }
    // Returns before setPapers(), so the list loaded earlier stays in place on failure.
    if (papers.empty())
        return false;
    // Every CUPS printer and the PDF file turn the paper.
    setPapers(std::move(papers), custom, true);
    return true;
}

void CPaperList::setPapers(std::vector<Paper> papers, bool customSizes, bool orientation)
{
    m_papers = std::move(papers);
    m_bCustomSizes = customSizes;
    m_bOrientation = orientation;
}

std::uint16_t CPaperList::FindPaperByArea(float w, float h) const
{
    // An inch is 254 tenths of a millimetre: 8.5 × 11 becomes 2159 × 2794, an area of 6032246.
    const std::int64_t wt = std::int16_t(std::int32_t(254.0 * w));
    const std::int64_t ht = std::int16_t(std::int32_t(254.0 * h));
    const std::int64_t a = wt * ht;
    for (const Paper &p : m_papers) {
        // Skips papers wider than they are high. Area ignores direction, so a page given sideways
        // still finds its upright paper. The first match wins, so the list's order matters.
        if (p.width > p.height)
            continue;
        const std::int64_t area = std::int64_t(p.width) * p.height;
        if (area >= a - AREA_TOLERANCE && area <= a + AREA_TOLERANCE)
            return p.code;
    }
    return NO_PAPER;
}

QStringList AvailablePrinters()
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return names.isEmpty() ? QStringList{QString()} : names;
}

QString PrinterDisplayName(const QString &printerName)
{
    return printerName.isEmpty()
               ? QCoreApplication::translate("CDlgNewTemplate", "Print to PDF file")
               : printerName;
}
