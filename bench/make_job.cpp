// make_job FILE TOTAL [--skip K] [--copies C] [--printer NAME] [--start N] [--ean13 DATA]
// [--qr DATA] [--code128 DATA] [--code39 DATA] [--heads H] [--print-ready BLEED]: writes a
// default template (one master head, an EAN-13, a QR code, a Code 128 or a Code 39 of DATA with
// --ean13, --qr, --code128 or --code39; with --heads, H text heads, the h-th counting
// from 1000 h; kept as PDF/X with BLEED twips of bleed and marks with --print-ready) whose run
// has TOTAL numbers. Used by the benchmarks and the printing tests.
#include "format/sqtcodec.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args.size() % 2 != 0) {
        std::fprintf(
            stderr,
            "usage: make_job FILE TOTAL [--skip K] [--copies C] [--printer NAME] [--start N] "
            "[--ean13 DATA] [--qr DATA] [--code128 DATA] [--code39 DATA] [--heads H] "
            "[--print-ready BLEED]\n");
        return 2;
    }
    Template doc;
    doc.heads.append(doc.newHead());
    doc.totalPages = args[1].toInt();
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--skip"))
            doc.skip = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--copies"))
            doc.copies = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--printer"))
            doc.printerName = args[i + 1];
        else if (args[i] == QLatin1String("--start"))
            doc.startNumber = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--print-ready"))
            doc.output = OutputSettings{true, args[i + 1].toInt(), true};
        else if (args[i] == QLatin1String("--ean13")) {
            doc.heads[0].kind = HeadKind::Ean13;
            doc.heads[0].data = args[i + 1];
        } else if (args[i] == QLatin1String("--heads")) {
            for (int h = 1; h < args[i + 1].toInt(); ++h) {
                Head head = doc.newHead();
                head.seed = 1000 * h;
                doc.heads.append(head);
            }
        } else if (args[i] == QLatin1String("--qr")) {
            doc.heads[0].kind = HeadKind::Qr;
            doc.heads[0].data = args[i + 1];
        } else if (args[i] == QLatin1String("--code128")) {
            doc.heads[0].kind = HeadKind::Code128;
            doc.heads[0].data = args[i + 1];
        } else if (args[i] == QLatin1String("--code39")) {
            doc.heads[0].kind = HeadKind::Code39;
            doc.heads[0].data = args[i + 1];
        }
    }
    QString error;
    if (!SqtCodec::writeFile(args[0], doc, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
