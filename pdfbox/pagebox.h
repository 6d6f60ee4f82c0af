#pragma once

#include <qpdf/QPDFObjectHandle.hh>

// The media box of a page as the template shows it: the nearest valid /MediaBox from the page up
// its page tree (four numbers within the PDF's integer range, not all zero, corners put in
// order, at least a unit across), else US Letter. What a viewer makes of a broken box differs; this
// is the box the template shows, so the vector export uses it too and the copy Poppler reads is
// given it where Poppler would read another (see ReaderBox). For qpdf objects only: pdfout's own
// use; qpdf's exceptions pass through to the caller, which catches them.
QPDFObjectHandle::Rectangle ShownMediaBox(QPDFObjectHandle page);

// The nearest box under key (/MediaBox, /CropBox) as Poppler reads it: four numbers of any size,
// not all zero; false when the page and its tree have none.
bool ReaderBox(QPDFObjectHandle page, const char *key, QPDFObjectHandle::Rectangle *box);
