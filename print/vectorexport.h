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
// Heads in any script: text that one simple font of the head's face cannot hold (beyond
// Windows-1252, or beyond the face) goes as glyphs of the faces Qt draws it with.
// A background that cannot be imported this way, a head font that cannot be embedded, or text
// beyond Windows-1252 in a face without glyphs to give (FontEmbedder::canEmbedGlyphs()), returns
// Failed with *needsRaster set (the caller falls back to the image of the banded path) and
// writes nothing. *rasterLoses then tells
// whether that path gives less than was asked for (the background as an image, heads not as
// text) rather than the same page by another route.
// A symbol that cannot be made fails the job, naming the head and the number; so does a
// character no font has (MissingCharacterProblem()).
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

// Why the job cannot print: a head's text holds a character that no font on this computer has
// (it would be an empty box); empty when every character has a face.
QString MissingCharacterProblem(const Template &doc);

// Why the job cannot print: a head's spot ink has a name no plate can carry (longer than a PDF
// name holds, or one PDF keeps for no plate or every plate); empty when every name is fine.
QString SpotNameProblem(const Template &doc);
