/*
 * Writes the job as tab-separated text: a heading line, then one line for each chosen sheet with
 * its index and the label of each head. Lines collect in one buffer that goes to the file whenever
 * it passes a set size, so memory does not grow with the job. The first failed write ends the
 * listing with false.
 */
#include "joblisting.h"

#include "sheetselection.h"
#include "template.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

void appendNumber(std::string &out, qint64 v)
{
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room here.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

bool flush(std::string &buf, std::FILE *out)
{
    const bool ok = std::fwrite(buf.data(), 1, buf.size(), out) == buf.size();
    buf.clear();
    return ok;
}

} // namespace

bool WriteJobListing(const Template &doc, std::FILE *out, const SheetSelection *sheets,
                     const ListingLabel &labelOf)
{
    std::string line;
    // The extra room lets the line that crosses the flush limit fit, as a rule, without a new
    // allocation.
    line.reserve(kFlushAt + 4096);
    line += "sheet\tindex";
    for (int h = 0; h < doc.heads.size(); ++h)
        line += h == 0 ? "\tMaster Head" : "\tHead " + std::to_string(h + 1);
    line += '\n';

    std::string label;
    std::vector<LabelFormat> formats;
    // Built once, in the order of the heads: formats[i] belongs to doc.heads[i] in the loop below.
    for (const Head &head : doc.heads)
        formats.emplace_back(head);
    const SheetSelection chosen = sheets ? *sheets : SheetSelection::all(doc.sheetCount());
    for (const SheetSelection::Range &range : chosen.ranges()) {
        for (qint64 sheet = range.first; sheet <= range.last; ++sheet) {
            appendNumber(line, sheet);
            const qint64 index = doc.sheetIndex(sheet);
            // A sheet with a negative index gets a single "-" and no label columns.
            if (index < 0) {
                line += "\t-\n";
            } else {
                line += '\t';
                appendNumber(line, index);
                for (int i = 0; i < doc.heads.size(); ++i) {
                    label.clear();
                    const qint64 value = doc.headValue(index, doc.heads[i]);
                    // A place past the tickets' count stays blank.
                    if (doc.prints(value) && labelOf)
                        labelOf(sheet, i, label);
                    else if (doc.prints(value))
                        formats[size_t(i)].append(value, label);
                    line += '\t';
                    line += label;
                }
                line += '\n';
            }
            if (line.size() >= kFlushAt && !flush(line, out))
                return false;
        }
    }
    // fflush brings out errors for bytes that stdio still held; the file stays open for the
    // caller.
    return flush(line, out) && std::fflush(out) == 0;
}
