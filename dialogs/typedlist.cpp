/*
 * Couples a text field with a list below it, so that typing picks an entry and picking an entry
 * fills the field. Typing, clicks, arrow keys and setCurrent() all end in choose(), which moves
 * the selection and emits currentChanged() when the entry differs from the last. The field may
 * hold text that names no entry; current() is then empty while text() still returns it.
 */
#include "typedlist.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

CTypedList::CTypedList(const QString &name, bool prefixMatch, QWidget *parent)
    : QWidget(parent), m_bPrefixMatch(prefixMatch)
{
    setObjectName(name + QStringLiteral("Column"));
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(name);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(name + QStringLiteral("List"));
    // The keyboard stays with the field; eventFilter() moves the list from there.
    m_pList->setFocusPolicy(Qt::NoFocus);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusProxy(m_pEdit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pEdit);
    layout->addWidget(m_pList);
    m_pEdit->installEventFilter(this);
    // textEdited comes from the user's typing only, so the setText() in choose() does not lead
    // back into onTyped().
    connect(m_pEdit, &QLineEdit::textEdited, this, &CTypedList::onTyped);
    connect(m_pList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        choose(m_pList->row(item), true);
        m_pEdit->setFocus(Qt::MouseFocusReason);
    });
}

void CTypedList::setItems(const QStringList &items)
{
    const QSignalBlocker quiet(m_pList);
    m_pList->clear();
    m_pList->addItems(items);
    // Reset without a signal and with the field untouched, so the next entry chosen is announced
    // even if it has the same name as before.
    m_strCurrent.clear();
}

QString CTypedList::current() const
{
    return m_strCurrent;
}

QString CTypedList::text() const
{
    return m_pEdit->text();
}

bool CTypedList::textNamesEntry() const
{
    // MatchFixedString compares the whole text without regard to case: "a4" names the entry "A4".
    return !m_pList->findItems(m_pEdit->text().trimmed(), Qt::MatchFixedString).isEmpty();
}

void CTypedList::setCurrent(const QString &text)
{
    const QList<QListWidgetItem *> found = m_pList->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) {
        m_pEdit->setText(text);
        choose(-1, false);
    } else {
        choose(m_pList->row(found.first()), true);
    }
}

void CTypedList::onTyped(const QString &text)
{
    const QString wanted = text.trimmed();
    // The whole name is tried before the prefix, so a short name is not lost to a longer one that
    // stands earlier in the list.
    QList<QListWidgetItem *> found = m_pList->findItems(wanted, Qt::MatchFixedString);
    if (found.isEmpty() && m_bPrefixMatch && !wanted.isEmpty())
        found = m_pList->findItems(wanted, Qt::MatchStartsWith);
    // The field keeps what was typed; the list shows the entry it names.
    choose(found.isEmpty() ? -1 : m_pList->row(found.first()), false);
}

void CTypedList::choose(int row, bool fillField)
{
    {
        // The list's own signals stay quiet; currentChanged() below is the one notice of a change.
        const QSignalBlocker quiet(m_pList);
        m_pList->setCurrentRow(row);
        if (row < 0)
            m_pList->clearSelection();
    }
    if (row >= 0) {
        m_pList->scrollToItem(m_pList->item(row), QAbstractItemView::PositionAtTop);
        if (fillField) {
            m_pEdit->setText(m_pList->item(row)->text());
            if (m_pEdit->hasFocus())
                m_pEdit->selectAll(); // typing goes on over it, as after Tab
            else
                m_pEdit->deselect();
        }
    }
    const QString now = row >= 0 ? m_pList->item(row)->text() : QString();
    if (now != m_strCurrent) {
        m_strCurrent = now;
        emit currentChanged(now);
    }
}

bool CTypedList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pEdit || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier) || m_pList->count() == 0)
        return false;
    const int last = m_pList->count() - 1;
    // One row less than fits, so a row stays in view as a landmark: 200 pixels with rows of 20
    // give 9. At least 1, so the keys always move.
    const int page =
        std::max(1, m_pList->viewport()->height() / std::max(1, m_pList->sizeHintForRow(0)) - 1);
    const int at = m_pList->currentRow();
    int row = -2;
    switch (key->key()) {
    case Qt::Key_Up:
        // With nothing selected, currentRow() is -1; the first row is taken, as Down does by
        // adding 1.
        row = at < 0 ? 0 : at - 1;
        break;
    case Qt::Key_Down:
        row = at + 1;
        break;
    case Qt::Key_PageUp:
        row = at < 0 ? 0 : at - page;
        break;
    case Qt::Key_PageDown:
        row = at + page;
        break;
    default:
        return false;
    }
    // Stops at the ends instead of wrapping, and fills the field, unlike typing.
    choose(std::clamp(row, 0, last), true);
    return true;
}
