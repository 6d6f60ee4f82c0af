// Opens a data file of ROWS rows (1,000,000 by default) and reads every row, against reading the
// same file's bytes with QFile: the CSV as spreadsheets write it (quoted fields, one with a line
// break in every tenth row); then an .xlsx workbook of a tenth as many rows, against
// QXmlStreamReader reading its sheet's tokens alone. Prints times and the
// peak resident memory, which should not follow the row count. Usage: bench_datasource [ROWS]
#include "data/datasource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <quazip.h>
#include <quazipfile.h>
#include <sys/resource.h>

static long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

static qint64 readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    qint64 lines = 0;
    for (qint64 got; (got = file.read(buffer.data(), buffer.size())) > 0;)
        lines += buffer.left(got).count('\n');
    return lines;
}

// The floor of an .xlsx file: QXmlStreamReader reading its sheet's tokens from the zip, no more.
static qint64 readSheetTokens(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile("xl/worksheets/sheet1.xml"))
        return -1;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader xml(&file);
    qint64 rows = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("row"))
            ++rows;
    }
    return rows;
}

static bool measure(const QString &path, const char *what, const char *reference,
                    qint64 (*read)(const QString &))
{
    QElapsedTimer t;
    t.start();
    const qint64 lines = read(path);
    const qint64 referenceMs = t.restart();
    QString error;
    const auto source = DataSource::open(path, QString(), &error);
    if (!source) {
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(error));
        return false;
    }
    const qint64 openMs = t.restart();
    qint64 chars = 0;
    for (qint64 i = 0; i < source->rowCount(); ++i) {
        const auto row = source->row(i, &error);
        if (!row) {
            std::fprintf(stderr, "%s: %s\n", what, qPrintable(error));
            return false;
        }
        chars += row->first().size();
    }
    const qint64 rowsMs = t.elapsed();
    std::printf("%s, %lld rows, %lld MB: %s %lld ms; open %lld ms; every row "
                "%lld ms; peak %ld KiB\n",
                what, qlonglong(source->rowCount()), qlonglong(QFile(path).size() >> 20), reference,
                qlonglong(referenceMs), qlonglong(openMs), qlonglong(rowsMs), peakKiB());
    return lines > 0 && chars > 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QTemporaryDir dir;
    std::printf("before: peak %ld KiB\n", peakKiB());

    const QString csv = dir.filePath("rows.csv");
    {
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray chunk = "Number;Name;Seat;Prize\r\n";
        for (qint64 i = 0; i < rows; ++i) {
            chunk += QByteArray::number(i + 1) + ";\"Guest " +
                     QByteArray::number(i * 7919 % 100000) + "\";R" + QByteArray::number(i % 40) +
                     "-" + QByteArray::number(i % 25) +
                     (i % 10 ? ";\"A \"\"prize\"\"\"\r\n" : ";\"Two\r\nlines\"\r\n");
            if (chunk.size() > 1 << 20) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }
    if (!measure(csv, "CSV", "QFile reading its bytes", readBytes))
        return 1;

    const QString xlsx = dir.filePath("rows.xlsx");
    {
        QuaZip zip(xlsx);
        zip.open(QuaZip::mdCreate);
        const auto add = [&](const QString &name, const QByteArray &bytes) {
            QuaZipFile file(&zip);
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
            file.write(bytes);
        };
        add("xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\" "
                               "xmlns:r=\"r\"/></sheets></workbook>");
        add("xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
            "Target=\"worksheets/sheet1.xml\"/></Relationships>");
        // Written in pieces, so that the peak memory is the reader's, not this maker's.
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo("xl/worksheets/sheet1.xml"));
        QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
                           "Number</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Name</t></is></c>"
                           "</row>";
        for (qint64 i = 2; i <= rows / 10 + 1; ++i) {
            sheet += "<row r=\"" + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) +
                     "\"><v>" + QByteArray::number(i) + "</v></c><c r=\"B" + QByteArray::number(i) +
                     "\" t=\"inlineStr\"><is><t>Guest " + QByteArray::number(i) +
                     "</t></is></c></row>";
            if (sheet.size() > 1 << 20) {
                file.write(sheet);
                sheet.clear();
            }
        }
        file.write(sheet + "</sheetData></worksheet>");
    }
    return measure(xlsx, "XLSX", "QXmlStreamReader reading the sheet's tokens", readSheetTokens)
               ? 0
               : 1;
}
