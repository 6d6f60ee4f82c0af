#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

// Mnemonics shared by two or more controls of one dialog. Qt gives an Alt+letter that several
// controls claim to whichever it likes, so one of them can never be reached by its key. With this
// object made a child of the dialog, each press of a shared Alt+letter moves the focus to the next
// of those controls in Tab order (a label stands for its buddy) and presses nothing, as the
// settings panel does. A mnemonic of one control alone stays Qt's.
class CDialogMnemonics : public QObject
{
    Q_OBJECT
public:
    explicit CDialogMnemonics(QWidget *dialog);

    // The letter a control's text marks with '&' ("&&" is a plain ampersand), lower case; none
    // when there is no mnemonic.
    static QChar mnemonicOf(const QString &text);
    // The enabled, visible controls that Alt+`key` reaches in `dialog`, in Tab order.
    static QList<QWidget *> targets(const QWidget *dialog, QChar key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_pDialog;
};
