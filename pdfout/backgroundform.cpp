#include "backgroundform.h"

#include "pdfwriter.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

struct BackgroundForm::Data
{
    QByteArray bytes; // qpdf reads the source lazily: it must outlive the writing
    QPDF source;
    QPDF target;      // holds the form and all it refers to, numbered 3 and up
    QPDFObjectHandle form;
};

BackgroundForm::BackgroundForm() = default;
BackgroundForm::~BackgroundForm() = default;

bool BackgroundForm::load(const QByteArray &pdf, int page, QString *error)
{
    auto data = std::make_unique<Data>();
    data->bytes = pdf;
    try {
        data->source.setSuppressWarnings(true);
        data->source.processMemoryFile("background", data->bytes.constData(), size_t(data->bytes.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(data->source).getAllPages();
        if (page < 1 || size_t(page) > pages.size())
            throw std::runtime_error("no such page");
        QPDFPageObjectHelper &p = pages[size_t(page - 1)];
        QPDFObjectHandle media = p.getMediaBox();
        QPDFObjectHandle rotate = p.getAttribute("/Rotate", false);
        const int rotation = rotate.isInteger() ? int((rotate.getIntValue() % 360 + 360) % 360) : 0;
        // The page's own content, untransformed; the matrix below turns it as a viewer does.
        QPDFObjectHandle form = p.getFormXObjectForPage(false);
        const auto box = media.getArrayAsRectangle();
        const double x = box.llx, y = box.lly, w = box.urx - box.llx, h = box.ury - box.lly;
        // The form clips to the trim box; the background is the whole media box.
        form.getDict().replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(box));
        data->target.emptyPDF();
        data->target.setSuppressWarnings(true);
        data->form = data->target.copyForeignObject(form);
        // The media box, turned clockwise by the page's rotation, with its lower-left corner at (0, 0).
        QTransform t;
        switch (rotation) {
        case 90:
            t = QTransform(0, -1, 1, 0, -y, x + w);
            break;
        case 180:
            t = QTransform(-1, 0, 0, -1, x + w, y + h);
            break;
        case 270:
            t = QTransform(0, 1, -1, 0, y + h, -x);
            break;
        default:
            t = QTransform(1, 0, 0, 1, -x, -y);
            break;
        }
        m_size = rotation == 90 || rotation == 270 ? QSizeF(h, w) : QSizeF(w, h);
        QPDFObjectHandle matrix = QPDFObjectHandle::newArray();
        for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
            matrix.appendItem(QPDFObjectHandle::newReal(v, 6));
        data->form.getDict().replaceKey("/Matrix", matrix);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
    d = std::move(data);
    return true;
}

int BackgroundForm::objectsEnd() const
{
    int end = 3;
    if (d)
        for (QPDFObjectHandle &o : d->target.getAllObjects())
            end = std::max(end, o.getObjectID() + 1);
    return end;
}

int BackgroundForm::write(PdfStreamWriter &writer)
{
    for (QPDFObjectHandle &o : d->target.getAllObjects()) {
        const int id = o.getObjectID();
        if (id < 3)
            continue; // the empty catalog and page tree of the holder
        if (o.isStream()) {
            // The data as stored, filters and all; a stream qpdf cannot decode is still copied.
            std::shared_ptr<Buffer> raw = o.getRawStreamData();
            QPDFObjectHandle dict = o.getDict().shallowCopy();
            dict.removeKey("/Length");
            QByteArray entries = QByteArray::fromStdString(dict.unparse());
            entries = entries.mid(2, entries.size() - 4); // the dictionary's entries without << >>
            writer.writeStream(id, entries,
                               QByteArray(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize())));
        } else {
            writer.writeObject(id, QByteArray::fromStdString(o.unparseResolved()));
        }
    }
    return d->form.getObjectID();
}
