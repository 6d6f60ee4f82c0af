#pragma once

#include "model/template.h"

#include <QString>

class QIODevice;

// The .sqt template file: the only code that knows its byte layout, its font record and its text
// encodings. Reading fails with ArchiveError (archive.h) on anything it cannot read whole.
namespace SqtCodec {

// The most a template file can hold: the PDF's 32-bit length and room for the rest. Bounds what
// is read from input that cannot say its size.
inline constexpr qint64 MAX_TEMPLATE_BYTES = 0xFFFFFFFFLL + (64LL << 20);

// *warning (when given) says what a template that opened left out: extension data it cannot use.
Template read(QIODevice *device, QString *warning = nullptr);
void write(QIODevice *device, const Template &tmpl);

// A file, a pipe or a device. On failure returns false with the message for the user in *error.
// Input that holds no bytes at all sets *empty and leaves *tmpl as it was.
bool readFile(const QString &path, Template *tmpl, bool *empty, QString *error,
              QString *warning = nullptr);
// Writes beside the target and replaces it only once everything is written, so a failed save
// leaves the previous file as it was.
bool writeFile(const QString &path, const Template &tmpl, QString *error);

} // namespace SqtCodec
