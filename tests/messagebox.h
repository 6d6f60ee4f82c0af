#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <functional>

// Answers the modal windows the code under test opens, one handler each in the order they open,
// and records what each was (its class name, or "message: " and a message box's text). A handler
// runs queued from the window's show, that is inside the window's own event loop, so that exec()
// returns with the answer; nothing polls. Windows past the last handler are left alone.
class ModalAnswers : public QObject
{
public:
    using Handler = std::function<void(QWidget *)>;
    enum Lifetime
    {
        Scoped,
        DeleteWhenDone
    };

    explicit ModalAnswers(QList<Handler> handlers, Lifetime lifetime = Scoped)
        : m_handlers(std::move(handlers)), m_lifetime(lifetime)
    {
        qApp->installEventFilter(this);
    }
    ~ModalAnswers() override { qApp->removeEventFilter(this); }

    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || m_handlers.isEmpty())
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || !window->isModal())
            return false;
        auto *box = qobject_cast<QMessageBox *>(window);
        seen << (box ? QStringLiteral("message: ") + box->text()
                     : QString::fromLatin1(window->metaObject()->className()));
        QMetaObject::invokeMethod(
            this,
            [this, handler = m_handlers.takeFirst(), shown = QPointer<QWidget>(window)] {
                if (shown)
                    handler(shown);
                if (m_lifetime == DeleteWhenDone && m_handlers.isEmpty())
                    deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QList<Handler> m_handlers;
    Lifetime m_lifetime;
};

// Presses a message box's button.
inline ModalAnswers::Handler pressButton(QMessageBox::StandardButton b)
{
    return [b](QWidget *w) { qobject_cast<QMessageBox *>(w)->button(b)->click(); };
}

// Keeps a message box's text, then presses its button (or closes it when it has no such button).
inline ModalAnswers::Handler answerMessage(QString *text,
                                           QMessageBox::StandardButton button = QMessageBox::Ok)
{
    return [text, button](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            *text = QStringLiteral("(not a message box: %1)").arg(w->metaObject()->className());
            w->close();
            return;
        }
        *text = box->text();
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    };
}

// Answers the next modal window the code under test shows, a message box, with the given button,
// and keeps its text; for a box that opens only once the call under test has started.
inline void answerNextMessage(QString *text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    new ModalAnswers({answerMessage(text, button)}, ModalAnswers::DeleteWhenDone);
}

// Presses OK on a dialog that checks its fields, answers the message it may show with OK and
// returns that message's text (empty: the dialog closed without one).
inline QString pressOkOn(QDialog &dialog)
{
    QString message;
    ModalAnswers answers({answerMessage(&message)});
    dialog.accept();
    return message;
}
