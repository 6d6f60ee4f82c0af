#pragma once

#include "model/template.h"

#include <QByteArray>
#include <QString>

// The template file's extension block: what the record cannot hold (a head's kind, symbol, check
// character, numerals, alignment and ink, a face name too long for its font record), as one JSON
// object after the record: "SQX1", a u32 little-endian length, then that many bytes of UTF-8.
// Readers of the record alone never see it. Keys this version does not know are kept.
namespace SqtExtension {

inline constexpr char MAGIC[] = "SQX1";

// Whether the template holds anything the record cannot: only then is a block written, so that
// every other template stays byte for byte as before.
bool needed(const Template &tmpl);
QByteArray encode(const Template &tmpl);
// Applies the block's JSON to a template read from the record. On a block that cannot be used
// the template is left as it was and *error says what was left out.
// A data file described wrongly is left out alone (kept as it came for the next save), and
// *dataError says why; the rest of the block is read.
bool decode(const QByteArray &json, Template *tmpl, QString *error, QString *dataError = nullptr);

} // namespace SqtExtension
