// The frame's handling of the panel's numbering settings and its wiring of the panel.
#include "mainframe.h"

#include "fieldreading.h"
#include "leftdialogbar.h"

#include "editor/editorcontroller.h"
#include "model/bounds.h"
#include "model/ticketlayout.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

using Run = EditorController::Run;

// One row per numeric box of the panel. The member pointers let the same row wire the box, check
// and store typed text, and write the template's value back, so a new number setting needs a row
// here and no handler of its own.
struct NumberField
{
    QLineEdit *(CLeftDialogBar::*field)() const;
    Run run;
    Bound bound;
    std::int32_t Template::*value;
};

constexpr NumberField kNumberFields[] = {
    {&CLeftDialogBar::startNumber, Run::StartNumber, Bounds::startNumber, &Template::startNumber},
    {&CLeftDialogBar::totalPages, Run::TotalPages, Bounds::totalPages, &Template::totalPages},
    {&CLeftDialogBar::step, Run::Step, Bounds::step, &Template::step},
    {&CLeftDialogBar::copies, Run::Copies, Bounds::copies, &Template::copies},
    {&CLeftDialogBar::skip, Run::Skip, Bounds::skip, &Template::skip},
};

} // namespace

void CMainFrame::connectPanel()
{
    // The boxes connected here come from the table that OnNumberChanged searches, which is why its
    // lookup finds a row.
    for (const NumberField &f : kNumberFields) {
        QLineEdit *box = (m_pPanel->*f.field)();
        connect(box, &QLineEdit::textChanged, this, [this, box] { OnNumberChanged(box); });
    }
    for (QRadioButton *order : {m_pPanel->ascending(), m_pPanel->descending()})
        connect(order, &QRadioButton::clicked, this, &CMainFrame::OnOrderClicked);
    connect(m_pPanel, &CLeftDialogBar::offerTaken, this, &CMainFrame::OnRenumberTickets);
    // Typing into a field is one undo step until the field is left.
    connect(m_pPanel, &CLeftDialogBar::fieldLeft, m_editor, &EditorController::endRun);
    connectHeadFields();
}

void CMainFrame::applyEdit(const std::function<void()> &edit)
{
    // The rollback puts back the previous value when the edit returns or throws, so followTemplate
    // skips the rewrite only while the edit runs.
    const QScopedValueRollback<bool> applying(m_applying, true);
    edit();
}

void CMainFrame::OnNumberChanged(QLineEdit *box)
{
    // setText in RefreshNumberingFields also emits textChanged; without this test, filling the
    // panel would send each value back to the editor as a user edit.
    if (m_bUpdating)
        return;
    // The result is used without a check against the end, so the box must belong to the table.
    const NumberField *f =
        std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                     [this, box](const NumberField &n) { return (m_pPanel->*n.field)() == box; });
    const std::optional<quint32> v = ReadUnsigned(box->text());
    // Rejected text only marks the box and the template keeps its last accepted value: 10000000 in
    // Total Pages exceeds 9999999 and stops here. The upper bounds also make the narrowing to 32
    // bits below lossless.
    if (!v || !f->bound.holds(*v)) {
        m_pPanel->MarkFieldInvalid(box);
        return;
    }
    m_pPanel->MarkFieldValid(box);
    applyEdit([&] { m_editor->setNumber(f->run, std::int32_t(*v)); });
    // Cut-and-stack seeds depend on Total Pages and Step: the offer follows every accepted value.
    if (f->run == Run::TotalPages || f->run == Run::Step)
        UpdateTicketOffer();
    UpdateCommandUI();
}

void CMainFrame::UpdateTicketOffer()
{
    const Template &t = m_editor->tmpl();
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(t);
    // No offer stands when no pile layout is found or the tickets already follow one; the empty
    // text takes down an earlier offer.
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
        m_pPanel->ascending()->isChecked() ? NumberOrder::Ascending : NumberOrder::Descending;
    applyEdit([&] { m_editor->setOrder(order); });
}

void CMainFrame::RefreshNumberingFields()
{
    // Restores the earlier value rather than false, so a refresh inside another one doesn't
    // re-enable the handlers too soon.
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    const Template &t = m_editor->tmpl();
    for (const NumberField &f : kNumberFields) {
        QLineEdit *box = (m_pPanel->*f.field)();
        // The mark is cleared without a range check, so a stored value beyond the bounds is shown
        // unmarked until someone edits it.
        m_pPanel->MarkFieldValid(box);
        box->setText(QString::number(t.*f.value));
        box->setEnabled(true);
    }
    (t.order == NumberOrder::Ascending ? m_pPanel->ascending() : m_pPanel->descending())
        ->setChecked(true);
    m_pPanel->ShowOffer(QString());
    RebuildHeadList();
    UpdateCommandUI();
}

// During an edit from the panel, the head list is rebuilt only if the number of heads changed; the
// selection is followed in both cases.
void CMainFrame::followTemplate()
{
    // The panel's own edit is shown already: rewriting the field would move its cursor.
    if (!m_applying)
        RefreshNumberingFields();
    else if (m_pPanel->headList()->count() != m_editor->tmpl().heads.size())
        RebuildHeadList();
    OnSelectionChanged();
}
