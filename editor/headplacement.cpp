// The view's placement operations: every change of a head's position or appearance in the
// editor comes through here.
#include "sequoraview.h"

#include "model/sequoradoc.h"
#include "render/displaysettings.h"
#include "render/fontmeasurer.h"
#include "render/sheetpainter.h"

#include <QScrollBar>

namespace {

// Repainted areas reach 2 pixels beyond the head, for its outline.
constexpr int kRepaintMargin = 2;
// A caption not yet placed is taken to reach this far above and below its head.
constexpr int kCaptionAllowance = 20;

// Rounds to the grid as the placement always has: truncating remainders, 23 and up round away.
std::int64_t snapLeft(std::int64_t v)
{
    const std::int64_t rem = v % CSequoraView::SNAP_GRID;
    return v - rem + (rem >= 23 ? CSequoraView::SNAP_GRID : 0);
}

std::int64_t snapTop(std::int64_t v)
{
    const std::int64_t q = -(v % CSequoraView::SNAP_GRID);
    return v + q - (q >= 23 ? CSequoraView::SNAP_GRID : 0);
}

} // namespace

bool CSequoraView::captionsShown() const
{
    return m_display.shows(VIEW_HEAD_CAPTIONS);
}

QRect CSequoraView::screenRect(const TwipRect &r) const
{
    return mapping().toDevice(r);
}

void CSequoraView::MoveHead(int index, int dx, int dy)
{
    HEADING &head = *m_pDoc->GetHeadAt(index);
    const TwipRect box = head.m_rectBox;
    const std::int64_t width = std::int64_t(box.right) - box.left;
    const std::int64_t height = std::int64_t(box.bottom) - box.top; // negative
    const std::int64_t pageW = std::int64_t(m_rcPage.right) - m_rcPage.left;
    const std::int64_t pageD = std::int64_t(m_rcPage.bottom) - m_rcPage.top;
    std::int64_t nl = std::int64_t(box.left) + dx;
    std::int64_t nt = std::int64_t(box.top) + dy;
    // In this order: a box wider or taller than the page ends at its right or bottom edge.
    if (nl < 0)
        nl = 0;
    if (nt > 0)
        nt = 0;
    if (nl + width > pageW)
        nl = pageW - width;
    if (nt + height < pageD)
        nt = pageD - height;
    nl = snapLeft(nl);
    nt = snapTop(nt);
    const std::int32_t ddx = SaturatedTwips(nl - box.left);
    const std::int32_t ddy = SaturatedTwips(nt - box.top);
    head.m_ptPos = {SaturatedTwips(std::int64_t(head.m_ptPos.x) + ddx), SaturatedTwips(std::int64_t(head.m_ptPos.y) + ddy)};
    head.m_rectBox = {SaturatedTwips(std::int64_t(box.left) + ddx), SaturatedTwips(std::int64_t(box.top) + ddy),
                      SaturatedTwips(std::int64_t(box.right) + ddx), SaturatedTwips(std::int64_t(box.bottom) + ddy)};

    viewport()->update(m_rcLastScreen.adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin));
    QRect now = screenRect(head.m_rectBox);
    // The caption follows its head, shown or not: the editor's hit tests and the saved record
    // take it from here, never from a paint.
    head.m_rectCaption = CaptionRect(index, head.m_rectBox, m_rcPage);
    if (captionsShown())
        now = now.united(screenRect(head.m_rectCaption));
    m_rcLastScreen = now.adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin);
    viewport()->update(m_rcLastScreen);
}

void CSequoraView::MoveSelection(int dx, int dy)
{
    if (m_selection.GetCount() == 0)
        return;
    for (const CSelectedHeads::SelectedHead &e : m_selection.entries()) {
        m_rcLastScreen = screenRect(e.pos->m_rectBox);
        if (captionsShown())
            m_rcLastScreen = m_rcLastScreen.united(screenRect(e.pos->m_rectCaption));
        MoveHead(e.nIndex, dx, dy);
    }
    emit refreshPositionFields();
}

void CSequoraView::UpdateHeadRect(int index, bool bPushUndo)
{
    HEADING &head = *m_pDoc->GetHeadAt(index);
    m_rcLastScreen = screenRect(head.m_rectBox);
    if (captionsShown()) {
        if (head.m_rectCaption == TwipRect())
            m_rcLastScreen.adjust(0, -kCaptionAllowance, 0, kCaptionAllowance);
        else
            m_rcLastScreen = m_rcLastScreen.united(screenRect(head.m_rectCaption));
    }
    head.CalcExtent(FontMeasurer(), m_pDoc->GetHeadValue(0, head));
    MoveHead(index, 0, 0);
    if (bPushUndo)
        PushUndo();
}

void CSequoraView::RefreshSelection(bool bPushUndo)
{
    if (m_selection.GetCount() == 0)
        return;
    for (const CSelectedHeads::SelectedHead &e : m_selection.entries())
        UpdateHeadRect(e.nIndex, false);
    if (bPushUndo)
        PushUndo();
}

void CSequoraView::ClearSelection(bool bNotifyFrame)
{
    if (m_selection.GetCount() == 0)
        return;
    if (bNotifyFrame)
        emit deselectHeadList();
    // Repainted without their outline once the paint comes, after the selection is empty.
    for (const CSelectedHeads::SelectedHead &e : m_selection.entries())
        UpdateHeadRect(e.nIndex, false);
    m_selection.RemoveAll();
    emit commandStateChanged();
}

void CSequoraView::placeCaptions()
{
    for (int i = 0; i < m_pDoc->GetHeadCount(); ++i) {
        HEADING &head = *m_pDoc->GetHeadAt(i);
        head.m_rectCaption = CaptionRect(i, head.m_rectBox, m_rcPage);
    }
}

void CSequoraView::Relayout(bool bRecalcAll, bool bPushUndo)
{
    if (bRecalcAll)
        for (int i = 0; i < m_pDoc->GetHeadCount(); ++i)
            UpdateHeadRect(i, false);
    // A deleted head renumbers the captions of the heads after it.
    placeCaptions();
    viewport()->update();
    if (bPushUndo)
        PushUndo();
}

void CSequoraView::PushUndo()
{
    if (m_undo.PushUndo(*m_pDoc))
        emit commandStateChanged();
}
