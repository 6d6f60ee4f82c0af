/*
 * Places items left to right at their size hints and starts a new row when the next one would not
 * fit. arrange() does the work for both heightForWidth(), which only measures, and setGeometry(),
 * which also places, so the height promised and the rows laid out follow the same rules.
 */
#include "flowlayout.h"

#include <QStyle>
#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

// Deletes the layout items, not the widgets they wrap; takeAt(0) returns null once the list is
// empty and ends the loop.
FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

// The caller owns the item returned. An index out of range gives null, which Qt's own loops over a
// layout rely on.
QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // The widest item alone on a row.
    QSize size;
    // The hint counts as a minimum too, because arrange() never makes an item smaller than its
    // hint.
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize().expandedTo(item->sizeHint()));
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one row.
    int width = 0, height = 0, visible = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++visible;
    }
    // Gaps lie only between visible items: widths 50, 60 and 40 with a spacing of 6 give 150 + 12
    // = 162. Without visible items the count is held at 0.
    width += std::max(visible - 1, 0) * horizontalSpacing();
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int dx = horizontalSpacing();
    const int dy = verticalSpacing();
    int top = area.top();
    qsizetype first = 0; // of the row being filled
    while (first < m_items.size()) {
        // As many items as fit on the row (one at least), then each centred on its height.
        int width = 0, height = 0;
        qsizetype end = first;
        for (; end < m_items.size(); ++end) {
            const QLayoutItem *item = m_items[end];
            if (item->isEmpty())
                continue;
            const int w = item->sizeHint().width();
            // The first visible item is taken however wide it is, so every pass moves on. In a
            // width of 100 with a spacing of 6, items of 40 and 40 fill 86, and one of 30 would
            // reach 122 and wraps.
            if (width > 0 && width + dx + w > area.width())
                break;
            width += (width > 0 ? dx : 0) + w;
            height = std::max(height, item->sizeHint().height());
        }
        if (place) {
            int x = area.left();
            for (qsizetype i = first; i < end; ++i) {
                QLayoutItem *item = m_items[i];
                if (item->isEmpty())
                    continue;
                const QSize size = item->sizeHint();
                item->setGeometry(QRect(QPoint(x, top + (height - size.height()) / 2), size));
                x += size.width() + dx;
            }
        }
        // Hidden items at the end are already passed over, so a row gap is added only when a
        // visible item follows.
        top += height + (end < m_items.size() ? dy : 0);
        first = end;
    }
    return top - rect.top() + contentsMargins().bottom();
}

// A spacing() of 0 or more wins; otherwise the parent widget's style decides, or 6 without a
// parent.
int FlowLayout::horizontalSpacing() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget *w = parentWidget();
    return w ? w->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, w) : 6;
}

int FlowLayout::verticalSpacing() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget *w = parentWidget();
    return w ? w->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, w) : 6;
}
