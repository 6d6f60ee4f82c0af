// The frame's handling of the panel's numbering settings and its wiring of the panel.
#include "mainframe.h"

#include "fieldreading.h"
#include "leftdialogbar.h"
#include "panelids.h"

#include "editor/sequoraview.h"
#include "model/sequoradoc.h"
#include "model/ticketlayout.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

struct NumberField
{
    int id;
    quint32 lowest;
    quint32 highest;
};

// Start Number, Step, Copies and Skip stop at 9999998; Total Pages at 9999999 and starts at 1.
constexpr NumberField kNumberFields[] = {
    {IDC_START_NUMBER, 0, 9999998}, {IDC_TOTAL_PAGES, 1, 9999999}, {IDC_STEP, 0, 9999998},
    {IDC_COPIES, 0, 9999998},       {IDC_SKIP, 0, 9999998},
};

} // namespace

void CMainFrame::connectPanel()
{
    for (const NumberField &f : kNumberFields)
        connect(m_pPanel->textBox(f.id), &QLineEdit::textChanged, this, [this, id = f.id] { OnNumberChanged(id); });
    for (int id : {IDC_ASCENDING, IDC_DESCENDING})
        connect(m_pPanel->radio(id), &QRadioButton::clicked, this, &CMainFrame::OnOrderClicked);
    connect(m_pPanel, &CLeftDialogBar::offerTaken, this, &CMainFrame::OnRenumberTickets);
    // Leaving a field records an undo step.
    connect(m_pPanel, &CLeftDialogBar::fieldLeft, m_pView, &CSequoraView::PushUndo);
    connectHeadFields();
}

void CMainFrame::OnNumberChanged(int id)
{
    if (m_bUpdating)
        return;
    const NumberField *f = std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                                        [id](const NumberField &n) { return n.id == id; });
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->textBox(id)->text());
    if (!v || *v < f->lowest || *v > f->highest) {
        m_pPanel->MarkFieldInvalid(id);
        return;
    }
    m_pPanel->MarkFieldValid(id);
    const std::int32_t value = std::int32_t(*v);
    bool relayout = false;
    switch (id) {
    case IDC_START_NUMBER:
        m_pDoc->m_nStartNumber = value;
        relayout = true;
        break;
    case IDC_TOTAL_PAGES:
        m_pDoc->m_nTotalPages = value;
        relayout = !m_pDoc->m_bAscending; // descending, the editor shows the run's last number
        break;
    case IDC_STEP:
        m_pDoc->m_nStep = value;
        relayout = !m_pDoc->m_bAscending;
        break;
    case IDC_COPIES:
        m_pDoc->m_nCopies = value;
        break;
    case IDC_SKIP:
        m_pDoc->m_nSkip = value;
        break;
    }
    if (relayout)
        m_pView->Relayout(true, true);
    else
        m_pView->PushUndo();
    // Cut-and-stack seeds depend on Total Pages and Step: the offer follows every accepted value.
    if (id == IDC_TOTAL_PAGES || id == IDC_STEP)
        UpdateTicketOffer();
    UpdateCommandUI();
}

void CMainFrame::UpdateTicketOffer()
{
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(*m_pDoc);
    if (!piles || IsCutAndStack(*m_pDoc)) {
        m_pPanel->ShowOffer(QString());
        return;
    }
    if (const QString problem = RenumberProblem(*m_pDoc, *piles); !problem.isEmpty()) {
        m_pPanel->ShowOffer(problem, false);
        return;
    }
    m_pPanel->ShowOffer(tr("Renumber the tickets for %1 pages (cut and stack)?").arg(m_pDoc->m_nTotalPages));
}

void CMainFrame::OnRenumberTickets()
{
    // The heads may have changed since the offer was made.
    if (!RenumberCutAndStack(*m_pDoc)) {
        UpdateTicketOffer();
        return;
    }
    m_pView->Relayout(true, true); // one undo step
    OnSelectionChanged();
}

void CMainFrame::OnOrderClicked()
{
    if (m_bUpdating)
        return;
    m_pDoc->m_bAscending = m_pPanel->radio(IDC_ASCENDING)->isChecked() ? 1 : 0;
    m_pView->Relayout(true, true);
}

void CMainFrame::RefreshNumberingFields()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    const std::pair<int, std::int32_t> values[] = {{IDC_START_NUMBER, m_pDoc->m_nStartNumber},
                                                   {IDC_COPIES, m_pDoc->m_nCopies},
                                                   {IDC_SKIP, m_pDoc->m_nSkip},
                                                   {IDC_STEP, m_pDoc->m_nStep},
                                                   {IDC_TOTAL_PAGES, m_pDoc->m_nTotalPages}};
    for (const auto &[id, value] : values) {
        m_pPanel->textBox(id)->setText(QString::number(value));
        m_pPanel->field(id)->setEnabled(true);
    }
    m_pPanel->radio(m_pDoc->m_bAscending ? IDC_ASCENDING : IDC_DESCENDING)->setChecked(true);
    m_pPanel->ShowOffer(QString());
    RebuildHeadList();
}
