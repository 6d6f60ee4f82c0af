#pragma once

#include <QByteArray>

// A copy of a PDF file in which every page's crop box is its media box, so that a viewer that
// shows crop boxes (Poppler's Qt binding does) shows the whole media box: bleed and crop marks
// included, the content where it stands on the page. A media box past the PDF's limits, which
// Poppler would take, is replaced by the one the template shows (ShownMediaBox). Empty when no
// page needs it or the file cannot be rewritten; the caller then uses the file as it is.
QByteArray WithCropBoxesAtMediaBoxes(const QByteArray &pdf);
