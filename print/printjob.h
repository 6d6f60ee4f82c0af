#pragma once

#include "render/coordinates.h"

#include "pdf/pdfcontent.h"

#include <QImage>
#include <QString>
#include <memory>

class CSequoraDoc;
class QPagedPaintDevice;
class QPainter;
class QPageLayout;
class RasterCache;

// What a job reports while it runs, and how it learns that the user cancelled.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    // Rasterising the background: the number of bands, then one step per band.
    virtual void setRange(int bands) { Q_UNUSED(bands) }
    virtual void step() {}
    virtual void sheetDone(qint64 sheet, qint64 total) { Q_UNUSED(sheet) Q_UNUSED(total) }
    // Called between bands and between sheets: lets the user interface run (paint, the Cancel
    // button), so whatever the caller holds may be re-entered here.
    virtual void processEvents() {}
    virtual bool cancelled() const { return false; }
    // A background that could not be rasterised; the job goes on without it.
    virtual void reportError(const QString &message) = 0;
};

enum class JobResult { Done, Cancelled, Failed };

// The device geometry of a page layout at a resolution (QPrinter, QPdfWriter).
DeviceGeometry GeometryOf(const QPageLayout &layout, int resolution);

// The background of one job: the template's PDF page rasterised once, for printing in bands at
// the printer's resolution (capped at kMaxPrintDpi) into a RasterCache, or for preview as one
// image of at most kMaxPreviewSide pixels a side. Either is drawn the same way, at its natural
// size: an upright page from the sheet's bottom-left corner, a turned one from its top-left.
class PrintBackground
{
public:
    static constexpr double kMaxPrintDpi = 600;
    static constexpr double kPreviewDpi = 96;
    static constexpr int kMaxPreviewSide = 4000;

    PrintBackground();
    ~PrintBackground();

    // Only the part of the page that lands on the sheet is rasterised. Cancelled keeps nothing;
    // Failed (the raster cannot be held: the disk is full) sets *error. A page that is not valid
    // or cannot be rendered gives an empty background, reported through the progress.
    JobResult prepareForPrinter(const PdfPage &page, const DeviceGeometry &device, PrintProgress *progress,
                                QString *error);
    void prepareForPreview(const PdfPage &page, PrintProgress *progress);
    bool isEmpty() const { return m_image.isNull(); }
    // Draws it on a sheet (painter in device pixels, origin at the printable area).
    void draw(QPainter &painter, const DeviceGeometry &device) const;
    const QImage &image() const { return m_image; }
    QString cacheFileName() const;

    // The band height in PDF units for a page of width w (units) at dpi; exposed for the tests.
    static int BandHeight(double widthUnits, double dpiX, double dpiY);
    // Band count as the progress shows it.
    static int BandCount(double heightUnits, int band);

private:
    void clear();
    // Renders the page (turned by `rotation`, `whole` pixels at dpi) band by band into `image`,
    // which holds the part `visible` of it. False when the user cancelled.
    bool assembleBands(const PdfPage &page, int rotation, double dpi, QSize whole, const QRect &visible,
                       QImage &image, PrintProgress *progress);

    std::unique_ptr<RasterCache> m_cache;
    QImage m_image;
    bool m_anchorTop = false; // pages turned 90 or 270 degrees sit at the sheet's top-left
    double m_dpi = 0;
};

// Prints sheets `from` to `to` (1-based, inclusive) of the template's job on a device whose
// painter is not yet begun: the background prepared once, then every sheet, blank sheets
// included, one page each. After Cancelled or Failed the device has received an unfinished
// job; the caller discards it.
JobResult PrintSheets(const CSequoraDoc &doc, QPagedPaintDevice &device, const DeviceGeometry &geometry,
                      qint64 from, qint64 to, PrintProgress *progress, QString *error);

// Draws one sheet: nothing on a blank one, else the background and the heads of its index.
void DrawSheet(QPainter &painter, const CSequoraDoc &doc, const DeviceGeometry &geometry, qint64 sheet,
               const PrintBackground *background);
