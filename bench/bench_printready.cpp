// PDF/X-4, alone and with a 3 mm bleed and marks, against the same job as a plain file:
// bench_printready [SHEETS] writes SHEETS sheets (100,000 by default) of 8 heads each way, the
// best of three runs, and prints the times and their ratios to the plain file's (goal: at most
// 1.1).
#include "model/template.h"
#include "print/vectorexport.h"
#include "render/fontmeasurer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double run(const Template &doc, const QString &path, qint64 *bytes)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        QElapsedTimer t;
        t.start();
        QString error;
        if (ExportVectorJob(doc, file, 1, doc.sheetCount(), nullptr, &error) != JobResult::Done) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return -1;
        }
        file.close();
        best = std::min(best, t.nsecsElapsed() / 1e9);
        *bytes = file.size();
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const qint64 sheets = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    Template doc;
    doc.totalPages = std::int32_t(sheets);
    const FontMeasurer measurer;
    doc.heads.append(doc.newHead(&measurer));
    for (int h = 1; h < 8; ++h) {
        Head head = doc.newHead(&measurer);
        head.seed = 1000 * h;
        head.pos.y -= 1440 * h;
        doc.heads.append(head);
    }
    QTemporaryDir dir;
    qint64 plainBytes = 0, pdfxBytes = 0, readyBytes = 0;
    const double plain = run(doc, dir.filePath("plain.pdf"), &plainBytes);
    doc.output = OutputSettings{true, 0, false};
    const double pdfx = run(doc, dir.filePath("pdfx.pdf"), &pdfxBytes);
    doc.output = OutputSettings{true, 170, true};
    const double ready = run(doc, dir.filePath("ready.pdf"), &readyBytes);
    if (plain <= 0 || pdfx <= 0 || ready <= 0)
        return 1;
    std::printf("plain %lld sheets: %.3f s, %.1f MB; PDF/X-4: %.3f s, %.1f MB, ratio %.2f; "
                "with 3 mm bleed and marks: %.3f s, %.1f MB, ratio %.2f\n",
                sheets, plain, plainBytes / 1e6, pdfx, pdfxBytes / 1e6, pdfx / plain, ready,
                readyBytes / 1e6, ready / plain);
    return 0;
}
