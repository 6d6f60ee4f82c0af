#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// Windows-1252, the single-byte code page of the model's strings and of .sqt files. Text
// stays in this form in the model and is converted only where it meets the user or a file.
namespace Cp1252 {

QString toUnicode(const QByteArray &bytes);
// Appends the UTF-8 form of n bytes of Windows-1252 text.
void appendUtf8(std::string &out, const char *bytes, std::size_t n);
// Every character must be representable; *ok (if given) says whether it was, and the
// characters that are not become '?'.
QByteArray fromUnicode(const QString &text, bool *ok = nullptr);
bool canEncode(const QString &text);
// UTF-16 little-endian code units, as older files may store strings, to Windows-1252.
QByteArray fromUtf16Le(const QByteArray &utf16);

} // namespace Cp1252
