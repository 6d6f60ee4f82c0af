#pragma once

#include "printjob.h"

#include "model/sheetselection.h"

class QIODevice;
class SheetDescription;

// Why a job stopped where a row of its data file could not be read (the file changed under it).
QString DataFailure(const SheetDescription &sheet);

// The job as a PDF file with the background as vectors: the PDF page embedded once as a form that
// every printed sheet draws, the heads as text in their embedded fonts, written as a stream
// (memory does not grow with the job). The selected sheets in order, one page each, blank ones
// blank.
// A background that cannot be imported this way, a head font that cannot be embedded, or text
// beyond what one simple font a head can set, returns Failed with *needsRaster set (the caller
// falls back to the image of the banded path) and writes nothing. *rasterLoses then tells
// whether that path gives less than was asked for (the background as an image, heads not as
// text) rather than the same page by another route.
// A symbol that cannot be made fails the job, naming the head and the number.
// `title` is the document's Title (the template's name).
JobResult ExportVectorJob(const Template &doc, QIODevice &out, const SheetSelection &sheets,
                          PrintProgress *progress, QString *error, bool *needsRaster = nullptr,
                          const QString &title = QString(), bool *rasterLoses = nullptr);
inline JobResult ExportVectorJob(const Template &doc, QIODevice &out, qint64 from, qint64 to,
                                 PrintProgress *progress, QString *error,
                                 bool *needsRaster = nullptr)
{
    return ExportVectorJob(doc, out, SheetSelection::of({{from, to}}), progress, error,
                           needsRaster);
}
