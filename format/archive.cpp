/*
 * Moves the fields of a template file between memory and a QIODevice, in one direction per
 * Archive. The number and rectangle methods go through block(), which reads or writes by mode;
 * string() and text() choose the direction themselves, because their length prefix is built when
 * storing and taken apart by readLength() when loading. Loads pass require() before they touch the
 * device, and failures leave as ArchiveError. ReadToEnd() stands apart: it gathers input of
 * unknown size in memory, where remaining() has a real size to work with.
 */
#include "archive.h"

#include "model/cp1252.h"
#include "savefile.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <algorithm>
#include <bit>
#include <cerrno>

static_assert(std::endian::native == std::endian::little,
              "template files are little-endian and are read by copying");

namespace {

QString textFor(ArchiveError::Kind kind, const QString &detail)
{
    switch (kind) {
    case ArchiveError::UnexpectedFormat:
        return QCoreApplication::translate("Archive", "Unexpected file format.");
    case ArchiveError::Generic:
        return QCoreApplication::translate("Archive", "Failed to open document.");
    // An I/O failure has no fixed text: leaving the switch returns the cause given in detail.
    case ArchiveError::Io:
        break;
    }
    return detail;
}

} // namespace

ArchiveError::ArchiveError(Kind kind, const QString &detail)
    : std::runtime_error(textFor(kind, detail).toStdString()), m_kind(kind),
      m_message(textFor(kind, detail))
{
}

QByteArray ReadToEnd(QIODevice *device, qint64 limit,
                     const std::function<qint64(const QByteArray &)> &needed)
{
    constexpr qint64 kChunk = 1 << 20;
    QByteArray all;
    QByteArray dropped; // what is read past the bytes worth keeping
    qint64 total = 0;
    qint64 keep = limit;
    for (;;) {
        // Asks for one byte past the limit, so that too much input shows itself. With a limit of
        // 10 the first read asks for 11 bytes; if 10 arrive, the next asks for 1 to look for the
        // end. Room cannot fall to 0, since a total above the limit has thrown by then, so a
        // result of 0 is never the answer to an empty request.
        const qint64 room = std::min(kChunk, limit + 1 - total);
        qint64 n = 0;
        if (all.size() < keep) {
            const qsizetype before = all.size();
            // Grown by doubling, but never past what the limit needs: left to itself, the array
            // would round a 4 GB input up to 8 GB.
            if (before + room > all.capacity())
                all.reserve(
                    qsizetype(std::min(keep + 1, std::max(2 * all.capacity(), before + room))));
            all.resize(before + qsizetype(room));
            n = device->read(all.data() + before, room);
            // A failed read gives a negative count; taken as 0 here, it puts the array back to its
            // former size before the error is thrown below.
            all.resize(before + qsizetype(std::max<qint64>(n, 0)));
        } else {
            // Enough is kept, but reading goes on to the end, so the limit and device errors still
            // apply. One buffer is reused for all of it.
            dropped.resize(qsizetype(room));
            n = device->read(dropped.data(), room);
        }
        if (n < 0)
            throw ArchiveError(ArchiveError::Io, device->errorString());
        total += n;
        if (total > limit)
            throw ArchiveError(ArchiveError::Io,
                               QCoreApplication::translate(
                                   "Archive", "It holds more than any template can (%1 bytes).")
                                   .arg(limit));
        if (n == 0)
            return all;
        // Asked after each block until it names less than the limit; from then on that answer
        // stands, even when more bytes must still arrive to reach it.
        if (needed && keep == limit)
            keep = std::min(limit, needed(all));
        if (all.size() > keep)
            all.truncate(qsizetype(keep));
    }
}

Archive::Archive(QIODevice *device, Mode mode) : m_device(device), m_mode(mode) {}

qint64 Archive::remaining() const
{
    return m_device->size() - m_device->pos();
}

void Archive::require(qint64 n) const
{
    if (n < 0 || remaining() < n)
        throw ArchiveError(ArchiveError::UnexpectedFormat);
}

void Archive::read(void *data, qint64 size)
{
    // Once this has passed, a short read means that the device failed, hence Io below and not
    // UnexpectedFormat.
    require(size);
    if (m_device->read(static_cast<char *>(data), size) != size)
        throw ArchiveError(ArchiveError::Io, m_device->errorString());
}

void Archive::write(const void *data, qint64 size)
{
    // Cleared first, so that an errno left by an earlier call is not taken for the cause of this
    // failure.
    errno = 0;
    if (m_device->write(static_cast<const char *>(data), size) == size)
        return;
    if (auto *file = qobject_cast<QFileDevice *>(m_device))
        throw ArchiveError(ArchiveError::Io, WriteErrorString(*file));
    throw ArchiveError(ArchiveError::Io, m_device->errorString());
}

Archive &Archive::block(void *data, qint64 size)
{
    if (IsStoring())
        write(data, size);
    else
        read(data, size);
    return *this;
}

Archive &Archive::i32(std::int32_t &v)
{
    return block(&v, sizeof v);
}

Archive &Archive::u32(std::uint32_t &v)
{
    return block(&v, sizeof v);
}

Archive &Archive::u16(std::uint16_t &v)
{
    return block(&v, sizeof v);
}

Archive &Archive::byte(std::uint8_t &v)
{
    return block(&v, sizeof v);
}

Archive &Archive::rect(TwipRect &r)
{
    return i32(r.left).i32(r.top).i32(r.right).i32(r.bottom);
}

QByteArray Archive::readBytes(qint64 n)
{
    // Checked before the array is made: a damaged length must fail here and not as a huge
    // allocation.
    require(n);
    QByteArray bytes(qsizetype(n), Qt::Uninitialized);
    read(bytes.data(), n);
    return bytes;
}

void Archive::writeBytes(const QByteArray &bytes)
{
    write(bytes.constData(), bytes.size());
}

Archive &Archive::string(QByteArray &text)
{
    if (IsStoring()) {
        // Each length class is announced by the full value of the one before it. 300 bytes are
        // written as FF, then 2C 01. The u16 class stops below 0xFFFE, because that value marks
        // UTF-16 text and 0xFFFF announces the u32.
        const std::uint64_t len = std::uint64_t(text.size());
        std::uint8_t b = 0xFF;
        if (len < 0xFF) {
            b = std::uint8_t(len);
            byte(b);
        } else {
            byte(b);
            std::uint16_t w = 0xFFFF;
            if (len < 0xFFFE) {
                w = std::uint16_t(len);
                u16(w);
            } else {
                u16(w);
                std::uint32_t d = 0xFFFFFFFF;
                if (len < 0xFFFFFFFF) {
                    d = std::uint32_t(len);
                    u32(d);
                } else {
                    u32(d);
                    std::uint64_t q = len;
                    block(&q, sizeof q);
                }
            }
        }
        writeBytes(text);
        return *this;
    }

    bool wide = false;
    const qint64 len = readLength(&wide);
    text = wide ? Cp1252::fromUtf16Le(readBytes(2 * len)) : readBytes(len);
    return *this;
}

Archive &Archive::text(QString &text)
{
    if (IsStoring()) {
        bool narrow = false;
        QByteArray bytes = Cp1252::fromUnicode(text, &narrow);
        if (narrow)
            return string(bytes);
        // Text that Windows-1252 cannot hold: the UTF-16 form, its length in UTF-16 units.
        const std::uint64_t len = std::uint64_t(text.size());
        // FF and 0xFFFE mark the UTF-16 form, then the length classes start again at a byte: three
        // units give FF, FE FF, 03 and six bytes of text. Here a u16 length may be 0xFFFE, as
        // readLength() does not look for the mark twice.
        std::uint8_t b = 0xFF;
        std::uint16_t w = 0xFFFE;
        byte(b).u16(w);
        if (len < 0xFF) {
            b = std::uint8_t(len);
            byte(b);
        } else if (len < 0xFFFF) {
            w = std::uint16_t(len);
            byte(b).u16(w);
        } else {
            w = 0xFFFF;
            std::uint32_t d = std::uint32_t(len);
            byte(b).u16(w).u32(d);
        }
        QByteArray utf16(qsizetype(2 * len), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            utf16[2 * i] = char(c & 0xFF);
            utf16[2 * i + 1] = char(c >> 8);
        }
        writeBytes(utf16);
        return *this;
    }
    bool wide = false;
    const qint64 len = readLength(&wide);
    if (!wide) {
        text = Cp1252::toUnicode(readBytes(len));
        return *this;
    }
    const QByteArray utf16 = readBytes(2 * len);
    text = QString(qsizetype(len), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(static_cast<unsigned char>(utf16[2 * i]) |
                                 (static_cast<unsigned char>(utf16[2 * i + 1]) << 8)));
    return *this;
}

qint64 Archive::readLength(bool *wide)
{
    // The length classes in the order of the file layout: a byte; then a u16, where 0xFFFE marks
    // UTF-16 text whose length follows as a byte or a u16; then a u32; then 64 bits.
    auto next = [this](auto v) {
        block(&v, sizeof v);
        return std::uint64_t(v);
    };
    // Undoes the prefixes of string() and text(): FF 2C 01 gives 300, while FF FE FF 03 gives 3
    // and sets *wide. The caller must have set *wide to false, since it is only ever set to true
    // here.
    std::uint64_t len = next(std::uint8_t());
    if (len == 0xFF) {
        len = next(std::uint16_t());
        if (len == 0xFFFE) {
            *wide = true;
            len = next(std::uint8_t());
            if (len == 0xFF)
                len = next(std::uint16_t());
        }
        // Outside the branch above, so that the narrow and the UTF-16 form share the step to a
        // u32.
        if (len == 0xFFFF)
            len = next(std::uint32_t());
        if (len == 0xFFFFFFFF) {
            len = next(std::uint64_t());
            if (len > 0x7FFFFFFF)
                throw ArchiveError(ArchiveError::Generic);
        }
    }
    return qint64(len);
}
