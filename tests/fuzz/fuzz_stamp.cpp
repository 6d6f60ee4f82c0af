// libFuzzer target: a PDF file whose pages are stamped, as the numbering of existing PDF files
// meets it. Whatever the file, the stamper refuses it or writes a file qpdf reads with the same
// pages; it never crashes, and a refused write leaves the caller to remove what it wrote.
#include "pdfout/pdfdocumentwriter.h"
#include "pdfout/pdfstamper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "fuzz_stamp: %s\n", what);
    std::abort();
}

// A file of our writer with no fonts: the stamp's resources, as the job hands them over.
const QByteArray &fontsFile()
{
    static const QByteArray bytes = [] {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfDocumentWriter pdf(&out, QSizeF(612, 792), 1);
        QString why;
        if (!pdf.begin(&why))
            fault("the fonts' file cannot be begun");
        pdf.addPage();
        if (!pdf.finish(&why))
            fault("the fonts' file cannot be finished");
        return out.data();
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.pdf"));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly))
            fault("no input file");
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    PdfStamper stamper;
    QString why;
    if (!stamper.open(in, true, &why))
        return 0;
    const int pages = std::min(stamper.pageCount(), 64);
    if (!stamper.setFonts(fontsFile(), &why))
        return 0;
    for (int page = 0; page < pages; ++page) {
        const PdfStamper::Geometry g = stamper.geometry(page);
        if (!(g.crop.width() >= 1 && g.crop.height() >= 1))
            fault("a page as shown without area");
        if (!stamper.stamp(page, "q 0 g 10 10 20 20 re f Q\n", page % 2 == 1, &why))
            return 0;
    }
    if (stamper.pageCount() > 64 || !stamper.write(out, &why))
        return 0;
    try {
        QPDF written;
        written.setSuppressWarnings(true);
        written.processFile(QFile::encodeName(out).constData());
        if (int(QPDFPageDocumentHelper(written).getAllPages().size()) != stamper.pageCount())
            fault("the written file has other pages");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("qpdf cannot read what the stamper wrote");
    }
    return 0;
}
