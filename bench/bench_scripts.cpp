// Text in any script through our own writer: a job of 100,000 sheets with 8 heads in Cyrillic and
// Greek against the same job in Latin text, exported to PDF, best of 3 each (time and output
// size). Goal: at most 1.5 times the Latin job's time. Usage: bench_scripts [SHEETS]
#include "model/template.h"
#include "print/vectorexport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double exportSeconds(const Template &doc, const QString &path)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    QElapsedTimer t;
    t.start();
    QString error;
    bool raster = false;
    if (ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, &error, &raster) !=
            JobResult::Done ||
        raster)
        std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
    return t.nsecsElapsed() / 1e9;
}

// Eight heads with prefaces of about the same length in either script.
Template job(const QStringList &prefaces, qint64 sheets)
{
    Template doc;
    doc.totalPages = std::int32_t(sheets);
    for (int i = 0; i < 8; ++i) {
        Head h = doc.newHead();
        h.pos = {720 + (i % 2) * 5760, -720 - (i / 2) * 3600};
        h.seed = i * 100000;
        h.preface = prefaces[i % prefaces.size()];
        doc.heads.append(h);
    }
    return doc;
}

double best(const Template &doc, const QString &path)
{
    double seconds = 1e9;
    for (int run = 0; run < 3; ++run)
        seconds = std::min(seconds, exportSeconds(doc, path));
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const qint64 sheets = argc > 1 ? std::atoll(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString latinPdf = dir.filePath("latin.pdf"), otherPdf = dir.filePath("scripts.pdf");
    const double latin =
        best(job({QStringLiteral("Ticket"), QStringLiteral("Number")}, sheets), latinPdf);
    const double other =
        best(job({QStringLiteral("Билет"), QStringLiteral("Αριθμός")}, sheets), otherPdf);
    std::printf(
        "%lld sheets, 8 heads: Latin %.3f s (%lld KB), Cyrillic and Greek %.3f s (%lld KB), "
        "ratio %.2f\n",
        (long long)sheets, latin, (long long)QFile(latinPdf).size() / 1000, other,
        (long long)QFile(otherPdf).size() / 1000, other / latin);
    return 0;
}
