#pragma once

#include <QtGlobal>
#include <cstdint>

// Many numbered tickets on each sheet: rows × columns copies of the first ticket's heads, `across`
// and `down` apart, `tickets` numbers in all, across each sheet or cut and stack. Kept with the
// template once arranged, so that the numbering can follow later changes.
struct TicketLayout
{
    int rows = 2;
    int columns = 4;
    std::int32_t across = 0; // twips from one ticket to the next to the right
    std::int32_t down = 0;   // twips from one ticket to the next below
    qint64 tickets = 1000;
    bool cutAndStack = true;
    bool marks = false; // cut marks on the grid's lines, outside the tickets
    // The background (one ticket's artwork) at its own size on every ticket, from the page's
    // top-left corner `across` and `down` apart, rather than once over the sheet.
    bool repeatBackground = false;

    friend bool operator==(const TicketLayout &, const TicketLayout &) = default;
};
