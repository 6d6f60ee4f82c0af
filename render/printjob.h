#pragma once

#include "coordinates.h"

#include "pdf/pdfcontent.h"

#include <QImage>
#include <QString>
#include <memory>

class CSequoraDoc;
class QFile;
class QPagedPaintDevice;
class QPainter;
class QPageLayout;

// What a job reports while it runs, and how it learns that the user cancelled.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    // Rasterising the background: the number of bands, then one step per band.
    virtual void setRange(int bands) = 0;
    virtual void step() = 0;
    // Called between bands and between sheets: lets the user interface run and says whether
    // the user has cancelled.
    virtual bool cancelled() = 0;
    // A band that could not be rasterised; the job goes on without it.
    virtual void reportError(const QString &message) = 0;
    virtual void sheetDone(qint64 sheet, qint64 total) { Q_UNUSED(sheet) Q_UNUSED(total) }
};

// The device geometry of a page layout at a resolution (QPrinter, QPdfWriter).
DeviceGeometry GeometryOf(const QPageLayout &layout, int resolution);

// The background of one job: the template's PDF page rasterised once, for printing in bands at
// the printer's resolution (capped at kMaxPrintDpi) through a "SQ2" cache file in the temporary
// folder, or for preview as one image at 96 dpi. The cache file lives as long as this object.
class PrintBackground
{
public:
    static constexpr double kMaxPrintDpi = 600;
    static constexpr double kPreviewDpi = 96;

    PrintBackground();
    ~PrintBackground();

    // False when the user cancelled; nothing is then kept. A page that is not valid gives an
    // empty background.
    bool prepareForPrinter(const PdfPage &page, const DeviceGeometry &device, PrintProgress *progress);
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

    std::unique_ptr<QFile> m_cache;
    QImage m_image;
    bool m_preview = false;
    bool m_anchorTop = false; // pages turned 90 or 270 degrees sit at the sheet's top-left
    double m_dpi = 0;
};

enum class JobResult { Done, Cancelled, Failed };

// Prints sheets `from` to `to` (1-based, inclusive) of the template's job on a device whose
// painter is not yet begun: the background prepared once, then every sheet, blank sheets
// included, one page each.
JobResult PrintSheets(const CSequoraDoc &doc, QPagedPaintDevice &device, const DeviceGeometry &geometry,
                      qint64 from, qint64 to, PrintProgress *progress, QString *error);

// Draws one sheet: nothing on a blank one, else the background and the heads of its index.
void DrawSheet(QPainter &painter, const CSequoraDoc &doc, const DeviceGeometry &geometry, qint64 sheet,
               const PrintBackground *background);
