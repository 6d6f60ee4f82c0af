#include "pagebox.h"

#include <qpdf/QPDFObjGen.hh>

#include <cmath>
#include <set>
#include <utility>

namespace {

// The largest integer of a PDF file (ISO 32000-1, Annex C). A box reaching past it cannot be
// written back as numbers every reader takes (qpdf writes 2^63 as an integer it cannot read
// again), and no page is that large: such a box is broken.
constexpr double kLargestNumber = 2147483647;
// The narrowest box: one less than a unit across (the PDF's own suggestion is three) is stretched
// onto the template's page by a matrix past the numbers a PDF holds.
constexpr double kNarrowest = 1;

// Four numbers, not all zero, within the limits when asked; indirect items count as their values.
bool readBox(QPDFObjectHandle value, bool withinLimits, QPDFObjectHandle::Rectangle *box)
{
    if (!value.isArray() || value.getArrayNItems() != 4)
        return false;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle item = value.getArrayItem(i);
        if (!item.isNumber())
            return false;
        v[i] = item.getNumericValue();
        if (!std::isfinite(v[i]) || (withinLimits && std::abs(v[i]) > kLargestNumber))
            return false;
    }
    if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0)
        return false;
    if (v[0] > v[2])
        std::swap(v[0], v[2]);
    if (v[1] > v[3])
        std::swap(v[1], v[3]);
    if (withinLimits && (v[2] - v[0] < kNarrowest || v[3] - v[1] < kNarrowest))
        return false;
    *box = QPDFObjectHandle::Rectangle(v[0], v[1], v[2], v[3]);
    return true;
}

// The nearest valid box under `key` from the page up through its /Parent chain; a loop in the
// chain or a very deep one ends the search.
bool inheritedBox(QPDFObjectHandle node, const char *key, bool withinLimits,
                  QPDFObjectHandle::Rectangle *box)
{
    std::set<QPDFObjGen> seen;
    for (int depth = 0; node.isDictionary() && depth < 256; ++depth) {
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
            break;
        if (readBox(node.getKey(key), withinLimits, box))
            return true;
        node = node.getKey("/Parent");
    }
    return false;
}

} // namespace

QPDFObjectHandle::Rectangle ShownMediaBox(QPDFObjectHandle page)
{
    QPDFObjectHandle::Rectangle box(0, 0, 612, 792);
    inheritedBox(page, "/MediaBox", true, &box);
    return box;
}

bool ReaderBox(QPDFObjectHandle page, const char *key, QPDFObjectHandle::Rectangle *box)
{
    return inheritedBox(page, key, false, box);
}
