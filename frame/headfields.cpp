// The frame's handling of the panel's list of heads and head properties.
#include "mainframe.h"

#include "commandids.h"
#include "fieldreading.h"
#include "leftdialogbar.h"
#include "panelids.h"

#include "dialogs/dlgcustomfont.h"
#include "dialogs/dlgtickets.h"
#include "editor/sequoraview.h"
#include "model/cp1252.h"
#include "model/sequoradoc.h"
#include "render/displaysettings.h"
#include "render/fontmeasurer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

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

void CMainFrame::ShowValueField(int id, int value, bool enable)
{
    QString text;
    if (value != -1) {
        const DisplayUnits units = m_display.units();
        if (id == IDC_XPOS)
            text = positionText(units, TwipsToUnits(units, value));
        else if (id == IDC_YPOS)
            text = positionText(units, std::abs(TwipsToUnits(units, value)));
        else
            text = QString::number(value);
    }
    m_pPanel->textBox(id)->setText(text);
    m_pPanel->field(id)->setEnabled(enable);
}

void CMainFrame::showCheckState(int id, int state, bool enable)
{
    QCheckBox *box = m_pPanel->checkBox(id);
    box->setTristate(state == -1);
    box->setCheckState(state == -1 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
    box->setEnabled(enable);
}

void CMainFrame::RefreshHeadFields()
{
    CSelectedHeads &sel = m_pView->selection();
    if (sel.GetCount() == 0)
        return;
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    m_pPanel->ClearInvalidFields();
    const bool master = sel.IsSelected(0);
    ShowValueField(IDC_SEED, sel.GetSeed(), !master);
    ShowValueField(IDC_ROTATION, sel.GetRotation(), true);
    ShowValueField(IDC_XPOS, sel.GetX(), true);
    ShowValueField(IDC_YPOS, sel.GetY(), true);
    m_pPanel->textBox(IDC_PREFACE)->setText(Cp1252::toUnicode(sel.GetPreface()));
    m_pPanel->field(IDC_PREFACE)->setEnabled(true);
    showCheckState(IDC_SPACE_AFTER_PREFACE, sel.GetSpaceAfterPreface(), true);
    const int zeroPad = sel.GetZeroPad();
    showCheckState(IDC_ZERO_PAD, zeroPad, true);
    CDigitsCombo *digits = m_pPanel->digits();
    if (zeroPad == 1) {
        const int d = sel.GetDigits();
        if (d == -1) {
            if (digits->itemText(0) != QLatin1String("*"))
                digits->insertItem(0, QStringLiteral("*"));
            digits->setCurrentIndex(0);
        } else {
            // The entry that begins with the number, searched after the first and wrapping round.
            const QString prefix = QString::number(d);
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
    const QString suffix = Cp1252::toUnicode(sel.GetSuffix());
    m_pPanel->textBox(IDC_SUFFIX)->setText(suffix);
    m_pPanel->field(IDC_SUFFIX)->setEnabled(true);
    showCheckState(IDC_SPACE_BEFORE_SUFFIX, sel.GetSpaceBeforeSuffix(), !suffix.isEmpty());
    m_bFontEnabled = true;
    m_bDeleteEnabled = !master;
    UpdateCommandUI();
}

void CMainFrame::ClearHeadFields()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    m_bDeleteEnabled = false;
    m_bFontEnabled = false;
    for (int id : {IDC_SEED, IDC_XPOS, IDC_YPOS, IDC_SUFFIX, IDC_ROTATION, IDC_PREFACE}) {
        m_pPanel->textBox(id)->clear();
        m_pPanel->field(id)->setEnabled(false);
    }
    m_pPanel->digits()->setEnabled(false);
    for (int id : {IDC_SPACE_AFTER_PREFACE, IDC_SPACE_BEFORE_SUFFIX, IDC_ZERO_PAD})
        showCheckState(id, 0, false);
    UpdateCommandUI();
}

void CMainFrame::RebuildHeadList()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    m_pPanel->headList()->clear();
    m_pPanel->headList()->addItem(tr("Master Head"));
    for (int i = 1; i < m_pDoc->GetHeadCount(); ++i)
        AddHeadListItem(i);
}

int CMainFrame::AddHeadListItem(int nIndex)
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    m_pPanel->headList()->addItem(tr("Head %1").arg(nIndex + 1));
    return m_pPanel->headList()->count() - 1;
}

void CMainFrame::DeselectHeadList()
{
    {
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        m_pPanel->headList()->clearSelection();
    }
    ClearHeadFields();
}

void CMainFrame::OnRefreshPositionFields()
{
    const QScopedValueRollback<bool> updating(m_bUpdating, true);
    CSelectedHeads &sel = m_pView->selection();
    if (sel.GetCount() == 0)
        return;
    ShowValueField(IDC_XPOS, sel.GetX(), true);
    ShowValueField(IDC_YPOS, sel.GetY(), true);
}

void CMainFrame::OnSelectionChanged()
{
    CSelectedHeads &sel = m_pView->selection();
    if (sel.GetCount() == 0) {
        DeselectHeadList(); // clears the head fields too
        return;
    }
    {
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        QListWidget *list = m_pPanel->headList();
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(sel.IsSelected(i));
    }
    RefreshHeadFields();
}

// A change typed or chosen in a head field: rejected, it only turns the field pink; accepted, it
// goes to every selected head, which are then re-measured, kept on the page and recorded.
void CMainFrame::OnSeedChanged()
{
    if (m_bUpdating)
        return;
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->textBox(IDC_SEED)->text());
    if (!v || *v > 9999999) {
        m_pPanel->MarkFieldInvalid(IDC_SEED);
        return;
    }
    m_pPanel->MarkFieldValid(IDC_SEED);
    m_pView->selection().SetSeed(int(*v));
    m_pView->RefreshSelection(true);
}

void CMainFrame::OnPositionChanged(int id)
{
    if (m_bUpdating)
        return;
    CSelectedHeads &sel = m_pView->selection();
    const float typed = float(ReadLenientDouble(m_pPanel->textBox(id)->text()));
    const std::int32_t t = UnitsToTwips(m_display.units(), typed);
    const TwipSize page = m_pDoc->GetPageExtent();
    const std::int64_t limit = id == IDC_XPOS ? std::int64_t(page.cx) - sel.GetMaxWidth()
                                              : std::int64_t(page.cy) - sel.GetMaxHeight();
    if (t < 0 || t >= limit) {
        m_pPanel->MarkFieldInvalid(id);
        return;
    }
    m_pPanel->MarkFieldValid(id);
    if (id == IDC_XPOS)
        sel.SetX(t);
    else
        sel.SetY(-t);
    m_pView->RefreshSelection(true);
}

void CMainFrame::OnRotationTyped()
{
    if (m_bUpdating)
        return;
    const std::optional<quint32> v = ReadUnsigned(m_pPanel->textBox(IDC_ROTATION)->text());
    if (!v || *v > 359) {
        m_pPanel->MarkFieldInvalid(IDC_ROTATION);
        return;
    }
    m_pPanel->MarkFieldValid(IDC_ROTATION);
    m_pView->selection().SetRotation(int(*v));
    m_pView->RefreshSelection(true);
}

void CMainFrame::OnRotationChosen(int index)
{
    if (m_bUpdating)
        return;
    const qint64 v = ReadLenientInteger(m_pPanel->combo(IDC_ROTATION)->itemText(index));
    if (v > 359) {
        m_pPanel->MarkFieldInvalid(IDC_ROTATION);
        return;
    }
    m_pPanel->MarkFieldValid(IDC_ROTATION);
    m_pView->selection().SetRotation(int(v));
    m_pView->RefreshSelection(true);
}

void CMainFrame::OnPrefaceChanged(const QString &text)
{
    CSelectedHeads &sel = m_pView->selection();
    sel.SetPreface(Cp1252::fromUnicode(text));
    QCheckBox *space = m_pPanel->checkBox(IDC_SPACE_AFTER_PREFACE);
    if (text.isEmpty()) {
        sel.SetSpaceAfterPreface(0);
        showCheckState(IDC_SPACE_AFTER_PREFACE, 0, false);
    } else {
        space->setEnabled(true);
    }
    m_pView->RefreshSelection(true);
}

void CMainFrame::OnSuffixChanged()
{
    if (m_bUpdating)
        return;
    CSelectedHeads &sel = m_pView->selection();
    const QString text = m_pPanel->textBox(IDC_SUFFIX)->text();
    sel.SetSuffix(Cp1252::fromUnicode(text));
    if (text.isEmpty()) {
        sel.SetSpaceBeforeSuffix(0);
        showCheckState(IDC_SPACE_BEFORE_SUFFIX, 0, false);
    } else {
        m_pPanel->checkBox(IDC_SPACE_BEFORE_SUFFIX)->setEnabled(true);
    }
    m_pView->RefreshSelection(true);
}

void CMainFrame::OnCheckClicked(int id)
{
    CSelectedHeads &sel = m_pView->selection();
    QCheckBox *box = m_pPanel->checkBox(id);
    const int common = id == IDC_SPACE_AFTER_PREFACE   ? sel.GetSpaceAfterPreface()
                       : id == IDC_SPACE_BEFORE_SUFFIX ? sel.GetSpaceBeforeSuffix()
                                                       : sel.GetZeroPad();
    if (common == -1) {
        // A click on the undecided box clears the option everywhere and makes it a plain box.
        box->setTristate(false);
        box->setCheckState(Qt::Unchecked);
    }
    const int on = box->checkState() == Qt::Checked ? 1 : 0;
    if (id == IDC_SPACE_AFTER_PREFACE)
        sel.SetSpaceAfterPreface(on);
    else if (id == IDC_SPACE_BEFORE_SUFFIX)
        sel.SetSpaceBeforeSuffix(on);
    else
        sel.SetZeroPad(on);
    m_pView->RefreshSelection(true);
    if (id == IDC_ZERO_PAD)
        m_pPanel->digits()->setEnabled(on);
}

void CMainFrame::OnDigitsChosen(int index)
{
    if (m_bUpdating)
        return;
    m_pView->selection().SetDigits(int(ReadLenientInteger(m_pPanel->digits()->itemText(index))));
    m_pView->RefreshSelection(true);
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
        CSelectedHeads &sel = m_pView->selection();
        CDigitsCombo *digits = m_pPanel->digits();
        if (sel.GetCount() == 0 || sel.GetZeroPad() != 1 || sel.GetDigits() != -1 ||
            digits->itemText(0) == QLatin1String("*"))
            return;
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        digits->insertItem(0, QStringLiteral("*"));
        digits->setCurrentIndex(0);
    });
}

void CMainFrame::OnFont()
{
    CSelectedHeads &sel = m_pView->selection();
    if (!m_bFontEnabled || sel.GetCount() == 0)
        return;
    const LOGFONT *font = nullptr;
    std::int64_t color = 0;
    sel.GetFontAndColor(&font, &color);
    CDlgCustomFont dialog(font, color == -1 ? 0 : std::uint32_t(color), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    sel.SetFontAndColor(dialog.logFont(), dialog.color());
    m_pView->RefreshSelection(true);
}

void CMainFrame::OnHeadListChanged()
{
    if (m_bUpdating)
        return;
    m_pView->ClearSelection(false);
    QListWidget *list = m_pPanel->headList();
    QList<int> chosen;
    for (int i = 0; i < list->count() && i < m_pDoc->GetHeadCount(); ++i)
        if (list->item(i)->isSelected())
            chosen << i;
    if (chosen.isEmpty()) {
        ClearHeadFields();
        return;
    }
    for (int i : chosen) {
        m_pView->selection().Add(i, m_pDoc->GetHeadAt(i));
        m_pView->UpdateHeadRect(i, false);
    }
    RefreshHeadFields();
}

void CMainFrame::OnEditAdd()
{
    m_pView->ClearSelection(true);
    const FontMeasurer measurer;
    const int n = m_pDoc->AddHead(&measurer);
    {
        const QScopedValueRollback<bool> updating(m_bUpdating, true);
        const int item = AddHeadListItem(n);
        m_pPanel->headList()->item(item)->setSelected(true);
    }
    m_pView->selection().Add(n, m_pDoc->GetHeadAt(n));
    m_pView->UpdateHeadRect(n, true);
    RefreshHeadFields();
}

void CMainFrame::OnEditDelete()
{
    CSelectedHeads &sel = m_pView->selection();
    if (!m_bDeleteEnabled || sel.GetCount() == 0 || sel.IsSelected(0))
        return;
    const int first = sel.GetFirstIndex();
    // Deleted from the highest index down, so the indexes still to come stay right.
    QList<int> indexes;
    for (const CSelectedHeads::SelectedHead &e : sel.entries())
        indexes << e.nIndex;
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    sel.RemoveAll();
    for (int i : indexes)
        m_pDoc->DeleteHead(i);
    const int i = std::min(first - 1, m_pDoc->GetHeadCount() - 1);
    sel.Add(i, m_pDoc->GetHeadAt(i));
    RebuildHeadList();
    m_pView->Relayout(false, true);
    QMetaObject::invokeMethod(this, &CMainFrame::OnSelectionChanged, Qt::QueuedConnection);
}

void CMainFrame::OnEditArrangeTickets()
{
    CDlgArrangeTickets dialog(*m_pDoc, m_display.units(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pView->ClearSelection(true);
    ApplyTickets(*m_pDoc, dialog.ticketLayout(), dialog.plan());
    // All tickets selected, so that a font change after it applies to all.
    for (int i = 0; i < m_pDoc->GetHeadCount(); ++i)
        m_pView->selection().Add(i, m_pDoc->GetHeadAt(i));
    // Measured, pulled onto the page and the grid, recorded as one step.
    m_pView->Relayout(true, true);
    RefreshNumberingFields();
    OnSelectionChanged();
}
