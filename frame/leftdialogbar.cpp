#include "leftdialogbar.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CLeftDialogBar::CLeftDialogBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CLeftDialogBar"));
    m_pFieldHelp = new QGroupBox(tr("Field Description"), this);
    m_pFieldHelp->setObjectName(QStringLiteral("fieldHelp"));
    auto *text = new QLabel(m_pFieldHelp);
    text->setObjectName(QStringLiteral("fieldHelpText"));
    text->setWordWrap(true);
    (new QVBoxLayout(m_pFieldHelp))->addWidget(text);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_pFieldHelp);
    setMinimumWidth(220);
}

void CLeftDialogBar::ShowFieldHelp(bool show)
{
    m_pFieldHelp->setVisible(show);
}
