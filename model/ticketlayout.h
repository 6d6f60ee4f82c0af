#pragma once

#include "ticketgrid.h"
#include "twips.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct Template;

// Many numbered tickets on each sheet, made of the template's own means. The heads on the page
// make up the first ticket (a ticket and its stub, or any number of heads); every ticket is a copy
// of all of them, laid out in rows and columns, and all heads of one ticket share its seed. Step
// and Total Pages give every ticket its number. Across each sheet: sheet 1 holds the first
// rows × columns numbers; cut and stack: after cutting, each pile holds a run of its own.

struct TicketPlan
{
    qint64 perSheet = 0;
    int headsPerTicket = 0;
    qint64 sheets = 0;               // becomes Total Pages
    std::int32_t step = 0;           // the template's Step
    std::vector<std::int32_t> seeds; // ticket by ticket, row by row
    QString error;                   // empty when the numbers fit the panel's bounds
    QString placement; // empty when every ticket lies on the page, apart from the others
};

// Rows and columns from the page's shape (portrait: more rows than columns), no more than fit
// beside and below the first ticket, and distances that keep the last ticket on the page.
TicketLayout ProposeTicketLayout(const Template &doc);
// The distances for the given rows and columns, as ProposeTicketLayout chooses them.
void ProposeTicketDistances(const Template &doc, TicketLayout &layout);
// The plan for the template's heads, page, start number, step and order.
TicketPlan PlanTickets(const Template &doc, const TicketLayout &layout);
// The number ticket `ticket` shows on sheet index `index`, as the template will print it.
qint64 TicketNumber(const Template &doc, const TicketPlan &plan, qint64 index, int ticket);
// Replaces the heads by the tickets (the first ticket's heads first, the master head at its place)
// and sets Step and Total Pages. The plan must have no error.
void ApplyTickets(Template &doc, const TicketLayout &layout, const TicketPlan &plan);

// The stored layout, when the heads are still its tickets (rows × columns runs of the same heads).
std::optional<TicketLayout> StoredTickets(const Template &doc);
// The template reduced to the first ticket its stored layout was made from: that ticket's heads
// and the Step of one ticket to the next. The template itself when it keeps no layout that matches
// its heads.
Template FirstTicket(const Template &doc);
// After Start Number, Total Pages, Step or the order changed: the stored layout's seeds, count
// and last number follow (a new Total Pages fills every place), so that no number prints twice.
// False, changing nothing, when the template keeps no layout that matches its heads or the new
// numbers pass the panel's bounds.
bool FollowStoredTickets(Template &doc, bool pagesChanged);
// The job numbered from `start` for `count` numbers, as Start Number and Total Pages typed in the
// window number it: the tickets of a stored layout keep their exact count and its piles follow;
// without one, Total Pages becomes `count` and cut-and-stack piles are renumbered for it. Empty,
// or why the template cannot be numbered so, changing nothing.
QString RenumberJob(Template &doc, std::optional<qint64> start, std::optional<qint64> count);
// The job numbered for rows of its data file, one number a row: `count` rows from row `first`
// (0-based) of the `all` the file has, each with the number it has in the job of all of them
// (RenumberJob's count, the tickets' count exact and the piles following). Empty, or why the
// template cannot be numbered so, changing nothing.
QString NumberForRows(Template &doc, qint64 first, qint64 count, qint64 all);

// The cut marks of the kept layout, when it asks for them: thin bars (page twips, y up), an eighth
// of an inch long, where the lines between the tickets' cells (from the page's top-left corner,
// `across` and `down` apart) meet the page's edges. None without such a layout.
QList<QRectF> CutMarks(const Template &doc);

// Seeds that form cut-and-stack piles: two distinct seeds or more, evenly spaced, at least one
// step apart (heads of one ticket share a seed). `pages` is the Total Pages they were laid out
// for, 0 when the spacing is no whole number of steps.
struct CutAndStackLayout
{
    int piles = 0;
    qint64 base = 0;    // the lowest seed
    qint64 spacing = 0; // between neighbouring piles' seeds
    qint64 pages = 0;
};
std::optional<CutAndStackLayout> FindCutAndStack(const Template &doc);
// Cut-and-stack seeds that fit the template's Total Pages and Step.
bool IsCutAndStack(const Template &doc);
// Why the piles cannot be renumbered for the template's Total Pages and Step (a seed beyond the
// panel's bound); empty when they can.
QString RenumberProblem(const Template &doc, const CutAndStackLayout &piles);
// Makes the piles fit Total Pages and Step again. Returns false, changing nothing, when the seeds
// form no piles or cannot be renumbered.
bool RenumberCutAndStack(Template &doc);
