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
        QPDFObjectHandle form = p.getFormXObjectForPage();
        // The form clips to the trim box; the background is the whole media box.
        form.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(media.getArrayAsRectangle()));
        data->target.emptyPDF();
        data->target.setSuppressWarnings(true);
        data->form = data->target.copyForeignObject(form);
        // The size as shown: the form's matrix (it carries the page's rotation) over its box.
        const auto box = media.getArrayAsRectangle();
        auto m = data->form.getKey("/Matrix");
        QTransform t;
        if (m.isArray() && m.getArrayNItems() == 6) {
            double v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = m.getArrayItem(i).getNumericValue();
            t = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        }
        const QRectF shown = t.mapRect(QRectF(QPointF(box.llx, box.lly), QPointF(box.urx, box.ury)));
        m_size = shown.size();
        // Drawn with its shown lower-left corner at (0, 0).
        const QTransform toOrigin = t * QTransform::fromTranslate(-shown.left(), -shown.top());
        QPDFObjectHandle matrix = QPDFObjectHandle::newArray();
        for (double v : {toOrigin.m11(), toOrigin.m12(), toOrigin.m21(), toOrigin.m22(), toOrigin.dx(), toOrigin.dy()})
            matrix.appendItem(QPDFObjectHandle::newReal(v, 6));
        data->form.replaceKey("/Matrix", matrix);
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
