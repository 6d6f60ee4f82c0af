// The cost of data beside the numbers: a job of ROWS rows (100,000 by default), one number a row,
// with 8 heads of two fields each taken from a CSV file, against the same job whose heads print
// plain text, exported to PDF. The data job is timed as the command line runs it: the file opened
// and indexed, the preflight reading every row, then the export. Goal: within 2 times the plain
// job's time, memory flat in the row count. Usage: bench_data [ROWS]
#include "model/template.h"
#include "print/jobdata.h"
#include "print/preflight.h"
#include "print/vectorexport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

const char *const kColumns[] = {"Name", "Seat", "Row", "Block", "Gate", "Price", "Class", "Code"};

bool writeCsv(const QString &path, qint64 rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray line = "Name,Seat,Row,Block,Gate,Price,Class,Code\n";
    for (qint64 r = 0; r < rows; ++r) {
        file.write(line);
        line = "\"Guest " + QByteArray::number(r + 1) + ", Jr.\"," + QByteArray::number(r % 40) +
               "," + QByteArray::number(r % 26) + ",North," + QByteArray::number(r % 12) +
               ",12.50,Standard," + QByteArray::number(100000 + r) + "\n";
    }
    file.write(line);
    return file.flush();
}

Template job(qint64 rows, bool fields)
{
    Template doc;
    doc.totalPages = std::int32_t(rows);
    for (int i = 0; i < 8; ++i) {
        Head h = doc.newHead();
        h.pos = {720 + (i % 2) * 5760, -720 - (i / 2) * 3600};
        const QString a = QLatin1String(kColumns[i]), b = QLatin1String(kColumns[(i + 1) % 8]);
        h.preface = fields ? QLatin1Char('{') + a + QLatin1Char('}') : a;
        h.suffix = fields ? QStringLiteral(" {%1}").arg(b) : QLatin1Char(' ') + b;
        doc.heads.append(h);
    }
    return doc;
}

double exportSeconds(const Template &doc, const QString &path)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    QElapsedTimer t;
    t.start();
    QString error;
    if (ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, &error, nullptr) != JobResult::Done)
        std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const qint64 rows = argc > 1 ? std::atoll(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString csv = dir.filePath("rows.csv");
    if (!writeCsv(csv, rows))
        return 1;

    const double plain = exportSeconds(job(rows, false), dir.filePath("plain.pdf"));
    const long plainPeak = peakKiB();

    QElapsedTimer t;
    t.start();
    JobRequest request;
    request.doc = job(rows, true);
    request.doc.data = DataFile{csv, {}, {}};
    if (const QString problem = PrepareJobData(request); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    const double opened = t.nsecsElapsed() / 1e9;
    const Preflight preflight(request.doc);
    if (!preflight.blocking().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(preflight.blocking()));
        return 1;
    }
    const double checked = t.nsecsElapsed() / 1e9 - opened;
    const double exported = exportSeconds(request.doc, dir.filePath("data.pdf"));
    const double data = opened + checked + exported;
    std::printf("%lld rows, 8 heads of two fields: plain %.2f s (peak %ld KiB); with data %.2f s "
                "(open %.2f, preflight %.2f, export %.2f; peak %ld KiB), ratio %.2f (export "
                "alone %.2f); sizes %lld and %lld KB\n",
                (long long)rows, plain, plainPeak, data, opened, checked, exported, peakKiB(),
                data / plain, exported / plain,
                (long long)QFile(dir.filePath("plain.pdf")).size() / 1000,
                (long long)QFile(dir.filePath("data.pdf")).size() / 1000);
    return 0;
}
