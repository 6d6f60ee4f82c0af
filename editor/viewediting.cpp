// Editing in the view: the mouse, the keys and the Edit commands.
#include "sequoraview.h"

#include "model/sequoradoc.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>

#include <algorithm>

namespace {

// Arrow-key nudges in twips: none or Shift 1/8 inch, Ctrl 1/16, Ctrl+Shift 1/32.
int nudgeDistance(Qt::KeyboardModifiers m)
{
    const bool ctrl = m & Qt::ControlModifier;
    const bool shift = m & Qt::ShiftModifier;
    if (ctrl && shift)
        return CSequoraView::SNAP_GRID;
    return ctrl ? 2 * CSequoraView::SNAP_GRID : 4 * CSequoraView::SNAP_GRID;
}

constexpr int kPageScroll = 4320; // pixels

TwipRect normalised(const TwipRect &r)
{
    return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
            std::min(r.top, r.bottom)};
}

// Half-open in both directions: the right and the high edge are outside.
bool contains(const TwipRect &r, TwipPoint p)
{
    return r.left <= p.x && p.x < r.right && r.bottom <= p.y && p.y < r.top;
}

TwipRect united(const TwipRect &a, const TwipRect &b)
{
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

} // namespace

TwipRect CSequoraView::headArea(const HEADING &head) const
{
    const TwipRect box = normalised(head.m_rectBox);
    if (!captionsShown())
        return box;
    return united(box, normalised(head.m_rectCaption));
}

int CSequoraView::HitTestHead(TwipPoint p) const
{
    for (int i = 0; i < m_pDoc->GetHeadCount(); ++i)
        if (contains(headArea(*m_pDoc->GetHeadAt(i)), p))
            return i;
    return -1;
}

void CSequoraView::selectSingle(int index)
{
    ClearSelection(true);
    HEADING *head = m_pDoc->GetHeadAt(index);
    m_selection.Add(index, head);
    UpdateHeadRect(index, false);
    emit commandStateChanged();
    emit selectionChanged();
}

void CSequoraView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const TwipPoint q = mapping().toTwips(p);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int i = HitTestHead(q);
    if (i >= 0) {
        HEADING *head = m_pDoc->GetHeadAt(i);
        if (m_selection.IsSelected(i)) {
            if (ctrl)
                m_selection.Remove(i);
        } else {
            if (!ctrl)
                ClearSelection(true);
            m_selection.Add(i, head);
        }
        UpdateHeadRect(i, false);
        m_bBand = false;
        m_ptAnchor = q;
        m_dragOrigins.clear();
        for (const CSelectedHeads::SelectedHead &e : m_selection.entries())
            m_dragOrigins.insert(e.pos, TwipPoint{e.pos->m_rectBox.left, e.pos->m_rectBox.top});
        emit commandStateChanged();
        emit selectionChanged();
    } else {
        // The band never adds to an earlier selection, Ctrl or not.
        ClearSelection(true);
        m_bBand = true;
        m_ptBandAnchor = p;
        if (!m_pBand)
            m_pBand = new QRubberBand(QRubberBand::Rectangle, viewport());
        m_pBand->setGeometry(QRect(p.x(), p.y() - 2, 2, 2));
        m_pBand->show();
    }
    m_bCaptured = true;
    event->accept();
}

void CSequoraView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (m_bCaptured && (event->buttons() & Qt::LeftButton)) {
        if (m_bBand) {
            m_pBand->setGeometry(QRect(m_ptBandAnchor, p).normalized());
        } else {
            dragSelectionTo(mapping().toTwips(p));
        }
    }
    updatePageCursor(p);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CSequoraView::dragSelectionTo(TwipPoint q)
{
    // Each head goes to its place at the press plus the whole distance, clamped and snapped once:
    // a slow drag and a fast one of the same distance end alike, and a head held back by the
    // page's edge comes back under the pointer when the pointer returns.
    if (m_selection.GetCount() == 0)
        return;
    const std::int64_t dx = std::int64_t(q.x) - m_ptAnchor.x;
    const std::int64_t dy = std::int64_t(q.y) - m_ptAnchor.y;
    for (const CSelectedHeads::SelectedHead &e : m_selection.entries()) {
        HEADING &head = *e.pos;
        const TwipRect &box = head.m_rectBox;
        // A head that joined the selection during the drag starts from where it is.
        auto found = m_dragOrigins.constFind(&head);
        if (found == m_dragOrigins.cend())
            found = m_dragOrigins.insert(&head, TwipPoint{box.left, box.top});
        const TwipPoint origin = *found;
        m_rcLastScreen = screenRect(box);
        if (captionsShown())
            m_rcLastScreen = m_rcLastScreen.united(screenRect(head.m_rectCaption));
        MoveHead(e.nIndex, SaturatedTwips(origin.x + dx - box.left),
                 SaturatedTwips(origin.y + dy - box.top));
    }
    emit refreshPositionFields();
}

void CSequoraView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_bCaptured) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_bCaptured = false;
    if (!m_bBand) {
        m_dragOrigins.clear();
        emit refreshPositionFields();
        PushUndo(); // one step per drag; none for a click that moved nothing
        return;
    }
    m_pBand->hide();
    const QRect band = m_pBand->geometry();
    const ZoomMapping m = mapping();
    const TwipPoint a = m.toTwips(band.topLeft());
    const TwipPoint b = m.toTwips(band.topLeft() + QPoint(band.width(), band.height()));
    const TwipRect area = normalised({a.x, a.y, b.x, b.y});
    for (int i = 0; i < m_pDoc->GetHeadCount(); ++i) {
        HEADING *head = m_pDoc->GetHeadAt(i);
        const TwipRect h = headArea(*head);
        if (contains(area, {h.left, h.bottom}) && contains(area, {h.right, h.top})) {
            m_selection.Add(i, head);
            UpdateHeadRect(i, false);
        }
    }
    emit commandStateChanged();
    emit selectionChanged();
}

void CSequoraView::updatePageCursor(QPoint viewportPos)
{
    const bool overPage = contains(normalised(m_rcPage), mapping().toTwips(viewportPos));
    if (overPage)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void CSequoraView::contextMenuEvent(QContextMenuEvent *event)
{
    // At the pointer, also when the menu key asked for it.
    if (m_pContextMenu)
        m_pContextMenu->exec(QCursor::pos());
    event->accept();
}

bool CSequoraView::focusNextPrevChild(bool next)
{
    // Tab walks the heads while the page has the keyboard.
    Q_UNUSED(next)
    return false;
}

void CSequoraView::scrollTo(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CSequoraView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const int d = nudgeDistance(mods);
    switch (event->key()) {
    case Qt::Key_Left:
        MoveSelection(-d, 0);
        PushUndo();
        break;
    case Qt::Key_Right:
        MoveSelection(d, 0);
        PushUndo();
        break;
    case Qt::Key_Up:
        MoveSelection(0, d);
        PushUndo();
        break;
    case Qt::Key_Down:
        MoveSelection(0, -d);
        PushUndo();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (m_selection.GetCount() == 1) {
            const int n = m_pDoc->GetHeadCount();
            int i = m_selection.GetFirstIndex();
            if (event->key() == Qt::Key_Backtab || shift)
                i = i - 1 < 0 ? n - 1 : i - 1;
            else
                i = i + 1 >= n ? 0 : i + 1;
            selectSingle(i);
        }
        break;
    case Qt::Key_PageUp:
        if (shift)
            scrollTo(h->value() - kPageScroll, v->value());
        else
            scrollTo(h->value(), v->value() - kPageScroll);
        break;
    case Qt::Key_PageDown:
        if (shift)
            scrollTo(h->value() + kPageScroll, v->value());
        else
            scrollTo(h->value(), v->value() + kPageScroll);
        break;
    case Qt::Key_F10: {
        // Shift+F10 is the keyboard's other way to the context menu; X11 sends an event only for
        // the Menu key.
        if ((mods & ~Qt::KeypadModifier) != Qt::ShiftModifier) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), mods);
        contextMenuEvent(&menu);
        break;
    }
    case Qt::Key_Home:
        scrollTo(ctrl ? 0 : h->value(), 0);
        break;
    case Qt::Key_End:
        scrollTo(ctrl ? h->maximum() : h->value(), v->maximum());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CSequoraView::OnEditUndo()
{
    if (!m_undo.Undo(*m_pDoc))
        return;
    m_selection.RemoveAll();
    emit deselectHeadList();
    OnUpdate();
    emit commandStateChanged();
}

void CSequoraView::OnEditCopy()
{
    if (m_selection.GetCount() == 0)
        return;
    m_clipboard.clear();
    for (const CSelectedHeads::SelectedHead &e : m_selection.entries()) {
        auto copy = std::make_unique<HEADING>();
        copy->CopyFrom(*e.pos);
        m_clipboard.push_back(std::move(copy));
    }
    emit commandStateChanged();
}

void CSequoraView::OnEditPaste()
{
    if (m_clipboard.empty())
        return;
    ClearSelection(false);
    for (const auto &source : m_clipboard) {
        // The clipboard keeps the shifted copy, so pastes of one copy cascade.
        source->m_ptPos.x = SaturatedTwips(std::int64_t(source->m_ptPos.x) + 4 * SNAP_GRID);
        source->m_ptPos.y = SaturatedTwips(std::int64_t(source->m_ptPos.y) - 8 * SNAP_GRID);
        const int index = m_pDoc->AddHeadCopy(*source);
        emit headListItemAdded(index);
        m_selection.Add(index, m_pDoc->GetHeadAt(index));
    }
    // Recorded before the pasted heads are pulled onto the page and the grid.
    PushUndo();
    RefreshSelection(false);
    emit commandStateChanged();
    emit selectionChanged();
}

void CSequoraView::OnEditSelectAll()
{
    m_selection.RemoveAll();
    for (int i = 0; i < m_pDoc->GetHeadCount(); ++i)
        m_selection.Add(i, m_pDoc->GetHeadAt(i));
    Relayout(false, false);
    emit commandStateChanged();
    emit selectionChanged();
}

void CSequoraView::OnEditClearPdf()
{
    if (!m_pDoc->m_pPdfDoc)
        return;
    FreeScreenCache();
    // The file goes too, so that a template saved now carries no PDF; the undo history keeps it.
    m_pDoc->ClearPdf();
    Relayout(false, true);
    emit commandStateChanged();
}
