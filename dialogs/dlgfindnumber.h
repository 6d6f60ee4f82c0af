#pragma once

#include "model/sheetselection.h"

#include <QDialog>

struct Template;
class QLabel;
class QLineEdit;
class QPushButton;

// Edit > Find Number: which sheets show a number, on which heads, as the number is typed; the
// preview can be opened at the first of them. Works on the settings alone, instantly for any job.
class CDlgFindNumber : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFindNumber(const Template &doc, QWidget *parent = nullptr);

    // After "Show in Preview": the sheet to show.
    qint64 sheet() const { return m_places.isEmpty() ? 0 : m_places.first().firstSheet; }
    QString resultText() const;

private:
    void find();

    const Template &m_doc;
    QLineEdit *m_number;
    QLabel *m_result;
    QPushButton *m_show;
    QList<NumberPlace> m_places;
};
