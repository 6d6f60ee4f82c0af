/*
 * Two-way binding between the settings panel and the ticket template, kept from looping by two
 * flags. Typing or choosing runs an on... handler, which parses and checks the input, marks a bad
 * field and otherwise passes the change to the editor, mostly through applyEdit. The editor's
 * signals come back through followTemplate, followHeads and followSelection, which rewrite fields
 * from the template. m_updating mutes the handlers while fields are written from code; m_applying
 * stops an edit made in the panel from rewriting the field it came from. Numbering is refreshed
 * before the selection, because rebuilding the head list drops the rows' selection.
 */
#include "panelcontroller.h"

#include "fieldreading.h"
#include "leftdialogbar.h"

#include "dialogs/dlgcustomfont.h"
#include "dialogs/dlgsymbol.h"
#include "editor/editorcontroller.h"
#include "model/bounds.h"
#include "model/ticketlayout.h"
#include "render/displaysettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

using Run = EditorController::Run;

// Ties one numeric box to its undo run, its allowed range and the template member it shows, so
// that a single handler and a single refresh loop serve them all.
struct NumberField
{
    // A pointer to the panel's accessor rather than to a box, since the table is constexpr and
    // exists before any panel does; it is called as (m_panel->*f.field)().
    QLineEdit *(CLeftDialogBar::*field)() const;
    Run run;
    Bound bound;
    std::int32_t Template::*value;
};

// connectNumbering, onNumberChanged and refreshNumbering all walk this table, so a new row is
// wired, checked and refreshed without further code. The accessor, run, bound and member of a row
// must belong together, as nothing else cross-checks them.
constexpr NumberField kNumberFields[] = {
    {&CLeftDialogBar::startNumber, Run::StartNumber, Bounds::startNumber, &Template::startNumber},
    {&CLeftDialogBar::totalPages, Run::TotalPages, Bounds::totalPages, &Template::totalPages},
    {&CLeftDialogBar::step, Run::Step, Bounds::step, &Template::step},
    {&CLeftDialogBar::copies, Run::Copies, Bounds::copies, &Template::copies},
    {&CLeftDialogBar::skip, Run::Skip, Bounds::skip, &Template::skip},
};

// Inches get more decimals because a twip is 1/1440 inch: one twip reads 0.00069 with five
// decimals but only 0.001 with three. asprintf ignores the locale, so the decimal separator is a
// point.
QString positionText(DisplayUnits units, float value)
{
    return QString::asprintf(units == DisplayUnits::Inches ? "%0.5f" : "%0.3f", double(value));
}

} // namespace

PanelController::PanelController(CLeftDialogBar *panel, EditorController *editor,
                                 DisplaySettings &display)
    : m_panel(panel), m_editor(editor), m_display(display)
{
    // A reset rewrites the numbering even while m_applying is set, unlike followTemplate.
    // followSelection has to come second, to select the rows of the rebuilt list again.
    connect(editor, &EditorController::templateReset, this, [this] {
        refreshNumbering();
        followSelection();
    });
    connect(editor, &EditorController::templateChanged, this, &PanelController::followTemplate);
    connect(editor, &EditorController::numberingChanged, this, &PanelController::followTemplate);
    connect(editor, &EditorController::headsChanged, this, &PanelController::followHeads);
    connect(editor, &EditorController::selectionChanged, this, &PanelController::followSelection);
    // Posted, as a choice in the units box always was: the fields follow once its handler is done.
    connect(&display, &DisplaySettings::unitsChanged, this, &PanelController::refreshPositions,
            Qt::QueuedConnection);
    // The argument is a mask of the flags that changed, not their new values, so the current state
    // is read from m_display.
    connect(&display, &DisplaySettings::viewFlagsChanged, this, [this](std::uint32_t changed) {
        if (changed & VIEW_FIELD_HELP)
            m_panel->ShowFieldHelp(m_display.shows(VIEW_FIELD_HELP));
    });
    // The signal above reports later changes only, so the starting state is applied by hand.
    m_panel->ShowFieldHelp(display.shows(VIEW_FIELD_HELP));
    connectNumbering();
    connectHeads();
    refreshNumbering();
    followSelection();
}

PanelController::~PanelController() = default;

void PanelController::connectNumbering()
{
    // textChanged also fires for setText from code, which is why onNumberChanged tests m_updating.
    // The lambda holds the box and looks its table row up again on each change.
    for (const NumberField &f : kNumberFields) {
        QLineEdit *box = (m_panel->*f.field)();
        connect(box, &QLineEdit::textChanged, this, [this, box] { onNumberChanged(box); });
    }
    for (QRadioButton *order : {m_panel->ascending(), m_panel->descending()})
        connect(order, &QRadioButton::clicked, this, &PanelController::onOrderClicked);
    connect(m_panel, &CLeftDialogBar::offerTaken, this, &PanelController::onRenumberTickets);
    // Typing into a field is one undo step until the field is left.
    connect(m_panel, &CLeftDialogBar::fieldLeft, m_editor, &EditorController::endRun);
}

void PanelController::connectHeads()
{
    CLeftDialogBar *p = m_panel;
    connect(p->seed(), &QLineEdit::textChanged, this, &PanelController::onSeedChanged);
    for (QLineEdit *box : {p->positionX(), p->positionY()})
        connect(box, &QLineEdit::textChanged, this, [this, box] { onPositionChanged(box); });
    // textEdited fires for the user's typing only. With textChanged, picking a list entry would
    // also count as typing and reach the editor a second time, besides onRotationChosen.
    connect(p->rotation()->lineEdit(), &QLineEdit::textEdited, this,
            &PanelController::onRotationTyped);
    connect(p->rotation(), &QComboBox::activated, this, &PanelController::onRotationChosen);
    // Typed (by the user only, so not guarded) or chosen from the list (guarded).
    connect(p->preface()->lineEdit(), &QLineEdit::textEdited, this,
            &PanelController::onPrefaceChanged);
    connect(p->preface(), &QComboBox::activated, this, [this](int i) {
        if (m_updating)
            return;
        m_editor->endRun(); // a choice is a step of its own, not part of the typing before it
        onPrefaceChanged(m_panel->preface()->itemText(i));
    });
    connect(p->suffix(), &QLineEdit::textChanged, this, &PanelController::onSuffixChanged);
    for (QCheckBox *box : {p->spaceAfterPreface(), p->spaceBeforeSuffix(), p->zeroPad()})
        connect(box, &QCheckBox::clicked, this, [this, box] { onCheckClicked(box); });
    connect(p->digits(), &QComboBox::activated, this, &PanelController::onDigitsChosen);
    connect(p->digits(), &CDigitsCombo::dropDown, this, &PanelController::onDigitsDropDown);
    connect(p->digits(), &CDigitsCombo::closeUp, this, &PanelController::onDigitsCloseUp);
    // The row index is cast straight to the enum here and in the next two connections, so the
    // order of the entries in these lists must match the enumerators' values.
    connect(p->numerals(), &QComboBox::activated, this, [this](int i) {
        chooseForHeads(i, [numerals = Numerals(i)](Head &h) { h.numerals = numerals; });
    });
    connect(p->checkDigit(), &QComboBox::activated, this, [this](int i) {
        chooseForHeads(i, [check = CheckDigit(i)](Head &h) { h.check = check; });
    });
    connect(p->alignment(), &QComboBox::activated, this, [this](int i) {
        chooseForHeads(i, [align = Alignment(i)](Head &h) { h.align = align; });
    });
    connect(p->fontButton(), &QPushButton::clicked, this, &PanelController::onFont);
    connect(p->symbolButton(), &QPushButton::clicked, this, &PanelController::onSymbol);
    // Add and delete go straight to the editor, outside applyEdit, so m_applying stays false and
    // the signals they cause refresh the panel in full.
    connect(p->addButton(), &QPushButton::clicked, m_editor, &EditorController::addHead);
    connect(p->deleteButton(), &QPushButton::clicked, m_editor, &EditorController::deleteSelection);
    // This signal also fires when code selects or clears rows, so anything that touches the list
    // must hold m_updating.
    connect(p->headList(), &QListWidget::itemSelectionChanged, this,
            &PanelController::onHeadListChanged);
}

// The editor's signals are connected directly, so those emitted during edit() reach the follow...
// methods while the flag is still set. The rollback restores the earlier value on every way out.
void PanelController::applyEdit(const std::function<void()> &edit)
{
    const QScopedValueRollback<bool> applying(m_applying, true);
    edit();
}

// Whether the selection may be deleted is the editor's decision; font and symbol need only a
// selection that is not empty.
void PanelController::updateButtons()
{
    const bool any = !m_editor->selection().isEmpty();
    m_panel->deleteButton()->setEnabled(m_editor->canDeleteSelection());
    m_panel->fontButton()->setEnabled(any);
    m_panel->symbolButton()->setEnabled(any);
}

// The numbering settings.

void PanelController::onNumberChanged(QLineEdit *box)
{
    if (m_updating)
        return;
    // The search always finds a row, because connectNumbering connects this handler only to boxes
    // from the table; f is therefore used without a check.
    const NumberField *f =
        std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                     [this, box](const NumberField &n) { return (m_panel->*n.field)() == box; });
    const std::optional<quint32> v = ReadUnsigned(box->text());
    // The unsigned value widens to 64 bits for the comparison, so a huge number cannot turn
    // negative and slip through. A value that passes is at most 9999999 and fits the int32 cast
    // below. For example, 9999999 is accepted for Total Pages but rejected for Copies, whose
    // highest value is 9999998.
    if (!v || !f->bound.holds(*v)) {
        // The template keeps the last accepted value while the box shows the rejected text.
        m_panel->MarkFieldInvalid(box);
        return;
    }
    m_panel->MarkFieldValid(box);
    applyEdit([&] { m_editor->setNumber(f->run, std::int32_t(*v)); });
    // Cut-and-stack seeds depend on Total Pages and Step: the offer follows every accepted value.
    if (f->run == Run::TotalPages || f->run == Run::Step)
        updateTicketOffer();
}

// Ends in one of three states: no offer when no piles are found or the numbering already fits, the
// reason when renumbering is not possible, or the question itself.
void PanelController::updateTicketOffer()
{
    const Template &t = m_editor->tmpl();
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(t);
    if (!piles || IsCutAndStack(t)) {
        m_panel->ShowOffer(QString());
        return;
    }
    if (const QString problem = RenumberProblem(t, *piles); !problem.isEmpty()) {
        m_panel->ShowOffer(problem, false);
        return;
    }
    m_panel->ShowOffer(tr("Renumber the tickets for %1 pages (cut and stack)?").arg(t.totalPages));
}

// Runs outside applyEdit, because renumbering changes values the panel does not show yet. If the
// editor declines, the offer is worked out again from the current template.
void PanelController::onRenumberTickets()
{
    // The heads may have changed since the offer was made.
    if (!m_editor->renumberTickets())
        updateTicketOffer();
}

void PanelController::onOrderClicked()
{
    if (m_updating)
        return;
    // Both radio buttons share this handler, and the state of one settles the order since the two
    // exclude each other.
    const NumberOrder order =
        m_panel->ascending()->isChecked() ? NumberOrder::Ascending : NumberOrder::Descending;
    applyEdit([&] { m_editor->setOrder(order); });
}

// Rebuilding the list loses its selected rows, so the callers here run followSelection afterwards.
void PanelController::refreshNumbering()
{
    const QScopedValueRollback<bool> updating(m_updating, true);
    const Template &t = m_editor->tmpl();
    for (const NumberField &f : kNumberFields) {
        QLineEdit *box = (m_panel->*f.field)();
        // The template's value replaces whatever was typed, so a mark left by rejected text has to
        // go as well.
        m_panel->MarkFieldValid(box);
        box->setText(QString::number(t.*f.value));
        box->setEnabled(true);
    }
    (t.order == NumberOrder::Ascending ? m_panel->ascending() : m_panel->descending())
        ->setChecked(true);
    // A full refresh withdraws the offer; it returns when Total Pages or Step is next typed, or
    // when a renumbering is declined.
    m_panel->ShowOffer(QString());
    rebuildHeadList();
    updateButtons();
}

// During the panel's own edit only a changed number of heads forces a rebuild of the list.
void PanelController::followTemplate()
{
    // The panel's own edit is shown already: rewriting the field would move its cursor.
    if (!m_applying)
        refreshNumbering();
    else if (m_panel->headList()->count() != m_editor->tmpl().heads.size())
        rebuildHeadList();
    followSelection();
}

// The list of heads and the head properties.

void PanelController::showValue(QWidget *field, std::optional<qint64> value, bool enable)
{
    QString text;
    if (value) {
        const DisplayUnits units = m_display.units();
        if (field == m_panel->positionX())
            text = positionText(units, TwipsToUnits(units, std::int32_t(*value)));
        else if (field == m_panel->positionY())
            text = positionText(units, std::abs(TwipsToUnits(units, std::int32_t(*value))));
        else
            text = QString::number(*value);
    }
    // The field may be a plain line edit or an editable combo box; textBox gives the line edit to
    // write to in either case.
    CLeftDialogBar::textBox(field)->setText(text);
    field->setEnabled(enable);
}

void PanelController::showChoice(QComboBox *box, std::optional<int> index, bool enable)
{
    box->setCurrentIndex(index.value_or(-1)); // none shown for a mixed selection
    box->setEnabled(enable);
}

void PanelController::chooseForHeads(int index, const std::function<void(Head &)> &change)
{
    // An index of -1 is what showChoice sets for a mixed selection, so it stands for no choice.
    if (m_updating || index < 0)
        return;
    // Closes any open typing run, so that undoing the choice leaves the text typed before it in
    // place.
    m_editor->endRun();
    applyEdit([&] { m_editor->editHeads(Run::None, change); });
}

void PanelController::showCheckState(QCheckBox *box, std::optional<bool> state, bool enable)
{
    // The tristate setting doubles as the mark of a mixed selection: onCheckClicked tests it to
    // tell an undecided box from a plain one.
    box->setTristate(!state);
    box->setCheckState(!state ? Qt::PartiallyChecked : *state ? Qt::Checked : Qt::Unchecked);
    box->setEnabled(enable);
}

void PanelController::refreshHeads()
{
    const EditorController &e = *m_editor;
    // Nothing is written for an empty selection; followSelection calls clearHeads in that case.
    if (e.selection().isEmpty())
        return;
    // Without the guard, a mixed selection would be damaged just by showing it: the suffix box is
    // blanked, and onSuffixChanged would then write the empty text to every selected head.
    const QScopedValueRollback<bool> updating(m_updating, true);
    CLeftDialogBar *p = m_panel;
    p->ClearInvalidFields();
    // Head 0 is the master. Its seed cannot be edited here, so the box is disabled whenever it is
    // part of the selection, even along with other heads.
    const bool master = e.isSelected(0);
    showValue(p->seed(), e.common([](const Head &h) { return h.seed; }), !master);
    showValue(p->rotation(), e.common([](const Head &h) { return h.rotation; }), true);
    showValue(p->positionX(), e.common([](const Head &h) { return h.pos.x; }), true);
    showValue(p->positionY(), e.common([](const Head &h) { return h.pos.y; }), true);
    p->preface()->lineEdit()->setText(
        e.common([](const Head &h) { return h.preface; }).value_or(QString()));
    p->preface()->setEnabled(true);
    showCheckState(p->spaceAfterPreface(),
                   e.common([](const Head &h) { return h.spaceAfterPreface; }), true);
    const std::optional<bool> zeroPad = e.common([](const Head &h) { return h.zeroPad; });
    showCheckState(p->zeroPad(), zeroPad, true);
    CDigitsCombo *digits = p->digits();
    // True only when all the selected heads pad with zeros; a mixed state is an empty optional,
    // compares unequal and disables the list like a plain false.
    if (zeroPad == true) {
        const std::optional<int> d = e.common([](const Head &h) { return h.digits; });
        if (!d) {
            // The "*" entry stands for differing digit counts. It may still be there from an
            // earlier refresh, so it is inserted only when missing.
            if (digits->itemText(0) != QLatin1String("*"))
                digits->insertItem(0, QStringLiteral("*"));
            digits->setCurrentIndex(0);
        } else {
            // The entry that begins with the number, searched after the first and wrapping round.
            const QString prefix = QString::number(*d);
            // With 8 entries the loop visits 1 to 7 and then 0, so a leftover "*" at the top is
            // looked at last. If no entry matches, the current one stays.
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
    showChoice(p->numerals(), e.common([](const Head &h) { return int(h.numerals); }), true);
    showChoice(p->checkDigit(), e.common([](const Head &h) { return int(h.check); }), true);
    showChoice(p->alignment(), e.common([](const Head &h) { return int(h.align); }), true);
    // Differing suffixes and an empty one both read as empty here, so either disables the space
    // option further down.
    const QString suffix = e.common([](const Head &h) { return h.suffix; }).value_or(QString());
    p->suffix()->setText(suffix);
    p->suffix()->setEnabled(true);
    showCheckState(p->spaceBeforeSuffix(),
                   e.common([](const Head &h) { return h.spaceBeforeSuffix; }), !suffix.isEmpty());
    updateButtons();
}

// The counterpart of refreshHeads for an empty selection: values are blanked and their controls
// disabled, while the digits list keeps its entry and is only disabled.
void PanelController::clearHeads()
{
    // Clearing the boxes fires textChanged; unguarded, the empty seed would be marked as rejected.
    const QScopedValueRollback<bool> updating(m_updating, true);
    CLeftDialogBar *p = m_panel;
    // The element type is spelled out because the list mixes line edits and combo boxes, from
    // which no common type can be deduced.
    for (QWidget *field : std::initializer_list<QWidget *>{
             p->seed(), p->positionX(), p->positionY(), p->suffix(), p->rotation(), p->preface()}) {
        CLeftDialogBar::textBox(field)->clear();
        field->setEnabled(false);
    }
    p->digits()->setEnabled(false);
    for (QCheckBox *box : {p->spaceAfterPreface(), p->spaceBeforeSuffix(), p->zeroPad()})
        showCheckState(box, false, false);
    for (QComboBox *box : {p->numerals(), p->checkDigit(), p->alignment()})
        showChoice(box, std::nullopt, false);
    updateButtons();
}

// Row i stands for head i, which followSelection and onHeadListChanged rely on. Labels count from
// one, so index 1 reads "Head 2".
void PanelController::rebuildHeadList()
{
    // Clearing the list would otherwise pass an empty selection to the editor. When
    // followSelection already holds the flag, the rollback restores true, not false.
    const QScopedValueRollback<bool> updating(m_updating, true);
    QListWidget *list = m_panel->headList();
    list->clear();
    list->addItem(tr("Master Head"));
    for (int i = 1; i < m_editor->tmpl().heads.size(); ++i)
        list->addItem(tr("Head %1").arg(i + 1));
}

// A change of units alters only how positions read. The stored twips stay as they are, so
// switching back and forth loses nothing.
void PanelController::refreshPositions()
{
    const QScopedValueRollback<bool> updating(m_updating, true);
    if (m_editor->selection().isEmpty())
        return;
    showValue(m_panel->positionX(), m_editor->common([](const Head &h) { return h.pos.x; }), true);
    showValue(m_panel->positionY(), m_editor->common([](const Head &h) { return h.pos.y; }), true);
}

void PanelController::followSelection()
{
    {
        // Rows are selected one at a time, and each can fire itemSelectionChanged; unguarded, the
        // first would send a half-updated selection back to the editor.
        const QScopedValueRollback<bool> updating(m_updating, true);
        QListWidget *list = m_panel->headList();
        // The list can lag behind the template when this runs, and the loop below needs a row for
        // each head.
        if (list->count() != m_editor->tmpl().heads.size())
            rebuildHeadList();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(m_editor->isSelected(i));
    }
    // An empty selection clears the fields even during the panel's own edit, as there is no head
    // left for them to describe.
    if (m_editor->selection().isEmpty())
        clearHeads();
    else if (!m_applying)
        refreshHeads();
    // Needed for the panel's own edits, where neither clearHeads nor refreshHeads has run.
    updateButtons();
}

void PanelController::followHeads()
{
    const EditorController &e = *m_editor;
    if (e.selection().isEmpty())
        return;
    // The panel's own edit is shown already; a drag, a nudge or an undo is not.
    if (!m_applying) {
        refreshHeads();
        return;
    }
    // An edit that kept a head on the page moved it: the position the user is not typing follows.
    const QScopedValueRollback<bool> updating(m_updating, true);
    // Rewriting the focused box would reformat the text under the cursor: a typed 0.5 would become
    // 0.50000 in inches.
    if (!m_panel->positionX()->hasFocus())
        showValue(m_panel->positionX(), e.common([](const Head &h) { return h.pos.x; }), true);
    if (!m_panel->positionY()->hasFocus())
        showValue(m_panel->positionY(), e.common([](const Head &h) { return h.pos.y; }), true);
}

// A change typed or chosen in a head field: rejected, it only turns the field pink; accepted, it
// goes to every selected head through the editor, which measures them anew and keeps them on
// the page.
void PanelController::onSeedChanged()
{
    if (m_updating)
        return;
    // Empty or non-numeric text gives no value and is rejected like a number out of range, leaving
    // the heads' seeds as they were.
    const std::optional<quint32> v = ReadUnsigned(m_panel->seed()->text());
    if (!v || !Bounds::seed.holds(*v)) {
        m_panel->MarkFieldInvalid(m_panel->seed());
        return;
    }
    m_panel->MarkFieldValid(m_panel->seed());
    applyEdit([&] {
        m_editor->editHeads(Run::Seed, [seed = std::int32_t(*v)](Head &h) { h.seed = seed; });
    });
}

void PanelController::onPositionChanged(QLineEdit *field)
{
    if (m_updating)
        return;
    const bool x = field == m_panel->positionX();
    const float typed = float(ReadLenientDouble(field->text()));
    // The typed value becomes whole twips first, so the limits are compared in the unit the
    // template stores.
    const std::int32_t t = UnitsToTwips(m_display.units(), typed);
    const TwipSize page = m_editor->tmpl().pageExtent();
    // A head whose position is its label's start must fit between it and the far edge; a centred
    // or right-aligned one only needs the position on the page (placement keeps its box on it).
    const bool starts = m_editor->common([](const Head &h) { return h.align; }) == Alignment::Left;
    const std::int64_t extent = x ? page.cx : page.cy;
    // The limit itself is excluded. On a page 12240 twips wide with the widest selected head at
    // 1440, left-aligned heads get 10800, so 10799 is the last accepted position; otherwise the
    // limit is 12241 and 12240 passes. Mixed alignments have no common value and take the second
    // case.
    const std::int64_t limit =
        !starts ? extent + 1
                : extent - (x ? m_editor->maxSelectedWidth() : m_editor->maxSelectedHeight());
    if (t < 0 || t >= limit) {
        m_panel->MarkFieldInvalid(field);
        return;
    }
    m_panel->MarkFieldValid(field);
    // The vertical distance is checked as a positive number and negated only when stored;
    // showValue reverses this.
    applyEdit([&] {
        if (x)
            m_editor->editHeads(Run::PositionX, [t](Head &h) { h.pos.x = t; });
        else
            m_editor->editHeads(Run::PositionY, [t](Head &h) { h.pos.y = -t; });
    });
}

void PanelController::onRotationTyped()
{
    if (m_updating)
        return;
    const std::optional<quint32> v = ReadUnsigned(m_panel->rotation()->lineEdit()->text());
    if (!v || !Bounds::rotation.holds(*v)) {
        m_panel->MarkFieldInvalid(m_panel->rotation());
        return;
    }
    m_panel->MarkFieldValid(m_panel->rotation());
    // Typing 270 sends 2, 27 and 270 in turn, each within range; the shared run makes them one
    // undo step.
    applyEdit([&] {
        m_editor->editHeads(Run::Rotation, [r = std::int32_t(*v)](Head &h) { h.rotation = r; });
    });
}

void PanelController::onRotationChosen(int index)
{
    if (m_updating)
        return;
    // The angle comes from the entry's text, so the list may be reordered without touching this
    // code.
    const qint64 v = ReadLenientInteger(m_panel->rotation()->itemText(index));
    if (!Bounds::rotation.holds(v)) {
        m_panel->MarkFieldInvalid(m_panel->rotation());
        return;
    }
    m_panel->MarkFieldValid(m_panel->rotation());
    m_editor->endRun();
    applyEdit([&] {
        m_editor->editHeads(Run::None, [r = std::int32_t(v)](Head &h) { h.rotation = r; });
    });
}

// Reached both from typing and from a list choice; the caller for a choice has already closed the
// typing run.
void PanelController::onPrefaceChanged(const QString &text)
{
    applyEdit([&] {
        // Clearing the preface drops its space option within the same edit, so one undo brings
        // both back.
        m_editor->editHeads(Run::Preface, [&text](Head &h) {
            h.preface = text;
            if (text.isEmpty())
                h.spaceAfterPreface = false;
        });
    });
    // applyEdit keeps the editor's signals from refreshing the fields, so the dependent check box
    // is updated here by hand.
    if (text.isEmpty())
        showCheckState(m_panel->spaceAfterPreface(), false, false);
    else
        m_panel->spaceAfterPreface()->setEnabled(true);
}

void PanelController::onSuffixChanged()
{
    if (m_updating)
        return;
    const QString text = m_panel->suffix()->text();
    // As with the preface, an emptied suffix takes its space option along in one edit.
    applyEdit([&] {
        m_editor->editHeads(Run::Suffix, [&text](Head &h) {
            h.suffix = text;
            if (text.isEmpty())
                h.spaceBeforeSuffix = false;
        });
    });
    const QScopedValueRollback<bool> updating(m_updating, true);
    if (text.isEmpty())
        showCheckState(m_panel->spaceBeforeSuffix(), false, false);
    else
        m_panel->spaceBeforeSuffix()->setEnabled(true);
}

void PanelController::onCheckClicked(QCheckBox *box)
{
    // Qt has already moved the box on from undecided to checked when this runs, so the state is
    // forced back to unchecked before it is read.
    if (box->isTristate()) {
        // A click on the undecided box clears the option everywhere and makes it a plain box.
        box->setTristate(false);
        box->setCheckState(Qt::Unchecked);
    }
    const bool on = box->checkState() == Qt::Checked;
    applyEdit([&] {
        // Picks the member to set from the box clicked; the last case can only be zeroPad, since
        // connectHeads connects just these three boxes.
        bool Head::*option = box == m_panel->spaceAfterPreface()   ? &Head::spaceAfterPreface
                             : box == m_panel->spaceBeforeSuffix() ? &Head::spaceBeforeSuffix
                                                                   : &Head::zeroPad;
        m_editor->editHeads(Run::None, [option, on](Head &h) { h.*option = on; });
    });
    // The digits matter only with zero padding, and no refresh follows the panel's own edit, so
    // the list is switched here.
    if (box == m_panel->zeroPad())
        m_panel->digits()->setEnabled(on);
}

void PanelController::onDigitsChosen(int index)
{
    if (m_updating)
        return;
    // The number is read from the text because the index is not stable: a "*" entry at the top
    // shifts the others by one.
    const int digits = int(ReadLenientInteger(m_panel->digits()->itemText(index)));
    applyEdit([&] { m_editor->editHeads(Run::None, [digits](Head &h) { h.digits = digits; }); });
}

void PanelController::onDigitsDropDown()
{
    // Only the digits themselves can be chosen.
    CDigitsCombo *digits = m_panel->digits();
    // Taking "*" out before the list is used keeps onDigitsChosen from being handed an entry
    // without a number.
    if (digits->itemText(0) == QLatin1String("*")) {
        const QScopedValueRollback<bool> updating(m_updating, true);
        digits->removeItem(0);
    }
}

void PanelController::onDigitsCloseUp()
{
    // Closed without a choice (Escape, a click elsewhere), a mixed selection shows "*" again.
    // Queued: a choice arrives only after the list has closed.
    QTimer::singleShot(0, this, [this] {
        CDigitsCombo *digits = m_panel->digits();
        // Everything is read afresh, since a choice or a new selection may have come in between.
        // After a choice the heads share one digit count, so the third test ends the call; "*"
        // returns only for padded heads that still differ.
        if (m_editor->selection().isEmpty() ||
            m_editor->common([](const Head &h) { return h.zeroPad; }) != true ||
            m_editor->common([](const Head &h) { return h.digits; }) ||
            digits->itemText(0) == QLatin1String("*"))
            return;
        const QScopedValueRollback<bool> updating(m_updating, true);
        digits->insertItem(0, QStringLiteral("*"));
        digits->setCurrentIndex(0);
    });
}

void PanelController::onFont()
{
    if (m_editor->selection().isEmpty())
        return;
    // Font and colour are compared separately: heads may share one but not the other. A mixed font
    // opens the dialog without a preset, a mixed colour with black.
    const std::optional<HeadFont> font = m_editor->common([](const Head &h) { return h.font; });
    const std::optional<QColor> color = m_editor->common([](const Head &h) { return h.color; });
    QList<CDlgCustomFont::HeadInk> inks;
    for (int i : m_editor->selection())
        inks.append({m_editor->tmpl().heads[i].ink, m_editor->tmpl().heads[i].color});
    CDlgCustomFont dialog(font ? &*font : nullptr, color.value_or(Qt::black), inks,
                          m_panel->window());
    // Nothing is written to the heads before this point, so cancelling leaves the template alone.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const HeadFont chosen = dialog.font();
    const InkChange ink = dialog.inkChange();
    // The font is replaced as a whole, while the ink change is applied to each head's own ink and
    // colour. Outside applyEdit, so the panel is refreshed from the result.
    m_editor->editHeads(Run::None, [&](Head &h) {
        h.font = chosen;
        ink.applyTo(h.ink, h.color);
    });
}

void PanelController::onSymbol()
{
    if (m_editor->selection().isEmpty())
        return;
    // The first selected head's settings; OK gives them to every selected head.
    const Head &first = m_editor->tmpl().heads[m_editor->selection().front()];
    CDlgSymbol dialog(first, m_editor->tmpl().headValue(0, first), m_display.units(),
                      m_panel->window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept as a copy: first refers to a head inside the template, which the edit below changes.
    const Head chosen = dialog.apply(first);
    m_editor->endRun();
    // Only the symbol settings are copied. Assigning the whole head would also give every selected
    // head the first one's seed, position and texts.
    m_editor->editHeads(Run::None, [&chosen](Head &h) {
        h.kind = chosen.kind;
        h.data = chosen.data;
        h.symbolSize = chosen.symbolSize;
        h.humanReadable = chosen.humanReadable;
    });
}

void PanelController::onHeadListChanged()
{
    if (m_updating)
        return;
    QListWidget *list = m_panel->headList();
    QList<int> chosen;
    // The second bound skips rows beyond the template's heads, so a list that lags behind never
    // yields an index without a head.
    for (int i = 0; i < list->count() && i < m_editor->tmpl().heads.size(); ++i)
        if (list->item(i)->isSelected())
            chosen << i;
    // Replaces the editor's selection with the chosen rows in ascending order, or with none.
    m_editor->setSelection(chosen);
}
