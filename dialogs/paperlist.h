#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The papers one printer offers, in the driver's order: names as users know them, sizes in tenths
// of a millimetre (portrait measures) and paper codes (Windows DMPAPER numbers, which templates
// store), the printer's default paper and what its driver supports. The printer "Print to PDF
// file" (no printer name; a machine without printers) offers Qt's standard page sizes.
class CPaperList
{
public:
    struct Paper
    {
        QString name;
        std::int32_t width = 0; // tenths of a millimetre
        std::int32_t height = 0;
        std::uint16_t code = 0;
    };

    static constexpr std::int32_t AREA_TOLERANCE =
        64516; // one square inch, in square tenths of a mm
    static constexpr std::uint16_t FALLBACK_PAPER_CODE = 5;
    static constexpr std::uint16_t NO_PAPER = 0xFFFF;

    // Loads the papers of a printer; one that reports none leaves the list as it was. False then.
    bool LoadPaperList(const QString &printerName);
    void setPapers(std::vector<Paper> papers, bool customSizes = true, bool orientation = true,
                   int defaultPaper = 0);
    // The code of the first portrait paper whose area lies within a square inch of w × h inches.
    std::uint16_t FindPaperByArea(float w, float h) const;

    const std::vector<Paper> &papers() const { return m_papers; }
    // The index in papers() of the printer's default paper; 0 when it has none among them.
    int defaultPaper() const { return m_default; }
    // A page size's name as users know it ("Letter" for CUPS's "US Letter" and Qt's "Letter /
    // ANSI A", "11 x 14 in" for a driver's bare "11x14").
    static QString FamiliarName(const QString &name, const QString &key);
    bool supportsCustomSizes() const { return m_bCustomSizes; }
    bool supportsOrientation() const { return m_bOrientation; }

private:
    std::vector<Paper> m_papers;
    bool m_bCustomSizes = false;
    bool m_bOrientation = false;
    int m_default = 0;
};

// The printers to offer: the installed ones, or "Print to PDF file" (empty name) where there are
// none. `displayName` shows it to the user.
QStringList AvailablePrinters();
QString PrinterDisplayName(const QString &printerName);
