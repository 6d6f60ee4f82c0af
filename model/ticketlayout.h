#pragma once

#include "twips.h"

#include <QString>
#include <cstdint>
#include <vector>

class CSequoraDoc;

// Many numbered tickets on each sheet, made of the template's own means: one head per ticket,
// copies of the master head laid out in rows and columns, each with its seed, and the Step and
// Total Pages that give every ticket its number. Across each sheet: sheet 1 holds the first
// rows × columns numbers; cut and stack: after cutting, each pile holds a run of its own.
struct TicketLayout
{
    int rows = 2;
    int columns = 4;
    std::int32_t across = 0; // twips from one ticket to the next to the right
    std::int32_t down = 0;   // twips from one ticket to the next below
    qint64 tickets = 1000;
    bool cutAndStack = true;
};

struct TicketPlan
{
    qint64 perSheet = 0;
    qint64 sheets = 0;             // becomes Total Pages
    std::int32_t step = 0;         // the template's Step
    std::vector<std::int32_t> seeds; // ticket by ticket, row by row
    QString error;                 // empty when the layout fits the panel's bounds
};

// The plan for the template's start number, step and order.
TicketPlan PlanTickets(const CSequoraDoc &doc, const TicketLayout &layout);
// The number ticket `ticket` shows on sheet index `index`, as the template will print it.
qint64 TicketNumber(const CSequoraDoc &doc, const TicketPlan &plan, qint64 index, int ticket);
// Replaces the heads by the tickets (the master head first, at its place) and sets Step and
// Total Pages. The plan must have no error.
void ApplyTickets(CSequoraDoc &doc, const TicketLayout &layout, const TicketPlan &plan);

// Whether the heads' seeds are those of a cut-and-stack layout for the template's Total Pages and
// Step (two heads or more), and making them so again after either changed.
bool IsCutAndStack(const CSequoraDoc &doc);
void RenumberCutAndStack(CSequoraDoc &doc);
