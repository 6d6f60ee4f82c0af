// The cost of symbols: a job of 10,000 sheets with 8 QR heads against the same job with 8 text
// heads, exported to PDF (time and peak memory of each). Goal: under 4 times the text job's time,
// memory flat. Usage: bench_symbols [SHEETS]
#include "model/template.h"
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

Template job(HeadKind kind, qint64 sheets)
{
    Template doc;
    doc.totalPages = std::int32_t(sheets);
    for (int i = 0; i < 8; ++i) {
        Head h = doc.newHead();
        h.pos = {720 + (i % 2) * 5760, -720 - (i / 2) * 3600};
        h.seed = i * 100000;
        h.kind = kind;
        h.data = QStringLiteral("https://tickets.example.org/v/{number}");
        doc.heads.append(h);
    }
    return doc;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const qint64 sheets = argc > 1 ? std::atoll(argv[1]) : 10000;
    QTemporaryDir dir;
    const double text = exportSeconds(job(HeadKind::Text, sheets), dir.filePath("text.pdf"));
    const long textPeak = peakKiB();
    const double qr = exportSeconds(job(HeadKind::Qr, sheets), dir.filePath("qr.pdf"));
    const long qrPeak = peakKiB();
    std::printf(
        "%lld sheets, 8 heads: text %.2f s (peak %ld KiB), QR %.2f s (peak %ld KiB), ratio %.2f "
        "(sizes %lld and %lld KB)\n",
        (long long)sheets, text, textPeak, qr, qrPeak, qr / text,
        (long long)QFile(dir.filePath("text.pdf")).size() / 1000,
        (long long)QFile(dir.filePath("qr.pdf")).size() / 1000);
    return 0;
}
