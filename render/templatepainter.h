#pragma once

#include "model/logfont.h"
#include "model/twips.h"

#include <QtGlobal>
#include <QColor>
#include <QFont>
#include <QTransform>
#include <functional>

class CSequoraDoc;
class QPainter;
struct DeviceGeometry;

// How the heads are drawn: for the editor (outlines, captions) or for paper (neither, and
// positions corrected for the printer's unprintable margins).
struct HeadDrawOptions
{
    TwipRect page;                              // clips the heads' text and places captions
    const DeviceGeometry *printer = nullptr;    // set when printing or previewing sheets
    bool captions = false;                      // editor only
    std::function<bool(int)> isSelected;        // editor only: draws the dotted outline
    std::function<void(int, const TwipRect &)> captionPlaced; // editor only: where it went
    const TwipRect *visible = nullptr;          // editor only: skip heads far from this area
    bool printing() const { return printer != nullptr; }
};

// The one drawing routine for the heads of a page, shared by the editor, the print job, the
// preview and the export. The painter's transform maps twips (y up) onto the device; the
// heads show the numbers of sequence index `index`. Later heads paint over earlier ones.
void DrawHeads(QPainter &painter, const CSequoraDoc &doc, qint64 index, const HeadDrawOptions &options);

// Where and how a head's text stands: `frame` maps the text's frame (origin at its cell's
// top-left, x along the text, y down the cell, in the font's pixels) onto the page's twips, and
// the baseline runs along y = ascent. A pixel is a twip unless the head is too tall for the font
// engine (kMaxFontPixelSize): then the frame enlarges. The painter and the vector writer both
// place text by it.
struct HeadText
{
    QTransform frame;
    QFont font;
    double ascent;
    QByteArray label; // Windows-1252
    QColor color;
};
HeadText HeadTextOf(const CSequoraDoc &doc, qint64 index, int head, const DeviceGeometry *printer);

// The caption's top-left corner: above the head, or below it when the page's top edge is too
// near; left-aligned with it, or right-aligned when it would run off the page.
TwipPoint PlaceCaption(TwipSize caption, const TwipRect &box, const TwipRect &page);

// The captions' font: Arial, 200 twips, medium, italic and underlined.
LOGFONT CaptionFont();
