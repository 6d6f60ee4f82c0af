#include "sqtcodec.h"

#include "archive.h"
#include "logfont.h"
#include "savefile.h"
#include "sqtextension.h"

#include "model/cp1252.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>
#include <optional>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SqtCodec)
};

// The smallest head record: 136 bytes of fixed fields and two empty strings.
constexpr qint64 kMinHeadRecord = 138;

constexpr std::uint16_t kPortrait = 1; // DMORIENT_PORTRAIT
constexpr std::uint16_t kLandscape = 2;

// The record of a font made here: Times New Roman, 21 points, bold, outline precision, proof
// quality, variable pitch and the roman family.
LOGFONT defaultRecord()
{
    LOGFONT lf;
    // Zeroes the bytes after the face name too, so they do not reach the file as leftovers.
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -21;
    lf.lfWeight = FW_BOLD;
    lf.lfOutPrecision = 8;      // OUT_OUTLINE_PRECIS
    lf.lfQuality = 2;           // PROOF_QUALITY
    lf.lfPitchAndFamily = 0x12; // VARIABLE_PITCH | FF_ROMAN
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

HeadFont decodeFont(const LOGFONT &lf)
{
    HeadFont font;
    // A name that fills all 32 bytes has no terminating zero, so the search for it is bounded.
    font.family = Cp1252::toUnicode(
        QByteArray(lf.lfFaceName, qsizetype(strnlen(lf.lfFaceName, sizeof lf.lfFaceName))));
    font.height = lf.lfHeight;
    font.weight = lf.lfWeight;
    font.italic = lf.lfItalic != 0;
    font.underline = lf.lfUnderline != 0;
    font.strikeOut = lf.lfStrikeOut != 0;
    font.script = lf.lfCharSet;
    // The whole record is kept because fields such as lfWidth and lfQuality are not decoded;
    // encodeFont starts from it.
    font.stored = QByteArray(reinterpret_cast<const char *>(&lf), sizeof lf);
    return font;
}

// The stored record with what the font changed written over it, so that an unchanged font goes
// back byte for byte.
LOGFONT encodeFont(const HeadFont &font)
{
    LOGFONT lf = defaultRecord();
    if (font.stored.size() == qsizetype(sizeof lf))
        std::memcpy(&lf, font.stored.constData(), sizeof lf);
    // Comparing decoded values leaves alternative encodings alone: a stored lfItalic of 255 stays
    // 255 while the font is still italic.
    const HeadFont was = decodeFont(lf);
    if (was.family != font.family) {
        // Cut to 31 bytes, so that a zero ends the name.
        const QByteArray face = Cp1252::fromUnicode(font.family).left(sizeof lf.lfFaceName - 1);
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::memcpy(lf.lfFaceName, face.constData(), size_t(face.size()));
    }
    if (was.height != font.height)
        lf.lfHeight = font.height;
    if (was.weight != font.weight)
        lf.lfWeight = font.weight;
    if (was.italic != font.italic)
        lf.lfItalic = font.italic;
    if (was.underline != font.underline)
        lf.lfUnderline = font.underline;
    if (was.strikeOut != font.strikeOut)
        lf.lfStrikeOut = font.strikeOut;
    // Needs no comparison, since decodeFont copies the byte as it is.
    lf.lfCharSet = font.script;
    return lf;
}

// COLORREF: 0x00BBGGRR.
std::uint32_t encodeColor(const QColor &c)
{
    // Red is the lowest byte: red 255, green 128, blue 0 gives 0x000080FF.
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

// The high byte is dropped here; readHead keeps the raw value when it is not zero.
QColor decodeColor(std::uint32_t cr)
{
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

std::int32_t flag(bool on)
{
    return on ? 1 : 0;
}

void writeString(Archive &ar, QString text)
{
    ar.text(text);
}

QString readString(Archive &ar)
{
    QString text;
    ar.text(text);
    return text;
}

// The flags and the colour as a head's record held them.
struct StoredHead
{
    std::int32_t spaceBefore = 0;
    std::int32_t spaceAfter = 0;
    std::int32_t zeroPad = 0;
    std::uint32_t color = 0;
};
// keep() and storedOf() copy the struct as raw bytes, so it must have no padding.
static_assert(sizeof(StoredHead) == 16);

QByteArray keep(const StoredHead &raw)
{
    return QByteArray(reinterpret_cast<const char *>(&raw), sizeof raw);
}

// What a head's record held, when it held what the program never writes.
std::optional<StoredHead> storedOf(const QByteArray &stored)
{
    // An ordinary head stores nothing, and flagFor and colorFor then encode the plain value.
    if (stored.size() != qsizetype(sizeof(StoredHead)))
        return std::nullopt;
    StoredHead raw;
    std::memcpy(&raw, stored.constData(), sizeof raw);
    return raw;
}

// The stored value while it still says what `on` says, so that a file goes back byte for byte.
std::int32_t flagFor(bool on, const QByteArray &stored, std::int32_t StoredHead::*field)
{
    const std::optional<StoredHead> raw = storedOf(stored);
    // A stored 5 is written again while the flag is on; once the flag is off, 0 is written.
    return raw && ((*raw).*field != 0) == on ? (*raw).*field : flag(on);
}

std::uint32_t colorFor(const QColor &color, const QByteArray &stored)
{
    const std::optional<StoredHead> raw = storedOf(stored);
    // The comparison ignores the high byte: a stored 0x020000FF survives while the colour is pure
    // red, and a new colour gets a high byte of 0.
    return raw && decodeColor(raw->color) == color ? raw->color : encodeColor(color);
}

void writeHead(Archive &ar, const Head &head)
{
    TwipPoint pos = head.pos;
    TwipSize extent = head.extent;
    TwipRect box = head.box, caption = head.caption;
    std::int32_t spaceBefore =
                     flagFor(head.spaceBeforeSuffix, head.stored, &StoredHead::spaceBefore),
                 spaceAfter = flagFor(head.spaceAfterPreface, head.stored, &StoredHead::spaceAfter),
                 zeroPad = flagFor(head.zeroPad, head.stored, &StoredHead::zeroPad);
    std::int32_t seed = head.seed, digits = head.digits, rotation = head.rotation;
    LOGFONT lf = encodeFont(head.font);
    std::uint32_t color = colorFor(head.color, head.stored);
    // This order and these widths must match readHead: 48 bytes of geometry, 24 of numbers, 60 of
    // font and 4 of colour make the 136 fixed bytes in kMinHeadRecord.
    ar.i32(pos.x).i32(pos.y).i32(extent.cx).i32(extent.cy).rect(box).rect(caption);
    ar.i32(spaceBefore).i32(spaceAfter).i32(zeroPad).i32(seed).i32(digits).i32(rotation);
    ar.block(&lf, sizeof lf).u32(color);
    writeString(ar, head.preface);
    writeString(ar, head.suffix);
}

Head readHead(Archive &ar)
{
    Head head;
    std::int32_t spaceBefore = 0, spaceAfter = 0, zeroPad = 0;
    LOGFONT lf;
    std::uint32_t color = 0;
    ar.i32(head.pos.x)
        .i32(head.pos.y)
        .i32(head.extent.cx)
        .i32(head.extent.cy)
        .rect(head.box)
        .rect(head.caption);
    ar.i32(spaceBefore)
        .i32(spaceAfter)
        .i32(zeroPad)
        .i32(head.seed)
        .i32(head.digits)
        .i32(head.rotation);
    ar.block(&lf, sizeof lf).u32(color);
    head.spaceBeforeSuffix = spaceBefore != 0;
    head.spaceAfterPreface = spaceAfter != 0;
    head.zeroPad = zeroPad != 0;
    head.font = decodeFont(lf);
    head.color = decodeColor(color);
    const auto plain = [](std::int32_t f) { return f == 0 || f == 1; };
    // Only values that the booleans and the colour would lose are kept, so a usual head carries no
    // stored bytes.
    if (!plain(spaceBefore) || !plain(spaceAfter) || !plain(zeroPad) || (color >> 24) != 0)
        head.stored = keep({spaceBefore, spaceAfter, zeroPad, color});
    head.preface = readString(ar);
    head.suffix = readString(ar);
    return head;
}

// After the record: the extension block, when the bytes there begin with its mark (anything else
// is ignored, as readers of the record alone do). A block that cannot be used leaves the template
// as the record has it.
void readExtension(Archive &ar, Template &t, QString *warning)
{
    constexpr qint64 kMark = sizeof SqtExtension::MAGIC - 1;
    if (ar.remaining() < kMark || ar.readBytes(kMark) != QByteArray(SqtExtension::MAGIC))
        return;
    QString cause, dataCause;
    if (ar.remaining() < 4) {
        cause = Tr::tr("it is cut short");
    } else {
        std::uint32_t length = 0;
        ar.u32(length);
        if (qint64(length) > ar.remaining())
            cause = Tr::tr("it claims %1 bytes; the file holds %2").arg(length).arg(ar.remaining());
        else
            SqtExtension::decode(ar.readBytes(length), &t, &cause, &dataCause);
    }
    if (cause.isEmpty() && !dataCause.isEmpty() && warning)
        *warning = Tr::tr("The template's data file cannot be read from it: %1. The template "
                          "opens without its data file.")
                       .arg(dataCause);
    if (!cause.isEmpty() && warning)
        *warning =
            Tr::tr(
                "The extra settings stored after this template (barcodes, check digits, numerals, "
                "alignment, long face names, its series of numbers) cannot be read: %1. The "
                "template opens without them.")
                .arg(cause);
}

// How many bytes the template at the start of an input takes, once `start` holds enough of it to
// say: its record, the PDF its length claims and the extension block whose mark follows. Bytes
// past them are read by no one. MAX_TEMPLATE_BYTES while `start` cannot tell yet.
qint64 templateExtent(const QByteArray &start)
{
    QBuffer buffer;
    buffer.setData(start);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(&buffer, Archive::Loading);
    try {
        readString(ar);
        ar.require(33); // paper, orientation and the numbering
        buffer.seek(buffer.pos() + 33);
        std::uint32_t count = 0;
        ar.u32(count);
        ar.require(qint64(count) * kMinHeadRecord);
        for (std::uint32_t i = 0; i < count; ++i)
            readHead(ar);
        readString(ar);
        std::uint32_t length = 0;
        std::int32_t page = 0;
        ar.u32(length).i32(page);
        const qint64 pdfEnd = buffer.pos() + qint64(length);
        constexpr qint64 kMark = sizeof SqtExtension::MAGIC - 1;
        if (start.size() < pdfEnd + kMark + 4)
            return SqtCodec::MAX_TEMPLATE_BYTES;
        if (start.mid(pdfEnd, kMark) != QByteArray(SqtExtension::MAGIC))
            return pdfEnd;
        std::uint32_t extension = 0;
        std::memcpy(&extension, start.constData() + pdfEnd + kMark, sizeof extension);
        return pdfEnd + kMark + 4 + qint64(extension);
    } catch (const ArchiveError &) {
        // Not all there yet, or no template at all: the reader says which once it is all read.
        return SqtCodec::MAX_TEMPLATE_BYTES;
    }
}

} // namespace

namespace SqtCodec {

Template read(QIODevice *device, QString *warning)
{
    Archive ar(device, Archive::Loading);
    Template t;
    t.printerName = readString(ar);
    std::uint16_t orientation = 0;
    std::uint8_t ascending = 0;
    ar.i32(t.paper.cx).i32(t.paper.cy).u16(orientation).u16(t.paperCode);
    ar.i32(t.startNumber).i32(t.copies).i32(t.skip).i32(t.step).i32(t.totalPages).byte(ascending);
    // Everything but 1 reads as landscape. A value other than 1 and 2, say 0, is also kept in
    // storedOrientation for write().
    t.orientation = orientation == kPortrait ? Orientation::Portrait : Orientation::Landscape;
    if (orientation != kPortrait && orientation != kLandscape)
        t.storedOrientation = orientation;
    t.order = ascending ? NumberOrder::Ascending : NumberOrder::Descending;

    // For example, a count of 1000 needs 138000 bytes still to come. The product is computed in 64
    // bits, where no 32-bit count can overflow it.
    std::uint32_t count = 0;
    ar.u32(count);
    // A count that the rest of the file cannot hold fails before anything is allocated.
    ar.require(qint64(count) * kMinHeadRecord);
    t.heads.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        t.heads.append(readHead(ar));
    // The editor and the printing code expect a master head.
    if (t.heads.isEmpty())
        t.heads.append(t.newHead());

    t.pdfFileName = readString(ar);
    std::uint32_t length = 0;
    // The page number lies between the PDF's length and its bytes, so the length is held until
    // after it is read.
    ar.u32(length).i32(t.pdfPage);
    if (length > 0)
        t.pdf = ar.readBytes(length);
    readExtension(ar, t, warning);
    return t;
}

void write(QIODevice *device, const Template &t)
{
    // The length field has 32 bits. Testing before the first write leaves the device untouched on
    // this failure.
    if (t.pdf.size() > 0xFFFFFFFFLL)
        throw ArchiveError(ArchiveError::Generic,
                           Tr::tr("Its PDF file is larger than a template can hold (4 GB)."));
    Archive ar(device, Archive::Storing);
    writeString(ar, t.printerName);
    TwipSize paper = t.paper;
    std::uint16_t orientation = t.orientation == Orientation::Portrait ? kPortrait : kLandscape;
    // Used only while the template is still landscape, which is what read() made of the odd value;
    // after a change to portrait, 1 is written.
    if (t.storedOrientation && t.orientation == Orientation::Landscape)
        orientation = *t.storedOrientation;
    std::uint16_t paperCode = t.paperCode;
    std::int32_t start = t.startNumber, copies = t.copies, skip = t.skip, step = t.step,
                 total = t.totalPages;
    std::uint8_t ascending = t.order == NumberOrder::Ascending ? 1 : 0;
    ar.i32(paper.cx).i32(paper.cy).u16(orientation).u16(paperCode);
    ar.i32(start).i32(copies).i32(skip).i32(step).i32(total).byte(ascending);
    std::uint32_t count = std::uint32_t(t.heads.size());
    ar.u32(count);
    for (const Head &head : t.heads)
        writeHead(ar, head);
    writeString(ar, t.pdfFileName);
    std::uint32_t length = std::uint32_t(t.pdf.size());
    std::int32_t page = t.pdfPage;
    ar.u32(length).i32(page);
    ar.writeBytes(t.pdf);
    // Must come last: readExtension looks for the mark right after the PDF bytes. When needed()
    // says no, nothing is added and the file ends with the PDF.
    if (SqtExtension::needed(t)) {
        const QByteArray json = SqtExtension::encode(t);
        std::uint32_t size = std::uint32_t(json.size());
        ar.writeBytes(QByteArray(SqtExtension::MAGIC));
        ar.u32(size);
        ar.writeBytes(json);
    }
}

bool readFile(const QString &path, Template *tmpl, bool *empty, QString *error, QString *warning)
{
    *empty = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Tr::tr("%1 cannot be opened: %2")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // A pipe or a device has no size, and a file may say 0 while it holds bytes: read those whole
    // first. A regular file is read in place.
    QByteArray whole;
    QBuffer buffer(&whole);
    QIODevice *input = &file;
    try {
        if (file.isSequential() || file.size() == 0) {
            whole = ReadToEnd(&file, MAX_TEMPLATE_BYTES, templateExtent);
            buffer.open(QIODevice::ReadOnly);
            input = &buffer;
        }
    } catch (const ArchiveError &e) {
        *error = Tr::tr("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), e.message());
        return false;
    }
    if (input->size() == 0) {
        *empty = true;
        return true;
    }
    try {
        *tmpl = read(input, warning);
    } catch (const ArchiveError &e) {
        *error = e.message();
        return false;
    }
    // The file holds the data file's path relative to its own folder: the two move together.
    if (tmpl->data && !file.isSequential() && QDir::isRelativePath(tmpl->data->file))
        tmpl->data->file =
            QDir::cleanPath(QFileInfo(path).absoluteDir().filePath(tmpl->data->file));
    return true;
}

bool writeFile(const QString &path, const Template &tmpl, QString *error)
{
    QSaveFile file(path);
    try {
        if (!file.open(QIODevice::WriteOnly))
            throw ArchiveError(ArchiveError::Io, file.errorString());
        // Relative only where the data file lies in the template's folder or below it: a file
        // elsewhere (a shared folder) stays where it is when the template is copied or moved.
        const QString relative =
            tmpl.data && QDir::isAbsolutePath(tmpl.data->file)
                ? QFileInfo(path).absoluteDir().relativeFilePath(tmpl.data->file)
                : QString();
        if (!relative.isEmpty() && relative != QLatin1String("..") &&
            !relative.startsWith(QLatin1String("../")) && QDir::isRelativePath(relative)) {
            Template stored = tmpl;
            stored.data->file = relative;
            write(&file, stored);
        } else {
            write(&file, tmpl);
        }
        QString cause;
        if (!CommitSaveFile(file, &cause))
            throw ArchiveError(ArchiveError::Io, cause);
    } catch (const ArchiveError &e) {
        file.cancelWriting();
        *error = e.message();
        return false;
    }
    return true;
}

} // namespace SqtCodec
