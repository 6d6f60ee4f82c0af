#include "backgroundform.h"

#include "jpegcheck.h"
#include "pdfbox/pagebox.h"
#include "pdfwriter.h"
#include "pdfxpreflight.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Concatenate.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <new>
#include <stdexcept>

namespace {

// The page's content streams; throws when /Contents is anything else, which a renderer would
// draw as nothing or in part.
std::vector<QPDFObjectHandle> contentStreams(QPDFObjectHandle page)
{
    QPDFObjectHandle contents = page.getKey("/Contents");
    std::vector<QPDFObjectHandle> streams;
    if (contents.isStream()) {
        streams.push_back(contents);
    } else if (contents.isArray()) {
        for (int i = 0; i < contents.getArrayNItems(); ++i) {
            QPDFObjectHandle item = contents.getArrayItem(i);
            if (!item.isStream())
                throw std::runtime_error("the page's contents are not all streams");
            streams.push_back(item);
        }
    } else if (!contents.isNull()) {
        throw std::runtime_error("the page's contents are not a stream");
    }
    return streams;
}

// The longest row a predictor may give a stream: qpdf holds two rows while it decodes, and a
// hostile /Columns would have it take a gigabyte. No image a sheet prints comes near: 16 MB is a
// row of four million CMYK pixels at 8 bits.
constexpr double kLongestPredictorRow = 1 << 24;
// The most JPEG data an image under other filters may unwrap to.
constexpr size_t kLargestJpeg = size_t(256) << 20;

// Throws when a stream's predictor rows are too long to decode, or of no size.
void checkPredictors(QPDFObjectHandle stream)
{
    QPDFObjectHandle parms = stream.getDict().getKey("/DecodeParms");
    std::vector<QPDFObjectHandle> each{parms};
    if (parms.isArray())
        each = parms.getArrayAsVector();
    for (QPDFObjectHandle p : each) {
        if (!p.isDictionary() || !p.getKey("/Predictor").isInteger() ||
            p.getKey("/Predictor").getIntValue() < 2)
            continue;
        const auto value = [&p](const char *key, long long fallback) {
            QPDFObjectHandle v = p.getKey(key);
            return v.isInteger() ? double(v.getIntValue()) : double(fallback);
        };
        const double columns = value("/Columns", 1), colors = value("/Colors", 1),
                     bits = value("/BitsPerComponent", 8);
        if (columns < 1 || colors < 1 || bits < 1 ||
            columns * colors * bits / 8 > kLongestPredictorRow)
            throw std::runtime_error("a stream of the page has predictor rows that cannot be "
                                     "decoded");
    }
}

// Decodes a stream into nothing, as a RIP's check does: one qpdf cannot decode (damaged data)
// would go into the job broken. A truncated stream decodes with a warning only; it is damaged
// all the same, and a RIP would say so. A filter qpdf does not know is a fault only where it must
// decode (content streams); images in such filters go as stored, for the viewer to decode.
// Warnings are counted in every document the stream's data passes through.
void checkDecodable(QPDFObjectHandle s, qpdf_stream_decode_level_e level, bool mustDecode,
                    const std::vector<QPDF *> &documents, const char *what)
{
    const auto warnings = [&documents] {
        size_t n = 0;
        for (QPDF *d : documents)
            n += d->numWarnings();
        return n;
    };
    Pl_Discard discard;
    // Reading it raw first: a recovered /Length is no fault of the data.
    if (!s.pipeStreamData(&discard, nullptr, 0, qpdf_dl_none, true, false))
        throw std::runtime_error(std::string(what) + " cannot be read");
    checkPredictors(s);
    const size_t before = warnings();
    bool decoded = false;
    if (!s.pipeStreamData(&discard, &decoded, 0, level, false, false) || (mustDecode && !decoded) ||
        warnings() != before)
        throw std::runtime_error(std::string(what) + " cannot be decoded");
}

// A stream the form refers to (an image, a font program, a form within) decodes as a RIP
// decodes it. JPEG data is decoded here rather than by qpdf, whose decoder puts libjpeg's
// warnings on the terminal and takes corrupt data as sound.
void checkResource(QPDFObjectHandle s, const std::vector<QPDF *> &documents)
{
    QPDFObjectHandle filter = s.getDict().getKey("/Filter");
    std::vector<QPDFObjectHandle> filters{filter};
    if (filter.isArray())
        filters = filter.getArrayAsVector();
    if (filters.empty() || !filters.back().isName() || filters.back().getName() != "/DCTDecode") {
        checkDecodable(s, qpdf_dl_specialized, false, documents, "a stream of the page");
        return;
    }
    checkPredictors(s);
    std::shared_ptr<Buffer> raw = s.getRawStreamData();
    std::string jpeg(reinterpret_cast<const char *>(raw->getBuffer()), raw->getSize());
    if (filters.size() > 1) {
        // The filters before the JPEG's, undone on a copy in a document of its own (one that
        // holds the form would write it).
        QPDF scratch;
        scratch.emptyPDF();
        scratch.setSuppressWarnings(true);
        QPDFObjectHandle parms = s.getDict().getKey("/DecodeParms");
        QPDFObjectHandle outer = QPDFObjectHandle::newArray(),
                         outerParms = QPDFObjectHandle::newNull();
        for (size_t i = 0; i + 1 < filters.size(); ++i)
            outer.appendItem(filters[i]);
        if (parms.isArray()) {
            outerParms = QPDFObjectHandle::newArray();
            for (int i = 0; i + 1 < int(filters.size()) && i < parms.getArrayNItems(); ++i)
                outerParms.appendItem(parms.getArrayItem(i).shallowCopy());
        }
        QPDFObjectHandle copy = QPDFObjectHandle::newStream(&scratch, jpeg);
        copy.replaceStreamData(jpeg, outer, outerParms);
        jpeg.clear();
        // A few bytes of Flate can stand for gigabytes: no JPEG of a page is this large.
        struct TooLarge
        {
        };
        Pl_Function collect("JPEG data", nullptr, [&jpeg](const unsigned char *bytes, size_t size) {
            if (jpeg.size() + size > kLargestJpeg)
                throw TooLarge();
            jpeg.append(reinterpret_cast<const char *>(bytes), size);
        });
        bool decoded = false;
        bool piped = false;
        try {
            piped = copy.pipeStreamData(&collect, &decoded, 0, qpdf_dl_specialized, false, false);
        } catch (const TooLarge &) {
            throw std::runtime_error("an image of the page is larger than any image can be");
        }
        if (!piped || !decoded || scratch.numWarnings() != 0)
            throw std::runtime_error("an image of the page cannot be decoded");
    }
    std::string why;
    if (!JpegDecodes(jpeg, &why))
        throw std::runtime_error("an image of the page cannot be decoded: " + why);
}

// Filters whose stored data can go into the job as it is: the viewer decodes them as qpdf did.
bool copyableFilters(QPDFObjectHandle filter)
{
    // The crypt filter belongs to the source's encryption, which qpdf has already undone.
    const auto copyable = [](QPDFObjectHandle name) {
        return name.isName() && name.getName() != "/Crypt";
    };
    if (!filter.isArray())
        return copyable(filter);
    if (filter.getArrayNItems() == 0)
        return false;
    for (int i = 0; i < filter.getArrayNItems(); ++i)
        if (!copyable(filter.getArrayItem(i)))
            return false;
    return true;
}

// A copy without indirect references (they would name objects of the source file).
QPDFObjectHandle direct(QPDFObjectHandle o)
{
    if (o.isNull())
        return QPDFObjectHandle::newNull();
    QPDFObjectHandle copy = o.shallowCopy();
    copy.makeDirect();
    return copy;
}

} // namespace

struct BackgroundForm::Data
{
    QByteArray bytes; // qpdf reads the source lazily: it must outlive the writing
    QPDF source;
    QPDF target; // holds the form and all it refers to, numbered 3 and up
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
        data->source.processMemoryFile("background", data->bytes.constData(),
                                       size_t(data->bytes.size()));
        std::vector<QPDFPageObjectHelper> pages =
            QPDFPageDocumentHelper(data->source).getAllPages();
        if (page < 1 || size_t(page) > pages.size())
            throw std::runtime_error("no such page");
        QPDFPageObjectHelper &p = pages[size_t(page - 1)];
        // qpdf gives up on an object it cannot parse (an integer past 64 bits) where Poppler
        // draws it: the form would be an empty page.
        if (!p.getObjectHandle().isDictionary())
            throw std::runtime_error("the page cannot be read");
        QPDFObjectHandle rotate = p.getAttribute("/Rotate", false);
        const int rotation = rotate.isInteger() ? int((rotate.getIntValue() % 360 + 360) % 360) : 0;
        const auto box = ShownMediaBox(p.getObjectHandle());
        const double x = box.llx, y = box.lly, w = box.urx - box.llx, h = box.ury - box.lly;

        // All is read and checked here, so that writing cannot fail half-way: a page that cannot
        // be taken over goes as an image instead.
        std::vector<QPDFObjectHandle> contents = contentStreams(p.getObjectHandle());
        for (QPDFObjectHandle s : contents)
            checkDecodable(s, qpdf_dl_specialized, true, {&data->source}, "the page's content");

        // The page's own content, untransformed; the matrix below turns it as a viewer does.
        // The form's box is the whole media box, the background the template shows.
        QPDFObjectHandle form = data->source.newStream();
        QPDFObjectHandle dict = form.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        dict.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(box));
        QPDFObjectHandle resources = p.getAttribute("/Resources", false);
        dict.replaceKey("/Resources", resources.isDictionary() ? resources.shallowCopy()
                                                               : QPDFObjectHandle::newDictionary());
        QPDFObjectHandle group = p.getAttribute("/Group", false);
        if (group.isDictionary())
            dict.replaceKey("/Group", group.shallowCopy());

        // The content stays compressed: one stream goes as it is stored, filters and all;
        // several, or one stored plain, are decoded and compressed again into one. Either is
        // read from the source only while it is written.
        QPDFObjectHandle filter =
            contents.size() == 1 ? contents[0].getDict().getKey("/Filter") : QPDFObjectHandle();
        QPDFObjectHandle parms = contents.size() == 1 ? contents[0].getDict().getKey("/DecodeParms")
                                                      : QPDFObjectHandle::newNull();
        bool copy =
            contents.size() == 1 && copyableFilters(filter) && !contents[0].getDict().hasKey("/F");
        if (copy) {
            try {
                filter = direct(filter);
                parms = direct(parms);
            } catch (const std::exception &) {
                copy = false;
            }
        }
        if (copy) {
            QPDFObjectHandle stored = contents[0];
            form.replaceStreamData(
                [stored](Pipeline *out, bool quiet, bool retry) mutable {
                    return stored.pipeStreamData(out, nullptr, 0, qpdf_dl_none, quiet, retry);
                },
                filter, parms);
        } else {
            form.replaceStreamData(
                [contents](Pipeline *out, bool quiet, bool) {
                    Pl_Flate deflate("background content", out, Pl_Flate::a_deflate);
                    Pl_Concatenate joined("background contents", &deflate);
                    bool ok = true;
                    for (QPDFObjectHandle s : contents) {
                        bool decoded = false;
                        ok = s.pipeStreamData(&joined, &decoded, 0, qpdf_dl_specialized, quiet,
                                              false) &&
                             decoded && ok;
                        joined.write(reinterpret_cast<const unsigned char *>("\n"),
                                     1); // streams end anywhere
                    }
                    joined.manualFinish();
                    return ok;
                },
                QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
        }

        data->target.emptyPDF();
        data->target.setSuppressWarnings(true);
        data->form = data->target.copyForeignObject(form);
        // What the form refers to is copied as stored; each stream must decode, or the job
        // would carry it damaged.
        for (QPDFObjectHandle &o : data->target.getAllObjects()) {
            if (!o.isStream() || o.getObjGen() == data->form.getObjGen())
                continue;
            checkResource(o, {&data->source, &data->target});
        }
        QStringList problems, changes;
        int profileObject = 0;
        if (m_pdfx) {
            PdfxPreflight preflight(data->target, m_rgbProfile);
            preflight.check(data->form);
            problems = preflight.problems();
            changes = preflight.changes();
            profileObject = preflight.rgbProfileObject();
        }

        // The media box, turned clockwise by the page's rotation, with its lower-left corner at (0,
        // 0).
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
        m_turn = t;
        m_pdfxProblems = problems;
        m_pdfxChanges = changes;
        m_rgbProfileObject = profileObject;
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("not enough memory");
        return false;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
    d = std::move(data);
    return true;
}

void BackgroundForm::setPdfx(const QByteArray &rgbProfile)
{
    m_pdfx = true;
    m_rgbProfile = rgbProfile;
}

int BackgroundForm::objectsEnd() const
{
    int end = 3;
    if (d) {
        try {
            for (QPDFObjectHandle &o : d->target.getAllObjects())
                end = std::max(end, o.getObjectID() + 1);
        } catch (const std::exception &) {
            // write() then fails and says why
        }
    }
    return end;
}

int BackgroundForm::write(PdfStreamWriter &writer, QString *error)
{
    if (!d) {
        if (error)
            *error = QStringLiteral("no background loaded");
        return 0;
    }
    try {
        // Turned, then placed: the pages that draw it need no matrix of their own.
        const QTransform t = m_turn * m_placement;
        QPDFObjectHandle matrix = QPDFObjectHandle::newArray();
        for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
            matrix.appendItem(QPDFObjectHandle::newReal(std::isfinite(v) ? v : 0.0, 6));
        d->form.getDict().replaceKey("/Matrix", matrix);
        if (m_bleed > 0 && t.isInvertible()) {
            // The box grown by the bleed where the form is drawn, back in the form's own space.
            const QPDFObjectHandle::Rectangle r =
                d->form.getDict().getKey("/BBox").getArrayAsRectangle();
            const QRectF placed = t.mapRect(QRectF(QPointF(r.llx, r.lly), QPointF(r.urx, r.ury)));
            const QRectF grown =
                t.inverted().mapRect(placed.adjusted(-m_bleed, -m_bleed, m_bleed, m_bleed));
            d->form.getDict().replaceKey(
                "/BBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(
                             grown.left(), grown.top(), grown.right(), grown.bottom())));
        }
        for (QPDFObjectHandle &o : d->target.getAllObjects()) {
            const int id = o.getObjectID();
            if (id < 3)
                continue; // the empty catalog and page tree of the holder
            if (o.isStream()) {
                // The data as stored, filters and all, read straight into the one copy written.
                QByteArray data;
                Pl_Function collect(
                    "background stream", nullptr, [&data](const unsigned char *bytes, size_t size) {
                        data.append(reinterpret_cast<const char *>(bytes), qsizetype(size));
                    });
                if (!o.pipeStreamData(&collect, nullptr, 0, qpdf_dl_none, true, false))
                    throw std::runtime_error("a stream of the page cannot be read");
                QPDFObjectHandle dict = o.getDict().shallowCopy();
                dict.removeKey("/Length");
                QByteArray entries = QByteArray::fromStdString(dict.unparse());
                entries =
                    entries.mid(2, entries.size() - 4); // the dictionary's entries without << >>
                writer.writeStream(id, entries, data);
            } else {
                writer.writeObject(id, QByteArray::fromStdString(o.unparseResolved()));
            }
        }
        return d->form.getObjectID();
    } catch (const std::bad_alloc &) {
        if (error)
            *error = QStringLiteral("not enough memory");
        return 0;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return 0;
    }
}
