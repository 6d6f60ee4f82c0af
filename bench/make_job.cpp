// make_job FILE SHEETS: writes a default template (one master head) with that many pages.
#include "model/sequoradoc.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_job FILE SHEETS\n");
        return 2;
    }
    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.m_nTotalPages = std::atoi(argv[2]);
    QString error;
    if (!doc.OnSaveDocument(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
