// add_background SQT PDF [PAGE]: puts a page of a PDF file under a template's heads.
#include "model/sequoradoc.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString sqt = QString::fromLocal8Bit(argv[1]);
    QFile pdf(QString::fromLocal8Bit(argv[2]));
    CSequoraDoc doc;
    QString error;
    if (!doc.OnOpenDocument(sqt, &error) || !pdf.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the inputs\n");
        return 1;
    }
    try {
        doc.SetPdf(PdfContent::open(pdf.readAll()), argv[2], argc > 3 ? std::atoi(argv[3]) : 1);
    } catch (const PdfError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return doc.OnSaveDocument(sqt, &error) ? 0 : 1;
}
