#pragma once

#include "head.h"
#include "pagesetup.h"
#include "ticketgrid.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>

class DataSource;
class TextMeasurer;

// The data file beside the numbers, as the template keeps it: its path (absolute here; the file
// holds it relative to the template's folder where it can), the sheet of a workbook (empty: the
// first) and the column names it had when it was chosen.
struct DataFile
{
    QString file;
    QString sheet;
    QStringList columns;

    friend bool operator==(const DataFile &, const DataFile &) = default;
};

// What a pass over a job's rows found, kept for the passes after it: the characters the values
// of the columns the heads name hold (the vector output needs them before it writes a page).
struct JobRowFacts
{
    std::mutex mutex;
    std::optional<QString> characters;
};

// The rows a job prints: its data file opened for the job (by the print run, the preview), never
// kept in the template's file. `first` is the file's row (0-based) that goes with the job's first
// number; `count` the rows the job prints from it.
struct JobRows
{
    std::shared_ptr<const DataSource> source;
    qint64 first = 0;
    qint64 count = 0;
    std::shared_ptr<JobRowFacts> facts;

    friend bool operator==(const JobRows &, const JobRows &) = default;
};

// The numbers a job prints, as one run: `count` numbers `gap` apart from `first` (its highest when
// descending).
struct PrintedRun
{
    qint64 first = 0;
    qint64 gap = 1;
    qint64 count = 0;
};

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

    // The data file whose columns the heads' fields take: one number for each of its rows.
    std::optional<DataFile> data;
    // The rows opened for a job; empty in the editor until the window opens them.
    JobRows rows;
    // PDF/X, bleed and marks of the job's PDF file.
    OutputSettings output;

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
    // A sheet's place in its set of Copies: 0 for the first sheet of the set.
    qint64 copyOf(qint64 sheet) const;

    // Fields in the heads' texts ({Column}, {sheet}, {copy:A|B}) are read only when the template
    // has a data file or uses one of the program's own fields beyond {label} and {number}: every
    // other template prints its braces as it always did.
    bool readsFields() const;
    // How far apart two numbers that follow each other in the job are: Step, or a ticket's share
    // of it on a layout numbered across each sheet.
    qint64 numberStep() const;
    // The numbers the job prints, when they form one run with no number left out: one head's
    // seed, or seeds evenly apart across the sheet or in piles. None for any other layout, and
    // with Step 0.
    std::optional<PrintedRun> numberRun() const;
    // The place of a number in the job's run (0 for its first number, the highest printed
    // when descending), or -1 for a number it does not print; row i of the data goes with place i.
    qint64 numberPlace(qint64 value) const;
    // The number at a place of the job's run: numberPlace() turned round.
    qint64 numberAtPlace(qint64 place) const;
    // The data file's row (0-based) `head` takes on the sheets of sequence index `index`; -1 when
    // its number has none (no rows open, or a number past them).
    qint64 dataRow(qint64 index, const Head &head) const;
};
