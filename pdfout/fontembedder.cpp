#include "fontembedder.h"

#include "pdfwriter.h"

#include <QCryptographicHash>
#include <hb-subset.h>
#include <hb.h>

namespace {

// Windows-1252 byte → Unicode, as the model's codec reads it.
char32_t unicodeOf(unsigned char c)
{
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    return c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char32_t(c);
}

QByteArray pdfName(const QString &s)
{
    QByteArray out;
    for (const char c : s.toLatin1())
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            out += c;
    return out.isEmpty() ? QByteArray("Font") : out;
}

QByteArray number(double v)
{
    return QByteArray::number(v, 'f', 3);
}

// The font program from its tables, as Qt has them.
hb_face_t *faceOf(const QRawFont &raw)
{
    hb_face_t *builder = hb_face_builder_create();
    for (const char *tag : {"head", "hhea", "hmtx", "maxp", "cmap", "glyf", "loca", "name", "post", "OS/2", "cvt ",
                            "fpgm", "prep", "gasp", "CFF "}) {
        const QByteArray table = raw.fontTable(tag);
        if (table.isEmpty())
            continue;
        hb_blob_t *blob = hb_blob_create(table.constData(), unsigned(table.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
        hb_face_builder_add_table(builder, HB_TAG(tag[0], tag[1], tag[2], tag[3]), blob);
        hb_blob_destroy(blob);
    }
    return builder;
}

} // namespace

QByteArray FontEmbedder::use(const QFont &font)
{
    QRawFont raw = QRawFont::fromFont(font);
    Face *face = nullptr;
    for (Face &f : m_faces)
        if (f.raw.familyName() == raw.familyName() && f.raw.styleName() == raw.styleName())
            face = &f;
    if (!face) {
        Face f;
        f.raw = raw;
        f.raw.setPixelSize(1000); // widths in thousandths of the em, as PDF wants them
        f.name = "F" + QByteArray::number(qsizetype(m_faces.size()) + 1);
        f.object = m_writer.reserve();
        m_faces.push_back(std::move(f));
        face = &m_faces.back();
    }
    face->used[32] = true;
    return face->name;
}

void FontEmbedder::note(const QByteArray &name, const QByteArray &text)
{
    for (Face &f : m_faces)
        if (f.name == name)
            for (const char c : text)
                f.used[static_cast<unsigned char>(c)] = true;
}

QByteArray FontEmbedder::write()
{
    QByteArray entries;
    for (Face &f : m_faces) {
        writeFace(f);
        entries += "/" + f.name + " " + QByteArray::number(f.object) + " 0 R ";
    }
    return entries;
}

void FontEmbedder::writeFace(Face &f)
{
    int first = 255, last = 0;
    for (int c = 0; c < 256; ++c)
        if (f.used[size_t(c)]) {
            first = std::min(first, c);
            last = std::max(last, c);
        }
    // Widths of the codes in use, from the face (a code the face lacks gets its .notdef's).
    QByteArray widths;
    for (int c = first; c <= last; ++c) {
        const QString s = QString::fromUcs4(std::array<char32_t, 1>{unicodeOf(static_cast<unsigned char>(c))}.data(), 1);
        const QList<quint32> glyphs = f.raw.glyphIndexesForString(s);
        const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs);
        widths += number(advances.isEmpty() ? 0 : advances.first().x()) + " ";
    }

    // The subset: the characters used, their glyphs, the tables a viewer needs.
    hb_face_t *face = faceOf(f.raw);
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    hb_set_t *unicodes = hb_subset_input_unicode_set(input);
    for (int c = 0; c < 256; ++c)
        if (f.used[size_t(c)])
            hb_set_add(unicodes, unicodeOf(static_cast<unsigned char>(c)));
    hb_face_t *subset = input ? hb_subset_or_fail(face, input) : nullptr;
    QByteArray program;
    if (subset) {
        hb_blob_t *blob = hb_face_reference_blob(subset);
        unsigned length = 0;
        const char *data = hb_blob_get_data(blob, &length);
        program = QByteArray(data, qsizetype(length));
        hb_blob_destroy(blob);
        hb_face_destroy(subset);
    }
    if (input)
        hb_subset_input_destroy(input);
    hb_face_destroy(face);

    // A subset's name carries a tag of six capitals made from what it holds.
    const QByteArray hash = QCryptographicHash::hash(program + f.name, QCryptographicHash::Md5);
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag += char('A' + static_cast<unsigned char>(hash[i]) % 26);
    const QByteArray base = tag + "+" + pdfName(f.raw.familyName() + QLatin1Char('-') + f.raw.styleName());

    const bool cff = !f.raw.fontTable("CFF ").isEmpty();
    const int file = m_writer.reserve();
    if (cff)
        m_writer.writeDeflated(file, "/Subtype /OpenType", program);
    else
        m_writer.writeDeflated(file, "/Length1 " + QByteArray::number(program.size()), program);
    const int descriptor = m_writer.reserve();
    const double ascent = f.raw.ascent(), descent = f.raw.descent();
    const int flags = 32 | (f.raw.style() == QFont::StyleItalic ? 64 : 0); // nonsymbolic, italic
    m_writer.writeObject(descriptor, "<< /Type /FontDescriptor /FontName /" + base + " /Flags " +
                                         QByteArray::number(flags) + " /FontBBox [-1000 " + number(-descent) +
                                         " 2000 " + number(ascent) + "] /ItalicAngle 0 /Ascent " + number(ascent) +
                                         " /Descent " + number(-descent) + " /CapHeight " + number(f.raw.capHeight()) +
                                         " /StemV 80 " + (cff ? "/FontFile3 " : "/FontFile2 ") +
                                         QByteArray::number(file) + " 0 R >>");
    m_writer.writeObject(f.object, "<< /Type /Font /Subtype /TrueType /BaseFont /" + base + " /FirstChar " +
                                       QByteArray::number(first) + " /LastChar " + QByteArray::number(last) +
                                       " /Widths [" + widths + "] /Encoding /WinAnsiEncoding /FontDescriptor " +
                                       QByteArray::number(descriptor) + " 0 R >>");
}
