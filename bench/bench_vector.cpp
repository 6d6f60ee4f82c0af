// The vector export against Qt's QPdfWriter: bench_vector MODE N OUT, MODE "vector" writes N
// sheets with 8 heads over a one-page PDF background (given as BACKGROUND in the environment);
// "qt" writes the 8 numbers alone on N Letter pages with QPdfWriter. Prints time, peak memory
// and output size.
#include "model/sequoradoc.h"
#include "render/fontmeasurer.h"
#include "render/vectorexport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QByteArray mode = argv[1];
    const qint64 sheets = QByteArray(argv[2]).toLongLong();
    const QString out = QString::fromLocal8Bit(argv[3]);
    QElapsedTimer t;
    if (mode == "qt") {
        t.start();
        QPdfWriter writer(out);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(88);
        font.setBold(true);
        painter.setFont(font);
        for (qint64 i = 1; i <= sheets; ++i) {
            if (i > 1)
                writer.newPage();
            for (int h = 0; h < 8; ++h)
                painter.drawText(QPointF(37 + (h % 2) * 1200, 155 + (h / 2) * 700),
                                 QStringLiteral("No. %1").arg(i + 1000 * h, 5, 10, QLatin1Char('0')));
        }
        painter.end();
    } else {
        CSequoraDoc doc;
        doc.OnNewDocument();
        doc.m_nTotalPages = std::int32_t(sheets);
        const FontMeasurer measurer;
        for (int h = 1; h < 8; ++h)
            doc.GetHeadAt(doc.AddHead(&measurer))->m_nSeed = 1000 * h;
        QFile background(qEnvironmentVariable("BACKGROUND"));
        if (!background.open(QIODevice::ReadOnly))
            return 1;
        doc.SetPdf(PdfContent::open(background.readAll()), "background.pdf", 1);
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
    std::printf("%s %lld sheets: %.2f s, peak %.1f MB, output %.2f MB\n", mode.constData(), sheets, seconds,
                u.ru_maxrss / 1024.0, QFileInfo(out).size() / 1e6);
    return 0;
}
