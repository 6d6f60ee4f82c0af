#pragma once

#include "head.h"
#include "pagesetup.h"
#include "ticketgrid.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class TextMeasurer;

enum class NumberOrder
{
    Ascending,
    Descending
};

// The template: page setup, numbering settings, the ordered heads (index 0 is the master head)
// and the optional PDF page under them, kept as the file's bytes and a page number. Sizes in
// twips. A plain value: copies share the heads and the PDF bytes until one of them changes.
struct Template
{
    QString printerName;
    // The paper as the printer holds it (portrait); pageExtent() turns it for landscape.
    TwipSize paper{12240, 15840};
    std::uint16_t paperCode = 1; // the printer's paper number; 1 Letter, 0 custom
    Orientation orientation = Orientation::Portrait;
    // An orientation the program never writes (any value but 1 is landscape) as the file held
    // it, written back while `orientation` says the same.
    std::optional<std::uint16_t> storedOrientation;

    std::int32_t startNumber = 1;
    std::int32_t totalPages = 10;
    std::int32_t step = 1;
    std::int32_t copies = 1;
    std::int32_t skip = 0;
    NumberOrder order = NumberOrder::Ascending;

    QList<Head> heads;

    QString pdfFileName; // as it was imported, for the user
    QByteArray pdf;      // the whole file; empty for none
    std::int32_t pdfPage = 1;
    // False for stock printed elsewhere: the background is shown, not printed.
    bool printBackground = true;
    // The PDF page is one ticket's artwork (made from a page that fits twice on the paper): at its
    // own size from the page's top-left corner, not stretched over the page. Arrange Tickets then
    // repeats it; templates without it keep the page stretched as they always printed.
    bool backgroundAtOwnSize = false;
    // The ticket layout the heads were arranged in, and the last number printed when the tickets'
    // count leaves places of the last sheet blank.
    std::optional<TicketLayout> tickets;
    std::optional<qint64> lastNumber;

    // The series of numbers the template issues in the number register (a UUID and its name);
    // empty for a template made before the register, which finds its series by its path.
    QString seriesId;
    QString seriesName;

    // Keys of the file's extension block this version does not know, written back unchanged.
    QJsonObject extraKeys;

    friend bool operator==(const Template &, const Template &) = default;

    // New heads step 1/8 inch right and 1/4 inch down from the one before.
    static constexpr std::int32_t NEW_HEAD_STEP_X = 180;
    static constexpr std::int32_t NEW_HEAD_STEP_Y = -360;

    // A head where the next new one goes, measured for the first number when a measurer is given.
    Head newHead(const TextMeasurer *measurer = nullptr) const;
    // The page as drawn: the paper, turned for landscape.
    TwipSize pageExtent() const;
    PageSetup pageSetup() const { return {printerName, paper, paperCode, orientation}; }
    void setPageSetup(const PageSetup &page);
    bool hasPdf() const { return !pdf.isEmpty(); }
    // The numbering settings back to their defaults.
    void resetNumbering();

    // Numbering, in 64 bits: the settings' bounds admit runs beyond 32 bits.
    // Whether a number is printed: not past the last number.
    bool prints(qint64 value) const { return !lastNumber || value <= *lastNumber; }
    // The template as it goes to paper: without its background when that is not printed.
    Template forPrinting() const;
    // The number `head` shows on the sheets of sequence index `index`.
    qint64 headValue(qint64 index, const Head &head) const;
    qint64 sheetCount() const;
    // Why the job has no sheets, for the user; empty when it has some.
    QString emptyJobReason() const;
    // The sheet rule for sheet n (1-based): -1 for a blank sheet, else its sequence index.
    qint64 sheetIndex(qint64 sheet) const;
};
