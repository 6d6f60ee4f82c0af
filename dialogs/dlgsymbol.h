#pragma once

#include "model/head.h"
#include "model/units.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// What the selected heads print: their label as text, or a barcode or 2D code of data made from
// it ({label}, {number}), its size and, for a barcode, its text line. The data is tried on the
// first number as it is typed; OK is refused while the symbology cannot encode it, with its
// reason. Sizes in the display units.
class CDlgSymbol : public QDialog
{
    Q_OBJECT
public:
    // `head` gives the settings shown; `value` the number the data is tried on.
    CDlgSymbol(const Head &head, qint64 value, DisplayUnits units, QWidget *parent = nullptr);

    // The head with the chosen settings.
    Head apply(Head head) const;
    QString problem() const { return m_problem; }

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void check();

    Head m_head;
    qint64 m_value;
    DisplayUnits m_units;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_data = nullptr;
    QLineEdit *m_size = nullptr;
    QCheckBox *m_text = nullptr;
    QLabel *m_status = nullptr;
    QString m_problem;
};
