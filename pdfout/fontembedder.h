#pragma once

#include "pdfcontentbuilder.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <vector>

class PdfStreamWriter;

// The heads' fonts as PDF fonts: each face used, once, with WinAnsiEncoding (the template's text
// is Windows-1252) and its widths from the face, embedded as the kind of program it is:
// TrueType as a TrueType subset, CFF (OpenType) as a CFF subset (/Type1C), both made with
// HarfBuzz's hb-subset; a Type 1 face (Helvetica, Times… resolve to them here) as its whole
// Type 1 program. A face that cannot be embedded so is refused before anything is written.
class FontEmbedder
{
public:
    explicit FontEmbedder(PdfStreamWriter &writer) : m_writer(writer) {}

    // Whether a font can be embedded; if not, *why says which and why.
    static bool canEmbed(const QFont &font, QString *why);
    // The font for this QFont, which canEmbed() accepted; its resource name is "F" and its id + 1.
    PdfFont use(const QFont &font);
    // Notes characters (Windows-1252 bytes) shown in a font of use().
    void note(PdfFont font, std::string_view text);
    // Writes every font used; the entries for the /Font resource dictionary.
    QByteArray write();

private:
    struct Face
    {
        QRawFont raw; // at 1000 pixels: widths in thousandths of the em, as PDF wants them
        int object = 0;
        std::array<bool, 256> used{};
    };
    void writeFace(Face &face, int id);

    PdfStreamWriter &m_writer;
    std::vector<Face> m_faces;
};
