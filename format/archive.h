#pragma once

#include "model/twips.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

class QIODevice;

// A failure to read or write a template file. message() is the text the user is shown.
class ArchiveError : public std::runtime_error
{
public:
    enum Kind
    {
        UnexpectedFormat,
        Generic,
        Io
    };
    ArchiveError(Kind kind, const QString &detail = QString());
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

// Everything a device holds up to its end, for input that cannot say its size (a pipe, a
// device, a file that reads as empty). Throws ArchiveError (Io) when the device fails or holds
// more than `limit` bytes, which a device that never ends (/dev/zero) reaches; std::bad_alloc
// when memory runs out first. `needed`, given the bytes kept so far, says how many of them are
// worth keeping (`limit` while it cannot tell yet): the rest is read to the end but not kept.
QByteArray ReadToEnd(QIODevice *device, qint64 limit,
                     const std::function<qint64(const QByteArray &)> &needed = {});

// The binary archive stream of template files: little-endian fields one after another, with
// the length-prefixed string encoding. One Serialize routine per record serves both directions,
// so the field order of writing and reading cannot drift apart.
//
// Loading is bounded by the bytes the device still holds: a length or count that claims more
// fails at once, before anything is allocated for it.
class Archive
{
public:
    enum Mode
    {
        Storing,
        Loading
    };
    Archive(QIODevice *device, Mode mode);

    bool IsStoring() const { return m_mode == Storing; }
    bool IsLoading() const { return m_mode == Loading; }

    Archive &i32(std::int32_t &v);
    Archive &u32(std::uint32_t &v);
    Archive &u16(std::uint16_t &v);
    Archive &byte(std::uint8_t &v);
    Archive &rect(TwipRect &r);
    // A fixed-size block of raw bytes (the font record).
    Archive &block(void *data, qint64 size);
    // A string as Windows-1252 bytes (UTF-16 text is converted).
    Archive &string(QByteArray &text);
    // A string as text: written single-byte when Windows-1252 holds it, else in the UTF-16 form.
    Archive &text(QString &text);

    // Loading: the bytes left in the device.
    qint64 remaining() const;
    // Loading: fails with UnexpectedFormat unless at least n bytes are left.
    void require(qint64 n) const;
    // Loading: exactly n bytes; storing: writes them.
    QByteArray readBytes(qint64 n);
    void writeBytes(const QByteArray &bytes);

private:
    // Loading: a string's length (in UTF-16 units when *wide is set).
    qint64 readLength(bool *wide);
    void read(void *data, qint64 size);
    void write(const void *data, qint64 size);

    QIODevice *m_device;
    Mode m_mode;
};
