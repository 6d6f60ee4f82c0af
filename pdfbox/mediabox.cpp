#include "mediabox.h"

#include "pagebox.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

bool sameRectangle(const QPDFObjectHandle::Rectangle &a, const QPDFObjectHandle::Rectangle &b)
{
    return a.llx == b.llx && a.lly == b.lly && a.urx == b.urx && a.ury == b.ury;
}

} // namespace

QByteArray WithCropBoxesAtMediaBoxes(const QByteArray &pdf)
{
    try {
        QPDF qpdf;
        qpdf.setSuppressWarnings(true);
        qpdf.processMemoryFile("background", pdf.constData(), size_t(pdf.size()));
        bool changed = false;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(qpdf).getAllPages()) {
            // Both boxes as Poppler reads them, inherited from the page tree (a broken crop box
            // counts as none). A media box past the PDF's limits is broken for the template but
            // not for Poppler: the page is given the one the template shows.
            QPDFObjectHandle object = page.getObjectHandle();
            // A page qpdf cannot parse would be lost in the copy; Poppler may read it.
            if (!object.isDictionary())
                return {};
            const QPDFObjectHandle::Rectangle box = ShownMediaBox(object);
            QPDFObjectHandle::Rectangle read(0, 0, 612, 792);
            ReaderBox(object, "/MediaBox", &read);
            if (!sameRectangle(read, box)) {
                object.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle(box));
                changed = true;
            }
            QPDFObjectHandle::Rectangle crop;
            if (ReaderBox(object, "/CropBox", &crop) && !sameRectangle(crop, box)) {
                object.replaceKey("/CropBox", QPDFObjectHandle::newFromRectangle(box));
                changed = true;
            }
        }
        if (!changed)
            return {};
        QPDFWriter writer(qpdf);
        writer.setOutputMemory();
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()),
                          qsizetype(buffer->getSize()));
    } catch (const std::exception &) {
        // Poppler gets the file as it is and reports what is wrong with it in our words.
        return {};
    }
}
