#pragma once

#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QWidget>

class CEditCtrlRotation;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The digits list, which says when its list is about to open (the "*" entry of a mixed
// selection leaves it then) and when it has closed (with a choice or without).
class CDigitsCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        emit dropDown();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        emit closeUp();
    }

signals:
    void dropDown();
    void closeUp();
};

// The settings panel docked at the frame's left edge: the numbering settings, the list of heads
// and the head properties, and the Field Description box. It handles none of the values: the
// frame connects to its controls (found by their ids with field()). The panel limits and filters
// what can be typed, paints rejected fields pink, describes the focused field, keeps Tab inside
// itself and handles its own mnemonics while it has the focus, so that they never collide with
// the menu's.
class CLeftDialogBar : public QWidget
{
    Q_OBJECT
public:
    explicit CLeftDialogBar(QWidget *parent = nullptr);
    ~CLeftDialogBar() override;

    // Text limits and digits-only filters; once, after the frame made the panel.
    void InitFields();
    QWidget *field(int id) const { return m_fields.value(id); }
    // The text box of an edit field or of the rotation or preface combo box.
    QLineEdit *textBox(int id) const;
    QComboBox *combo(int id) const;
    QCheckBox *checkBox(int id) const;
    QRadioButton *radio(int id) const;
    QPushButton *button(int id) const;
    QListWidget *headList() const;
    CDigitsCombo *digits() const;

    void MarkFieldInvalid(int id);
    void MarkFieldValid(int id);
    void ClearInvalidFields();
    bool IsFieldInvalid(int id) const { return m_invalidFields.contains(id); }

    void ShowFieldHelp(bool show);
    QString fieldHelpText() const;
    // F6: Start Number the first time, then the control that last had the focus in the panel.
    void FocusLastField();
    // The offer to renumber ticket piles, in the Field Description box's place whether or not field
    // help shows (empty text: none); without canTake it only says why it cannot be done.
    void ShowOffer(const QString &text, bool canTake = true);
    QString offerText() const;
    bool canTakeOffer() const;

signals:
    // A field whose loss of focus records an undo step lost it.
    void fieldLeft();
    void offerTaken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void addField(int id, QWidget *w);
    void paintInvalid(int id, bool invalid);
    void describe(QWidget *w);
    bool handleMnemonic(QKeyEvent *event, bool perform);

    QHash<int, QWidget *> m_fields;
    QList<QWidget *> m_tabOrder;
    QHash<QChar, QList<QWidget *>> m_mnemonics;
    QSet<int> m_invalidFields;
    QWidget *m_pLastFocus = nullptr;
    CEditCtrlRotation *m_pRotationEdit = nullptr;
    QGroupBox *m_pFieldHelp = nullptr;
    bool m_bFieldHelp = true;
    QLabel *m_pHelpText = nullptr;
    QGroupBox *m_pOfferBox = nullptr;
    QLabel *m_pOffer = nullptr;
    QPushButton *m_pOfferButton = nullptr;
};
