/*
 * Reads one sheet of an .xlsx workbook into a SheetSource, or lists the sheets' names. Parts of
 * the package are streamed one after another through readPart(): the root relationships lead to
 * the workbook, the workbook gives its sheets and date system, and its own relationships turn the
 * sheets' ids into part names. open() loads the shared strings and number formats before the
 * sheet, because cells refer to both by index. Each cell is turned into text and handed to
 * addCell(), and finish() completes the source.
 */
#include "data/xlsxreader.h"

#include "data/cellformat.h"
#include "data/sheetsource.h"
#include "data/spool.h"
#include "data/xmlguard.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <functional>
#include <quazip.h>
#include <quazipfile.h>

namespace {

constexpr qsizetype kMaxStyles = 65536; // Excel keeps fewer than 64,000 cell formats

// Gives the free functions below a tr() in the DataSource context, since they belong to no class
// that has one.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(DataSource)
};

// Missing is kept apart from Failed because the caller decides what it means: open() does without
// relationships, shared strings or styles, but not without the workbook or the sheet.
enum class Part
{
    Read,
    Missing,
    Failed
};

// Streams one part of the package through `read`; Missing when the package lacks it.
Part readPart(QuaZip &zip, const QString &name, const std::function<void(QXmlStreamReader &)> &read,
              QString *error)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return Part::Missing;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Tr::tr("The file is damaged: its part %1 cannot be read.").arg(name);
        return Part::Failed;
    }
    XmlGuard guard(&file);
    QXmlStreamReader xml(&guard);
    read(xml);
    const bool tooLong = guard.tooLong();
    const bool xmlError = xml.hasError() && error->isEmpty();
    const qint64 line = xml.lineNumber();
    const QString xmlMessage = xml.errorString();
    // Closing comes before the getZipError() check because the zip library compares the data's
    // checksum on close. The XML state is collected before it, while the device is still open.
    file.close();
    // A message from `read` itself goes before the other checks, as it names the cause. This also
    // means that *error must be empty on entry: a leftover message would make a good part look
    // failed.
    if (!error->isEmpty())
        return Part::Failed;
    if (tooLong) {
        *error = Tr::tr("The file's part %1 holds a text longer than %2 MB.")
                     .arg(name)
                     .arg(XmlGuard::kMaxRun / (1024 * 1024));
        return Part::Failed;
    }
    if (xmlError) {
        *error =
            Tr::tr("The file is damaged: %1, line %2: %3.").arg(name).arg(line).arg(xmlMessage);
        return Part::Failed;
    }
    if (file.getZipError() != UNZ_OK) {
        *error = Tr::tr("The file is damaged: its part %1 cannot be read.").arg(name);
        return Part::Failed;
    }
    return Part::Read;
}

QString attribute(const QXmlStreamReader &xml, QLatin1String name)
{
    return xml.attributes().value(name).toString();
}

// The attribute whatever its namespace prefix (r:id).
QString anyAttribute(const QXmlStreamReader &xml, QLatin1String localName)
{
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        // name() leaves out the prefix, so asking for id finds r:id but not sheetId.
        if (a.name() == localName)
            return a.value().toString();
    }
    return QString();
}

// A part named by a relationship: relative to the folder of the part that names it, or from the
// package's root.
QString resolve(const QString &fromFolder, const QString &target)
{
    // From folder "xl", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and "../a.xml"
    // becomes "a.xml", while "/xl/styles.xml" loses its slash: names inside a zip package have
    // none in front.
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(fromFolder.isEmpty() ? target : fromFolder + u'/' + target);
}

// _xHHHH_ is how the format writes a character XML cannot carry.
QString unescape(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is seven characters long, so its closing underscore is at i + 6. "_x000A_"
        // becomes a line feed. An escaped underscore protects what follows it: "_x005F_x000A_"
        // gives the plain text "_x000A_", because reading goes on behind the first escape.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of an <si> or <is> element the reader has just entered: its <t> elements, directly or
// in runs <r>, without the phonetic runs <rPh>.
QString richText(QXmlStreamReader &xml)
{
    QString text;
    // Counts the open elements whose end is still to come: the one entered and any <r> inside it.
    // A <t> does not count, as readElementText() consumes its end too. For
    // <si><r><t>a</t></r></si> the depth goes 1, 2, 1, 0.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("t")) {
                text += xml.readElementText();
                if (text.size() > SheetSource::kMaxCellChars) {
                    // The raised error also ends the caller's loop through atEnd(), and readPart()
                    // makes the message of it.
                    xml.raiseError(Tr::tr("a text holds more than %1 characters")
                                       .arg(SheetSource::kMaxCellChars));
                    break;
                }
            } else if (xml.name() == QLatin1String("r")) {
                if (++depth > XmlGuard::kMaxDepth)
                    xml.raiseError(Tr::tr("elements nested too deeply"));
            } else if (!skipElement(xml))
                break;
        }
    }
    return unescape(text);
}

// "AB12" as column 27 and row 12, from 0.
bool parseReference(const QString &ref, qint64 *column, qint64 *row)
{
    qint64 c = 0, r = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        // Letters are digits from 1 to 26: "AB" gives 1 * 26 + 2 = 28, which is column 27 from 0.
        // Testing the limit at each letter keeps a long run of them from overflowing c; the row
        // number below is bounded the same way.
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > SheetSource::kMaxColumns)
            return false;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + ref[i].digitValue();
        if (r > SheetSource::kMaxRows)
            return false;
    }
    // Rows are numbered from 1 in the file, so 0 names none. The outputs are set only on success,
    // and the caller's values stay as they were otherwise.
    if (r == 0)
        return false;
    *column = c - 1;
    *row = r - 1;
    return true;
}

QString cellName(qint64 row, qint64 column)
{
    QString letters;
    // The reverse of parseReference(). As there is no letter for zero, 1 is taken off before each
    // division: column 27 starts as 28, gives B from 27 % 26 = 1, goes on with 1 and gives A,
    // which makes "AB".
    for (qint64 c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + int((c - 1) % 26)));
    return letters + QString::number(row + 1);
}

// Filled in two steps: readWorkbook() sets path, sheets and date1904, and open() adds the rest
// from the workbook's relationships.
struct Workbook
{
    // This usual place is kept when the package's relationships are absent or name no workbook.
    QString path = QStringLiteral("xl/workbook.xml");
    QList<std::pair<QString, QString>> sheets; // name, relationship id
    bool date1904 = false;
    QHash<QString, QString> targets; // relationship id -> part
    // Empty when no relationship names the part; open() then skips loading it.
    QString sharedStrings, styles;
};

// Two lookups lead from a cell to its format: its s attribute is a position in cellFormats, and
// the id found there is a key of codes or, failing that, a built-in format.
struct Styles
{
    QHash<int, QString> codes; // custom number formats by id
    QList<int> cellFormats;    // number format id by cell format (the s attribute)
};

// The workbook part, its date system and its sheets' names and relationship ids.
bool readWorkbook(QuaZip &zip, Workbook *book, QString *message)
{
    // The package's relationships name the workbook.
    if (readPart(
            zip, QStringLiteral("_rels/.rels"),
            [&](QXmlStreamReader &xml) {
                int depth = 0;
                while (!xml.atEnd()) {
                    // Only the end of the type is compared, because the transitional and strict
                    // forms of the format put different addresses before it.
                    if (readNext(xml, &depth) == QXmlStreamReader::StartElement &&
                        xml.name() == QLatin1String("Relationship") &&
                        attribute(xml, QLatin1String("Type"))
                            .endsWith(QLatin1String("/officeDocument")))
                        book->path = resolve(QString(), attribute(xml, QLatin1String("Target")));
                }
            },
            message) == Part::Failed)
        return false;
    const Part part = readPart(
        zip, book->path,
        [&](QXmlStreamReader &xml) {
            int depth = 0;
            while (!xml.atEnd()) {
                if (readNext(xml, &depth) != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("workbookPr")) {
                    const QString v = attribute(xml, QLatin1String("date1904"));
                    // An XML boolean may be written either way.
                    book->date1904 = v == u"1" || v == u"true";
                } else if (xml.name() == QLatin1String("sheet") && book->sheets.size() < 65536)
                    book->sheets.append({attribute(xml, QLatin1String("name")),
                                         anyAttribute(xml, QLatin1String("id"))});
            }
        },
        message);
    // readPart() leaves the message empty for a missing part, so it is written here.
    if (part == Part::Missing) {
        *message =
            Tr::tr("The file is damaged or no .xlsx workbook: it has no %1.").arg(book->path);
        return false;
    }
    if (part == Part::Failed)
        return false;

    return true;
}

} // namespace

QStringList XlsxReader::sheetNames(const QString &path, QString *error)
{
    QString message;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        message = tr("The file is not a readable .xlsx workbook: its zip package is damaged.");
    Workbook book;
    // The order of the two tests counts: a package that did not open is not read, and
    // readWorkbook() gets the empty message that readPart() requires.
    if (!message.isEmpty() || !readWorkbook(zip, &book, &message)) {
        if (error)
            *error = message;
        return {};
    }
    QStringList names;
    for (const auto &sheet : std::as_const(book.sheets))
        names.append(sheet.first);
    return names;
}

std::unique_ptr<DataSource> XlsxReader::open(const QString &path, const QString &sheet,
                                             QString *error)
{
    // Shared by the readPart() calls below, each of which needs it empty. That holds because
    // open() returns as soon as one of them has failed.
    QString message;
    const auto fail = [&](const QString &text) -> std::unique_ptr<DataSource> {
        if (error)
            *error = text;
        return nullptr;
    };
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return fail(tr("The file is not a readable .xlsx workbook: its zip package is damaged."));

    Workbook book;
    if (!readWorkbook(zip, &book, &message))
        return fail(message);
    Part part = Part::Read;
    // QFileInfo gives "." as the path of a bare file name; it becomes empty here so that no part
    // name starts with "./".
    const QString bookFolder =
        QFileInfo(book.path).path() == u"." ? QString() : QFileInfo(book.path).path();

    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels".
    const QString relsPath = (bookFolder.isEmpty() ? QString() : bookFolder + u'/') +
                             QStringLiteral("_rels/") + QFileInfo(book.path).fileName() +
                             QStringLiteral(".rels");
    if (readPart(
            zip, relsPath,
            [&](QXmlStreamReader &xml) {
                int depth = 0;
                while (!xml.atEnd()) {
                    if (readNext(xml, &depth) != QXmlStreamReader::StartElement ||
                        xml.name() != QLatin1String("Relationship") || book.targets.size() >= 65536)
                        continue;
                    const QString target =
                        resolve(bookFolder, attribute(xml, QLatin1String("Target")));
                    const QString type = attribute(xml, QLatin1String("Type"));
                    book.targets.insert(attribute(xml, QLatin1String("Id")), target);
                    if (type.endsWith(QLatin1String("/sharedStrings")))
                        book.sharedStrings = target;
                    else if (type.endsWith(QLatin1String("/styles")))
                        book.styles = target;
                }
            },
            &message) == Part::Failed)
        return fail(message);

    // The sheet: the first, or the one named (names are unique whatever their case).
    QString sheetPart;
    // Collected for the message that lists the sheets when the one asked for is not among them, so
    // the loop runs on after a match.
    QStringList names;
    for (const auto &[name, id] : std::as_const(book.sheets)) {
        names.append(name);
        // The "?" marks a sheet that was found but whose id has no relationship. The checks below
        // can then tell a damaged workbook from a sheet name that does not exist.
        if (sheetPart.isEmpty() &&
            (sheet.isEmpty() || name.compare(sheet, Qt::CaseInsensitive) == 0))
            sheetPart = book.targets.value(id, id.isEmpty() ? QString() : QStringLiteral("?"));
    }
    if (sheetPart.isEmpty() || sheetPart == u"?") {
        if (!sheet.isEmpty() && sheetPart.isEmpty())
            return fail(tr("The workbook has no sheet \"%1\"; its sheets: %2.")
                            .arg(sheet, SheetSource::listNames(names)));
        if (book.sheets.isEmpty())
            return fail(tr("The workbook has no sheets."));
        return fail(tr("The file is damaged: the workbook does not say where its sheet is."));
    }

    // Cells name a shared string by its position, so each <si> is appended, even one without text;
    // leaving one out would shift all that follow. The spool keeps them out of memory.
    Spool strings;
    if (!book.sharedStrings.isEmpty()) {
        part = readPart(
            zip, book.sharedStrings,
            [&](QXmlStreamReader &xml) {
                int depth = 0;
                while (!xml.atEnd()) {
                    if (readNext(xml, &depth) != QXmlStreamReader::StartElement ||
                        xml.name() != QLatin1String("si"))
                        continue;
                    --depth; // richText() reads its end
                    if (!strings.append(richText(xml).toUtf8())) {
                        // Setting the message is enough to stop: readPart() returns Failed
                        // whenever `read` leaves one.
                        message = strings.full()
                                      ? tr("The workbook's shared strings hold more than 2 GB.")
                                      : tr("The workbook's shared strings cannot be written to the "
                                           "temporary folder.");
                        return;
                    }
                }
            },
            &message);
        if (part == Part::Failed)
            return fail(message);
    }
    // Needed without shared strings too: the spool is then empty, and a cell that names one is
    // refused by the range check below.
    if (!strings.finish())
        return fail(tr("The workbook's shared strings cannot be written to the temporary folder."));

    Styles styles;
    if (!book.styles.isEmpty()) {
        part = readPart(
            zip, book.styles,
            [&](QXmlStreamReader &xml) {
                // Elements named xf also occur in cellStyleXfs, which the s attribute of a cell
                // does not count, so only those inside cellXfs are taken. An id that is no number
                // reads as 0 and still fills its position, which keeps the later ones right.
                bool inCellFormats = false;
                int depth = 0;
                while (!xml.atEnd()) {
                    const auto token = readNext(xml, &depth);
                    if (token == QXmlStreamReader::EndElement &&
                        xml.name() == QLatin1String("cellXfs"))
                        inCellFormats = false;
                    if (token != QXmlStreamReader::StartElement)
                        continue;
                    if (xml.name() == QLatin1String("cellXfs"))
                        inCellFormats = true;
                    else if (xml.name() == QLatin1String("numFmt") &&
                             styles.codes.size() < kMaxStyles)
                        styles.codes.insert(attribute(xml, QLatin1String("numFmtId")).toInt(),
                                            attribute(xml, QLatin1String("formatCode")));
                    else if (inCellFormats && xml.name() == QLatin1String("xf") &&
                             styles.cellFormats.size() < kMaxStyles)
                        styles.cellFormats.append(
                            attribute(xml, QLatin1String("numFmtId")).toInt());
                }
            },
            &message);
        if (part == Part::Failed)
            return fail(message);
    }

    auto source = std::make_unique<SheetSource>(QStringLiteral("XLSX"));
    part = readPart(
        zip, sheetPart,
        [&](QXmlStreamReader &xml) {
            // Starting at -1 puts a first <row> without a number at row 0.
            qint64 row = -1, column = 0;
            int depth = 0;
            while (!xml.atEnd()) {
                if (readNext(xml, &depth) != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("row")) {
                    bool ok = false;
                    const qint64 r = attribute(xml, QLatin1String("r")).toLongLong(&ok);
                    // The r attribute counts from 1 and is optional. After r="5", which is row 4
                    // here, a row without it becomes row 5.
                    row = ok && r > 0 ? r - 1 : row + 1;
                    column = 0;
                    continue;
                }
                if (xml.name() != QLatin1String("c"))
                    continue;
                const QString ref = attribute(xml, QLatin1String("r"));
                qint64 refColumn = 0, refRow = 0;
                // The cell's own reference overrides the running position: "C7" sets column 2 and
                // row 6, and a next cell without a reference then goes to column 3. A reference
                // that cannot be parsed leaves the running position in use.
                if (!ref.isEmpty() && parseReference(ref, &refColumn, &refRow)) {
                    column = refColumn;
                    row = refRow;
                }
                const QString type = attribute(xml, QLatin1String("t"));
                const int style = attribute(xml, QLatin1String("s")).toInt();
                QString value, inline_;
                bool hasInline = false;
                --depth; // the cell's end is read below
                while (!xml.atEnd()) {
                    const auto t = xml.readNext();
                    // Child elements are consumed whole, ends included, by the calls below, so the
                    // first end seen at this level is that of the cell.
                    if (t == QXmlStreamReader::EndElement)
                        break;
                    if (t != QXmlStreamReader::StartElement)
                        continue;
                    if (xml.name() == QLatin1String("v"))
                        value = xml.readElementText();
                    else if (xml.name() == QLatin1String("is")) {
                        inline_ = richText(xml);
                        hasInline = true;
                    } else if (!skipElement(xml))
                        return;
                }
                QString text;
                // The t attribute decides what the value means: a position in the shared strings,
                // an inline text, a boolean, or a text, error or date taken as written. With any
                // other type, or none, it is a number to be formatted.
                if (type == u"s") {
                    bool ok = false;
                    const qint64 index = value.toLongLong(&ok);
                    // A cell may have a style but no value; it stays empty and is not an error.
                    if (!value.isEmpty()) {
                        if (!ok || index < 0 || index >= strings.count()) {
                            message = tr("The file is damaged: cell %1 names a shared string it "
                                         "lacks.")
                                          .arg(cellName(row, column));
                            return;
                        }
                        text = QString::fromUtf8(strings.record(index));
                    }
                } else if (type == u"inlineStr")
                    text = hasInline ? inline_ : value;
                else if (type == u"b")
                    text = value.isEmpty() ? QString()
                           : value.trimmed() == u"1" || value.trimmed() == u"true"
                               ? QStringLiteral("TRUE")
                               : QStringLiteral("FALSE");
                else if (type == u"str" || type == u"e" || type == u"d")
                    text = unescape(value);
                else if (!value.isEmpty()) {
                    bool ok = false;
                    const double number = value.toDouble(&ok);
                    // A value that does not parse as a number is shown as it stands rather than
                    // lost.
                    if (!ok)
                        text = value;
                    else {
                        // A cell without an s attribute reads as style 0 and takes the first cell
                        // format, while a style outside the list falls back to number format 0.
                        const int id = style >= 0 && style < styles.cellFormats.size()
                                           ? styles.cellFormats.at(style)
                                           : 0;
                        // A code the file defines goes before the built-in one with the same id.
                        const QString code = styles.codes.contains(id)
                                                 ? styles.codes.value(id)
                                                 : CellFormat::builtinCode(id);
                        text = CellFormat::format(number, code, book.date1904);
                    }
                }
                // Reached by a cell that has neither a usable reference nor a <row> before it.
                if (row < 0)
                    row = 0;
                if (!source->addCell(row, column, text, &message))
                    return;
                // Counted for empty cells too, which addCell() ignores; otherwise following cells
                // without a reference would slip to the left.
                ++column;
            }
        },
        &message);
    if (part == Part::Missing)
        return fail(tr("The file is damaged: it lacks its sheet's part %1.").arg(sheetPart));
    if (part == Part::Failed)
        return fail(message);
    // The last row is still pending in the source until this call, which also refuses a sheet
    // without any text.
    if (!source->finish(&message))
        return fail(message);
    return source;
}
