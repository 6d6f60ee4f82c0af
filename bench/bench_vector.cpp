// The vector export: bench_vector N OUT writes N sheets with 8 heads over a one-page PDF background
// (BACKGROUND in the environment names it; bench_vector N OUT centred centres them) and prints
// time, peak memory and output size. Its floor, Qt writing the numbers alone, is minimal_pdf OUT
// N 8.
#include "model/template.h"
#include "pdf/pdfcontent.h"
#include "print/vectorexport.h"
#include "render/fontmeasurer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A third argument "centred" centres the heads (each label measured).
    if (argc != 3 && argc != 4)
        return 2;
    const bool centred = argc == 4 && QByteArray(argv[3]) == "centred";
    const qint64 sheets = QByteArray(argv[1]).toLongLong();
    const QString out = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer t;
    {
        Template doc;
        doc.totalPages = std::int32_t(sheets);
        const FontMeasurer measurer;
        doc.heads.append(doc.newHead(&measurer));
        for (int h = 1; h < 8; ++h) {
            Head head = doc.newHead(&measurer);
            head.seed = 1000 * h;
            doc.heads.append(head);
        }
        if (centred)
            for (Head &head : doc.heads)
                head.align = Alignment::Centre;
        QFile background(qEnvironmentVariable("BACKGROUND"));
        if (!background.open(QIODevice::ReadOnly))
            return 1;
        doc.pdf = background.readAll();
        doc.pdfFileName = "background.pdf";
        QString why;
        if (!PdfPageOf(doc.pdf, 1, &why).IsValid()) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        t.start();
        QFile file(out);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QString error;
        if (ExportVectorJob(doc, file, 1, sheets, nullptr, &error) != JobResult::Done) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("vector %lld sheets: %.3f s, peak %.1f MB, output %.2f MB\n", sheets, seconds,
                u.ru_maxrss / 1024.0, QFileInfo(out).size() / 1e6);
    return 0;
}
