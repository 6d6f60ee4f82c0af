#pragma once

#include "model/sheetselection.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Void... of the number register: numbers spoilt or never to be used, typed as a list
// ("1-10, 25"), with the reason the register keeps beside them. OK only with both.
class CDlgVoidNumbers : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgVoidNumbers(const QString &numbers, QWidget *parent = nullptr);

    QList<NumberRun> numbers() const { return m_runs; }
    QString reason() const;

    void accept() override;

private:
    void check();

    QLineEdit *m_numbers;
    QLineEdit *m_reason;
    QLabel *m_problem;
    QPushButton *m_ok;
    QList<NumberRun> m_runs;
};
