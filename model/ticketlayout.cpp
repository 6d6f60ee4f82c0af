#include "ticketlayout.h"

#include "bounds.h"
#include "template.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(TicketLayout)
};

// The box the first ticket covers: every head's box as last measured, or its position for a head
// that was never measured. None for a template without heads.
std::optional<TwipRect> ticketBox(const Template &doc)
{
    std::optional<TwipRect> box;
    for (int k = 0; k < doc.heads.size(); ++k) {
        const Head &h = doc.heads[k];
        const TwipRect r = h.box.isEmpty() ? TwipRect{h.pos.x, h.pos.y, h.pos.x, h.pos.y} : h.box;
        if (!box)
            box = r;
        else
            box = TwipRect{std::min(box->left, r.left), std::max(box->top, r.top),
                           std::max(box->right, r.right), std::min(box->bottom, r.bottom)};
    }
    return box;
}

// Room from the first ticket to the page's far edge, shared by the tickets after it.
std::int32_t proposedDistance(qint64 page, qint64 far, int count)
{
    if (count < 1)
        return 0; // no tickets that way: PlanTickets refuses the layout
    const qint64 even = page / count;
    if (count < 2)
        return std::int32_t(even);
    const qint64 room = (page - far) / (count - 1);
    return std::int32_t(std::max<qint64>(0, std::min(even, room)));
}

} // namespace

void ProposeTicketDistances(const Template &doc, TicketLayout &layout)
{
    const TwipSize page = doc.pageExtent();
    const TwipRect box = ticketBox(doc).value_or(TwipRect{});
    layout.across = proposedDistance(page.cx, box.right, layout.columns);
    layout.down = proposedDistance(page.cy, -qint64(box.bottom), layout.rows);
    // Where the first ticket leaves no room, propose the even share: the summary says it does not
    // fit.
    if (layout.columns > 1 && layout.across < box.width())
        layout.across = std::int32_t(page.cx / layout.columns);
    if (layout.rows > 1 && layout.down < box.height())
        layout.down = std::int32_t(page.cy / layout.rows);
}

TicketLayout ProposeTicketLayout(const Template &doc)
{
    TicketLayout layout;
    const TwipSize page = doc.pageExtent();
    // No more tickets than fit beside and below the first one.
    const TwipRect box = ticketBox(doc).value_or(TwipRect{});
    auto fitting = [](qint64 room, qint64 size) {
        return int(std::clamp<qint64>(size > 0 ? room / size : 20, 1, 20));
    };
    layout.rows =
        std::min(page.cy > page.cx ? 4 : 2, fitting(qint64(page.cy) + box.top, box.height()));
    layout.columns =
        std::min(page.cy > page.cx ? 2 : 4, fitting(qint64(page.cx) - box.left, box.width()));
    ProposeTicketDistances(doc, layout);
    return layout;
}

TicketPlan PlanTickets(const Template &doc, const TicketLayout &layout)
{
    TicketPlan plan;
    plan.headsPerTicket = doc.heads.size();
    plan.perSheet = qint64(layout.rows) * layout.columns;
    // Both counts, not only their product: -1 × -3 tickets would lay out none and lose the heads.
    if (layout.rows < 1 || layout.columns < 1 || layout.tickets < 1 || plan.headsPerTicket < 1) {
        plan.error = Tr::tr("There must be at least one ticket.");
        return plan;
    }
    const qint64 step = doc.step;
    plan.sheets = (layout.tickets + plan.perSheet - 1) / plan.perSheet;
    const qint64 n = plan.perSheet;
    const qint64 planStep = layout.cutAndStack ? step : n * step;
    if (plan.sheets > Bounds::totalPages.highest) {
        plan.error = Tr::tr("The tickets need %1 sheets; Total Pages goes up to %2.")
                         .arg(plan.sheets)
                         .arg(Bounds::totalPages.highest);
        return plan;
    }
    if (planStep > Bounds::step.highest) {
        plan.error = Tr::tr("The Step would be %1; Step goes up to %2.")
                         .arg(planStep)
                         .arg(Bounds::step.highest);
        return plan;
    }
    // Ascending, ticket k adds k places of the run; descending, the places are laid out in reverse
    // so the first ticket (or pile) holds the highest number.
    const qint64 places = layout.cutAndStack ? plan.sheets * step : step;
    for (qint64 k = 0; k < n; ++k) {
        const qint64 slot = doc.order == NumberOrder::Ascending ? k : n - 1 - k;
        const qint64 seed = slot * places;
        if (seed > Bounds::seed.highest) {
            plan.error = Tr::tr("The last ticket's seed would be %1; seeds go up to %2.")
                             .arg(seed)
                             .arg(Bounds::seed.highest);
            plan.seeds.clear();
            return plan;
        }
        plan.seeds.push_back(std::int32_t(seed));
    }
    plan.step = std::int32_t(planStep);

    // Placement clamps a head that leaves the page onto its edge, where tickets would print on top
    // of each other: the last ticket must lie on the page as the first does.
    const TwipSize page = doc.pageExtent();
    const TwipRect box = *ticketBox(doc);
    const qint64 right = qint64(box.right) + qint64(layout.columns - 1) * layout.across;
    const qint64 bottom = qint64(box.bottom) - qint64(layout.rows - 1) * layout.down;
    const auto inches = [](qint64 twips) {
        return QString::number(double(twips) / TWIPS_PER_INCH, 'f', 2) + Tr::tr(" in");
    };
    // Only the side that does not fit is named: the other needs no change.
    const bool acrossOff = box.left < 0 || right > page.cx;
    const bool downOff = box.top > 0 || bottom < -qint64(page.cy);
    if ((layout.columns > 1 && layout.across <= 0) || (layout.rows > 1 && layout.down <= 0))
        plan.placement = Tr::tr("The distances between tickets must be more than 0.");
    else if (acrossOff && downOff)
        plan.placement =
            Tr::tr(
                "The tickets do not fit on the page: the last ticket would reach %1 of %2 across "
                "and %3 of %4 down.")
                .arg(inches(right), inches(page.cx), inches(-bottom), inches(page.cy));
    else if (acrossOff)
        plan.placement =
            Tr::tr("The tickets do not fit across the page: the last ticket would reach %1 of %2.")
                .arg(inches(right), inches(page.cx));
    else if (downOff)
        plan.placement =
            Tr::tr("The tickets do not fit down the page: the last ticket would reach %1 of %2.")
                .arg(inches(-bottom), inches(page.cy));
    else if ((layout.columns > 1 && layout.across < box.width()) ||
             (layout.rows > 1 && layout.down < box.height()))
        plan.placement = Tr::tr("The tickets overlap: one ticket is %1 wide and %2 high.")
                             .arg(inches(box.width()), inches(box.height()));
    return plan;
}

qint64 TicketNumber(const Template &doc, const TicketPlan &plan, qint64 index, int ticket)
{
    const qint64 s = doc.startNumber;
    const qint64 e = plan.seeds[size_t(ticket)];
    return doc.order == NumberOrder::Ascending ? s + plan.step * index + e
                                               : s + plan.step * (plan.sheets - 1 - index) + e;
}

void ApplyTickets(Template &doc, const TicketLayout &layout, const TicketPlan &plan)
{
    const QList<Head> first = doc.heads;
    doc.heads.clear();
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c) {
            const int k = r * layout.columns + c;
            for (const Head &model : first) {
                Head &head = doc.heads.emplace_back(model);
                head.pos = {
                    SaturatedTwips(std::int64_t(model.pos.x) + std::int64_t(c) * layout.across),
                    SaturatedTwips(std::int64_t(model.pos.y) - std::int64_t(r) * layout.down)};
                head.seed = plan.seeds[size_t(k)];
            }
        }
    doc.step = plan.step;
    doc.totalPages = std::int32_t(plan.sheets);
    doc.tickets = layout;
    const qint64 ticketStep =
        layout.cutAndStack ? plan.step : plan.step / std::max<qint64>(plan.perSheet, 1);
    doc.lastNumber.reset();
    if (layout.tickets < plan.perSheet * plan.sheets)
        doc.lastNumber = qint64(doc.startNumber) + ticketStep * (layout.tickets - 1);
}

std::optional<TicketLayout> StoredTickets(const Template &doc)
{
    if (!doc.tickets)
        return std::nullopt;
    const qint64 n = qint64(doc.tickets->rows) * doc.tickets->columns;
    if (doc.tickets->rows < 1 || doc.tickets->columns < 1 || doc.heads.isEmpty() ||
        doc.heads.size() % n != 0)
        return std::nullopt;
    return doc.tickets;
}

QList<QRectF> CutMarks(const Template &doc)
{
    const std::optional<TicketLayout> layout = StoredTickets(doc);
    if (!layout || !layout->marks)
        return {};
    // The tickets' cells run from the page's top-left corner, `across` and `down` apart; each line
    // between them is marked where it meets the page's edges, on the sheet's outer eighth of an
    // inch (in the margin where there is one). Lines on the page's own edges need no cut.
    const TwipSize page = doc.pageExtent();
    constexpr double kLength = 180; // 1/8 inch
    constexpr double kWidth = 5;    // 1/4 point
    QList<QRectF> marks;
    for (int c = 1; c <= layout->columns; ++c) {
        const double x = double(c) * layout->across;
        if (x >= page.cx - 1)
            break;
        marks.append(QRectF(QPointF(x - kWidth / 2, -kLength), QPointF(x + kWidth / 2, 0)));
        marks.append(QRectF(QPointF(x - kWidth / 2, -double(page.cy)),
                            QPointF(x + kWidth / 2, -double(page.cy) + kLength)));
    }
    for (int r = 1; r <= layout->rows; ++r) {
        const double y = -double(r) * layout->down;
        if (y <= -double(page.cy) + 1)
            break;
        marks.append(QRectF(QPointF(0, y - kWidth / 2), QPointF(kLength, y + kWidth / 2)));
        marks.append(QRectF(QPointF(double(page.cx) - kLength, y - kWidth / 2),
                            QPointF(double(page.cx), y + kWidth / 2)));
    }
    return marks;
}

Template FirstTicket(const Template &doc)
{
    const std::optional<TicketLayout> layout = StoredTickets(doc);
    if (!layout)
        return doc;
    const qint64 n = qint64(layout->rows) * layout->columns;
    Template first = doc;
    first.heads = doc.heads.mid(0, doc.heads.size() / n);
    if (!layout->cutAndStack && doc.step % n == 0)
        first.step = std::int32_t(doc.step / n);
    first.tickets.reset();
    first.lastNumber.reset();
    return first;
}

bool FollowStoredTickets(Template &doc, bool pagesChanged)
{
    const std::optional<TicketLayout> stored = StoredTickets(doc);
    if (!stored)
        return false;
    TicketLayout layout = *stored;
    const qint64 n = qint64(layout.rows) * layout.columns;
    const qint64 perTicket = doc.heads.size() / n;
    const qint64 pages = doc.totalPages;
    // Across each sheet, Step goes from sheet to sheet: n tickets' numbers.
    if (!layout.cutAndStack && doc.step % n != 0)
        return false;
    const qint64 step = layout.cutAndStack ? doc.step : doc.step / n;
    // A new Total Pages fills every place; the same sheets keep an exact count.
    if (pagesChanged && (layout.tickets + n - 1) / n != pages)
        layout.tickets = n * pages;
    const qint64 places = layout.cutAndStack ? pages * step : step;
    QList<std::int32_t> seeds;
    for (qint64 k = 0; k < n; ++k) {
        const qint64 slot = doc.order == NumberOrder::Ascending ? k : n - 1 - k;
        const qint64 seed = slot * places;
        if (seed > Bounds::seed.highest)
            return false;
        seeds.append(std::int32_t(seed));
    }
    for (qsizetype j = 0; j < doc.heads.size(); ++j)
        doc.heads[j].seed = seeds[j / perTicket];
    doc.tickets = layout;
    doc.lastNumber.reset();
    if (layout.tickets < n * pages)
        doc.lastNumber = qint64(doc.startNumber) + step * (layout.tickets - 1);
    return true;
}

QString RenumberJob(Template &doc, std::optional<qint64> start, std::optional<qint64> count)
{
    Template job = doc;
    if (start) {
        if (!Bounds::startNumber.holds(*start))
            return Tr::tr("Start Number goes from %1 to %2.")
                .arg(Bounds::startNumber.lowest)
                .arg(Bounds::startNumber.highest);
        job.startNumber = std::int32_t(*start);
    }
    const std::optional<TicketLayout> stored = StoredTickets(job);
    if (count) {
        if (*count < 1)
            return Tr::tr("There must be at least one number.");
        const qint64 perSheet = stored ? qint64(stored->rows) * stored->columns : 1;
        const qint64 pages = (*count - 1) / perSheet + 1;
        if (!Bounds::totalPages.holds(pages))
            return stored ? Tr::tr("%1 tickets, %2 a sheet, need %3 sheets; Total Pages goes up "
                                   "to %4.")
                                .arg(*count)
                                .arg(perSheet)
                                .arg(pages)
                                .arg(Bounds::totalPages.highest)
                          : Tr::tr("Total Pages goes from %1 to %2.")
                                .arg(Bounds::totalPages.lowest)
                                .arg(Bounds::totalPages.highest);
        const bool piles = !stored && IsCutAndStack(job);
        job.totalPages = std::int32_t(pages);
        if (stored)
            job.tickets->tickets = *count; // the same sheets: FollowStoredTickets keeps the count
        if (piles && !RenumberCutAndStack(job))
            return RenumberProblem(job, *FindCutAndStack(job));
    }
    if (!start && !count)
        return {};
    if (!stored || !FollowStoredTickets(job, count.has_value())) {
        if (stored && count)
            return Tr::tr("The tickets cannot be numbered for %1 sheets: their seeds would pass "
                          "%2, or the Step is no whole number of tickets.")
                .arg(job.totalPages)
                .arg(Bounds::seed.highest);
        job.lastNumber.reset(); // no count to hold the numbers to: every place prints
    }
    doc = job;
    return {};
}

namespace {

// The job numbered from `start` (Start Number when none) for one number for each of `count` rows:
// a stored layout keeps the exact count; heads laid out by hand get the sheets the count needs and
// a last number where it leaves places of the last sheet blank.
QString numberForCount(Template &doc, std::optional<qint64> start, qint64 count)
{
    Template job = doc;
    if (job.step <= 0 || StoredTickets(job)) {
        // With Step 0 every sheet shows the same numbers and the rows go sheet by sheet.
        if (const QString problem = RenumberJob(job, start, count); !problem.isEmpty())
            return problem;
    } else {
        std::vector<qint64> seeds;
        for (const Head &h : job.heads)
            seeds.push_back(h.seed);
        std::sort(seeds.begin(), seeds.end());
        const qint64 perSheet =
            std::max<qint64>(1, std::unique(seeds.begin(), seeds.end()) - seeds.begin());
        const qint64 pages = (count + perSheet - 1) / perSheet;
        if (const QString problem = RenumberJob(job, start, pages); !problem.isEmpty())
            return problem;
        job.lastNumber.reset();
        if (const std::optional<PrintedRun> run = job.numberRun(); run && run->count > count) {
            const qint64 low = job.order == NumberOrder::Ascending
                                   ? run->first
                                   : run->first - (run->count - 1) * run->gap;
            job.lastNumber = low + (count - 1) * run->gap;
        }
    }
    if (job.step > 0) {
        const std::optional<PrintedRun> run = job.numberRun();
        if (!run || run->count != count)
            return Tr::tr("The heads' seeds do not number one run (evenly apart across each sheet "
                          "or in piles): the data file's rows cannot each go with one number.");
    }
    doc = job;
    return {};
}

} // namespace

QString NumberForRows(Template &doc, qint64 first, qint64 count, qint64 all)
{
    if (all < 1)
        return Tr::tr("The data file has no rows.");
    if (first < 0 || count < 1 || first + count > all)
        return Tr::tr("The data file has %1 rows: rows %2 to %3 are not among them.")
            .arg(all)
            .arg(first + 1)
            .arg(first + count);
    Template whole = doc;
    if (const QString problem = numberForCount(whole, std::nullopt, all); !problem.isEmpty())
        return problem;
    if (count == all) {
        doc = whole;
        return {};
    }
    // The part's first number is the one its first row has in the whole job: its run starts
    // there ascending, and ends there descending.
    const std::optional<PrintedRun> run = whole.numberRun();
    const qint64 d = run ? run->gap : 0;
    const qint64 start = whole.order == NumberOrder::Ascending
                             ? whole.startNumber + first * d
                             : whole.startNumber + (all - first - count) * d;
    Template part = whole;
    if (const QString problem = numberForCount(part, start, count); !problem.isEmpty())
        return problem;
    doc = part;
    return {};
}

std::optional<CutAndStackLayout> FindCutAndStack(const Template &doc)
{
    if (doc.step <= 0 || doc.heads.size() < 2)
        return std::nullopt;
    std::vector<qint64> seeds;
    for (int k = 0; k < doc.heads.size(); ++k)
        seeds.push_back(doc.heads[k].seed);
    std::sort(seeds.begin(), seeds.end());
    seeds.erase(std::unique(seeds.begin(), seeds.end()), seeds.end());
    if (seeds.size() < 2)
        return std::nullopt;
    // Across each sheet the seeds lie closer than one step; piles lie a whole run apart, which is
    // a step or more even after Step or Total Pages changed.
    const qint64 spacing = seeds[1] - seeds[0];
    if (spacing < doc.step)
        return std::nullopt;
    for (size_t k = 2; k < seeds.size(); ++k)
        if (seeds[k] - seeds[k - 1] != spacing)
            return std::nullopt;
    return CutAndStackLayout{int(seeds.size()), seeds.front(), spacing,
                             spacing % doc.step == 0 ? spacing / doc.step : 0};
}

bool IsCutAndStack(const Template &doc)
{
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(doc);
    return piles && piles->spacing == doc.totalPages * qint64(doc.step);
}

QString RenumberProblem(const Template &doc, const CutAndStackLayout &piles)
{
    const qint64 last = piles.base + qint64(piles.piles - 1) * doc.totalPages * qint64(doc.step);
    if (piles.base < 0 || last > Bounds::seed.highest)
        return Tr::tr("The tickets cannot be renumbered for %1 pages: the last pile's seed would "
                      "be %2; seeds go "
                      "up to %3.")
            .arg(doc.totalPages)
            .arg(last)
            .arg(Bounds::seed.highest);
    return {};
}

bool RenumberCutAndStack(Template &doc)
{
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(doc);
    if (!piles || !RenumberProblem(doc, *piles).isEmpty())
        return false;
    const qint64 spacing = doc.totalPages * qint64(doc.step);
    for (int k = 0; k < doc.heads.size(); ++k) {
        Head &h = doc.heads[k];
        const qint64 pile = (h.seed - piles->base) / piles->spacing;
        h.seed = std::int32_t(piles->base + pile * spacing);
    }
    return true;
}
