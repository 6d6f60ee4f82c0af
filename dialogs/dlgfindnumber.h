#pragma once

#include "model/findlabel.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class SheetDescription;
struct Template;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Edit > Find Number: where the job prints a label, typed as it is read off a ticket (preface,
// padding and check digit optional), named as on the sheet, as it is typed; the preview can be
// opened at the first place. Works on the settings alone, instantly for any job. With the data
// file's rows open, it finds by a column's value too: the rows that hold it, and where their
// numbers print (the column is read once, when it is chosen).
class CDlgFindNumber : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFindNumber(const Template &doc, QWidget *parent = nullptr);
    ~CDlgFindNumber() override;

    // After "Show in Preview": the sheet to show.
    qint64 sheet() const
    {
        return m_search.places.isEmpty() ? 0 : m_search.places.first().place.firstSheet;
    }
    QString resultText() const;

private:
    void find();
    void findValue(const QString &text, int column);
    // The column's values, row by row, read when first asked for; false with the reason shown.
    bool readColumn(int column);
    void showResult(const QString &text);
    // The label as the place prints it: its fields filled where the template reads them.
    QString printedLabel(const NumberPlace &place, const QString &label) const;

    const Template &m_doc;
    QLineEdit *m_number;
    QComboBox *m_column = nullptr; // with the rows open: the number, or a column
    QLabel *m_result;
    QPushButton *m_show;
    LabelSearch m_search;
    int m_valuesColumn = -1;
    QStringList m_values;
    int m_lines = 0;                                   // the result's least height, in pixels
    mutable std::unique_ptr<SheetDescription> m_sheet; // for labels with fields
};
