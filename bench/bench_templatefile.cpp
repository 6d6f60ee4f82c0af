// Writes and reads a template with 1,000 heads and a 20 MB embedded PDF; prints the time of each
// and the peak resident memory of the process.
#include "format/sqtcodec.h"
#include "pdf/pdfcontent.h"
#include "testpdf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

static long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A one-page PDF padded to 20 MB with a comment block before its cross-reference table.
    QByteArray pdf = makeTestPdf({{}});
    const qsizetype xrefAt = pdf.lastIndexOf("xref\n");
    const QByteArray padding = QByteArray(20 * 1024 * 1024 - pdf.size(), ' ').prepend("%");
    QByteArray padded = pdf.left(xrefAt) + padding + "\n";
    const qsizetype newXref = padded.size();
    QByteArray tail = pdf.mid(xrefAt);
    tail.replace("startxref\n" + QByteArray::number(xrefAt),
                 "startxref\n" + QByteArray::number(newXref));
    padded += tail;

    Template doc;
    for (int i = 0; i < 1000; ++i) {
        Head head = doc.newHead();
        head.seed = i;
        doc.heads.append(head);
    }
    doc.pdf = padded;
    doc.pdfFileName = "big.pdf";
    doc.pdfPage = 1;
    std::printf("before: peak %ld KiB\n", peakKiB());

    QTemporaryDir dir;
    const QString path = dir.filePath("big.sqt");
    QElapsedTimer t;
    t.start();
    QString error;
    if (!SqtCodec::writeFile(path, doc, &error)) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        return 1;
    }
    const qint64 writeMs = t.restart();
    Template back;
    bool empty = false;
    if (!SqtCodec::readFile(path, &back, &empty, &error) || empty) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
        return 1;
    }
    // Opening the template includes opening its PDF for the editor.
    const PdfPage page = PdfPageOf(back.pdf, back.pdfPage, &error);
    const qint64 readMs = t.elapsed();
    std::printf("file %lld bytes, %d heads\nwrite %lld ms, read %lld ms, peak %ld KiB\n",
                (long long)QFileInfo(path).size(), int(back.heads.size()), (long long)writeMs,
                (long long)readMs, peakKiB());
    return page.IsValid() ? 0 : 1;
}
