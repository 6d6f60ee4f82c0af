#pragma once

#include <QLineEdit>

// The edit box of the Rotation combo box: digits only, at most three, and painted pink while
// the panel holds its text rejected.
class CEditCtrlRotation : public QLineEdit
{
    Q_OBJECT
public:
    explicit CEditCtrlRotation(QWidget *parent = nullptr);
};
