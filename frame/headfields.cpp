// The frame's handling of the panel's list of heads and head properties.
#include "mainframe.h"

#include "commandids.h"
#include "fieldreading.h"
#include "leftdialogbar.h"
#include "panelids.h"

#include "dialogs/dlgcustomfont.h"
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

QString positionText(DisplayUnits units, float value)
{
    return QString::asprintf(units == DisplayUnits::Inches ? "%0.5f" : "%0.3f", double(value));
}

} // namespace

void CMainFrame::connectHeadFields()
{
    CLeftDialogBar *p = m_pPanel;
    connect(p->textBox(IDC_SEED), &QLineEdit::textChanged, this, &CMainFrame::OnSeedChanged);
    for (int id : {IDC_XPOS, IDC_YPOS})
        connect(p->textBox(id), &QLineEdit::textChanged, this, [this, id] { OnPositionChanged(id); });
    connect(p->textBox(IDC_ROTATION), &QLineEdit::textEdited, this, &CMainFrame::OnRotationTyped);
    connect(p->combo(IDC_ROTATION), &QComboBox::activated, this, &CMainFrame::OnRotationChosen);
    // Typed (by the user only, so not guarded) or chosen from the list (guarded).
    connect(p->textBox(IDC_PREFACE), &QLineEdit::textEdited, this, &CMainFrame::OnPrefaceChanged);
    connect(p->combo(IDC_PREFACE), &QComboBox::activated, this, [this](int i) {
        if (!m_bUpdating)
            OnPrefaceChanged(m_pPanel->combo(IDC_PREFACE)->itemText(i));
    });
    connect(p->textBox(IDC_SUFFIX), &QLineEdit::textChanged, this, &CMainFrame::OnSuffixChanged);
    for (int id : {IDC_SPACE_AFTER_PREFACE, IDC_SPACE_BEFORE_SUFFIX, IDC_ZERO_PAD})
        connect(p->checkBox(id), &QCheckBox::clicked, this, [this, id] { OnCheckClicked(id); });
    connect(p->digits(), &QComboBox::activated, this, &CMainFrame::OnDigitsChosen);
    connect(p->digits(), &CDigitsCombo::dropDown, this, &CMainFrame::OnDigitsDropDown);
    connect(p->digits(), &CDigitsCombo::closeUp, this, &CMainFrame::OnDigitsCloseUp);
    connect(p->button(IDC_FONT), &QPushButton::clicked, this, &CMainFrame::OnFont);
    connect(p->button(IDC_ADD), &QPushButton::clicked, action(ID_EDIT_ADD), &QAction::trigger);
    connect(p->button(IDC_DELETE), &QPushButton::clicked, action(ID_EDIT_DELETE), &QAction::trigger);
    connect(p->headList(), &QListWidget::itemSelectionChanged, this, &CMainFrame::OnHeadListChanged);
}

void CMainFrame::ShowValueField(int id, std::optional<qint64> value, bool enable)
{
    QString text;
    if (value) {
        const DisplayUnits units = m_display.units();
        if (id == IDC_XPOS)
            text = positionText(units, TwipsToUnits(units, std::int32_t(*value)));
        else if (id == IDC_YPOS)
            text = positionText(units, std::abs(TwipsToUnits(units, std::int32_t(*value))));
        else
            text = QString::number(*value);
    }
    m_pPanel->textBox(id)->setText(text);
    m_pPanel->field(id)->setEnabled(enable);
}

void CMainFrame::showCheckState(int id, std::optional<bool> state, bool enable)
{
    QCheckBox *box = m_pPanel->checkBox(id);
    box->setTristate(!state);
    box->setCheckState(!state ? Qt::PartiallyChecked : *state ? Qt::Checked : Qt::Unchecked);
    box->setEnabled(enable);
}

void CMainFrame::RefreshHeadFields()
{
    const EditorController &e = *m_editor;
    if (e.selection().isEmpty())
        return;
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    m_pPanel->ClearInvalidFields();
    const bool master = e.isSelected(0);
    ShowValueField(IDC_SEED, e.common([](const Head &h) { return h.seed; }), !master);
    ShowValueField(IDC_ROTATION, e.common([](const Head &h) { return h.rotation; }), true);
    ShowValueField(IDC_XPOS, e.common([](const Head &h) { return h.pos.x; }), true);
    ShowValueField(IDC_YPOS, e.common([](const Head &h) { return h.pos.y; }), true);
    m_pPanel->textBox(IDC_PREFACE)->setText(e.common([](const Head &h) { return h.preface; }).value_or(QString()));
    m_pPanel->field(IDC_PREFACE)->setEnabled(true);
    showCheckState(IDC_SPACE_AFTER_PREFACE, e.common([](const Head &h) { return h.spaceAfterPreface; }), true);
    const std::optional<bool> zeroPad = e.common([](const Head &h) { return h.zeroPad; });
    showCheckState(IDC_ZERO_PAD, zeroPad, true);
    CDigitsCombo *digits = m_pPanel->digits();
    if (zeroPad == true) {
        const std::optional<int> d = e.common([](const Head &h) { return h.digits; });
        if (!d) {
            if (digits->itemText(0) != QLatin1String("*"))
                digits->insertItem(0, QStringLiteral("*"));
            digits->setCurrentIndex(0);
        } else {
            // The entry that begins with the number, searched after the first and wrapping round.
            const QString prefix = QString::number(*d);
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
    const QString suffix = e.common([](const Head &h) { return h.suffix; }).value_or(QString());
    m_pPanel->textBox(IDC_SUFFIX)->setText(suffix);
    m_pPanel->field(IDC_SUFFIX)->setEnabled(true);
    showCheckState(IDC_SPACE_BEFORE_SUFFIX, e.common([](const Head &h) { return h.spaceBeforeSuffix; }),
                   !suffix.isEmpty());
    UpdateCommandUI();
}

void CMainFrame::ClearHeadFields()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    for (int id : {IDC_SEED, IDC_XPOS, IDC_YPOS, IDC_SUFFIX, IDC_ROTATION, IDC_PREFACE}) {
        m_pPanel->textBox(id)->clear();
        m_pPanel->field(id)->setEnabled(false);
    }
    m_pPanel->digits()->setEnabled(false);
    for (int id : {IDC_SPACE_AFTER_PREFACE, IDC_SPACE_BEFORE_SUFFIX, IDC_ZERO_PAD})
        showCheckState(id, false, false);
    UpdateCommandUI();
}

void CMainFrame::RebuildHeadList()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    QListWidget *list = m_pPanel->headList();
    list->clear();
    list->addItem(tr("Master Head"));
    for (int i = 1; i < m_editor->tmpl().heads.size(); ++i)
        list->addItem(tr("Head %1").arg(i + 1));
}

void CMainFrame::OnRefreshPositionFields()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    if (m_editor->selection().isEmpty())
        return;
    ShowValueField(IDC_XPOS, m_editor->common([](const Head &h) { return h.pos.x; }), true);
    ShowValueField(IDC_YPOS, m_editor->common([](const Head &h) { return h.pos.y; }), true);
}

void CMainFrame::OnSelectionChanged()
{
    {
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        QListWidget *list = m_pPanel->headList();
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
    // The panel's own edit is shown already; a drag, a nudge or an undo is not.
    if (!m_applying && !m_editor->selection().isEmpty())
        RefreshHeadFields();
}

// A change typed or chosen in a head field: rejected, it only turns the field pink; accepted, it
// goes to every selected head through the editor, which measures them anew and keeps them on
// the page.
void CMainFrame::OnSeedChanged()
{
    if (m_bUpdating)
        return;
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->textBox(IDC_SEED)->text());
    if (!v || !Bounds::seed.holds(*v)) {
        m_pPanel->MarkFieldInvalid(IDC_SEED);
        return;
    }
    m_pPanel->MarkFieldValid(IDC_SEED);
    applyEdit([&] { m_editor->editHeads(Run::Seed, [seed = std::int32_t(*v)](Head &h) { h.seed = seed; }); });
}

void CMainFrame::OnPositionChanged(int id)
{
    if (m_bUpdating)
        return;
    const float typed = float(ReadLenientDouble(m_pPanel->textBox(id)->text()));
    const std::int32_t t = UnitsToTwips(m_display.units(), typed);
    const TwipSize page = m_editor->tmpl().pageExtent();
    const std::int64_t limit = id == IDC_XPOS ? std::int64_t(page.cx) - m_editor->maxSelectedWidth()
                                              : std::int64_t(page.cy) - m_editor->maxSelectedHeight();
    if (t < 0 || t >= limit) {
        m_pPanel->MarkFieldInvalid(id);
        return;
    }
    m_pPanel->MarkFieldValid(id);
    applyEdit([&] {
        if (id == IDC_XPOS)
            m_editor->editHeads(Run::PositionX, [t](Head &h) { h.pos.x = t; });
        else
            m_editor->editHeads(Run::PositionY, [t](Head &h) { h.pos.y = -t; });
    });
}

void CMainFrame::OnRotationTyped()
{
    if (m_bUpdating)
        return;
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->textBox(IDC_ROTATION)->text());
    if (!v || !Bounds::rotation.holds(*v)) {
        m_pPanel->MarkFieldInvalid(IDC_ROTATION);
        return;
    }
    m_pPanel->MarkFieldValid(IDC_ROTATION);
    applyEdit([&] { m_editor->editHeads(Run::Rotation, [r = std::int32_t(*v)](Head &h) { h.rotation = r; }); });
}

void CMainFrame::OnRotationChosen(int index)
{
    if (m_bUpdating)
        return;
    const qint64 v = ReadLenientInteger(m_pPanel->combo(IDC_ROTATION)->itemText(index));
    if (!Bounds::rotation.holds(v)) {
        m_pPanel->MarkFieldInvalid(IDC_ROTATION);
        return;
    }
    m_pPanel->MarkFieldValid(IDC_ROTATION);
    m_editor->endRun();
    applyEdit([&] { m_editor->editHeads(Run::None, [r = std::int32_t(v)](Head &h) { h.rotation = r; }); });
}

void CMainFrame::OnPrefaceChanged(const QString &text)
{
    applyEdit([&] {
        m_editor->editHeads(Run::Preface, [&text](Head &h) {
            h.preface = text;
            if (text.isEmpty())
                h.spaceAfterPreface = false;
        });
    });
    if (text.isEmpty())
        showCheckState(IDC_SPACE_AFTER_PREFACE, false, false);
    else
        m_pPanel->checkBox(IDC_SPACE_AFTER_PREFACE)->setEnabled(true);
}

void CMainFrame::OnSuffixChanged()
{
    if (m_bUpdating)
        return;
    const QString text = m_pPanel->textBox(IDC_SUFFIX)->text();
    applyEdit([&] {
        m_editor->editHeads(Run::Suffix, [&text](Head &h) {
            h.suffix = text;
            if (text.isEmpty())
                h.spaceBeforeSuffix = false;
        });
    });
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    if (text.isEmpty())
        showCheckState(IDC_SPACE_BEFORE_SUFFIX, false, false);
    else
        m_pPanel->checkBox(IDC_SPACE_BEFORE_SUFFIX)->setEnabled(true);
}

void CMainFrame::OnCheckClicked(int id)
{
    QCheckBox *box = m_pPanel->checkBox(id);
    if (box->isTristate()) {
        // A click on the undecided box clears the option everywhere and makes it a plain box.
        box->setTristate(false);
        box->setCheckState(Qt::Unchecked);
    }
    const bool on = box->checkState() == Qt::Checked;
    applyEdit([&] {
        m_editor->editHeads(Run::None, [id, on](Head &h) {
            if (id == IDC_SPACE_AFTER_PREFACE)
                h.spaceAfterPreface = on;
            else if (id == IDC_SPACE_BEFORE_SUFFIX)
                h.spaceBeforeSuffix = on;
            else
                h.zeroPad = on;
        });
    });
    if (id == IDC_ZERO_PAD)
        m_pPanel->digits()->setEnabled(on);
}

void CMainFrame::OnDigitsChosen(int index)
{
    if (m_bUpdating)
        return;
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
        CDigitsCombo *digits = m_pPanel->digits();
        if (m_editor->selection().isEmpty() || m_editor->common([](const Head &h) { return h.zeroPad; }) != true ||
            m_editor->common([](const Head &h) { return h.digits; }) || digits->itemText(0) == QLatin1String("*"))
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
    CDlgCustomFont dialog(font ? &*font : nullptr, color.value_or(Qt::black), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const HeadFont chosen = dialog.font();
    const QColor chosenColor = dialog.color();
    m_editor->editHeads(Run::None, [&](Head &h) {
        h.font = chosen;
        h.color = chosenColor;
    });
}

void CMainFrame::OnHeadListChanged()
{
    if (m_bUpdating)
        return;
    QListWidget *list = m_pPanel->headList();
    QList<int> chosen;
    for (int i = 0; i < list->count() && i < m_editor->tmpl().heads.size(); ++i)
        if (list->item(i)->isSelected())
            chosen << i;
    m_editor->setSelection(chosen);
}

void CMainFrame::OnEditArrangeTickets()
{
    CDlgArrangeTickets dialog(m_editor->tmpl(), m_display.units(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_editor->applyTickets(dialog.ticketLayout(), dialog.plan());
}
