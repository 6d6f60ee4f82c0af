#pragma once

#include "render/coordinates.h"
#include "render/jobprogress.h"

#include "model/sheetselection.h"

#include <QString>

struct Template;
class QPagedPaintDevice;
class QPageLayout;

// The device geometry of a page layout at a resolution (QPrinter, QPdfWriter).
DeviceGeometry GeometryOf(const QPageLayout &layout, int resolution);

// Prints the selected sheets of the template's job on a device whose painter is not yet begun:
// the background prepared once, then every sheet, blank sheets included, one page each. A symbol
// that cannot be made fails the job, naming the head and the number. After Cancelled or Failed
// the device has received an unfinished job; the caller discards it.
JobResult PrintSheets(const Template &doc, QPagedPaintDevice &device,
                      const DeviceGeometry &geometry, const SheetSelection &sheets,
                      PrintProgress *progress, QString *error);
inline JobResult PrintSheets(const Template &doc, QPagedPaintDevice &device,
                             const DeviceGeometry &geometry, qint64 from, qint64 to,
                             PrintProgress *progress, QString *error)
{
    return PrintSheets(doc, device, geometry, SheetSelection::of({{from, to}}), progress, error);
}
