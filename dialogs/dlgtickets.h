#pragma once

#include "model/ticketlayout.h"
#include "model/units.h"

#include <QDialog>

struct Template;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// Arrange Tickets: rows and columns of tickets on the sheet, the distances between them in the
// display units, how many tickets in all and their order (across each sheet, or cut and stack),
// with a summary of what will print that follows every change. The heads on the page make up the
// first ticket. OK checks the layout against the panel's bounds and the page, and stays open with
// a message naming the limit or the edge when it does not fit.
class CDlgArrangeTickets : public QDialog
{
    Q_OBJECT
public:
    // `doc` holds the first ticket; `stored` is the layout it was arranged in before, if any.
    CDlgArrangeTickets(const Template &doc, DisplayUnits units,
                       const std::optional<TicketLayout> &stored = std::nullopt,
                       QWidget *parent = nullptr);

    TicketLayout ticketLayout() const;
    const TicketPlan &plan() const { return m_plan; }
    QString summary() const;

public slots:
    void accept() override;

private:
    void update();
    // The background page's size when it could be one ticket's artwork.
    std::optional<TwipSize> ticketArtwork() const;

    const Template &m_doc;
    const DisplayUnits m_units;
    TicketPlan m_plan;
    // The rows and columns the distances were last proposed for.
    int m_proposedRows = 0;
    int m_proposedColumns = 0;
    QSpinBox *m_pRows;
    QSpinBox *m_pColumns;
    QLineEdit *m_pAcross;
    QLineEdit *m_pDown;
    QLineEdit *m_pTickets;
    QRadioButton *m_pAcrossSheets;
    QRadioButton *m_pCutAndStack;
    QCheckBox *m_pMarks;
    QCheckBox *m_pRepeat;
    QLabel *m_pSummary;
};
