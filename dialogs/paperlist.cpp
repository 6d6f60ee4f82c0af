/*
 * Turns the page sizes Qt reports for a printer, or Qt's own list when the printer name is empty,
 * into papers with plain names, sizes in tenths of a millimetre and numeric codes. A load gathers
 * everything in locals and hands it over in one step at the end, so a failed load leaves the
 * previous papers in place. Lookups by area then run on the stored list, in its order.
 */
#include "paperlist.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

CPaperList::Paper paperOf(const QPageSize &size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    CPaperList::Paper p;
    p.name = CPaperList::FamiliarName(size.name(), size.key());
    // Rounded rather than cut off, so that a product just below a whole tenth does not lose one.
    p.width = std::int32_t(std::lround(mm.width() * 10));
    p.height = std::int32_t(std::lround(mm.height() * 10));
    // Qt gives 0 for a size without a Windows number, which differs from NO_PAPER.
    p.code = std::uint16_t(size.windowsId());
    return p;
}

} // namespace

bool CPaperList::LoadPaperList(const QString &printerName)
{
    std::vector<Paper> papers;
    bool custom = true;
    int standard = 0; // the PDF file's papers start with Letter
    if (printerName.isEmpty()) {
        for (int id = 0; id < QPageSize::LastPageSize; ++id)
            if (QPageSize::PageSizeId(id) != QPageSize::Custom)
                papers.push_back(paperOf(QPageSize(QPageSize::PageSizeId(id))));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        const QList<QPageSize> sizes = info.supportedPageSizes();
        // The queue's default by its driver's key; a default the list lacks by its size.
        const QPageSize preferred = info.defaultPageSize();
        // An index into `sizes` also serves for `papers`, since the loop below adds one paper per
        // size in the same order. The key goes first because several entries may share one size.
        qsizetype found = -1;
        for (qsizetype i = 0; i < sizes.size() && found < 0; ++i)
            if (sizes[i].key() == preferred.key())
                found = i;
        for (qsizetype i = 0; i < sizes.size() && found < 0; ++i)
            if (sizes[i].isEquivalentTo(preferred))
                found = i;
        standard = int(std::max<qsizetype>(found, 0));
        for (const QPageSize &size : sizes)
            papers.push_back(paperOf(size));
        custom = info.supportsCustomPageSizes();
    }
    if (papers.empty())
        return false;
    // Every CUPS printer and the PDF file turn the paper.
    setPapers(std::move(papers), custom, true, standard);
    return true;
}

void CPaperList::setPapers(std::vector<Paper> papers, bool customSizes, bool orientation,
                           int defaultPaper)
{
    m_papers = std::move(papers);
    m_bCustomSizes = customSizes;
    m_bOrientation = orientation;
    // Checked against the new list, so it has to follow the move; an empty list also gets 0, which
    // is then no valid index.
    m_default = defaultPaper >= 0 && defaultPaper < int(m_papers.size()) ? defaultPaper : 0;
}

QString CPaperList::FamiliarName(const QString &name, const QString &key)
{
    // PPDs name the North American papers after their country; Qt adds the ANSI size.
    if (key == QLatin1String("Letter"))
        return QStringLiteral("Letter");
    if (key == QLatin1String("Legal"))
        return QStringLiteral("Legal");
    static const QRegularExpression ansi(QStringLiteral("^(\\w+) / ANSI \\w$"));
    if (const QRegularExpressionMatch m = ansi.match(name); m.hasMatch())
        return m.captured(1);
    // A driver without a name for its key: the key is its size in inches.
    static const QRegularExpression inches(
        QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$"));
    // The pattern must fit the whole name: "8.5x13" becomes "8.5 x 13 in", while a name with more
    // text around the size is returned unchanged.
    if (const QRegularExpressionMatch m = inches.match(name); m.hasMatch())
        return QCoreApplication::translate("CPaperList", "%1 x %2 in")
            .arg(m.captured(1), m.captured(2));
    return name;
}

std::uint16_t CPaperList::FindPaperByArea(float w, float h) const
{
    // An inch is 254 tenths of a millimetre: 8.5 x 11 gives 2159 x 2794 = 6032246. A4, 2100 x 2970
    // = 6237000, is 204754 away and so no match.
    const std::int64_t wt = std::int16_t(std::int32_t(254.0 * w));
    const std::int64_t ht = std::int16_t(std::int32_t(254.0 * h));
    const std::int64_t a = wt * ht;
    for (const Paper &p : m_papers) {
        // Wider than high is skipped; a square paper still counts.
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
    // The single empty name is what LoadPaperList takes for the PDF file, so the list has at least
    // one entry.
    return names.isEmpty() ? QStringList{QString()} : names;
}

QString PrinterDisplayName(const QString &printerName)
{
    return printerName.isEmpty()
               ? QCoreApplication::translate("CDlgNewTemplate", "Print to PDF file")
               : printerName;
}
