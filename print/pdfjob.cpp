#include "pdfjob.h"

#include "printjob.h"
#include "vectorexport.h"

#include <QPagedPaintDevice>

JobResult WriteJob(const Template &doc, QIODevice &out,
                   const std::function<QPagedPaintDevice &()> &imageDevice,
                   const SheetSelection &sheets, PrintBackgroundMode mode, PrintProgress *progress,
                   QString *error, bool *wroteImage)
{
    bool asImage = mode == BackgroundAsImage;
    if (!asImage) {
        QString why;
        const JobResult result = ExportVectorJob(doc, out, sheets, progress, &why, &asImage);
        if (!asImage) {
            if (error)
                *error = why;
            if (wroteImage)
                *wroteImage = false;
            return result;
        }
        if (progress)
            progress->reportError(why); // said, then written with the image
    }
    if (wroteImage)
        *wroteImage = true;
    QPagedPaintDevice &device = imageDevice();
    const int dpi = device.logicalDpiX();
    return PrintSheets(doc, device, GeometryOf(device.pageLayout(), dpi), sheets, progress, error);
}
