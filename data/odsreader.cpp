/*
 * Streams content.xml of an .ods package once, from zip entry through XmlGuard to the XML reader,
 * and fills a SheetSource with the wanted table's cells. Opening a sheet and listing the names
 * share read(): a list makes it skip over each table, no list makes it stop after the first table
 * that matches. The loops share one rule: depth counts the open elements, and a helper that reads
 * an element to its end does so out of the caller's sight, so the caller takes one off depth
 * before the call. Limits are reported through message or as an XML error, and both end the loops.
 */
#include "data/odsreader.h"

#include "data/cellformat.h"
#include "data/sheetsource.h"
#include "data/xmlguard.h"

#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(DataSource)
};

// Compares the local name alone, whatever the namespace prefix. A missing attribute and an empty
// one both come back as an empty string.
QString attribute(const QXmlStreamReader &xml, QLatin1String localName)
{
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == localName)
            return a.value().toString();
    }
    return QString();
}

// Cells a sheet may make by repeating rows and columns: far beyond any list of tickets.
constexpr qint64 kMaxRepeatedCells = 10 * 1000 * 1000;

qint64 repeat(const QXmlStreamReader &xml, QLatin1String localName)
{
    // Past the sheet's limits, and short of overflowing when added to a row or column.
    const qint64 n = attribute(xml, localName).toLongLong();
    // A missing or unreadable count converts to 0 and is raised to 1, so a cell or row without the
    // attribute counts once.
    return std::clamp<qint64>(n, 1, qint64(1) << 40);
}

// A paragraph the reader has just entered, its white space collapsed as the format says (runs of
// spaces are written as <text:s>); notes and annotations left out.
QString paragraph(QXmlStreamReader &xml)
{
    QString text;
    bool space = true; // at the start white space counts for nothing
    // The paragraph's own start tag is already read, hence 1. Spans and links inside it are simply
    // walked through, so their text joins the rest.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = readNext(xml, &depth);
        // Checked while the text grows, not at the end. The raised error makes atEnd() true, which
        // stops the callers' loops as well.
        if (text.size() > SheetSource::kMaxCellChars) {
            xml.raiseError(
                Tr::tr("a text holds more than %1 characters").arg(SheetSource::kMaxCellChars));
            break;
        }
        if (token == QXmlStreamReader::Characters) {
            for (const QChar c : xml.text()) {
                if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                    // A run of white space adds one space, at its first character: "a", a line
                    // break, two spaces and "b" give "a b". The flag outlives the token, so a run
                    // split by a span's tag still gives one space.
                    if (!space)
                        text += u' ';
                    space = true;
                } else {
                    text += c;
                    space = false;
                }
            }
        } else if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == QLatin1String("s")) {
                text += QString(
                    std::clamp<int>(attribute(xml, QLatin1String("c")).toInt(), 1, 1024), u' ');
                // Written-out spaces are real text: clearing the flag keeps a white space that
                // follows them, and saves them from the trim at the end.
                space = false;
            } else if (name == QLatin1String("tab")) {
                text += u'\t';
                space = false;
            } else if (name == QLatin1String("line-break")) {
                text += u'\n';
                space = true;
            } else if (name == QLatin1String("note") || name == QLatin1String("annotation")) {
                --depth;
                if (!skipElement(xml))
                    break;
            }
        }
    }
    // The flag is still set only if the last space came from collapsed white space; that one is
    // dropped, while spaces from an <s> element stay.
    if (space && text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A cell's text as the spreadsheet shows it: its paragraphs, else its value.
QString cellText(QXmlStreamReader &xml)
{
    // The attributes belong to the start tag the reader stands on, so the value must be taken
    // before the loop below reads on.
    const QString type = attribute(xml, QLatin1String("value-type"));
    QString value;
    if (type == u"date")
        value = attribute(xml, QLatin1String("date-value"));
    else if (type == u"time")
        value = attribute(xml, QLatin1String("time-value"));
    else if (type == u"boolean")
        value = attribute(xml, QLatin1String("boolean-value")) == u"true" ? QStringLiteral("TRUE")
                                                                          : QStringLiteral("FALSE");
    else if (type == u"string")
        value = attribute(xml, QLatin1String("string-value"));
    else if (!type.isEmpty()) {
        bool ok = false;
        // Number types other than percentage, currency included, are shown as General; a
        // percentage of 0.25 becomes 25 with a percent sign. An unreadable number leaves the value
        // empty.
        const double number = attribute(xml, QLatin1String("value")).toDouble(&ok);
        if (ok)
            value = type == u"percentage" ? CellFormat::general(number * 100) + u'%'
                                          : CellFormat::general(number);
    }
    QStringList paragraphs;
    qsizetype length = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        if (readNext(xml, &depth) != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("p") || name == QLatin1String("h")) {
            --depth; // paragraph() reads its end
            paragraphs.append(paragraph(xml));
            // The 1 stands for the line break that joins the paragraphs, so many empty paragraphs
            // reach the limit too.
            length += paragraphs.last().size() + 1;
            if (length > SheetSource::kMaxCellChars) {
                xml.raiseError(
                    Tr::tr("a text holds more than %1 characters").arg(SheetSource::kMaxCellChars));
                break;
            }
        } else if (name == QLatin1String("annotation") || name == QLatin1String("list") ||
                   name == QLatin1String("frame")) {
            // Elements not named here are walked into, and paragraphs found there count as the
            // cell's text. These are skipped whole, or a comment's paragraphs would show up as the
            // cell's.
            --depth;
            if (!skipElement(xml))
                break;
        }
    }
    const QString shown = paragraphs.join(u'\n');
    return shown.isEmpty() ? value : shown;
}

} // namespace

std::unique_ptr<DataSource> OdsReader::open(const QString &path, const QString &sheet,
                                            QString *error)
{
    return read(path, sheet, nullptr, error);
}

QStringList OdsReader::sheetNames(const QString &path, QString *error)
{
    QStringList names;
    QString message;
    // With a list read() returns nullptr on success too, so the message is the only sign of
    // failure. It needs a string of its own because error may be null.
    read(path, QString(), &names, &message);
    if (!message.isEmpty()) {
        if (error)
            *error = message;
        return {};
    }
    return names;
}

std::unique_ptr<DataSource> OdsReader::read(const QString &path, const QString &sheet,
                                            QStringList *list, QString *error)
{
    QString message;
    const auto fail = [&](const QString &text) -> std::unique_ptr<DataSource> {
        if (error)
            *error = text;
        return nullptr;
    };
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return fail(tr("The file is not a readable .ods spreadsheet: its zip package is damaged."));
    if (!zip.setCurrentFile(QStringLiteral("content.xml")))
        return fail(tr("The file is not an .ods spreadsheet: it has no content.xml."));
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("The file is damaged: its content.xml cannot be read."));
    // The guard sits between the entry and the parser, so the parser's input passes through it.
    // Each object uses the one declared before it and is destroyed first.
    XmlGuard guard(&file);
    QXmlStreamReader xml(&guard);

    auto source = std::make_unique<SheetSource>(QStringLiteral("ODS"));
    QStringList names;
    bool found = false;
    int depth = 0;
    while (!xml.atEnd() && !found && message.isEmpty()) {
        if (readNext(xml, &depth) != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("table"))
            continue;
        const QString name = attribute(xml, QLatin1String("name"));
        // Caps the memory the names take. A sheet past the cap can still be opened by its name,
        // since the comparison below does not use the list.
        if (names.size() < 65536)
            names.append(name);
        if (list || (!sheet.isEmpty() && name.compare(sheet, Qt::CaseInsensitive) != 0)) {
            --depth;
            skipElement(xml);
            continue;
        }
        found = true;
        // The table's rows, also inside header rows and row groups; its columns and shapes skipped.
        const int tableDepth = depth;
        qint64 row = 0;
        qint64 repeated = 0; // cells the repeats stand for
        // Ends when the table's end tag takes depth below the table's own level: for a table at
        // depth 4, when depth falls to 3.
        while (!xml.atEnd() && depth >= tableDepth && message.isEmpty()) {
            if (readNext(xml, &depth) != QXmlStreamReader::StartElement)
                continue;
            const auto element = xml.name();
            if (element == QLatin1String("table-header-rows") ||
                element == QLatin1String("table-row-group") ||
                element == QLatin1String("table-rows"))
                continue;
            if (element != QLatin1String("table-row")) {
                --depth;
                skipElement(xml);
                continue;
            }
            const qint64 rows = repeat(xml, QLatin1String("number-rows-repeated"));
            // The row's cells that show something; repeats of empty cells cost nothing.
            QList<std::pair<qint64, QString>> cells;
            qint64 column = 0;
            const int rowDepth = depth;
            while (!xml.atEnd() && depth >= rowDepth && message.isEmpty()) {
                if (readNext(xml, &depth) != QXmlStreamReader::StartElement)
                    continue;
                const auto cell = xml.name();
                if (cell != QLatin1String("table-cell") &&
                    cell != QLatin1String("covered-table-cell")) {
                    --depth;
                    skipElement(xml);
                    continue;
                }
                const qint64 columns = repeat(xml, QLatin1String("number-columns-repeated"));
                --depth; // cellText() reads the cell's end
                // A covered cell's text is read as well, though dropped, because the reader has to
                // get past its end.
                QString text = cellText(xml);
                if (cell == QLatin1String("covered-table-cell"))
                    text.clear(); // under a merged cell, not shown
                if (!text.isEmpty()) {
                    // Must come before the loop that appends: a count can be as high as 2^40, and
                    // only the message set here keeps that loop from running.
                    if (column + columns > SheetSource::kMaxColumns)
                        message = tr("Row %1: the sheet has more columns than a spreadsheet can.")
                                      .arg(row + 1);
                    repeated += columns - 1;
                    for (qint64 c = 0; c < columns && message.isEmpty(); ++c)
                        cells.append({column + c, text});
                }
                // Held at the limit so that the sum cannot grow without end. Empty cells may thus
                // fill the row past the limit without an error, while a later cell with text is
                // refused.
                column = std::min(column + columns, SheetSource::kMaxColumns);
            }
            if (!cells.isEmpty() && row + rows > SheetSource::kMaxRows)
                message =
                    tr("Row %1: the sheet has more rows than a spreadsheet can.").arg(row + 1);
            // A repeated row is stored once; what its repeats would hold is counted, so that a
            // few bytes cannot stand for a sheet no spreadsheet has.
            if (!cells.isEmpty() && message.isEmpty()) {
                // The row itself is no repeat: 5 cells in a row written 1000 times add 5 * 999 =
                // 4995. The row check above has already bounded rows, so the product stays small.
                repeated += qint64(cells.size()) * (rows - 1);
                if (repeated > kMaxRepeatedCells)
                    message = tr("Row %1: the sheet repeats its cells more than %2 times; save "
                                 "it without the repeated rows and columns.")
                                  .arg(row + 1)
                                  .arg(kMaxRepeatedCells);
            }
            // Cells reach the source only after the row has passed the limits, in ascending row
            // and column order. Rows without text are not passed on; the next row number shows the
            // gap.
            for (const auto &[c, text] : std::as_const(cells)) {
                if (!message.isEmpty() || !source->addCell(row, c, text, &message))
                    break;
            }
            if (!cells.isEmpty() && message.isEmpty())
                source->repeatRow(rows - 1, &message);
            row = std::min(row + rows, SheetSource::kMaxRows);
        }
    }
    const bool tooLong = guard.tooLong();
    const bool xmlError = xml.hasError() && !found;
    const qint64 line = xml.lineNumber();
    const QString xmlMessage = xml.errorString();
    const bool readError = xml.hasError();
    file.close();
    // The most telling reason goes first: a limit reached in the sheet, then a text too long for
    // the guard, then the parser's own error.
    if (!message.isEmpty())
        return fail(message);
    if (tooLong)
        return fail(tr("The file's content.xml holds a text longer than %1 MB.")
                        .arg(XmlGuard::kMaxRun / (1024 * 1024)));
    if (readError || xmlError)
        return fail(tr("The file is damaged: content.xml, line %1: %2.").arg(line).arg(xmlMessage));
    // Handed over only after the error checks, so a damaged file leaves the caller's list as it
    // was.
    if (list) {
        *list = names;
        return nullptr;
    }
    // No table matched, so the loop ran to the end of the document and names holds the sheets to
    // offer, up to the cap.
    if (!found) {
        if (!sheet.isEmpty())
            return fail(tr("The spreadsheet has no sheet \"%1\"; its sheets: %2.")
                            .arg(sheet, SheetSource::listNames(names)));
        return fail(tr("The spreadsheet has no sheets."));
    }
    if (!source->finish(&message))
        return fail(message);
    return source;
}
