#pragma once

#include <qpdf/QPDFObjectHandle.hh>

// The media box of a page as the renderer behind the editor and the image path reads it: the
// nearest valid /MediaBox from the page up its page tree (four numbers, not all zero, corners put
// in order), else US Letter. What a viewer makes of a broken box differs; this is the box the
// template shows, so the vector export uses it too. For qpdf objects only: pdfout's own use;
// qpdf's exceptions pass through to the caller, which catches them.
QPDFObjectHandle::Rectangle ShownMediaBox(QPDFObjectHandle page);

// The crop box read by the same rule; false when neither the page nor its tree has a valid one.
bool ShownCropBox(QPDFObjectHandle page, QPDFObjectHandle::Rectangle *box);
