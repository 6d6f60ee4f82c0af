// The frame's handling of the panel's list of heads and head properties.
#include "mainframe.h"

#include "commandids.h"
#include "fieldreading.h"
#include "leftdialogbar.h"

#include "dialogs/dlgcustomfont.h"
#include "dialogs/dlgsymbol.h"
#include "dialogs/dlgtickets.h"
#include "editor/editorcontroller.h"
#include "model/bounds.h"
#include "render/displaysettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

using Run = EditorController::Run;

// A twip is 1/1440 inch, about 0.00069, so five decimals keep neighbouring positions apart in
// inches. asprintf writes '.' whatever the locale, which is the decimal point ReadLenientDouble
// expects.
QString positionText(DisplayUnits units, float value)
{
    return QString::asprintf(units == DisplayUnits::Inches ? "%0.5f" : "%0.3f", double(value));
}

} // namespace

// The signal chosen for a field decides whether its handler needs the m_bUpdating guard.
// textChanged also fires when the program calls setText, so those handlers must return while the
// flag is set. textEdited, clicked and activated come from the user.
void CMainFrame::connectHeadFields()
{
    CLeftDialogBar *p = m_pPanel;
    connect(p->seed(), &QLineEdit::textChanged, this, &CMainFrame::OnSeedChanged);
    for (QLineEdit *box : {p->positionX(), p->positionY()})
        connect(box, &QLineEdit::textChanged, this, [this, box] { OnPositionChanged(box); });
    connect(p->rotation()->lineEdit(), &QLineEdit::textEdited, this, &CMainFrame::OnRotationTyped);
    connect(p->rotation(), &QComboBox::activated, this, &CMainFrame::OnRotationChosen);
    // Typed (by the user only, so not guarded) or chosen from the list (guarded).
    connect(p->preface()->lineEdit(), &QLineEdit::textEdited, this, &CMainFrame::OnPrefaceChanged);
    connect(p->preface(), &QComboBox::activated, this, [this](int i) {
        if (m_bUpdating)
            return;
        m_editor->endRun(); // a choice is a step of its own, not part of the typing before it
        OnPrefaceChanged(m_pPanel->preface()->itemText(i));
    });
    connect(p->suffix(), &QLineEdit::textChanged, this, &CMainFrame::OnSuffixChanged);
    for (QCheckBox *box : {p->spaceAfterPreface(), p->spaceBeforeSuffix(), p->zeroPad()})
        connect(box, &QCheckBox::clicked, this, [this, box] { OnCheckClicked(box); });
    connect(p->digits(), &QComboBox::activated, this, &CMainFrame::OnDigitsChosen);
    connect(p->digits(), &CDigitsCombo::dropDown, this, &CMainFrame::OnDigitsDropDown);
    connect(p->digits(), &CDigitsCombo::closeUp, this, &CMainFrame::OnDigitsCloseUp);
    // The row number is cast straight to the enum, here and for the check digit and the alignment,
    // so the entries must stand in the order of the enumerators. RefreshHeadFields relies on the
    // same order the other way round.
    connect(p->numerals(), &QComboBox::activated, this, [this](int i) {
        chooseForHeads(i, [numerals = Numerals(i)](Head &h) { h.numerals = numerals; });
    });
    connect(p->checkDigit(), &QComboBox::activated, this, [this](int i) {
        chooseForHeads(i, [check = CheckDigit(i)](Head &h) { h.check = check; });
    });
    connect(p->alignment(), &QComboBox::activated, this, [this](int i) {
        chooseForHeads(i, [align = Alignment(i)](Head &h) { h.align = align; });
    });
    connect(p->fontButton(), &QPushButton::clicked, this, &CMainFrame::OnFont);
    connect(p->symbolButton(), &QPushButton::clicked, this, &CMainFrame::OnSymbol);
    // Both buttons trigger the frame's own actions, so adding and deleting have one
    // implementation.
    connect(p->addButton(), &QPushButton::clicked, action(ID_EDIT_ADD), &QAction::trigger);
    connect(p->deleteButton(), &QPushButton::clicked, action(ID_EDIT_DELETE), &QAction::trigger);
    connect(p->headList(), &QListWidget::itemSelectionChanged, this,
            &CMainFrame::OnHeadListChanged);
}

// No value means the selected heads differ, and the field is shown empty. Callers set m_bUpdating
// first, because setText on a field wired to textChanged would otherwise run its handler and write
// the shown text back to the heads.
void CMainFrame::ShowValueField(QWidget *field, std::optional<qint64> value, bool enable)
{
    QString text;
    if (value) {
        const DisplayUnits units = m_display.units();
        if (field == m_pPanel->positionX())
            text = positionText(units, TwipsToUnits(units, std::int32_t(*value)));
        else if (field == m_pPanel->positionY())
            text = positionText(units, std::abs(TwipsToUnits(units, std::int32_t(*value))));
        else
            text = QString::number(*value);
    }
    CLeftDialogBar::textBox(field)->setText(text);
    field->setEnabled(enable);
}

void CMainFrame::showChoice(QComboBox *box, std::optional<int> index, bool enable)
{
    box->setCurrentIndex(index.value_or(-1)); // none shown for a mixed selection
    box->setEnabled(enable);
}

void CMainFrame::chooseForHeads(int index, const std::function<void(Head &)> &change)
{
    // A negative index means no entry, and casting it to an enum would give the heads a value that
    // does not exist.
    if (m_bUpdating || index < 0)
        return;
    // Closes a run of typing that may still be open, so that the choice becomes a step of its own.
    m_editor->endRun();
    applyEdit([&] { m_editor->editHeads(EditorController::Run::None, change); });
}

void CMainFrame::showCheckState(QCheckBox *box, std::optional<bool> state, bool enable)
{
    // Three states are allowed only while the heads disagree. OnCheckClicked takes isTristate() as
    // the sign of a mixed selection, so a box with a known state must be set back to two.
    box->setTristate(!state);
    box->setCheckState(!state ? Qt::PartiallyChecked : *state ? Qt::Checked : Qt::Unchecked);
    box->setEnabled(enable);
}

void CMainFrame::RefreshHeadFields()
{
    const EditorController &e = *m_editor;
    // With nothing selected there are no values to show; OnSelectionChanged calls ClearHeadFields
    // for that case.
    if (e.selection().isEmpty())
        return;
    // Set before the first field is filled, and put back to its earlier value on leaving, so
    // nested refreshes do not clear the flag too soon.
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    m_pPanel->ClearInvalidFields();
    // Head 0 is the master. Its seed cannot be edited here, and selecting it together with others
    // locks the field for all of them.
    const bool master = e.isSelected(0);
    ShowValueField(m_pPanel->seed(), e.common([](const Head &h) { return h.seed; }), !master);
    ShowValueField(m_pPanel->rotation(), e.common([](const Head &h) { return h.rotation; }), true);
    ShowValueField(m_pPanel->positionX(), e.common([](const Head &h) { return h.pos.x; }), true);
    ShowValueField(m_pPanel->positionY(), e.common([](const Head &h) { return h.pos.y; }), true);
    m_pPanel->preface()->lineEdit()->setText(
        e.common([](const Head &h) { return h.preface; }).value_or(QString()));
    m_pPanel->preface()->setEnabled(true);
    showCheckState(m_pPanel->spaceAfterPreface(),
                   e.common([](const Head &h) { return h.spaceAfterPreface; }), true);
    const std::optional<bool> zeroPad = e.common([](const Head &h) { return h.zeroPad; });
    showCheckState(m_pPanel->zeroPad(), zeroPad, true);
    CDigitsCombo *digits = m_pPanel->digits();
    // Compares an optional with true, so both "off" and "heads differ" go to the branch that
    // disables the digits.
    if (zeroPad == true) {
        const std::optional<int> d = e.common([](const Head &h) { return h.digits; });
        if (!d) {
            // Row 0 is checked first because the "*" may still be there from the last refresh, and
            // a second one must not be added.
            if (digits->itemText(0) != QLatin1String("*"))
                digits->insertItem(0, QStringLiteral("*"));
            digits->setCurrentIndex(0);
        } else {
            // The entry that begins with the number, searched after the first and wrapping round.
            const QString prefix = QString::number(*d);
            // With four entries the rows are tried as 1, 2, 3, 0. An empty list skips the loop, so
            // the remainder never divides by zero, and without a match the current row stays.
            for (int k = 1; k <= digits->count(); ++k) {
                const int i = k % digits->count();
                if (digits->itemText(i).startsWith(prefix)) {
                    digits->setCurrentIndex(i);
                    break;
                }
            }
        }
        digits->setEnabled(true);
    } else {
        digits->setEnabled(false);
    }
    showChoice(m_pPanel->numerals(), e.common([](const Head &h) { return int(h.numerals); }), true);
    showChoice(m_pPanel->checkDigit(), e.common([](const Head &h) { return int(h.check); }), true);
    showChoice(m_pPanel->alignment(), e.common([](const Head &h) { return int(h.align); }), true);
    // Heads with different suffixes give an empty text here, just like heads without one, so the
    // box for the space is disabled in both cases.
    const QString suffix = e.common([](const Head &h) { return h.suffix; }).value_or(QString());
    m_pPanel->suffix()->setText(suffix);
    m_pPanel->suffix()->setEnabled(true);
    showCheckState(m_pPanel->spaceBeforeSuffix(),
                   e.common([](const Head &h) { return h.spaceBeforeSuffix; }), !suffix.isEmpty());
    UpdateCommandUI();
}

void CMainFrame::ClearHeadFields()
{
    // Clearing the seed box emits textChanged. Without the flag OnSeedChanged would read the empty
    // text as a wrong entry and mark the field.
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    // The element type is spelled out because the fields are of different widget classes, from
    // which no common type can be deduced.
    for (QWidget *field : std::initializer_list<QWidget *>{
             m_pPanel->seed(), m_pPanel->positionX(), m_pPanel->positionY(), m_pPanel->suffix(),
             m_pPanel->rotation(), m_pPanel->preface()}) {
        CLeftDialogBar::textBox(field)->clear();
        field->setEnabled(false);
    }
    m_pPanel->digits()->setEnabled(false);
    for (QCheckBox *box :
         {m_pPanel->spaceAfterPreface(), m_pPanel->spaceBeforeSuffix(), m_pPanel->zeroPad()})
        showCheckState(box, false, false);
    for (QComboBox *box : {m_pPanel->numerals(), m_pPanel->checkDigit(), m_pPanel->alignment()})
        showChoice(box, std::nullopt, false);
    UpdateCommandUI();
}

void CMainFrame::RebuildHeadList()
{
    // Emptying the list can change its selection, and OnHeadListChanged would then pass an empty
    // selection to the editor.
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    QListWidget *list = m_pPanel->headList();
    list->clear();
    list->addItem(tr("Master Head"));
    // A row's number is the head's index, which both directions of the selection rely on; only the
    // label counts from one, so index 1 reads "Head 2".
    for (int i = 1; i < m_editor->tmpl().heads.size(); ++i)
        list->addItem(tr("Head %1").arg(i + 1));
}

void CMainFrame::OnRefreshPositionFields()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    if (m_editor->selection().isEmpty())
        return;
    ShowValueField(m_pPanel->positionX(), m_editor->common([](const Head &h) { return h.pos.x; }),
                   true);
    ShowValueField(m_pPanel->positionY(), m_editor->common([](const Head &h) { return h.pos.y; }),
                   true);
}

void CMainFrame::OnSelectionChanged()
{
    {
        // Keeps the rows selected below from being sent back to the editor one at a time as new
        // selections. The inner block ends the guard before the fields are refreshed.
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        QListWidget *list = m_pPanel->headList();
        // The labels depend on the position alone, so an equal count means the rows are still
        // right and need no rebuilding.
        if (list->count() != m_editor->tmpl().heads.size())
            RebuildHeadList();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(m_editor->isSelected(i));
    }
    if (m_editor->selection().isEmpty())
        ClearHeadFields();
    else if (!m_applying)
        RefreshHeadFields();
    UpdateCommandUI();
}

void CMainFrame::followHeads()
{
    const EditorController &e = *m_editor;
    if (e.selection().isEmpty())
        return;
    // The panel's own edit is shown already; a drag, a nudge or an undo is not.
    if (!m_applying) {
        RefreshHeadFields();
        return;
    }
    // An edit that kept a head on the page moved it: the position the user is not typing follows.
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    // Filling the box that has the focus would replace the text under the cursor: a typed "1"
    // would at once become "1.00000".
    if (!m_pPanel->positionX()->hasFocus())
        ShowValueField(m_pPanel->positionX(), e.common([](const Head &h) { return h.pos.x; }),
                       true);
    if (!m_pPanel->positionY()->hasFocus())
        ShowValueField(m_pPanel->positionY(), e.common([](const Head &h) { return h.pos.y; }),
                       true);
}

// A change typed or chosen in a head field: rejected, it only turns the field pink; accepted, it
// goes to every selected head through the editor, which measures them anew and keeps them on
// the page.
void CMainFrame::OnSeedChanged()
{
    if (m_bUpdating)
        return;
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->seed()->text());
    // The bounds are tested on the unsigned value, before it is narrowed to a signed 32-bit seed.
    if (!v || !Bounds::seed.holds(*v)) {
        m_pPanel->MarkFieldInvalid(m_pPanel->seed());
        return;
    }
    m_pPanel->MarkFieldValid(m_pPanel->seed());
    applyEdit([&] {
        // Run::Seed ties successive keystrokes in this field together until endRun() is called or
        // the run is over.
        m_editor->editHeads(Run::Seed, [seed = std::int32_t(*v)](Head &h) { h.seed = seed; });
    });
}

void CMainFrame::OnPositionChanged(QLineEdit *field)
{
    if (m_bUpdating)
        return;
    const bool x = field == m_pPanel->positionX();
    // The lenient reader accepts partial input while the user is typing, such as "1." for 1; text
    // without a number counts as 0.
    const float typed = float(ReadLenientDouble(field->text()));
    const std::int32_t t = UnitsToTwips(m_display.units(), typed);
    const TwipSize page = m_editor->tmpl().pageExtent();
    // A head whose position is its label's start must fit between it and the far edge; a centred
    // or right-aligned one only needs the position on the page (placement keeps its box on it).
    const bool starts = m_editor->common([](const Head &h) { return h.align; }) == Alignment::Left;
    const std::int64_t extent = x ? page.cx : page.cy;
    // The limit itself is excluded. On a page 12240 twips wide with a widest label of 2000,
    // left-aligned heads may start at 0 to 10239, while others may be placed from 0 to 12240, the
    // edge included. The sum is made in 64 bits so that adding one cannot overflow.
    const std::int64_t limit =
        !starts ? extent + 1
                : extent - (x ? m_editor->maxSelectedWidth() : m_editor->maxSelectedHeight());
    if (t < 0 || t >= limit) {
        m_pPanel->MarkFieldInvalid(field);
        return;
    }
    m_pPanel->MarkFieldValid(field);
    applyEdit([&] {
        if (x)
            m_editor->editHeads(Run::PositionX, [t](Head &h) { h.pos.x = t; });
        else
            m_editor->editHeads(Run::PositionY, [t](Head &h) { h.pos.y = -t; });
    });
}

void CMainFrame::OnRotationTyped()
{
    if (m_bUpdating)
        return;
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->rotation()->lineEdit()->text());
    if (!v || !Bounds::rotation.holds(*v)) {
        m_pPanel->MarkFieldInvalid(m_pPanel->rotation());
        return;
    }
    m_pPanel->MarkFieldValid(m_pPanel->rotation());
    applyEdit([&] {
        m_editor->editHeads(Run::Rotation, [r = std::int32_t(*v)](Head &h) { h.rotation = r; });
    });
}

void CMainFrame::OnRotationChosen(int index)
{
    if (m_bUpdating)
        return;
    // List entries may carry a sign after the number: "180°" is read as 180 here, where the strict
    // reader used for typed text would refuse it.
    const qint64 v = ReadLenientInteger(m_pPanel->rotation()->itemText(index));
    if (!Bounds::rotation.holds(v)) {
        m_pPanel->MarkFieldInvalid(m_pPanel->rotation());
        return;
    }
    m_pPanel->MarkFieldValid(m_pPanel->rotation());
    m_editor->endRun();
    applyEdit([&] {
        m_editor->editHeads(Run::None, [r = std::int32_t(v)](Head &h) { h.rotation = r; });
    });
}

void CMainFrame::OnPrefaceChanged(const QString &text)
{
    // There is no m_bUpdating check here: textEdited comes only from the user, and the lambda for
    // list choices has made the check already.
    applyEdit([&] {
        m_editor->editHeads(Run::Preface, [&text](Head &h) {
            h.preface = text;
            // Switched off together with the text, because the box for it is disabled below and
            // the option would otherwise stay on out of the user's reach.
            if (text.isEmpty())
                h.spaceAfterPreface = false;
        });
    });
    // Needs no guard, as the box is wired to clicked, which setCheckState does not emit.
    if (text.isEmpty())
        showCheckState(m_pPanel->spaceAfterPreface(), false, false);
    else
        m_pPanel->spaceAfterPreface()->setEnabled(true);
}

void CMainFrame::OnSuffixChanged()
{
    if (m_bUpdating)
        return;
    const QString text = m_pPanel->suffix()->text();
    applyEdit([&] {
        m_editor->editHeads(Run::Suffix, [&text](Head &h) {
            h.suffix = text;
            // Same rule as for the preface: no space option without a text it belongs to.
            if (text.isEmpty())
                h.spaceBeforeSuffix = false;
        });
    });
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    if (text.isEmpty())
        showCheckState(m_pPanel->spaceBeforeSuffix(), false, false);
    else
        m_pPanel->spaceBeforeSuffix()->setEnabled(true);
}

void CMainFrame::OnCheckClicked(QCheckBox *box)
{
    // The click has already moved the box on from its undecided state to checked, so the state is
    // set by hand here before it is read.
    if (box->isTristate()) {
        // A click on the undecided box clears the option everywhere and makes it a plain box.
        box->setTristate(false);
        box->setCheckState(Qt::Unchecked);
    }
    const bool on = box->checkState() == Qt::Checked;
    applyEdit([&] {
        // A pointer to member lets one edit serve the three boxes. The last case has no test of
        // its own, so a further box wired to this handler would change zeroPad.
        bool Head::*option = box == m_pPanel->spaceAfterPreface()   ? &Head::spaceAfterPreface
                             : box == m_pPanel->spaceBeforeSuffix() ? &Head::spaceBeforeSuffix
                                                                    : &Head::zeroPad;
        m_editor->editHeads(Run::None, [option, on](Head &h) { h.*option = on; });
    });
    // The number of digits matters only with zero padding, so the list follows the box at once.
    if (box == m_pPanel->zeroPad())
        m_pPanel->digits()->setEnabled(on);
}

void CMainFrame::OnDigitsChosen(int index)
{
    if (m_bUpdating)
        return;
    // Takes the number an entry begins with, the same part that RefreshHeadFields uses to find the
    // entry again.
    const int digits = int(ReadLenientInteger(m_pPanel->digits()->itemText(index)));
    applyEdit([&] { m_editor->editHeads(Run::None, [digits](Head &h) { h.digits = digits; }); });
}

void CMainFrame::OnDigitsDropDown()
{
    // Only the digits themselves can be chosen.
    CDigitsCombo *digits = m_pPanel->digits();
    if (digits->itemText(0) == QLatin1String("*")) {
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        digits->removeItem(0);
    }
}

void CMainFrame::OnDigitsCloseUp()
{
    // Closed without a choice (Escape, a click elsewhere), a mixed selection shows "*" again.
    // Queued: a choice arrives only after the list has closed.
    QTimer::singleShot(0, this, [this] {
        // This runs later from the event loop, so the state is read afresh. The "*" returns only
        // if heads are still selected, all of them pad with zeros, their digits still differ and
        // it is not there yet; a choice made in the meantime gives them a common value and ends it
        // here.
        CDigitsCombo *digits = m_pPanel->digits();
        if (m_editor->selection().isEmpty() ||
            m_editor->common([](const Head &h) { return h.zeroPad; }) != true ||
            m_editor->common([](const Head &h) { return h.digits; }) ||
            digits->itemText(0) == QLatin1String("*"))
            return;
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        digits->insertItem(0, QStringLiteral("*"));
        digits->setCurrentIndex(0);
    });
}

void CMainFrame::OnFont()
{
    if (m_editor->selection().isEmpty())
        return;
    const std::optional<HeadFont> font = m_editor->common([](const Head &h) { return h.font; });
    const std::optional<QColor> color = m_editor->common([](const Head &h) { return h.color; });
    // A mixed selection has no common font or colour, so the dialog gets a null font and black to
    // start from.
    CDlgCustomFont dialog(font ? &*font : nullptr, color.value_or(Qt::black), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const HeadFont chosen = dialog.font();
    const QColor chosenColor = dialog.color();
    // OK sets font and colour on each selected head, so accepting the dialog also evens out a
    // mixed selection.
    m_editor->editHeads(Run::None, [&](Head &h) {
        h.font = chosen;
        h.color = chosenColor;
    });
}

void CMainFrame::OnSymbol()
{
    if (m_editor->selection().isEmpty())
        return;
    // The first selected head's settings; OK gives them to every selected head.
    const Head &first = m_editor->tmpl().heads[m_editor->selection().front()];
    CDlgSymbol dialog(first, m_editor->tmpl().headValue(0, first), m_display.units(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Held as a Head of its own, because first refers into the template that editHeads is about to
    // change.
    const Head chosen = dialog.apply(first);
    m_editor->endRun();
    // Only the four symbol settings are copied; position, seed, font and the rest remain each
    // head's own.
    m_editor->editHeads(EditorController::Run::None, [&chosen](Head &h) {
        h.kind = chosen.kind;
        h.data = chosen.data;
        h.symbolSize = chosen.symbolSize;
        h.humanReadable = chosen.humanReadable;
    });
}

void CMainFrame::OnHeadListChanged()
{
    if (m_bUpdating)
        return;
    QListWidget *list = m_pPanel->headList();
    QList<int> chosen;
    // Bounded by both counts, so that a list not yet rebuilt after a change of heads cannot yield
    // an index without a head.
    for (int i = 0; i < list->count() && i < m_editor->tmpl().heads.size(); ++i)
        if (list->item(i)->isSelected())
            chosen << i;
    m_editor->setSelection(chosen);
}

void CMainFrame::OnEditArrangeTickets()
{
    // Arranged before, the layout is shown as kept and made anew from its first ticket.
    const Template first = FirstTicket(m_editor->tmpl());
    CDlgArrangeTickets dialog(first, m_display.units(), StoredTickets(m_editor->tmpl()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Until this call the dialog has worked from first, a Template separate from the editor's, so
    // cancelling changes nothing.
    m_editor->applyTickets(dialog.ticketLayout(), dialog.plan());
}
