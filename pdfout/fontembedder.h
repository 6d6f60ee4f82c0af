#pragma once

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <array>
#include <vector>

class PdfStreamWriter;

// The heads' fonts as PDF fonts: each face used, once, as a TrueType font with WinAnsiEncoding
// (the template's text is Windows-1252), its widths from the face, embedded as a subset of the
// characters the job used (HarfBuzz's hb-subset).
class FontEmbedder
{
public:
    explicit FontEmbedder(PdfStreamWriter &writer) : m_writer(writer) {}

    // The resource name ("F1"…) of the font for this QFont.
    QByteArray use(const QFont &font);
    // Notes characters (Windows-1252 bytes) used with a font named by use().
    void note(const QByteArray &name, const QByteArray &text);
    // Writes every font used; the entries for the /Font resource dictionary.
    QByteArray write();

private:
    struct Face
    {
        QRawFont raw;
        QByteArray name;
        int object = 0;
        std::array<bool, 256> used{};
    };
    void writeFace(Face &face);

    PdfStreamWriter &m_writer;
    std::vector<Face> m_faces;
};
