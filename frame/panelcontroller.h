#pragma once

#include <QObject>
#include <functional>
#include <optional>

class CLeftDialogBar;
class DisplaySettings;
class EditorController;
struct Head;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// The settings panel's controller: fills the panel's fields from the editor controller's template
// and selection, and sends what the user types or chooses in them to the editor as edits. Owned
// by its panel (CLeftDialogBar::setEditor), which ends it before its own controls go; the editor
// controller and the display settings (display units, field help) are the caller's and outlive it.
class PanelController : public QObject
{
    Q_OBJECT
public:
    explicit PanelController(CLeftDialogBar *panel, EditorController *editor,
                             DisplaySettings &display);
    ~PanelController() override;

    // Writes the numbering fields and the list of heads from the template, and nothing back.
    void refreshNumbering();
    // Writes the head fields from the selected heads (empty for a value they do not share).
    void refreshHeads();
    // Shows, updates or hides the offer to renumber cut-and-stack piles for Total Pages and Step.
    void updateTicketOffer();

private:
    void connectNumbering();
    void connectHeads();
    void clearHeads();
    void rebuildHeadList();
    void refreshPositions();
    void updateButtons();
    void followTemplate();
    void followHeads();
    void followSelection();
    // An edit typed or chosen in the panel: the panel already shows it, so what the editor says
    // about it does not write the panel back.
    void applyEdit(const std::function<void()> &edit);
    // A value, or an empty field for a mixed selection.
    void showValue(QWidget *field, std::optional<qint64> value, bool enable);
    void showChoice(QComboBox *box, std::optional<int> index, bool enable);
    // Checked, unchecked or (mixed) undecided.
    void showCheckState(QCheckBox *box, std::optional<bool> state, bool enable);
    // A choice from one of the panel's lists, for every selected head: one undo step.
    void chooseForHeads(int index, const std::function<void(Head &)> &change);
    void onNumberChanged(QLineEdit *field);
    void onOrderClicked();
    void onRenumberTickets();
    void onSeedChanged();
    void onPositionChanged(QLineEdit *field);
    void onRotationTyped();
    void onRotationChosen(int index);
    void onPrefaceChanged(const QString &text);
    void onSuffixChanged();
    void onCheckClicked(QCheckBox *box);
    void onDigitsChosen(int index);
    void onDigitsDropDown();
    void onDigitsCloseUp();
    void onFont();
    void onSymbol();
    void onHeadListChanged();

    CLeftDialogBar *m_panel;
    EditorController *m_editor;
    DisplaySettings &m_display;
    // True while the controller itself writes into the panel: the field handlers then do nothing.
    bool m_updating = false;
    // True while an edit from the panel goes to the editor.
    bool m_applying = false;
};
