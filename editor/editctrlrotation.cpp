/*
 * Limits input through a length cap and a validator, both set at construction.
 */
#include "editctrlrotation.h"

#include <QRegularExpressionValidator>

CEditCtrlRotation::CEditCtrlRotation(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("rotationEdit"));
    setMaxLength(3);
    // Empty text also matches, so the box can be cleared.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}
