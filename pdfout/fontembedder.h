#pragma once

#include "pdfcontentbuilder.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class PdfStreamWriter;

// The heads' fonts as PDF fonts: each face used, once, with WinAnsiEncoding (the template's text
// is Windows-1252) and its widths from the face, embedded as the kind of program it is:
// TrueType as a TrueType subset, CFF (OpenType) as a CFF subset (/Type1C), both made with
// HarfBuzz's hb-subset; a Type 1 face (Helvetica, Times… resolve to them here) as its whole
// Type 1 program. A face that cannot be embedded so is refused before anything is written.
// Text in any script goes as glyphs instead (useGlyphs()): a Type 0 font of the face, Identity-H
// (a code is a glyph id), its descendant CIDFontType2 for TrueType outlines or CIDFontType0 over
// the OpenType program for CFF ones, the glyphs used subset with their ids kept, their widths,
// and a ToUnicode map from each glyph back to the characters it was shaped from.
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
    // The face whose glyphs stand for a face Qt draws with: an sfnt face itself; for a Type 1
    // face its CFF or TrueType twin of the same PostScript name (URW's faces come as both, one
    // design), at the same size; invalid when it has none.
    static QRawFont glyphFace(const QRawFont &face);
    // Whether a face Qt draws with (a QRawFont of any size) can be written as glyphs: its
    // glyphFace() is one that HarfBuzz can subset; if not, *why says which.
    static bool canEmbedGlyphs(const QRawFont &face, QString *why);
    // A glyphFace() as a Type 0 font for glyphs, one a face however often it is asked for.
    PdfFont useGlyphs(const QRawFont &face);
    // Notes a glyph shown in a font of useGlyphs(): its width (PDF glyph space, thousandths of
    // the em) and the characters it stands for (empty: a further glyph of the same characters).
    void noteGlyph(PdfFont font, std::uint16_t glyph, PdfSyntax::Fixed width,
                   std::u16string_view text);
    // Writes every font used; the entries for the /Font resource dictionary.
    QByteArray write();

private:
    struct Face
    {
        QRawFont raw; // at 1000 pixels: widths in thousandths of the em, as PDF wants them
        int object = 0;
        std::array<bool, 256> used{};
        // A font of glyphs: its glyphs used, their widths and text.
        bool glyphs = false;
        struct Glyph
        {
            PdfSyntax::Fixed width = 0;
            std::u16string text;
        };
        std::map<std::uint16_t, Glyph> shown;
    };
    void writeFace(Face &face, int id);
    void writeGlyphFace(Face &face, int id);

    PdfStreamWriter &m_writer;
    std::vector<Face> m_faces;
};
