#pragma once

#include <QtGlobal>
#include <cstdio>
#include <functional>
#include <string>

class SheetSelection;
struct Template;

// Writes the print job of a template as text, one line per sheet, UTF-8 and tab-separated:
// a header "sheet", "index" and one column per head ("Master Head", "Head 2", ...), then the
// sheet number, its sequence index and each head's label, or the sheet number and "-" for a
// blank sheet. Streams through a fixed buffer, whatever the number of sheets. Returns false
// when the output could not be written.
// `sheets` limits it to those sheets; null lists them all.
// `label`, when given, writes head `head`'s label of a 1-based sheet in place of the head's own
// format (a template whose texts read fields).
using ListingLabel = std::function<void(qint64 sheet, int head, std::string &out)>;
bool WriteJobListing(const Template &doc, std::FILE *out, const SheetSelection *sheets = nullptr,
                     const ListingLabel &label = {});
