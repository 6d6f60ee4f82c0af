// Input in the view: the mouse and the keys, forwarded to the editor controller.
#include "sequoraview.h"

#include "editorcontroller.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kPageScroll = 4320; // pixels

// Puts the edges in the order contains() needs, with y growing upwards: left <= right and bottom
// <= top. For example left 10, top 0, right 5, bottom 20 becomes left 5, top 20, right 10, bottom
// 0.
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

// The bounding rectangle of both, including any gap between them. Both must be normalised first.
TwipRect united(const TwipRect &a, const TwipRect &b)
{
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

} // namespace

// Ctrl halves the plain distance of four grid units and Ctrl+Shift quarters it; Shift alone
// changes nothing.
int CSequoraView::nudgeDistance(Qt::KeyboardModifiers m)
{
    const bool ctrl = m & Qt::ControlModifier;
    const bool shift = m & Qt::ShiftModifier;
    if (ctrl && shift)
        return EditorController::SNAP_GRID;
    return ctrl ? 2 * EditorController::SNAP_GRID : 4 * EditorController::SNAP_GRID;
}

// The caption counts only while captions are shown, so clicks and the band ignore a hidden one.
TwipRect CSequoraView::headArea(const Head &head) const
{
    const TwipRect box = normalised(head.box);
    if (!captionsShown())
        return box;
    return united(box, normalised(head.caption));
}

// Where heads overlap, the lowest index wins; -1 means that no head was hit.
int CSequoraView::hitTestHead(TwipPoint p) const
{
    const QList<Head> &heads = m_editor->tmpl().heads;
    for (int i = 0; i < heads.size(); ++i)
        if (contains(headArea(heads[i]), p))
            return i;
    return -1;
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
    const int i = hitTestHead(q);
    m_editor->endRun();
    if (i >= 0) {
        // A plain press on a selected head leaves the selection alone, so that several heads can
        // be dragged together.
        if (m_editor->isSelected(i)) {
            if (ctrl)
                m_editor->removeFromSelection(i);
        } else if (ctrl) {
            m_editor->addToSelection(i);
        } else {
            m_editor->setSelection({i});
        }
        m_band = false;
        m_anchor = q;
        // Comes after the selection is settled, and is paired with endDrag() in mouseReleaseEvent.
        m_editor->beginDrag();
    } else {
        // The band never adds to an earlier selection, Ctrl or not.
        m_editor->clearSelection();
        m_band = true;
        m_bandAnchor = p;
        if (!m_rubberBand)
            m_rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
        m_rubberBand->setGeometry(QRect(p.x(), p.y() - 2, 2, 2));
        m_rubberBand->show();
    }
    m_captured = true;
    event->accept();
}

void CSequoraView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (m_captured && (event->buttons() & Qt::LeftButton)) {
        if (m_band) {
            m_rubberBand->setGeometry(QRect(m_bandAnchor, p).normalized());
        } else {
            const TwipPoint q = mapping().toTwips(p);
            // The offset is measured from the press point, not from the previous move, since
            // m_anchor stays put during the drag. The 64-bit operands keep the subtraction from
            // overflowing.
            m_editor->dragBy(std::int64_t(q.x) - m_anchor.x, std::int64_t(q.y) - m_anchor.y);
        }
    }
    updatePageCursor(p);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CSequoraView::mouseReleaseEvent(QMouseEvent *event)
{
    // m_captured is set by a left press here, so a release without one is left to the base class.
    if (event->button() != Qt::LeftButton || !m_captured) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_captured = false;
    if (!m_band) {
        m_editor->endDrag(); // one step per drag; none for a click that moved nothing
        return;
    }
    m_rubberBand->hide();
    const QRect band = m_rubberBand->geometry();
    const ZoomMapping m = mapping();
    const TwipPoint a = m.toTwips(band.topLeft());
    // QRect::bottomRight() would be one pixel short in each direction: for x 10 and width 5 it
    // gives 14, while the edge is at 15.
    const TwipPoint b = m.toTwips(band.topLeft() + QPoint(band.width(), band.height()));
    const TwipRect area = normalised({a.x, a.y, b.x, b.y});
    const QList<Head> &heads = m_editor->tmpl().heads;
    QList<int> inside;
    for (int i = 0; i < heads.size(); ++i) {
        const TwipRect h = headArea(heads[i]);
        // Two opposite corners inside mean that the whole area is inside. As contains() excludes
        // the right and high edges, a head that just touches those edges of the band is not
        // selected.
        if (contains(area, {h.left, h.bottom}) && contains(area, {h.right, h.top}))
            inside.append(i);
    }
    m_editor->setSelection(inside);
}

void CSequoraView::updatePageCursor(QPoint viewportPos)
{
    const bool overPage = contains(normalised(m_page), mapping().toTwips(viewportPos));
    if (overPage)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void CSequoraView::contextMenuEvent(QContextMenuEvent *event)
{
    // At the pointer, also when the menu key asked for it.
    m_editor->endRun();
    // The event is accepted even when no menu has been set, so it does not travel on to the
    // parent.
    if (m_contextMenu)
        m_contextMenu->exec(QCursor::pos());
    event->accept();
}

// Returning false makes Qt deliver Tab and Backtab to keyPressEvent instead of moving the focus.
bool CSequoraView::focusNextPrevChild(bool next)
{
    // Tab walks the heads while the page has the keyboard.
    Q_UNUSED(next)
    return false;
}

void CSequoraView::focusOutEvent(QFocusEvent *event)
{
    m_editor->endRun();
    QAbstractScrollArea::focusOutEvent(event);
}

// Scroll bars clamp the value to their range, so callers may pass a position beyond either end.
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
    using Run = EditorController::Run;
    // Presses of one arrow key, held or repeated, are one undo step; any other key ends it.
    switch (event->key()) {
    case Qt::Key_Left:
        m_editor->moveSelection(-d, 0, Run::NudgeLeft);
        break;
    case Qt::Key_Right:
        m_editor->moveSelection(d, 0, Run::NudgeRight);
        break;
    // Twips grow upwards, so Up adds to y.
    case Qt::Key_Up:
        m_editor->moveSelection(0, d, Run::NudgeUp);
        break;
    case Qt::Key_Down:
        m_editor->moveSelection(0, -d, Run::NudgeDown);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Without exactly one selected head there is no place to step from, and the key is
        // consumed without effect.
        if (m_editor->selection().size() == 1) {
            const int n = int(m_editor->tmpl().heads.size());
            int i = m_editor->selection().front();
            // Wraps at both ends: with three heads, Tab goes from 2 to 0 and Shift+Tab from 0 to
            // 2.
            if (event->key() == Qt::Key_Backtab || shift)
                i = i - 1 < 0 ? n - 1 : i - 1;
            else
                i = i + 1 >= n ? 0 : i + 1;
            m_editor->setSelection({i});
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
        // contextMenuEvent reads the pointer position itself, so the widget position can stay
        // empty.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), mods);
        contextMenuEvent(&menu);
        break;
    }
    case Qt::Key_Home:
        // Ctrl also returns to the left edge; without it the horizontal position is kept.
        scrollTo(ctrl ? 0 : h->value(), 0);
        break;
    case Qt::Key_End:
        scrollTo(ctrl ? h->maximum() : h->value(), v->maximum());
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        // A modifier alone neither nudges nor ends a nudge run (Shift held for larger steps).
        QAbstractScrollArea::keyPressEvent(event);
        return;
    default:
        m_editor->endRun();
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}
