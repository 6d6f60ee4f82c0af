// libFuzzer target: a PDF file as a template's background, from opening to a small rendering.
#include "pdf/pdfcontent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const auto content =
            PdfContent::open(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        const PdfPage page(content, 1);
        page.sizeInches();
        page.rotation();
        const QSize whole = page.pixelSize(8, 8);
        page.render(QSize(24, 24));
        page.renderBand(8, 8, QRect(QPoint(0, 0), whole.boundedTo(QSize(64, 64))));
    } catch (const PdfError &) {
    }
    return 0;
}
