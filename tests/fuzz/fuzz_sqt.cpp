// libFuzzer target: the template reader, stored PDF included, on arbitrary bytes.
#include "format/archive.h"
#include "format/sqtcodec.h"
#include "pdf/pdfcontent.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Template doc;
    try {
        doc = SqtCodec::read(&buffer);
    } catch (const ArchiveError &) {
        return 0;
    }
    doc.sheetCount();
    doc.emptyJobReason();
    for (const Head &head : doc.heads)
        head.label(doc.headValue(0, head));
    // The stored PDF as the editor and the printout open it.
    const PdfPage page = PdfPageOf(doc.pdf, doc.pdfPage);
    if (page.IsValid())
        page.sizeInches();
    // What was read is written back whole.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    SqtCodec::write(&out, doc);
    return 0;
}
