#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back to our own window when a dialog that had it closes. Desktops do this
// for us; without a window manager (or with a simple one) X hands the focus to the root window,
// and the keyboard does nothing until the user clicks into the program.
class DialogFocusKeeper : public QObject
{
    Q_OBJECT
public:
    // Watches every dialog of the application; `mainWindow` takes the focus when no other dialog
    // is left open.
    explicit DialogFocusKeeper(QWidget *mainWindow, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
    QObject *m_justDeactivated = nullptr; // compared, never used
};
