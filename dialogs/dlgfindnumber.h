#pragma once

#include "model/findlabel.h"

#include <QDialog>

struct Template;
class QLabel;
class QLineEdit;
class QPushButton;

// Edit > Find Number: where the job prints a label, typed as it is read off a ticket (preface,
// padding and check digit optional), named as on the sheet, as it is typed; the preview can be
// opened at the first place. Works on the settings alone, instantly for any job.
class CDlgFindNumber : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFindNumber(const Template &doc, QWidget *parent = nullptr);

    // After "Show in Preview": the sheet to show.
    qint64 sheet() const
    {
        return m_search.places.isEmpty() ? 0 : m_search.places.first().place.firstSheet;
    }
    QString resultText() const;

private:
    void find();
    void showResult(const QString &text);

    const Template &m_doc;
    QLineEdit *m_number;
    QLabel *m_result;
    QPushButton *m_show;
    LabelSearch m_search;
    int m_lines = 0; // the result's least height, in pixels
};
