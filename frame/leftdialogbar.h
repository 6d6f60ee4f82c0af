#pragma once

#include <QWidget>

class QGroupBox;

// The settings panel docked at the frame's left edge. Its numbering and head fields come with
// their own handlers; here it holds the Field Description box that field help shows.
class CLeftDialogBar : public QWidget
{
    Q_OBJECT
public:
    explicit CLeftDialogBar(QWidget *parent = nullptr);

    void ShowFieldHelp(bool show);

private:
    QGroupBox *m_pFieldHelp;
};
