#include "drawingcache.h"

#include "fontmeasurer.h"
#include "sheetpainter.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PrintJob)
};

CaptionFace makeCaptionFace()
{
    const QFont font = twipFontFor(CaptionFont());
    QFont plain = font;
    plain.setUnderline(false);
    return CaptionFace{font, plain, QFontMetricsF(font)};
}

} // namespace

DrawingCache::DrawingCache() : m_thread(std::this_thread::get_id()) {}

PdfPage DrawingCache::pdfPage(const QByteArray &bytes, int number, QString *error)
{
    return m_documents.page(bytes, number, error);
}

TwipFont DrawingCache::font(const HeadFont &headFont)
{
    // Making a QFont and resolving its metrics costs more than drawing a head, and heads mostly
    // share a few fonts. Handed out as copies (which share the font's data): the list may be
    // cleared by the next call, on any thread.
    QMutexLocker lock(&m_mutex);
    for (const TwipFont &f : m_fonts)
        if (f.key == headFont)
            return f;
    if (m_fonts.size() >= 64)
        m_fonts.clear();
    double scale = 1;
    const QFont font = twipFontFor(headFont, &scale);
    m_fonts.push_back({headFont, font, QFontMetricsF(font), scale});
    return m_fonts.back();
}

const QStaticText *DrawingCache::layout(const QFont &font, const QString &text)
{
    if (std::this_thread::get_id() != m_thread)
        return nullptr;
    QMutexLocker lock(&m_mutex);
    auto known = std::find_if(m_fontKeys.begin(), m_fontKeys.end(),
                              [&font](const auto &k) { return k.first == font; });
    if (known == m_fontKeys.end()) {
        if (m_fontKeys.size() >= 64)
            m_fontKeys.clear();
        m_fontKeys.emplace_back(font, font.key());
        known = m_fontKeys.end() - 1;
    }
    const QString key = known->second + QLatin1Char('\x1f') + text;
    auto it = m_layouts.find(key);
    if (it == m_layouts.end()) {
        if (m_layouts.size() > 4096)
            m_layouts.clear();
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        it = m_layouts.insert(key, st);
    }
    // Only this thread inserts, so the layout stays where it is until its next call.
    return &*it;
}

const CaptionFace &DrawingCache::captionFace()
{
    QMutexLocker lock(&m_mutex);
    if (!m_captionFace)
        m_captionFace = makeCaptionFace();
    return *m_captionFace;
}

QString DrawingCache::captionText(int index)
{
    QMutexLocker lock(&m_mutex);
    if (size_t(index) >= m_captionTexts.size())
        m_captionTexts.resize(size_t(index) + 1);
    QString &text = m_captionTexts[size_t(index)];
    if (text.isEmpty())
        text = index == 0 ? Tr::tr("Master Head") : Tr::tr("Head %1").arg(index + 1);
    return text;
}

TwipSize DrawingCache::captionSize(int index)
{
    // Its text depends on its index alone, so each is measured once.
    const QFontMetricsF &fm = captionFace().metrics;
    const QString text = captionText(index);
    QMutexLocker lock(&m_mutex);
    if (size_t(index) >= m_captionSizes.size())
        m_captionSizes.resize(size_t(index) + 1);
    TwipSize &size = m_captionSizes[size_t(index)];
    if (size == TwipSize())
        size = {std::int32_t(std::lround(fm.horizontalAdvance(text))),
                std::int32_t(std::lround(fm.ascent() + fm.descent()))};
    return size;
}
