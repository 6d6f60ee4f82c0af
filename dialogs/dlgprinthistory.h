#pragma once

#include "print/printhistory.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// File > Print History: every job printed or exported, newest first; "Continue Numbering" takes
// the number after the last one printed of the chosen job, when it was the current template's.
class CDlgPrintHistory : public QDialog
{
    Q_OBJECT
public:
    CDlgPrintHistory(const QList<PrintRecord> &records, const QString &currentTemplate,
                     QWidget *parent = nullptr);

    // After Continue Numbering: the Start Number to set.
    qint64 nextNumber() const { return m_next; }

private:
    void selectionChanged();

    QList<PrintRecord> m_records; // newest first, as the table shows them
    QString m_current;
    QTableWidget *m_table;
    QPushButton *m_continue;
    qint64 m_next = 0;
};
