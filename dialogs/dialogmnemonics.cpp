#include "dialogmnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The letter of an Alt+letter press; none for any other key.
QChar pressedLetter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods != Qt::AltModifier)
        return {};
    const QString text = QKeySequence(event->key()).toString();
    return text.size() == 1 ? text[0].toLower() : QChar();
}

} // namespace

QChar CDialogMnemonics::mnemonicOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

CDialogMnemonics::CDialogMnemonics(QWidget *dialog) : QObject(dialog), m_pDialog(dialog)
{
    setObjectName(QStringLiteral("dialogMnemonics"));
    // The key goes to whichever control has the focus: only the application sees them all.
    qApp->installEventFilter(this);
}

QList<QWidget *> CDialogMnemonics::targets(const QWidget *dialog, QChar key)
{
    // The focus chain holds every widget of the window in Tab order.
    QList<QWidget *> chain;
    for (QWidget *w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
        chain << w;
    QList<QWidget *> found;
    for (QWidget *w : std::as_const(chain)) {
        QWidget *target = nullptr;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            target = mnemonicOf(b->text()) == key ? b : nullptr;
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            target = mnemonicOf(l->text()) == key ? l->buddy() : nullptr;
        if (target && target->isEnabled() && target->isVisible() && !found.contains(target))
            found << target;
    }
    std::sort(found.begin(), found.end(),
              [&chain](QWidget *a, QWidget *b) { return chain.indexOf(a) < chain.indexOf(b); });
    return found;
}

bool CDialogMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != m_pDialog)
        return false;
    const QChar key = pressedLetter(static_cast<QKeyEvent *>(event));
    if (key.isNull())
        return false;
    const QList<QWidget *> shared = targets(m_pDialog, key);
    if (shared.size() < 2)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken from Qt's shortcuts: the key press comes here instead.
        event->accept();
        return true;
    }
    // The next of them after the focus, in Tab order, round to the first.
    QWidget *focus = QApplication::focusWidget();
    QWidget *next = shared.first();
    for (qsizetype i = 0; i < shared.size(); ++i)
        if (shared[i] == focus || shared[i]->isAncestorOf(focus)) {
            next = shared[(i + 1) % shared.size()];
            break;
        }
    m_pDialog->setAttribute(Qt::WA_KeyboardFocusChange);
    next->setFocus(Qt::ShortcutFocusReason);
    return true;
}
