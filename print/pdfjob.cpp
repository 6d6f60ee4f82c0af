#include "pdfjob.h"

#include "printjob.h"
#include "vectorexport.h"

#include <QPagedPaintDevice>

JobResult WriteJob(const Template &doc, QIODevice &out,
                   const std::function<QPagedPaintDevice &()> &imageDevice, qint64 from, qint64 to,
                   PrintBackgroundMode mode, PrintProgress *progress, QString *error,
                   bool *wroteImage)
{
    bool asImage = mode == BackgroundAsImage;
    if (!asImage) {
        QString why;
        const JobResult result = ExportVectorJob(doc, out, from, to, progress, &why, &asImage);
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
    return PrintSheets(doc, device, GeometryOf(device.pageLayout(), dpi), from, to, progress,
                       error);
}
