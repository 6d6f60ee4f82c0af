/*
 * Tests how DataSource reads CSV, TSV, .xlsx and .ods files into column names and rows of text,
 * and how CellFormat turns a number and a format code into the text a cell shows. Fixtures are
 * built as bytes or zip parts, written to one temporary directory by write or writeZip, and opened
 * by path; then format, columns and rows, or the error message, are compared. The first row of a
 * file gives the column names, so row 0 of a source is the one after it. Small fixtures also go to
 * saveFuzzSeed.
 */
#include "data/cellformat.h"
#include "data/datasource.h"
#include "fuzzseeds.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <quazip.h>
#include <quazipfile.h>
#include <thread>

using Rows = QList<QStringList>;
using Parts = QList<std::pair<QString, QByteArray>>;

namespace {

// An .xlsx workbook of two sheets, "Prizes" and "Seats": shared strings (one in runs with a
// phonetic run), inline strings, a boolean, numbers through built-in and custom formats, dates,
// a missing row and a missing cell.
Parts xlsxParts(bool date1904)
{
    const QByteArray book =
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">") +
        (date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") +
        "<sheets><sheet name=\"Prizes\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"Seats\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
    // Relationship types share this prefix. The targets come in two forms that a reader must
    // resolve: sheet1.xml relative to xl/, sheet2.xml as an absolute path in the package.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // A cell's s attribute indexes cellXfs, not the cellStyleXfs before it: s=1 gives format 164,
    // shown as 1,234.50 EUR. A cell with t=s indexes the shared strings: 3 gives "Anna " from two
    // runs, without the phonetic ANNA. Row 3 and cell B4 are absent and must come out empty, while
    // A5 has a style but no value and must not add a row. Rows and cells of the second sheet have
    // no r attribute, so their order alone places them.
    return {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel +
             "officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>"},
        {"xl/workbook.xml", book},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel +
             "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             rel +
             "worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
             "<Relationship Id=\"rId3\" Type=\"" +
             rel +
             "sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "<Relationship Id=\"rId4\" Type=\"" +
             rel +
             "styles\" Target=\"styles.xml\"/>"
             "</Relationships>"},
        {"xl/sharedStrings.xml",
         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"5\" "
         "uniqueCount=\"5\">"
         "<si><t>Name</t></si><si><t>Price</t></si><si><t>Drawn</t></si>"
         "<si><r><rPr><b/></rPr><t>An</t></r><r><t xml:space=\"preserve\">na </t></r><rPh sb=\"0\" "
         "eb=\"1\"><t>ANNA</t></rPh></si>"
         "<si><t>Seat</t></si></sst>"},
        {"xl/styles.xml",
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.00 &quot;EUR&quot;\"/>"
         "<numFmt numFmtId=\"165\" formatCode=\"dd\\.mm\\.yyyy\"/></numFmts>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"3\"/></cellStyleXfs>"
         "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/>"
         "<xf numFmtId=\"14\"/><xf numFmtId=\"165\"/><xf numFmtId=\"10\"/><xf "
         "numFmtId=\"22\"/></cellXfs>"
         "</styleSheet>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
         "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"inlineStr\"><is><t>When</t></is></c>"
         "<c r=\"E1\" t=\"inlineStr\"><is><t>Won</t></is></c></row>"
         "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\" s=\"1\"><v>1234.5</v></c>"
         "<c r=\"C2\" s=\"2\"><f>TODAY()</f><v>46024</v></c><c r=\"D2\" s=\"3\"><v>46024</v></c>"
         "<c r=\"E2\" t=\"b\"><v>1</v></c></row>"
         "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Bob</t></is></c>"
         "<c r=\"C4\" s=\"4\"><v>0.5</v></c><c r=\"D4\" s=\"5\"><v>45000.75</v></c>"
         "<c r=\"E4\" t=\"str\"><f>A4</f><v>no</v></c><c r=\"F4\"><v>0.1</v></c></row>"
         "<row r=\"5\"><c r=\"A5\" s=\"1\"/></row>"
         "</sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml",
         "<worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
         "<row><c t=\"s\"><v>4</v></c></row><row><c t=\"inlineStr\"><is><t>A1</t></is></c></row>"
         "</sheetData></worksheet>"},
    };
}

// The text goes into the XML as it is, so it may hold elements such as text:span, and the caller
// must escape what is not markup. The attributes are put inside the cell's tag.
QByteArray odsCell(const QByteArray &text, const QByteArray &attributes = {})
{
    return "<table:table-cell office:value-type=\"string\" " + attributes + "><text:p>" + text +
           "</text:p></table:table-cell>";
}

// An .ods spreadsheet of two tables, "Prizes" and "Seats", with the body of the first given.
Parts odsParts(const QByteArray &prizes)
{
    // The first table's body is put in as raw XML after the column declaration, so a test can also
    // pass rows that are not well formed.
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:"
        "spreadsheet>"
        "<table:table table:name=\"Prizes\"><table:table-column "
        "table:number-columns-repeated=\"3\"/>" +
        prizes + "</table:table><table:table table:name=\"Seats\"><table:table-row>" +
        odsCell("Seat") + "</table:table-row><table:table-row>" + odsCell("A1") +
        "</table:table-row></table:table></office:spreadsheet></office:body></"
        "office:document-content>";
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml", content}};
}

// Empty repeats come in three places: cells that fill a row to 1024 columns, three rows in the
// middle, and 1048000 rows at the end. Only those in the middle may show up as rows. The last ones
// stand for far more than 10000000 cells, yet the file must open, so empty cells do not count
// towards the limit on repeated cells.
const QByteArray kOdsPrizes =
    "<table:table-header-rows><table:table-row>" + odsCell("Name") + odsCell("Price") +
    odsCell("Drawn") +
    "</table:table-row></table:table-header-rows>"
    "<table:table-row>" +
    odsCell("An<text:span>na</text:span><text:s text:c=\"2\"/>B") +
    "<table:table-cell office:value-type=\"float\" office:value=\"1234.5\"><text:p>1,234.50 "
    "€</text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"date\" "
    "office:date-value=\"2026-01-02\"><text:p>01/02/26</text:p></table:table-cell>"
    "<table:table-cell table:number-columns-repeated=\"1021\"/></table:table-row>"
    "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
    "table:number-columns-repeated=\"1024\"/></table:table-row>"
    "<table:table-row>" +
    odsCell("Bob") +
    "<table:covered-table-cell>"
    "<text:p>hidden</text:p></table:covered-table-cell>"
    "<table:table-cell office:value-type=\"percentage\" office:value=\"0.5\"/></table:table-row>"
    "<table:table-row table:number-rows-repeated=\"2\">" +
    odsCell("x", "table:number-columns-repeated=\"2\"") +
    "</table:table-row><table:table-row><table:table-cell office:value-type=\"string\">"
    "<office:annotation><text:p>a comment</text:p></office:annotation><text:p>  Carl\n  Jones "
    "</text:p>"
    "<text:p>second line</text:p></table:table-cell><table:table-cell office:value-type=\"float\" "
    "office:value=\"5\"><text:p/></table:table-cell></table:table-row>"
    "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
    "table:number-columns-repeated=\"16384\"/></table:table-row>";

} // namespace

class TestDataSource : public QObject
{
    Q_OBJECT

private slots:
    void csv_data();
    void csv();
    void byteOrderMarkDecidesUtf8();
    void columnNames_data();
    void columnNames();
    void csvErrors_data();
    void csvErrors();
    void longFile();
    void changedFile();
    void sourcesApart();
    void cellFormat_data();
    void cellFormat();
    void spreadsheet_data();
    void spreadsheet();
    void spreadsheetErrors_data();
    void spreadsheetErrors();
    void sheetNames();
    void damagedZip();
    void longSheet();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QString writeZip(const QString &name, const Parts &parts);
    static Rows allRows(const DataSource &source);

    // One directory for all tests, removed with the object. Names such as bad.csv and a.xlsx are
    // used again for each case, and the new file replaces the old one.
    QTemporaryDir m_dir;
};

// The fixture's name for the fuzz seeds, told apart by the test and row that made it.
static QString seedName(const QString &name)
{
    // The row "UTF-8" of csv gives csv-UTF-8-utf8.csv. A test without rows has a null tag, which
    // leaves that part empty: longSheet--long.ods.
    QString tag = QString::fromUtf8(QTest::currentTestFunction()) + u'-' +
                  QString::fromUtf8(QTest::currentDataTag() ? QTest::currentDataTag() : "") + u'-' +
                  name;
    for (QChar &c : tag) {
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-')
            c = u'_';
    }
    return tag;
}

// Ends the whole run if the file cannot be written in full, so callers use the path unchecked.
QString TestDataSource::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    if (bytes.size() < 64 * 1024)
        saveFuzzSeed("data", seedName(name), bytes);
    return path;
}

QString TestDataSource::writeZip(const QString &name, const Parts &parts)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        qFatal("cannot write %s", qPrintable(path));
    for (const auto &[part, bytes] : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part)) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(part));
        // QuaZip writes one entry at a time, so this one must be closed before the next is opened.
        file.close();
    }
    // Closing writes the zip's directory, so the package is read back only afterwards. Its size
    // here is the compressed one: a part with 17 MB of one letter can still come out below the
    // limit.
    zip.close();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() < 64 * 1024)
        saveFuzzSeed("data", seedName(name), file.readAll());
    return path;
}

// A row that cannot be read gives an empty list and a warning, not a shorter list. A file with
// column names only gives an empty list too, so csv and spreadsheet compare rowCount first.
Rows TestDataSource::allRows(const DataSource &source)
{
    Rows rows;
    for (qint64 i = 0; i < source.rowCount(); ++i) {
        QString error;
        const auto row = source.row(i, &error);
        if (!row) {
            qWarning() << "row" << i << error;
            return {};
        }
        rows.append(*row);
    }
    return rows;
}

void TestDataSource::csv_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<Rows>("rows");

    // The mark is dropped and the semicolon is recognised from the text. Inside quotes the CRLF
    // becomes a plain line feed, the separator loses its meaning and a doubled quote stands for
    // one.
    QTest::newRow("BOM, semicolons, quoted line breaks, CRLF")
        << "bom.csv"
        << QByteArray("\xEF\xBB\xBFName;Seat;Note\r\n"
                      "Anna;A1;\"two\r\nlines\"\r\n"
                      "Bob;\"B;2\";\"say \"\"hi\"\"\"\r\n")
        << "CSV" << QStringList{"Name", "Seat", "Note"}
        << Rows{{"Anna", "A1", "two\nlines"}, {"Bob", "B;2", "say \"hi\""}};
    // The byte E9 before a comma cannot be UTF-8, so the whole file is read as Windows-1252, where
    // 80 is the euro sign and 85 the ellipsis.
    QTest::newRow("Windows-1252") << "latin.csv"
                                  << QByteArray("Name,City\nJos\xE9,K\xF6ln \x80\x85\n") << "CSV"
                                  << QStringList{"Name", "City"}
                                  << Rows{{u"José"_qs, u"Köln €…"_qs}};
    QTest::newRow("UTF-8") << "utf8.csv" << QByteArray("Name,City\nJos\xC3\xA9,K\xC3\xB6ln\n")
                           << "CSV" << QStringList{"Name", "City"}
                           << Rows{{u"José"_qs, u"Köln"_qs}};
    QTest::newRow("TSV with commas in values")
        << "list.tsv" << QByteArray("Prize\tValue\nCar\t1,500\nBike\t\"2\t5\"\n") << "TSV"
        << QStringList{"Prize", "Value"} << Rows{{"Car", "1,500"}, {"Bike", "2\t5"}};
    QTest::newRow("semicolons over decimal commas")
        << "de.csv" << QByteArray("Name;Preis\nA;1,50\nB;2,00\n") << "CSV"
        << QStringList{"Name", "Preis"} << Rows{{"A", "1,50"}, {"B", "2,00"}};
    QTest::newRow("CR line ends, no final line break")
        << "mac.csv" << QByteArray("a,b\r1,2\r3,4") << "CSV" << QStringList{"a", "b"}
        << Rows{{"1", "2"}, {"3", "4"}};
    // The blank line between A and B is a row with one empty value. The last three, ended by LF,
    // CRLF and LF, are dropped.
    QTest::newRow("blank line kept inside, dropped at the end")
        << "blank.csv" << QByteArray("Name\nA\n\nB\n\n\r\n\n") << "CSV" << QStringList{"Name"}
        << Rows{{"A"}, {""}, {"B"}};
    // A row of empty values only is dropped at the end even if it has separators or empty quotes,
    // while the one before 1,2 stays.
    QTest::newRow("empty cells kept inside, dropped at the end")
        << "empty.csv" << QByteArray("a,b\n,\n1,2\n,\n\"\",\r\n,") << "CSV" << QStringList{"a", "b"}
        << Rows{{"", ""}, {"1", "2"}};
    // The longest row sets the number of columns: the third value of 1,2,3 adds a name for column
    // 3, and the row with a lone 1 is filled up with two empty values.
    QTest::newRow("short and long rows")
        << "ragged.csv" << QByteArray("a,b\n1\n1,2,3\n") << "CSV"
        << QStringList{"a", "b", "Column 3"} << Rows{{"1", "", ""}, {"1", "2", "3"}};
    // A quote opens a quoted part only at the start of a value. Text after the closing quote is
    // joined on, so "x"y gives xy, and four quotes give one.
    QTest::newRow("quotes inside and after unquoted text")
        << "quotes.csv" << QByteArray("a,b\nsay \"hi\",\"x\"y\n\"\",\"\"\"\"\n") << "CSV"
        << QStringList{"a", "b"} << Rows{{"say \"hi\"", "xy"}, {"", "\""}};
    QTest::newRow("column names only")
        << "header.csv" << QByteArray("a;b") << "CSV" << QStringList{"a", "b"} << Rows{};
    QTest::newRow("row longer than a read block")
        << "wide.csv" << QByteArray("a,b\n1,") + QByteArray(100000, 'x') + "\n2,y\n"
        << "CSV" << QStringList{"a", "b"} << Rows{{"1", QString(100000, 'x')}, {"2", "y"}};
    QTest::newRow("one column") << "single.csv" << QByteArray("Number\n1\n2\n") << "CSV"
                                << QStringList{"Number"} << Rows{{"1"}, {"2"}};
}

void TestDataSource::csv()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QString error;
    const auto source = DataSource::open(write(name, bytes), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QTEST(source->format(), "format");
    QTEST(source->columns(), "columns");
    QFETCH(Rows, rows);
    QCOMPARE(source->rowCount(), rows.size());
    QCOMPARE(allRows(*source), rows);
}

// With a byte-order mark the file is UTF-8: a byte that is not shows as U+FFFD, with a note,
// and the rest of the file keeps its characters.
void TestDataSource::byteOrderMarkDecidesUtf8()
{
    // FC alone is ü in Windows-1252, but the mark rules that reading out. Without a mark a bad
    // byte changes the encoding of the whole file, as the Windows-1252 row of csv_data shows.
    QString error;
    const auto source = DataSource::open(
        write("marked.csv", "\xEF\xBB\xBFName,Note\nM\xC3\xBCller,bad \xFC\n"), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(allRows(*source), (Rows{{u"Müller"_qs, u"bad \uFFFD"_qs}}));
    QCOMPARE(source->notes().size(), 1);
    QVERIFY(source->notes().first().contains("not UTF-8"));
}

void TestDataSource::columnNames_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("notes");

    // A made-up name carries the position of its column: the blank second one becomes Column 2 and
    // the second Name, in third place, Name 3. The three notes match the three names made up; the
    // spaces around Seat just go.
    QTest::newRow("blank, repeated and padded")
        << QByteArray("Name,,Name, Seat ,")
        << QStringList{"Name", "Column 2", "Name 3", "Seat", "Column 5"} << 3;
    // The made-up name must not take the name a later column has.
    QTest::newRow("made-up name given later")
        << QByteArray("A,A,A 2") << QStringList{"A", "A 2 (2)", "A 2"} << 1;
    QTest::newRow("unique") << QByteArray("x,y") << QStringList{"x", "y"} << 0;
    // {number} and {sheet} are the program's own: the columns keep their names, with a note.
    QTest::newRow("names of the program's own fields")
        << QByteArray("number,Sheet,sheet") << QStringList{"number", "Sheet", "sheet"} << 2;
}

void TestDataSource::columnNames()
{
    QFETCH(QByteArray, header);
    QString error;
    const auto source = DataSource::open(write("names.csv", header + "\n1\n"), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QTEST(source->columns(), "columns");
    QTEST(int(source->notes().size()), "notes");
}

void TestDataSource::csvErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    // The line named is where the quote opens, not the end of the file where it is missed.
    QTest::newRow("unclosed quote")
        << QByteArray("a,b\n1,2\n\"open,3\n4,5\n") << "Line 3: a quote is not closed.";
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    QTest::newRow("BOM alone") << QByteArray("\xEF\xBB\xBF") << "The file is empty.";
    // The length is given because the text holds zero bytes: 2 for the mark and 6 for three
    // characters. The literal is split since the letter a would otherwise be read as part of the
    // escape before it.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                          "a\0,\0b\0",
                                          8)
                            << "UTF-16";
    QTest::newRow("old Excel") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") << ".xls";
    // Memory stays bounded: an endless field is refused at the limit, not read whole.
    QTest::newRow("endless quoted field") << QByteArray("a\n\"") + QByteArray(17 * 1024 * 1024, 'x')
                                          << "Line 2: a quote is not closed.";
    QTest::newRow("endless row") << QByteArray("a\n1\n") + QByteArray(17 * 1024 * 1024, 'x')
                                 << "Line 3: the row is longer than 16 MB.";
    // 20000 commas make 20001 values, over the limit of 16384. They are all empty, yet the row is
    // refused rather than dropped as an empty last row.
    QTest::newRow("too many values") << QByteArray("a\n") + QByteArray(20000, ',')
                                     << "Line 2: the row has more than 16384 values.";
}

void TestDataSource::csvErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QString message;
    QVERIFY(!DataSource::open(write("bad.csv", bytes), QString(), &message));
    QVERIFY2(message.contains(error), qPrintable(message));
}

// More rows than the index keeps in memory, and more blank lines after them than it keeps too;
// rows read from several threads at once.
void TestDataSource::longFile()
{
    constexpr int kRows = 100000;
    QByteArray bytes = "n,text\n";
    // Rows 0, 3, 6 and so on span two lines, so the place of a row cannot be told by counting line
    // breaks.
    for (int i = 0; i < kRows; ++i)
        bytes += QByteArray::number(i) + (i % 3 ? ",plain\n" : ",\"two\nlines\"\n");
    bytes += QByteArray(70000, '\n');
    QString error;
    const auto source = DataSource::open(write("long.csv", bytes), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->rowCount(), kRows);

    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Thread t takes rows t, t + 4, t + 8 and so on, so the four threads read each row
            // once and work close together in the file.
            for (int i = t; i < kRows; i += 4) {
                const auto row = source->row(i, nullptr);
                if (!row || *row != QStringList{QString::number(i), i % 3 ? "plain" : "two\nlines"})
                    ++wrong;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
    // Rows count from 0 in calls and from 1 in messages, so asking for 100000 names row 100001.
    QVERIFY(!source->row(kRows, &error));
    QVERIFY2(error.startsWith("Row 100001:"), qPrintable(error));
}

void TestDataSource::changedFile()
{
    QString missing;
    QVERIFY(!DataSource::open(m_dir.filePath("none.csv"), QString(), &missing));
    QVERIFY2(missing.startsWith("The file cannot be opened:"), qPrintable(missing));

    const QString path = write("changed.csv", "a,b\n1,2\n3,4\n");
    QString error;
    const auto source = DataSource::open(path, QString(), &error);
    QVERIFY2(source, qPrintable(error));
    // The first two lines take 8 bytes, so 9 leave row 0 whole and only the 3 of row 1. Row 1 must
    // be refused, while row 0 can still be read after that failure.
    QFile::resize(path, 9);
    QVERIFY(!source->row(1, &error));
    QCOMPARE(error, "Row 2: the file has changed since it was opened.");
    QCOMPARE(*source->row(0, &error), (QStringList{"1", "2"}));
}

// Each thread keeps the block of rows it read last: a source never sees another's, also one at
// the same address after the first is gone, nor an interleaved one's.
void TestDataSource::sourcesApart()
{
    const QString first = write("first.csv", "n\n1\n2\n"),
                  second = write("second.csv", "n\n3\n4\n");
    for (int i = 0; i < 2; ++i) {
        // The first source is gone at the end of its round, so the second may be made at the same
        // address: a block remembered by address alone would give 1 where 3 is expected.
        const auto source = DataSource::open(i ? second : first, QString(), nullptr);
        QVERIFY(source);
        QCOMPARE(*source->row(0, nullptr), QStringList{i ? "3" : "1"});
    }
    const auto a = DataSource::open(first, QString(), nullptr);
    const auto b = DataSource::open(second, QString(), nullptr);
    QCOMPARE(*a->row(0, nullptr), QStringList{"1"});
    QCOMPARE(*b->row(1, nullptr), QStringList{"4"});
    QCOMPARE(*a->row(1, nullptr), QStringList{"2"});
}

void TestDataSource::cellFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QString>("shown");

    const auto row = [](const char *name, double value, const char *code, const char *shown,
                        bool date1904 = false) {
        QTest::newRow(name) << value << QString::fromUtf8(code) << date1904
                            << QString::fromUtf8(shown);
    };
    row("General integer", 1234, "General", "1234");
    // The sum is 0.30000000000000004 as a double, and an empty code means General.
    row("General decimals", 0.1 + 0.2, "", "0.3");
    row("General third", 1.0 / 3, "General", "0.3333333333");
    row("General negative", -1234.5, "General", "-1234.5");
    row("General large", 123456789012.0, "General", "1.23457E+11");
    row("General small", 0.0000000001234, "General", "1.234E-10");
    // This is the smallest positive double. It cannot be scaled by 1E+324 in one step, as that
    // power lies beyond the range of a double.
    row("General subnormal", 5e-324, "General", "4.94066E-324");
    // Rounding to six digits carries into a new one: 9.99999999999E+11 becomes 10E+11, which must
    // be written 1E+12.
    row("General round up", 999999999999.0, "General", "1E+12");
    // The double nearest to 0.285 lies just below it, so rounding its exact value would give 0.28;
    // the decimal digits are what must be rounded.
    row("decimals round as shown", 0.285, "0.00", "0.29");
    row("integer rounds half up", 2.5, "0", "3");
    row("thousands", 1234567.8, "#,##0", "1,234,568");
    row("thousands negative", -1234.5, "#,##0.00", "-1,234.50");
    row("thousands below one", 0.5, "#,##0.00", "0.50");
    row("percent", 0.256, "0%", "26%");
    row("percent decimals", 0.5, "0.00%", "50.00%");
    row("scientific", 12345, "0.00E+00", "1.23E+04");
    row("scientific small", 0.00012, "0.00E+00", "1.20E-04");
    row("scientific subnormal", 5e-324, "0.00E+00", "4.94E-324");
    // The second section is for negative values and gets the number without its sign, as the
    // brackets stand for it.
    row("negative section", -1234, "#,##0 ;(#,##0)", "(1,234)");
    row("zero section", 0, "0;-0;\"zero\"", "zero");
    // Each comma after the last digit place divides by 1000: 1234567 becomes 1.234567 and then
    // 1.2.
    row("scaled by millions", 1234567, "0.0,,", "1.2");
    // Digits fill the places from the right across the literal: 12345 takes six places as 012345.
    row("literal between digits", 12345, "000-000", "012-345");
    row("optional decimals", 1.5, "0.0#", "1.5");
    row("optional decimals used", 1.256, "0.0#", "1.26");
    row("point kept", 1, "#.##", "1.");
    row("quoted prefix", 42, "\"No. \"0000", "No. 0042");
    // Only the sign between $ and the dash is shown. The code after the dash does not change the
    // separators, which stay comma and point.
    row("currency", 1234.5, "[$€-407] #,##0.00", "€ 1,234.50");
    row("currency suffix", 1234.5, "#,##0.00 [$€-407];[Red]-#,##0.00 [$€-407]", "1,234.50 €");
    // The minus comes from the code of the second section; adding the sign of the value too would
    // give --3.
    row("colour ignored", -3, "[Red]0;[Blue]-0", "-3");
    row("text section", 7, "@", "7");
    row("fraction as General", 1.5, "# ?/?", "1.5");
    row("1900 day 1", 1, "yyyy-mm-dd", "1900-01-01");
    row("1900 day 59", 59, "yyyy-mm-dd", "1900-02-28");
    // Day 60 is 29 February 1900, a date that never existed but that the 1900 system counts. Day
    // 59 is therefore 28 February and day 61 is 1 March.
    row("1900 leap-year quirk", 60, "yyyy-mm-dd", "1900-02-29");
    row("1900 day 61", 61, "yyyy-mm-dd", "1900-03-01");
    row("1904 day 0", 0, "yyyy-mm-dd", "1904-01-01", true);
    row("1904 system", 45000, "yyyy-mm-dd", "2027-03-16", true);
    row("short date", 45000, "m/d/yyyy", "3/15/2023");
    row("escaped points", 45000, "dd\\.mm\\.yyyy", "15.03.2023");
    row("names", 45000, "dddd, mmmm d, yyyy", "Wednesday, March 15, 2023");
    row("short names", 45000, "ddd d-mmm-yy", "Wed 15-Mar-23");
    row("month and year", 45000, "mmm-yy", "Mar-23");
    row("date and time", 45000.75, "m/d/yyyy h:mm", "3/15/2023 18:00");
    row("twelve hours", 45000.75, "h:mm AM/PM", "6:00 PM");
    row("noon", 0.5, "h:mm:ss AM/PM", "12:00:00 PM");
    row("minutes after hours", 0.5 + 7.0 / 1440, "hh:mm", "12:07");
    row("minutes before seconds", 61.0 / 86400, "mm:ss", "01:01");
    // The brackets keep the hours from starting again at 24: 1.5 days are 36 hours.
    row("elapsed hours", 1.5, "[h]:mm:ss", "36:00:00");
    row("tenths of a second", 1.25 / 86400, "mm:ss.0", "00:01.3");
    // 0.999999 of a day is 86399.91 seconds, which rounds to a full day, so the date must move on
    // too and not show 24:00:00 or the old day.
    row("seconds round into the next day", 45000.999999, "yyyy-mm-dd hh:mm:ss",
        "2023-03-16 00:00:00");
    row("not a number as a date", qQNaN(), "yyyy-mm-dd", "#NUM!");
    row("infinity as a percent", qInf(), "0%", "#NUM!");
    // The locale prefix holds no currency sign and shows nothing, and the @ section is for text,
    // so the number uses the first one.
    row("date with locale prefix", 45000, "[$-409]mmmm d, yyyy;@", "March 15, 2023");
}

void TestDataSource::cellFormat()
{
    QFETCH(double, value);
    QFETCH(QString, code);
    QFETCH(bool, date1904);
    QTEST(CellFormat::format(value, code, date1904), "shown");
}

void TestDataSource::spreadsheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<Rows>("rows");

    const QStringList prizeColumns{"Name", "Price", "Drawn", "When", "Won", "Column 6"};
    // Day 46024 is 2 January 2026, written by built-in format 14 and by the custom dd.mm.yyyy. The
    // built-in formats 10 and 22 give 50.00% and a date with time. The boolean 1 shows as TRUE.
    const Rows prizeRows{{"Anna ", "1,234.50 EUR", "1/2/2026", "02.01.2026", "TRUE", ""},
                         {"", "", "", "", "", ""},
                         {"Bob", "", "50.00%", "3/15/2023 18:00", "no", "0.1"}};
    QTest::newRow("xlsx first sheet")
        << "book.xlsx" << xlsxParts(false) << QString() << "XLSX" << prizeColumns << prizeRows;
    // The three date cells move on by 1462 days, four years and a day; the other values must not
    // change.
    Rows rows1904 = prizeRows;
    rows1904[0][2] = "1/3/2030";
    rows1904[0][3] = "03.01.2030";
    rows1904[2][3] = "3/16/2027 18:00";
    QTest::newRow("xlsx 1904 dates")
        << "book1904.xlsx" << xlsxParts(true) << QString() << "XLSX" << prizeColumns << rows1904;
    // The sheet is called Seats in the workbook: its name is matched without regard to case.
    QTest::newRow("xlsx sheet by name") << "seats.xlsx" << xlsxParts(false) << "seats"
                                        << "XLSX" << QStringList{"Seat"} << Rows{{"A1"}};
    // Named for what it holds, not by its suffix.
    QTest::newRow("xlsx under another name") << "book.dat" << xlsxParts(false) << "Seats"
                                             << "XLSX" << QStringList{"Seat"} << Rows{{"A1"}};
    // The text stored in a cell wins over its value: the date stays 01/02/26. Where that text is
    // missing or empty the value is used, so 0.5 as a percentage gives 50%. The covered cell's
    // text and the comment are left out, runs of spaces and line breaks shrink to one space, and
    // text:s keeps its two. Paragraphs are joined by a line feed.
    const Rows odsRows{{"Anna  B", u"1,234.50 €"_qs, "01/02/26"},
                       {"", "", ""},
                       {"", "", ""},
                       {"", "", ""},
                       {"Bob", "", "50%"},
                       {"x", "x", ""},
                       {"x", "x", ""},
                       {"Carl Jones\nsecond line", "5", ""}};
    QTest::newRow("ods first sheet") << "book.ods" << odsParts(kOdsPrizes) << QString() << "ODS"
                                     << QStringList{"Name", "Price", "Drawn"} << odsRows;
    QTest::newRow("ods sheet by name") << "seats.ods" << odsParts(kOdsPrizes) << "Seats"
                                       << "ODS" << QStringList{"Seat"} << Rows{{"A1"}};
}

void TestDataSource::spreadsheet()
{
    QFETCH(QString, name);
    QFETCH(Parts, parts);
    QFETCH(QString, sheet);
    QString error;
    const auto source = DataSource::open(writeZip(name, parts), sheet, &error);
    QVERIFY2(source, qPrintable(error));
    QTEST(source->format(), "format");
    QTEST(source->columns(), "columns");
    QFETCH(Rows, rows);
    QCOMPARE(source->rowCount(), rows.size());
    QCOMPARE(allRows(*source), rows);
}

void TestDataSource::spreadsheetErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // the file, or empty for the parts
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("error");

    const auto replaced = [](Parts parts, const QString &part, const QByteArray &bytes) {
        for (auto &[name, content] : parts) {
            if (name == part)
                content = bytes;
        }
        return parts;
    };
    const auto sheet = [](const QByteArray &rows) {
        return "<worksheet "
               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
               rows + "</sheetData></worksheet>";
    };
    QTest::newRow("xlsx missing sheet")
        << "a.xlsx" << QByteArray() << xlsxParts(false) << "Draw"
        << "The workbook has no sheet \"Draw\"; its sheets: Prizes, Seats.";
    QTest::newRow("ods missing sheet")
        << "a.ods" << QByteArray() << odsParts(kOdsPrizes) << "Draw"
        << "The spreadsheet has no sheet \"Draw\"; its sheets: Prizes, Seats.";
    // This is no zip at all, so here the .xlsx suffix decides how the file is read: as a damaged
    // package, not as CSV.
    QTest::newRow("not a zip") << "a.xlsx" << QByteArray("Name,Seat\n") << Parts{} << QString()
                               << "its zip package is damaged";
    QTest::newRow("not a workbook") << "a.xlsx" << QByteArray() << Parts{{"a.txt", "x"}}
                                    << QString() << "no .xlsx workbook: it has no xl/workbook.xml";
    QTest::newRow("malformed sheet")
        << "a.xlsx" << QByteArray()
        << replaced(xlsxParts(false), "xl/worksheets/sheet1.xml", sheet("<row><c><v>1</v></row>"))
        << QString() << "The file is damaged: xl/worksheets/sheet1.xml, line 1:";
    QTest::newRow("shared string past the table")
        << "a.xlsx" << QByteArray()
        << replaced(xlsxParts(false), "xl/worksheets/sheet1.xml",
                    sheet("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>99</v></c></row>"))
        << QString() << "cell B1 names a shared string it lacks";
    // A few kilobytes that inflate to a text of 17 MB.
    QTest::newRow("zip bomb text")
        << "a.xlsx" << QByteArray()
        << replaced(xlsxParts(false), "xl/sharedStrings.xml",
                    "<sst><si><t>" + QByteArray(17 * 1024 * 1024, 'x') + "</t></si></sst>")
        << QString() << "holds a text longer than 16 MB";
    // A text in many small runs passes the reader's own bound; a cell's bounds it.
    QTest::newRow("xlsx text in a million runs")
        << "a.xlsx" << QByteArray()
        << replaced(xlsxParts(false), "xl/sharedStrings.xml",
                    "<sst><si>" + ("<r><t>" + QByteArray(1000, 'x') + "</t></r>").repeated(1100) +
                        "</si></sst>")
        << QString() << "a text holds more than 1048576 characters";
    // 1100 elements of 1000 spaces each make 1100000 characters, over the limit of 1048576, though
    // each one is small.
    QTest::newRow("ods spaces in a million runs")
        << "a.ods" << QByteArray()
        << odsParts("<table:table-row>" + QByteArray("<table:table-cell><text:p>") +
                    QByteArray("<text:s text:c=\"1000\"/>").repeated(1100) +
                    "</text:p></table:table-cell></table:table-row>")
        << QString() << "a text holds more than 1048576 characters";
    // The spans are not closed, so the depth of 300 must be noticed before the end tags make the
    // XML malformed.
    QTest::newRow("nested too deeply")
        << "a.ods" << QByteArray()
        << odsParts("<table:table-row>" + QByteArray("<table:table-cell><text:p>") +
                    QByteArray("<text:span>").repeated(300) +
                    "</text:p></table:table-cell></table:table-row>")
        << QString() << "elements nested too deeply";
    QTest::newRow("ods columns repeated past the sheet")
        << "a.ods" << QByteArray()
        << odsParts("<table:table-row>" + odsCell("x", "table:number-columns-repeated=\"100000\"") +
                    "</table:table-row>")
        << QString() << "Row 1: the sheet has more columns than a spreadsheet can.";
    QTest::newRow("ods rows repeated past the sheet")
        << "a.ods" << QByteArray()
        << odsParts("<table:table-row table:number-rows-repeated=\"1000000000\">" + odsCell("x") +
                    "</table:table-row>")
        << QString() << "Row 1: the sheet has more rows than a spreadsheet can.";
    // 500 bytes that stand for a full sheet: refused at once, not expanded cell by cell.
    QTest::newRow("ods full row repeated down the sheet")
        << "a.ods" << QByteArray()
        << odsParts("<table:table-row table:number-rows-repeated=\"16000000\">" +
                    odsCell("x", "table:number-columns-repeated=\"16384\"") + "</table:table-row>")
        << QString() << "Row 1: the sheet repeats its cells more than 10000000 times";
    // A table without a single row has no column names to take, so it is an error and not a source
    // with no rows.
    QTest::newRow("empty sheet") << "a.ods" << QByteArray() << odsParts("") << QString()
                                 << "The sheet is empty.";
}

void TestDataSource::spreadsheetErrors()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Parts, parts);
    QFETCH(QString, sheet);
    QFETCH(QString, error);
    const QString path = bytes.isEmpty() ? writeZip(name, parts) : write(name, bytes);
    QString message;
    QVERIFY(!DataSource::open(path, sheet, &message));
    QVERIFY2(message.contains(error), qPrintable(message));
}

void TestDataSource::sheetNames()
{
    QString error;
    const QStringList both{"Prizes", "Seats"};
    QCOMPARE(DataSource::sheetNames(writeZip("names.xlsx", xlsxParts(false)), &error), both);
    QCOMPARE(DataSource::sheetNames(writeZip("names.ods", odsParts(kOdsPrizes)), &error), both);
    QVERIFY(error.isEmpty());
    // A CSV file has no sheets, which is no error. The same text under an .xlsx name gives the
    // same empty list but with a message, so only the message tells the two apart.
    QCOMPARE(DataSource::sheetNames(write("names.csv", "a,b\n"), &error), QStringList());
    QVERIFY(error.isEmpty());
    QCOMPARE(DataSource::sheetNames(write("names.xlsx", "a,b\n"), &error), QStringList());
    QVERIFY2(error.contains("damaged"), qPrintable(error));
}

// A damaged package: the reader reports it however far the damage goes, and never crashes.
void TestDataSource::damagedZip()
{
    const QString good = writeZip("good.xlsx", xlsxParts(false));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A zip's directory stands at its end, and its closing record is at least 22 bytes long, so
    // even a cut of 10 bytes takes part of it.
    for (qsizetype cut : {bytes.size() / 2, bytes.size() - 10}) {
        QString message;
        QVERIFY(!DataSource::open(write("cut.xlsx", bytes.left(cut)), QString(), &message));
        QVERIFY2(message.contains("damaged"), qPrintable(message));
    }
    // Every byte flipped in turn, in a few places of each part.
    for (qsizetype at = 30; at < bytes.size(); at += 37) {
        QByteArray broken = bytes;
        // XOR with a value other than zero always changes the byte. The loop starts at 30, just
        // past the fixed part of the first entry's header.
        broken[at] = char(broken[at] ^ 0x5A);
        QString message;
        const auto source = DataSource::open(write("flip.xlsx", broken), QString(), &message);
        // A flipped byte may lie where the reader does not look, so opening may succeed; then the
        // rows are read too, so that reading also runs over the broken data. What they hold is not
        // checked. A refusal must come with a message.
        if (source)
            allRows(*source);
        else
            QVERIFY(!message.isEmpty());
    }
}

// More rows than the index keeps in memory, from one row repeated.
void TestDataSource::longSheet()
{
    // The repeated row stands in the file once, so the package stays small while the source must
    // find 70000 rows in it. With the column name n left out, the rows x have indexes 0 to 69999
    // and y has 70000.
    const QByteArray body = "<table:table-row>" + odsCell("n") +
                            "</table:table-row>"
                            "<table:table-row table:number-rows-repeated=\"70000\">" +
                            odsCell("x") + "</table:table-row><table:table-row>" + odsCell("y") +
                            "</table:table-row>";
    QString error;
    const auto source = DataSource::open(writeZip("long.ods", odsParts(body)), QString(), &error);
    QVERIFY2(source, qPrintable(error));
    QCOMPARE(source->rowCount(), 70001);
    QCOMPARE(*source->row(69999, &error), QStringList{"x"});
    QCOMPARE(*source->row(70000, &error), QStringList{"y"});
}

QTEST_GUILESS_MAIN(TestDataSource)
#include "tst_datasource.moc"
