// make_job FILE TOTAL [--skip K] [--copies C] [--printer NAME]: writes a default template (one master head)
// whose run has TOTAL numbers. Used by the benchmarks and the printing tests.
#include "model/sequoradoc.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: make_job FILE TOTAL [--skip K] [--copies C] [--printer NAME]\n");
        return 2;
    }
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.m_nTotalPages = args[1].toInt();
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--skip"))
            doc.m_nSkip = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--copies"))
            doc.m_nCopies = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--printer"))
            doc.m_strPrinterName = args[i + 1].toLatin1();
    }
    QString error;
    if (!doc.OnSaveDocument(args[0], &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
