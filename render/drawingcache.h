#pragma once

#include "model/headfont.h"
#include "model/twips.h"
#include "pdf/pdfdocumentcache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QStaticText>
#include <QString>
#include <optional>
#include <thread>
#include <vector>

// A font made for a head's record, with its measures.
struct TwipFont
{
    HeadFont key;
    QFont font;
    QFontMetricsF metrics;
    double scale; // font and metrics at 1/scale of the record's height (see kMaxFontPixelSize)
};

// The captions' font and measures. Their text is drawn without its underline, which a kept layout
// cannot draw, and the underline is filled under it.
struct CaptionFace
{
    QFont font; // underlined
    QFont plain;
    QFontMetricsF metrics;
};

// What drawing keeps from one paint, sheet or page to the next: the PDF documents, the heads'
// fonts, the captions and the editor's text layouts. Owned by who draws (the editor's view and
// controller, the preview, a print job or export) and passed to the sheet description and the
// painter; it lives no longer than its owner. Safe to use from several threads, but text layouts
// are kept for the thread that made the cache only (QStaticText lays itself out as it is drawn).
class DrawingCache
{
public:
    DrawingCache();
    DrawingCache(const DrawingCache &) = delete;
    DrawingCache &operator=(const DrawingCache &) = delete;

    PdfPage pdfPage(const QByteArray &bytes, int number, QString *error = nullptr);
    TwipFont font(const HeadFont &headFont);
    // The layout of `text` in `font`, kept; null on another thread than the cache's.
    const QStaticText *layout(const QFont &font, const QString &text);

    const CaptionFace &captionFace();
    // "Master Head", "Head 2"…, as the language was when the cache was made.
    QString captionText(int index);
    TwipSize captionSize(int index);

private:
    const std::thread::id m_thread;
    PdfDocumentCache m_documents;
    QMutex m_mutex;
    std::vector<TwipFont> m_fonts;
    // Fonts are keyed by the few that are in use: comparing a QFont that shares its data with the
    // one kept costs a pointer, where QFont::key() writes out every attribute.
    std::vector<std::pair<QFont, QString>> m_fontKeys;
    QHash<QString, QStaticText> m_layouts;
    std::optional<CaptionFace> m_captionFace; // made once, then never changed
    std::vector<QString> m_captionTexts;
    std::vector<TwipSize> m_captionSizes;
};
