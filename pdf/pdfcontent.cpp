#include "pdfcontent.h"

#include "pdfbox/mediabox.h"

#include <QCoreApplication>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <poppler-qt6.h>
#include <poppler-version.h>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PdfContent)
};

bool isTurned(Poppler::Page::Orientation o)
{
    return o == Poppler::Page::Landscape || o == Poppler::Page::Seascape;
}

// The file as Poppler reads it, on demand. A damaged file's offsets point anywhere: past the end
// this device reads nothing, as a file does, where QBuffer refuses the seek with a warning on the
// terminal (and Poppler would read on from where it was).
class ByteSource : public QIODevice
{
public:
    explicit ByteSource(const QByteArray &bytes) : m_bytes(bytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override
    {
        return QIODevice::seek(std::clamp<qint64>(pos, 0, m_bytes.size()));
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::clamp<qint64>(m_bytes.size() - pos(), 0, maxSize);
        if (n > 0)
            memcpy(data, m_bytes.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
};

} // namespace

struct PdfContent::Document
{
    explicit Document(const QByteArray &bytes) : source(bytes) {}

    // Given the bytes themselves Poppler would take a copy of them (it asks for writable data),
    // and the file would be held twice.
    ByteSource source;
    std::unique_ptr<Poppler::Document> doc;

    // Poppler hands out a new page object on every call; it is cheap and lives for one use.
    std::unique_ptr<Poppler::Page> page(int number) const
    {
        std::unique_ptr<Poppler::Page> p(doc->page(number - 1));
        if (!p)
            throw PdfError(Tr::tr("The PDF page could not be read."));
        return p;
    }
};

PdfError::PdfError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

PdfContent::PdfContent(const QByteArray &bytes, std::unique_ptr<Document> document)
    : m_data(bytes), m_document(std::move(document))
{
}

PdfContent::~PdfContent() = default;

std::shared_ptr<const PdfContent> PdfContent::open(const QByteArray &bytes)
{
    // Poppler's own diagnostics would reach the terminal; failures are reported by our texts.
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    Q_UNUSED(quiet);
    // Poppler shows a page's crop box; the template shows, measures and prints its media box, so
    // Poppler gets a copy whose crop boxes are the media boxes where they differ. The bytes kept
    // for saving stay the file's own.
    if (bytes.isEmpty())
        throw PdfError(Tr::tr("The file is empty."));
    // PDF readers look for the header within the first kilobyte.
    if (!bytes.left(1024).contains("%PDF-"))
        throw PdfError(Tr::tr("The file is not a PDF file."));
    const QByteArray shown = WithCropBoxesAtMediaBoxes(bytes);
    auto document = std::make_unique<Document>(shown.isEmpty() ? bytes : shown);
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(&document->source);
    if (!doc)
        throw PdfError(Tr::tr("The PDF file is damaged and cannot be read."));
    if (doc->isLocked())
        throw PdfError(Tr::tr("The PDF file is protected by a password and cannot be used."));
    if (doc->numPages() < 1)
        throw PdfError(Tr::tr("The PDF file has no pages."));
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    document->doc = std::move(doc);
    return std::shared_ptr<const PdfContent>(new PdfContent(bytes, std::move(document)));
}

std::shared_ptr<const PdfContent> PdfContent::unreadable(const QByteArray &bytes)
{
    return std::shared_ptr<const PdfContent>(new PdfContent(bytes, nullptr));
}

int PdfContent::pageCount() const
{
    return m_document ? m_document->doc->numPages() : 0;
}

PdfPage::PdfPage(std::shared_ptr<const PdfContent> content, int number)
{
    if (!content)
        return;
    if (number < 1 || number > content->pageCount())
        throw PdfError(Tr::tr("The PDF file has no page %1.").arg(number));
    // A damaged page tree can count a page that cannot be produced: such a page is never valid.
    content->m_document->page(number);
    m_content = std::move(content);
    m_number = number;
}

QSizeF PdfPage::sizeInches() const
{
    if (!IsValid())
        return {};
    const auto page = m_content->m_document->page(m_number);
    QSizeF pts = page->pageSizeF();
    if (isTurned(page->orientation()))
        pts.transpose();
    return pts / 72.0;
}

QSizeF PdfPage::displaySizeInches() const
{
    if (!IsValid())
        return {};
    return m_content->m_document->page(m_number)->pageSizeF() / 72.0;
}

int PdfPage::rotation() const
{
    if (!IsValid())
        return 0;
    switch (m_content->m_document->page(m_number)->orientation()) {
    case Poppler::Page::Portrait:
        return 0;
    case Poppler::Page::Landscape:
        return 90;
    case Poppler::Page::UpsideDown:
        return 180;
    case Poppler::Page::Seascape:
        return 270;
    }
    return 0;
}

QSize PdfPage::pixelSize(double dpiX, double dpiY) const
{
    if (!IsValid())
        return {};
    const QSizeF pts = m_content->m_document->page(m_number)->pageSizeF();
    // Saturated: a damaged media box may be as large as a double can be.
    auto pixels = [](double v) {
        const double n = std::ceil(v - 1e-6);
        return n > 0 ? int(std::min(n, double(std::numeric_limits<int>::max()))) : 0;
    };
    return QSize(pixels(pts.width() * dpiX / 72.0), pixels(pts.height() * dpiY / 72.0));
}

QImage PdfPage::render(const QSize &pixels) const
{
    if (!IsValid() || pixels.isEmpty())
        return {};
    const auto page = m_content->m_document->page(m_number);
    const QSizeF pts = page->pageSizeF();
    if (pts.isEmpty())
        throw PdfError(Tr::tr("The PDF page has no size."));
    const double xres = pixels.width() * 72.0 / pts.width();
    const double yres = pixels.height() * 72.0 / pts.height();
    QImage image = page->renderToImage(xres, yres, 0, 0, pixels.width(), pixels.height());
    if (image.isNull())
        throw PdfError(Tr::tr("The PDF page could not be rendered."));
    return image;
}

QImage PdfPage::renderBand(double dpiX, double dpiY, const QRect &band,
                           const std::atomic<bool> *stop) const
{
    if (!IsValid() || band.isEmpty())
        return {};
    const auto page = m_content->m_document->page(m_number);
    const auto stopped = [](const QVariant &flag) {
        return reinterpret_cast<const std::atomic<bool> *>(flag.value<quintptr>())->load();
    };
    QImage image =
        stop ? page->renderToImage(dpiX, dpiY, band.x(), band.y(), band.width(), band.height(),
                                   Poppler::Page::Rotate0, nullptr, nullptr, stopped,
                                   QVariant::fromValue(quintptr(stop)))
             : page->renderToImage(dpiX, dpiY, band.x(), band.y(), band.width(), band.height());
    if (image.isNull())
        throw PdfError(Tr::tr("The PDF page could not be rendered."));
    return image;
}

PdfPage PdfPageOf(const QByteArray &bytes, int number, QString *error)
{
    if (error)
        error->clear();
    if (bytes.isEmpty())
        return {};
    try {
        return PdfPage(PdfContent::open(bytes), number);
    } catch (const PdfError &e) {
        if (error)
            *error = e.message();
        return {};
    }
}

QString PopplerVersion()
{
    return Poppler::Version::string();
}
