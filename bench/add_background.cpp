// add_background SQT PDF [PAGE]: puts a page of a PDF file under a template's heads.
#include "format/sqtcodec.h"
#include "pdf/pdfcontent.h"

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
    Template doc;
    bool empty = false;
    QString error;
    if (!SqtCodec::readFile(sqt, &doc, &empty, &error) || !pdf.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the inputs\n");
        return 1;
    }
    if (empty) // an empty file is a new template
        doc.heads.append(doc.newHead());
    doc.pdf = pdf.readAll();
    doc.pdfFileName = QString::fromLocal8Bit(argv[2]);
    doc.pdfPage = argc > 3 ? std::atoi(argv[3]) : 1;
    if (!PdfPageOf(doc.pdf, doc.pdfPage, &error).IsValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return SqtCodec::writeFile(sqt, doc, &error) ? 0 : 1;
}
