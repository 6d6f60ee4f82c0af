#pragma once

#include "jobprogress.h"
#include "sheet.h"

#include "model/headfont.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class DrawingCache;
class QPainter;
class RasterCache;

// The QPainter backend of a sheet description: the editor, the preview and printing through Qt
// draw with it. Every function takes the painter's map from page twips (y up) to its device.

// The heads of sequence index `index`, clipped to the page. `editorLayouts` is the editor's
// drawing: the text layouts kept in it from paint to paint (it shows the same texts over and
// over), and every head shown, where paper leaves out those past the template's last number. A
// symbol that cannot be made shows as the head's label on screen; with `symbolFailure` given
// (paper) it stops the drawing instead and says why there: false then.
bool PaintHeads(QPainter &painter, const SheetDescription &sheet, const QTransform &pageToDevice,
                qint64 index, DrawingCache *editorLayouts = nullptr,
                QString *symbolFailure = nullptr);
// The heads of the sheet at `place`: its fields ({sheet}, {copy:…}, the row's columns) filled.
bool PaintHeads(QPainter &painter, const SheetDescription &sheet, const QTransform &pageToDevice,
                const SheetPlace &place, DrawingCache *editorLayouts = nullptr,
                QString *symbolFailure = nullptr);

// The background as an image of the displayed page, laid over the template's page by the
// description's one rule. It is made once per job or view: for printing, in bands at the
// device's resolution (at most kMaxPrintDpi) into a RasterCache, and only the part that lands on
// the sheet; for a preview or the screen, as one image of the whole page.
class SheetRaster
{
public:
    static constexpr double kMaxPrintDpi = 600;
    static constexpr double kPreviewDpi = 96;
    static constexpr int kMaxPreviewSide = 4000;

    SheetRaster();
    ~SheetRaster();

    // `sheetPixels` is the sheet in device pixels, `dpiX` × `dpiY` the device's resolution.
    // Cancelled keeps nothing; Failed (the raster cannot be held: the disk is full) sets *error.
    // A page that cannot be rendered gives an empty raster, reported through the progress.
    JobResult prepareForPrinter(const SheetDescription &sheet, const QTransform &pageToDevice,
                                const QRect &sheetPixels, double dpiX, double dpiY,
                                PrintProgress *progress, QString *error);
    // The whole page at kPreviewDpi, at most kMaxPreviewSide pixels a side; both times `ratio`
    // (the screen's device pixel ratio), so that a high-density screen shows it as sharp.
    void prepareForPreview(const SheetDescription &sheet, PrintProgress *progress,
                           double ratio = 1);
    // The whole page in exactly `pixels` (its device pixel ratio set to `ratio`); throws PdfError.
    void prepareWhole(const SheetDescription &sheet, QSize pixels, double ratio = 1);
    void clear();

    bool isEmpty() const { return m_image.isNull(); }
    // Whether the raster covers the whole page (not one ticket's artwork, once or on every ticket).
    bool coversPage() const { return !m_image.isNull() && m_covers; }
    const QImage &image() const { return m_image; }
    QString cacheFileName() const;
    // Draws what is held where it belongs on the page; only what falls inside `clip` (device
    // pixels) when it is given.
    void draw(QPainter &painter, const QTransform &pageToDevice,
              const QRectF &clip = QRectF()) const;

    // The band height in PDF units for a page of width w (units) at dpi; exposed for the tests.
    static int BandHeight(double widthUnits, double dpiX, double dpiY);
    // Band count as the progress shows it.
    static int BandCount(double heightUnits, double band);

private:
    void drawAt(QPainter &painter, const QTransform &pageToDevice, const QRectF &clip) const;
    bool assembleBands(const PdfPage &page, double dpiX, double dpiY, QSize whole,
                       const QRect &visible, QImage &image, PrintProgress *progress);

    std::unique_ptr<RasterCache> m_cache;
    QImage m_image;
    QRectF m_page;          // where the raster goes, in page twips (y up: top() is its bottom edge)
    QList<QPointF> m_tiles; // drawn again at each of these offsets (page twips) when not empty
    bool m_covers = false;  // drawn once over the whole page (not one ticket's artwork)
    QSize m_whole;          // the whole page's raster, of which m_held is held
    QRect m_held;
};

// One sheet of a job: nothing on a blank one, else the background and the heads of its index.
// `symbolFailure` as for PaintHeads: false where a symbol stopped the sheet.
bool PaintSheet(QPainter &painter, const SheetDescription &sheet, const QTransform &pageToDevice,
                qint64 sheetNumber, const SheetRaster *background,
                QString *symbolFailure = nullptr);

// The editor's marks over the heads: a dotted outline round the selected ones, and the captions
// ("Master Head" in red, "Head 2"…), their font, texts and layouts kept in `cache`.
void PaintHeadMarks(QPainter &painter, const SheetDescription &sheet,
                    const QTransform &pageToDevice, const std::function<bool(int)> &isSelected,
                    bool captions, DrawingCache &cache);

// The caption's top-left corner: above the head, or below it when the page's top edge is too
// near; left-aligned with it, or right-aligned when it would run off the page.
TwipPoint PlaceCaption(TwipSize caption, const TwipRect &box, const TwipRect &page);
// Where head `index`'s caption stands for a head box on the page; measured afresh without a
// cache.
TwipRect CaptionRect(int index, const TwipRect &box, const TwipRect &page,
                     DrawingCache *cache = nullptr);
// The captions' font: Arial, 200 twips, medium, italic and underlined.
HeadFont CaptionFont();
