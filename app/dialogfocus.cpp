#include "dialogfocus.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

DialogFocusKeeper::DialogFocusKeeper(QWidget *mainWindow, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

bool DialogFocusKeeper::eventFilter(QObject *watched, QEvent *event)
{
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return QObject::eventFilter(watched, event);
    // Closing, an active dialog is deactivated first, in the same pass of the event loop. One
    // deactivated earlier lost the focus to another program, which keeps it: the progress box
    // that closes by itself at the end of a long job takes nothing back.
    if (event->type() == QEvent::WindowDeactivate) {
        m_justDeactivated = dialog;
        QTimer::singleShot(0, this, [this] { m_justDeactivated = nullptr; });
    } else if (event->type() == QEvent::Hide && m_justDeactivated == dialog) {
        m_justDeactivated = nullptr;
        QTimer::singleShot(0, this, [this] {
            QWidget *target = QApplication::activeModalWidget();
            if (!target)
                target = m_mainWindow;
            if (target && target->isVisible() && !QApplication::activeWindow())
                target->activateWindow();
        });
    }
    return QObject::eventFilter(watched, event);
}
