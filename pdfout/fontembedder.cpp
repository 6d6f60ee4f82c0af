#include "fontembedder.h"

#include "pdfwriter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <hb-subset.h>
#include <hb.h>

namespace {

// The subset's bytes (the whole face, or one table of it); both faces are released.
QByteArray subsetBytes(hb_face_t *face, hb_face_t *subset, hb_tag_t table = HB_TAG_NONE)
{
    QByteArray program;
    if (subset) {
        hb_blob_t *blob = table != HB_TAG_NONE ? hb_face_reference_table(subset, table)
                                               : hb_face_reference_blob(subset);
        unsigned length = 0;
        const char *data = hb_blob_get_data(blob, &length);
        program = QByteArray(data, qsizetype(length));
        hb_blob_destroy(blob);
        hb_face_destroy(subset);
    }
    hb_face_destroy(face);
    return program;
}

// Windows-1252 byte → Unicode, as the model's codec reads it.
char32_t unicodeOf(unsigned char c)
{
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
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
    for (const char *tag : {"head", "hhea", "hmtx", "maxp", "cmap", "glyf", "loca", "name", "post",
                            "OS/2", "cvt ", "fpgm", "prep", "gasp", "CFF "}) {
        const QByteArray table = raw.fontTable(tag);
        if (table.isEmpty())
            continue;
        hb_blob_t *blob = hb_blob_create(table.constData(), unsigned(table.size()),
                                         HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
        hb_face_builder_add_table(builder, HB_TAG(tag[0], tag[1], tag[2], tag[3]), blob);
        hb_blob_destroy(blob);
    }
    return builder;
}

enum class Kind
{
    TrueType,
    Cff,
    Type1
};

// The face a QFont draws with, at 1000 pixels (its size does not change which face it is).
QRawFont rawOf(const QFont &font)
{
    QFont f = font;
    f.setPixelSize(1000);
    return QRawFont::fromFont(f);
}

// Qt has the tables of sfnt faces only; a face without them is taken to be Type 1.
Kind kindOf(const QRawFont &raw)
{
    if (!raw.fontTable("glyf").isEmpty())
        return Kind::TrueType;
    if (!raw.fontTable("CFF ").isEmpty())
        return Kind::Cff;
    return Kind::Type1;
}

// The subset of the face with these characters (Windows-1252 codes), as an sfnt file; for a CFF
// face its CFF table alone. Empty when HarfBuzz cannot make it.
QByteArray subsetProgram(const QRawFont &raw, const std::array<bool, 256> &used, Kind kind)
{
    hb_face_t *face = faceOf(raw);
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    hb_face_t *subset = nullptr;
    if (input) {
        hb_set_t *unicodes = hb_subset_input_unicode_set(input);
        for (int c = 0; c < 256; ++c)
            if (used[size_t(c)])
                hb_set_add(unicodes, unicodeOf(static_cast<unsigned char>(c)));
        subset = hb_subset_or_fail(face, input);
        hb_subset_input_destroy(input);
    }
    return subsetBytes(face, subset, kind == Kind::Cff ? HB_TAG('C', 'F', 'F', ' ') : HB_TAG_NONE);
}

// Whether a CFF table is CID-keyed: its Top DICT has a ROS operator (12 30). Its glyphs are then
// found by CID through its charset, not by glyph id.
bool cidKeyed(const QByteArray &cff)
{
    const auto byte = [&](qsizetype at) {
        return at >= 0 && at < cff.size() ? quint8(cff[at]) : 0u;
    };
    // An INDEX at `at`: where its first item starts and ends, and where the INDEX ends.
    struct Index
    {
        qsizetype first = 0, firstEnd = 0, end = 0;
    };
    const auto readIndex = [&](qsizetype at) {
        const unsigned count = byte(at) << 8 | byte(at + 1);
        if (count == 0)
            return Index{at + 2, at + 2, at + 2};
        const unsigned size = std::min(byte(at + 2), 4u);
        const auto offset = [&](unsigned i) {
            qsizetype v = 0;
            for (unsigned b = 0; b < size; ++b)
                v = v << 8 | byte(at + 3 + qsizetype(i * size + b));
            return v;
        };
        const qsizetype data = at + 3 + qsizetype((count + 1) * size) - 1;
        return Index{data + offset(0), data + offset(1), data + offset(count)};
    };
    const Index names = readIndex(byte(2)); // after the header, of hdrSize bytes
    const Index top = readIndex(names.end);
    const qsizetype end = std::min<qsizetype>(top.firstEnd, cff.size());
    // The first Top DICT: operands skipped, operators looked at.
    for (qsizetype at = top.first; at < end;) {
        const unsigned b0 = byte(at);
        if (b0 == 12)
            return byte(at + 1) == 30;
        if (b0 == 28)
            at += 3;
        else if (b0 == 29)
            at += 5;
        else if (b0 == 30) { // a real: nibbles up to the one of 0xF
            for (++at; at < end && (byte(at) & 0x0F) != 0x0F && (byte(at) & 0xF0) != 0xF0; ++at)
                ;
            ++at;
        } else if (b0 >= 247 && b0 <= 254)
            at += 2;
        else
            at += 1;
    }
    return false;
}

// The subset of the face with these glyphs, their ids kept (the content's codes are glyph ids),
// as an sfnt file: what a Type 0 font's FontFile2 or FontFile3 /OpenType holds. Empty when
// HarfBuzz cannot make it.
QByteArray glyphSubset(const QRawFont &raw, const std::vector<std::uint16_t> &glyphs)
{
    hb_face_t *face = faceOf(raw);
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    hb_face_t *subset = nullptr;
    if (input) {
        hb_set_t *set = hb_subset_input_glyph_set(input);
        hb_set_add(set, 0);
        for (const std::uint16_t glyph : glyphs)
            hb_set_add(set, glyph);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        subset = hb_subset_or_fail(face, input);
        hb_subset_input_destroy(input);
    }
    return subsetBytes(face, subset);
}

// A subset's name carries a tag of six capitals made from what it holds.
QByteArray subsetName(const QRawFont &raw, const QByteArray &program, int id)
{
    const QByteArray hash = QCryptographicHash::hash(program + "F" + QByteArray::number(id + 1),
                                                     QCryptographicHash::Md5);
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag += char('A' + static_cast<unsigned char>(hash[i]) % 26);
    return tag + "+" + pdfName(raw.familyName() + QLatin1Char('-') + raw.styleName());
}

QByteArray hex4(unsigned v)
{
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

// The ToUnicode CMap: each glyph's code to the characters it shows, in UTF-16BE.
QByteArray toUnicodeCMap(const std::map<std::uint16_t, std::u16string> &texts)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries a block, as the CMap format wants.
    auto it = texts.begin();
    while (it != texts.end()) {
        QByteArray block;
        int n = 0;
        for (; it != texts.end() && n < 100; ++it, ++n) {
            block += '<' + hex4(it->first) + "> <";
            for (const char16_t unit : it->second)
                block += hex4(unit);
            block += ">\n";
        }
        out += QByteArray::number(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The file of a Type 1 face, as fontconfig knows it (Qt found the face through it).
QString type1File(const QRawFont &raw)
{
    // Qt tells families of the same name apart by their foundry, "Family [Foundry]".
    QString family = raw.familyName();
    family.remove(QRegularExpression(QStringLiteral("\\s*\\[[^]]*\\]$")));
    const QByteArray familyUtf8 = family.toUtf8(), styleUtf8 = raw.styleName().toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8 *>(familyUtf8.constData()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8 *>(styleUtf8.constData()));
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8 *>("Type 1"));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *set = FcFontList(nullptr, pattern, objects);
    QString file;
    for (int i = 0; set && i < set->nfont && file.isEmpty(); ++i) {
        FcChar8 *name = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &name) == FcResultMatch)
            file = QFile::decodeName(reinterpret_cast<const char *>(name));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

// A Type 1 program in the three parts a PDF's /FontFile holds: the clear text up to eexec, the
// encrypted part in binary, the trailer of zeros and cleartomark.
struct Type1Program
{
    QByteArray clear, binary, trailer;
    QByteArray fontName;
    QByteArray bbox;
};

bool parseType1(const QByteArray &file, Type1Program *out)
{
    if (file.startsWith('\x80')) {
        // PFB: segments of a type byte (1 text, 2 binary, 3 end) and a little-endian length.
        qsizetype at = 0;
        while (at + 6 <= file.size() && file[at] == '\x80' && file[at + 1] != '\x03') {
            const int type = file[at + 1];
            const quint32 length =
                quint32(quint8(file[at + 2])) | quint32(quint8(file[at + 3])) << 8 |
                quint32(quint8(file[at + 4])) << 16 | quint32(quint8(file[at + 5])) << 24;
            if (length > quint32(file.size() - at - 6))
                return false;
            const QByteArray part = file.mid(at + 6, qsizetype(length));
            (type == 2 ? out->binary : out->binary.isEmpty() ? out->clear : out->trailer) += part;
            at += 6 + qsizetype(length);
        }
    } else if (file.startsWith("%!")) {
        // PFA, or the same with the encrypted part in binary (.t1): then the trailer's zeros.
        const qsizetype eexec = file.indexOf("eexec");
        const qsizetype mark = file.lastIndexOf("cleartomark");
        if (eexec < 0 || mark < eexec)
            return false;
        qsizetype body = eexec + 5;
        if (body < file.size() && file[body] == '\r')
            ++body;
        if (body < file.size() && file[body] == '\n')
            ++body;
        auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        const bool hex =
            body + 4 <= mark && std::all_of(file.begin() + body, file.begin() + body + 4, isHex);
        // The trailer is 512 zeros, in lines; nothing of the encrypted part may go with them.
        qsizetype zeros = mark;
        for (int seen = 0; zeros > body && seen < 512; --zeros) {
            const char c = file[zeros - 1];
            if (c == '0')
                ++seen;
            else if (!std::isspace(static_cast<unsigned char>(c)))
                break;
        }
        out->clear = file.left(body);
        out->binary =
            hex ? QByteArray::fromHex(file.mid(body, zeros - body)) : file.mid(body, zeros - body);
        out->trailer = file.mid(zeros);
    }
    const auto name = QRegularExpression(QStringLiteral("/FontName\\s*/([^\\s/\\[\\]{}()<>%]+)"))
                          .match(QString::fromLatin1(out->clear));
    const auto box =
        QRegularExpression(
            QStringLiteral("/FontBBox\\s*[{\\[]\\s*([-\\d.]+\\s+[-\\d.]+\\s+[-\\d.]+\\s+[-\\d.]+)"))
            .match(QString::fromLatin1(out->clear));
    out->fontName = name.captured(1).toLatin1();
    out->bbox = box.captured(1).toLatin1().simplified();
    return out->clear.contains("eexec") && !out->binary.isEmpty() && !out->fontName.isEmpty();
}

bool readType1(const QRawFont &raw, Type1Program *out)
{
    QFile file(type1File(raw));
    // No Type 1 program is near this size; a larger file is not one.
    constexpr qint64 kMaxProgram = 16 << 20;
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxProgram)
        return false;
    return parseType1(file.readAll(), out);
}

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(FontEmbedder)
};

} // namespace

bool FontEmbedder::canEmbed(const QFont &font, QString *why)
{
    const QRawFont raw = rawOf(font);
    bool ok = raw.isValid();
    if (ok) {
        const Kind kind = kindOf(raw);
        if (kind == Kind::Type1) {
            Type1Program program;
            ok = readType1(raw, &program);
        } else {
            // A trial subset of the printable ASCII characters: HarfBuzz takes the face or not.
            std::array<bool, 256> ascii{};
            std::fill(ascii.begin() + 32, ascii.begin() + 127, true);
            ok = !subsetProgram(raw, ascii, kind).isEmpty();
        }
    }
    if (!ok && why)
        *why = Tr::tr("the font \"%1\" cannot be embedded")
                   .arg(raw.isValid() ? raw.familyName() + QLatin1Char(' ') + raw.styleName()
                                      : font.family());
    return ok;
}

QRawFont FontEmbedder::glyphFace(const QRawFont &face)
{
    if (!face.isValid() || kindOf(face) != Kind::Type1)
        return face;
    Type1Program program;
    if (!readType1(face, &program))
        return {};
    // The twin of the same PostScript name, CFF or TrueType, as fontconfig lists it.
    QString file;
    int index = 0;
    for (const char *format : {"CFF", "TrueType"}) {
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_POSTSCRIPT_NAME,
                           reinterpret_cast<const FcChar8 *>(program.fontName.constData()));
        FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8 *>(format));
        FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
        FcFontSet *set = FcFontList(nullptr, pattern, objects);
        for (int i = 0; set && i < set->nfont && file.isEmpty(); ++i) {
            FcChar8 *name = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &name) == FcResultMatch)
                file = QFile::decodeName(reinterpret_cast<const char *>(name));
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        }
        if (set)
            FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (!file.isEmpty())
            break;
    }
    QFile twinFile(file);
    if (file.isEmpty() || !twinFile.open(QIODevice::ReadOnly))
        return {};
    QRawFont twin(twinFile.readAll(), face.pixelSize(), face.hintingPreference());
    if (index != 0 || !twin.isValid() || kindOf(twin) == Kind::Type1)
        return {}; // a face of a collection is not told apart from its file's first here
    return twin;
}

bool FontEmbedder::canEmbedGlyphs(const QRawFont &qtFace, QString *why)
{
    // A CID-keyed CFF (CJK faces) would need its glyphs by CID: not written as glyphs here.
    const QRawFont face = glyphFace(qtFace);
    bool ok = face.isValid() && !(kindOf(face) == Kind::Cff && cidKeyed(face.fontTable("CFF ")));
    if (ok) {
        // A trial subset of the first glyphs: HarfBuzz takes the face or not.
        ok = !glyphSubset(face, {1, 2, 3, 4, 5, 6, 7, 8}).isEmpty();
    }
    if (!ok && why)
        *why = Tr::tr("the font \"%1\" cannot be embedded")
                   .arg(qtFace.familyName() + QLatin1Char(' ') + qtFace.styleName());
    return ok;
}

PdfFont FontEmbedder::useGlyphs(const QRawFont &face)
{
    // Given a face of glyphFace(): a Type 1 face here is the caller's mistake.
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i].glyphs && m_faces[i].raw.familyName() == face.familyName() &&
            m_faces[i].raw.styleName() == face.styleName())
            return PdfFont{int(i)};
    Face f;
    f.raw = face;
    f.raw.setPixelSize(1000);
    f.object = m_writer.reserve();
    f.glyphs = true;
    m_faces.push_back(std::move(f));
    return PdfFont{int(m_faces.size()) - 1};
}

void FontEmbedder::noteGlyph(PdfFont font, std::uint16_t glyph, PdfSyntax::Fixed width,
                             std::u16string_view text)
{
    if (font.id < 0 || size_t(font.id) >= m_faces.size() || !m_faces[size_t(font.id)].glyphs)
        return;
    Face::Glyph &g = m_faces[size_t(font.id)].shown[glyph];
    g.width = width;
    // The first text a glyph stood for is its text: a code has one meaning in ToUnicode.
    if (g.text.empty())
        g.text = text;
}

PdfFont FontEmbedder::use(const QFont &font)
{
    QRawFont raw = rawOf(font);
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (!m_faces[i].glyphs && m_faces[i].raw.familyName() == raw.familyName() &&
            m_faces[i].raw.styleName() == raw.styleName())
            return PdfFont{int(i)};
    Face f;
    f.raw = raw;
    f.object = m_writer.reserve();
    f.used[32] = true;
    m_faces.push_back(std::move(f));
    return PdfFont{int(m_faces.size()) - 1};
}

void FontEmbedder::note(PdfFont font, std::string_view text)
{
    if (font.id < 0 || size_t(font.id) >= m_faces.size())
        return;
    std::array<bool, 256> &used = m_faces[size_t(font.id)].used;
    for (const char c : text)
        used[static_cast<unsigned char>(c)] = true;
}

QByteArray FontEmbedder::write()
{
    QByteArray entries;
    for (size_t i = 0; i < m_faces.size(); ++i) {
        if (m_faces[i].glyphs)
            writeGlyphFace(m_faces[i], int(i));
        else
            writeFace(m_faces[i], int(i));
        entries += "/F" + QByteArray::number(qsizetype(i) + 1) + " " +
                   QByteArray::number(m_faces[i].object) + " 0 R ";
    }
    return entries;
}

void FontEmbedder::writeFace(Face &f, int id)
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
        const QString s = QString::fromUcs4(
            std::array<char32_t, 1>{unicodeOf(static_cast<unsigned char>(c))}.data(), 1);
        const QList<quint32> glyphs = f.raw.glyphIndexesForString(s);
        const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs);
        widths += number(advances.isEmpty() ? 0 : advances.first().x()) + " ";
    }

    const Kind kind = kindOf(f.raw);
    const double ascent = f.raw.ascent(), descent = f.raw.descent();
    const int flags = 32 | (f.raw.style() == QFont::StyleItalic ? 64 : 0); // nonsymbolic, italic
    QByteArray bbox = "-1000 " + number(-descent) + " 2000 " + number(ascent);
    QByteArray base, fontFile;
    const int file = m_writer.reserve();
    if (kind == Kind::Type1) {
        // Whole: a Type 1 program cannot be subset here. canEmbed() has read it once already.
        Type1Program program;
        readType1(f.raw, &program);
        base = program.fontName;
        if (!program.bbox.isEmpty())
            bbox = program.bbox;
        fontFile = "/FontFile ";
        m_writer.writeDeflated(file,
                               "/Length1 " + QByteArray::number(program.clear.size()) +
                                   " /Length2 " + QByteArray::number(program.binary.size()) +
                                   " /Length3 " + QByteArray::number(program.trailer.size()),
                               program.clear + program.binary + program.trailer);
    } else {
        // The subset: the characters used, their glyphs, the tables a viewer needs.
        const QByteArray program = subsetProgram(f.raw, f.used, kind);
        base = subsetName(f.raw, program, id);
        if (kind == Kind::Cff) {
            fontFile = "/FontFile3 ";
            m_writer.writeDeflated(file, "/Subtype /Type1C", program);
        } else {
            fontFile = "/FontFile2 ";
            m_writer.writeDeflated(file, "/Length1 " + QByteArray::number(program.size()), program);
        }
    }
    const int descriptor = m_writer.reserve();
    m_writer.writeObject(descriptor, "<< /Type /FontDescriptor /FontName /" + base + " /Flags " +
                                         QByteArray::number(flags) + " /FontBBox [" + bbox +
                                         "] /ItalicAngle 0 /Ascent " + number(ascent) +
                                         " /Descent " + number(-descent) + " /CapHeight " +
                                         number(f.raw.capHeight()) + " /StemV 80 " + fontFile +
                                         QByteArray::number(file) + " 0 R >>");
    // A CFF program is a Type 1 font in compact form: the font is Type1 for the viewer.
    m_writer.writeObject(f.object, "<< /Type /Font /Subtype " +
                                       QByteArray(kind == Kind::TrueType ? "/TrueType" : "/Type1") +
                                       " /BaseFont /" + base + " /FirstChar " +
                                       QByteArray::number(first) + " /LastChar " +
                                       QByteArray::number(last) + " /Widths [" + widths +
                                       "] /Encoding /WinAnsiEncoding /FontDescriptor " +
                                       QByteArray::number(descriptor) + " 0 R >>");
}

void FontEmbedder::writeGlyphFace(Face &f, int id)
{
    std::vector<std::uint16_t> glyphs;
    glyphs.reserve(f.shown.size());
    std::map<std::uint16_t, std::u16string> texts;
    for (const auto &[glyph, use] : f.shown) {
        glyphs.push_back(glyph);
        if (!use.text.empty())
            texts.emplace(glyph, use.text);
    }
    const Kind kind = kindOf(f.raw);
    const QByteArray program = glyphSubset(f.raw, glyphs);
    const QByteArray base = subsetName(f.raw, program, id);
    const int file = m_writer.reserve();
    // A CFF face goes whole as OpenType: its CFF is name-keyed, and the CIDs are its glyph ids.
    m_writer.writeDeflated(file,
                           kind == Kind::Cff ? QByteArray("/Subtype /OpenType")
                                             : "/Length1 " + QByteArray::number(program.size()),
                           program);

    // Widths in runs of consecutive glyphs: c [w1 w2 …].
    std::string widths;
    for (auto it = f.shown.begin(); it != f.shown.end();) {
        PdfSyntax::appendInteger(widths, it->first);
        widths += " [";
        std::uint16_t next = it->first;
        for (; it != f.shown.end() && it->first == next; ++it, ++next) {
            PdfSyntax::appendFixed(widths, it->second.width);
            widths += ' ';
        }
        widths += "] ";
    }

    const double ascent = f.raw.ascent(), descent = f.raw.descent();
    const int flags = 4 | (f.raw.style() == QFont::StyleItalic ? 64 : 0); // symbolic, italic
    const int descriptor = m_writer.reserve();
    m_writer.writeObject(descriptor, "<< /Type /FontDescriptor /FontName /" + base + " /Flags " +
                                         QByteArray::number(flags) + " /FontBBox [-1000 " +
                                         number(-descent) + " 2000 " + number(ascent) +
                                         "] /ItalicAngle 0 /Ascent " + number(ascent) +
                                         " /Descent " + number(-descent) + " /CapHeight " +
                                         number(f.raw.capHeight()) + " /StemV 80 " +
                                         (kind == Kind::Cff ? "/FontFile3 " : "/FontFile2 ") +
                                         QByteArray::number(file) + " 0 R >>");
    const int cidFont = m_writer.reserve();
    m_writer.writeObject(
        cidFont, "<< /Type /Font /Subtype " +
                     QByteArray(kind == Kind::Cff ? "/CIDFontType0" : "/CIDFontType2") +
                     " /BaseFont /" + base +
                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                     " /FontDescriptor " +
                     QByteArray::number(descriptor) + " 0 R /DW 0 /W [" +
                     QByteArray::fromStdString(widths) + "]" +
                     (kind == Kind::Cff ? "" : " /CIDToGIDMap /Identity") + " >>");
    const int toUnicode = m_writer.reserve();
    m_writer.writeDeflated(toUnicode, {}, toUnicodeCMap(texts));
    m_writer.writeObject(f.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + base +
                                       " /Encoding /Identity-H /DescendantFonts [" +
                                       QByteArray::number(cidFont) + " 0 R] /ToUnicode " +
                                       QByteArray::number(toUnicode) + " 0 R >>");
}
