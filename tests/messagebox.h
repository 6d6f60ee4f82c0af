#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

// Answers the next message box the code under test shows, with the given button, and keeps its
// text; polls, since the box opens only once the call under test has started.
inline void answerNextMessage(QString *text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, text, button] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *text = box->text();
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Presses OK on a dialog that checks its fields, answers the message it may show with OK and
// returns that message's text (empty: the dialog closed without one).
inline QString pressOkOn(QDialog &dialog)
{
    QString message;
    QTimer::singleShot(0, [&message] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    dialog.accept();
    QApplication::processEvents();
    return message;
}
