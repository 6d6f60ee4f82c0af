// The frame's handling of the panel's numbering settings and its wiring of the panel.
#include "mainframe.h"

#include "fieldreading.h"
#include "leftdialogbar.h"
#include "panelids.h"

#include "editor/editorcontroller.h"
#include "model/bounds.h"
#include "model/ticketlayout.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

using Run = EditorController::Run;

struct NumberField
{
    int id;
    Run run;
    Bound bound;
};

constexpr NumberField kNumberFields[] = {
    {IDC_START_NUMBER, Run::StartNumber, Bounds::startNumber},
    {IDC_TOTAL_PAGES, Run::TotalPages, Bounds::totalPages},
    {IDC_STEP, Run::Step, Bounds::step},
    {IDC_COPIES, Run::Copies, Bounds::copies},
    {IDC_SKIP, Run::Skip, Bounds::skip},
};

} // namespace

void CMainFrame::connectPanel()
{
    for (const NumberField &f : kNumberFields)
        connect(m_pPanel->textBox(f.id), &QLineEdit::textChanged, this, [this, id = f.id] { OnNumberChanged(id); });
    for (int id : {IDC_ASCENDING, IDC_DESCENDING})
        connect(m_pPanel->radio(id), &QRadioButton::clicked, this, &CMainFrame::OnOrderClicked);
    connect(m_pPanel, &CLeftDialogBar::offerTaken, this, &CMainFrame::OnRenumberTickets);
    // Typing into a field is one undo step until the field is left.
    connect(m_pPanel, &CLeftDialogBar::fieldLeft, m_editor, &EditorController::endRun);
    connectHeadFields();
}

void CMainFrame::applyEdit(const std::function<void()> &edit)
{
    const QScopedValueRollback<bool> applying(m_applying, true);
    edit();
}

void CMainFrame::OnNumberChanged(int id)
{
    if (m_bUpdating)
        return;
    const NumberField *f = std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                                        [id](const NumberField &n) { return n.id == id; });
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->textBox(id)->text());
    if (!v || !f->bound.holds(*v)) {
        m_pPanel->MarkFieldInvalid(id);
        return;
    }
    m_pPanel->MarkFieldValid(id);
    applyEdit([&] { m_editor->setNumber(f->run, std::int32_t(*v)); });
    // Cut-and-stack seeds depend on Total Pages and Step: the offer follows every accepted value.
    if (id == IDC_TOTAL_PAGES || id == IDC_STEP)
        UpdateTicketOffer();
    UpdateCommandUI();
}

void CMainFrame::UpdateTicketOffer()
{
    const Template &t = m_editor->tmpl();
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(t);
    if (!piles || IsCutAndStack(t)) {
        m_pPanel->ShowOffer(QString());
        return;
    }
    if (const QString problem = RenumberProblem(t, *piles); !problem.isEmpty()) {
        m_pPanel->ShowOffer(problem, false);
        return;
    }
    m_pPanel->ShowOffer(tr("Renumber the tickets for %1 pages (cut and stack)?").arg(t.totalPages));
}

void CMainFrame::OnRenumberTickets()
{
    // The heads may have changed since the offer was made.
    if (!m_editor->renumberTickets())
        UpdateTicketOffer();
}

void CMainFrame::OnOrderClicked()
{
    if (m_bUpdating)
        return;
    const NumberOrder order =
        m_pPanel->radio(IDC_ASCENDING)->isChecked() ? NumberOrder::Ascending : NumberOrder::Descending;
    applyEdit([&] { m_editor->setOrder(order); });
}

void CMainFrame::RefreshNumberingFields()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    const Template &t = m_editor->tmpl();
    const std::pair<int, std::int32_t> values[] = {{IDC_START_NUMBER, t.startNumber},
                                                   {IDC_COPIES, t.copies},
                                                   {IDC_SKIP, t.skip},
                                                   {IDC_STEP, t.step},
                                                   {IDC_TOTAL_PAGES, t.totalPages}};
    for (const auto &[id, value] : values) {
        m_pPanel->MarkFieldValid(id);
        m_pPanel->textBox(id)->setText(QString::number(value));
        m_pPanel->field(id)->setEnabled(true);
    }
    m_pPanel->radio(t.order == NumberOrder::Ascending ? IDC_ASCENDING : IDC_DESCENDING)->setChecked(true);
    m_pPanel->ShowOffer(QString());
    RebuildHeadList();
    UpdateCommandUI();
}

void CMainFrame::followTemplate()
{
    // The panel's own edit is shown already: rewriting the field would move its cursor.
    if (!m_applying)
        RefreshNumberingFields();
    else if (m_pPanel->headList()->count() != m_editor->tmpl().heads.size())
        RebuildHeadList();
    OnSelectionChanged();
}
