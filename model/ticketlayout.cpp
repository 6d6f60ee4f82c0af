#include "ticketlayout.h"

#include "sequoradoc.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TicketLayout", text);
}

// The panel's bounds.
constexpr qint64 kMaxSeed = 9999999;
constexpr qint64 kMaxStep = 9999998;
constexpr qint64 kMaxTotal = 9999999;

} // namespace

TicketPlan PlanTickets(const CSequoraDoc &doc, const TicketLayout &layout)
{
    TicketPlan plan;
    plan.perSheet = qint64(layout.rows) * layout.columns;
    if (plan.perSheet < 1 || layout.tickets < 1) {
        plan.error = tr("There must be at least one ticket.");
        return plan;
    }
    const qint64 step = doc.m_nStep;
    plan.sheets = (layout.tickets + plan.perSheet - 1) / plan.perSheet;
    const qint64 n = plan.perSheet;
    const qint64 planStep = layout.cutAndStack ? step : n * step;
    if (plan.sheets > kMaxTotal) {
        plan.error = tr("The tickets need %1 sheets; Total Pages goes up to %2.").arg(plan.sheets).arg(kMaxTotal);
        return plan;
    }
    if (planStep > kMaxStep) {
        plan.error = tr("The Step would be %1; Step goes up to %2.").arg(planStep).arg(kMaxStep);
        return plan;
    }
    // Ascending, ticket k adds k places of the run; descending, the places are laid out in reverse
    // so the first ticket (or pile) holds the highest number.
    const qint64 places = layout.cutAndStack ? plan.sheets * step : step;
    for (qint64 k = 0; k < n; ++k) {
        const qint64 slot = doc.m_bAscending ? k : n - 1 - k;
        const qint64 seed = slot * places;
        if (seed > kMaxSeed) {
            plan.error = tr("The last ticket's seed would be %1; seeds go up to %2.").arg(seed).arg(kMaxSeed);
            plan.seeds.clear();
            return plan;
        }
        plan.seeds.push_back(std::int32_t(seed));
    }
    plan.step = std::int32_t(planStep);
    return plan;
}

qint64 TicketNumber(const CSequoraDoc &doc, const TicketPlan &plan, qint64 index, int ticket)
{
    const qint64 s = doc.m_nStartNumber;
    const qint64 e = plan.seeds[size_t(ticket)];
    return doc.m_bAscending ? s + plan.step * index + e : s + plan.step * (plan.sheets - 1 - index) + e;
}

void ApplyTickets(CSequoraDoc &doc, const TicketLayout &layout, const TicketPlan &plan)
{
    HEADING master;
    master.CopyFrom(*doc.GetHeadAt(0));
    doc.DeleteAllHeads();
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c) {
            const int k = r * layout.columns + c;
            HEADING *head = doc.GetHeadAt(doc.AddHeadCopy(master));
            head->m_ptPos = {SaturatedTwips(std::int64_t(master.m_ptPos.x) + std::int64_t(c) * layout.across),
                             SaturatedTwips(std::int64_t(master.m_ptPos.y) - std::int64_t(r) * layout.down)};
            head->m_nSeed = plan.seeds[size_t(k)];
        }
    doc.m_nStep = plan.step;
    doc.m_nTotalPages = std::int32_t(plan.sheets);
}

namespace {

qint64 cutAndStackSeed(const CSequoraDoc &doc, int k)
{
    const int n = doc.GetHeadCount();
    const qint64 slot = doc.m_bAscending ? k : n - 1 - k;
    return slot * doc.m_nTotalPages * qint64(doc.m_nStep);
}

} // namespace

bool IsCutAndStack(const CSequoraDoc &doc)
{
    if (doc.GetHeadCount() < 2 || doc.m_nStep == 0)
        return false;
    for (int k = 0; k < doc.GetHeadCount(); ++k)
        if (doc.GetHeadAt(k)->m_nSeed != cutAndStackSeed(doc, k))
            return false;
    return true;
}

void RenumberCutAndStack(CSequoraDoc &doc)
{
    for (int k = 0; k < doc.GetHeadCount(); ++k)
        doc.GetHeadAt(k)->m_nSeed = SaturatedTwips(std::int64_t(cutAndStackSeed(doc, k)));
}
