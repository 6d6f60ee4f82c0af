#pragma once

#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <memory>

class CEditCtrlRotation;
class DisplaySettings;
class EditorController;
class PanelController;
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
// and the head properties, and the Field Description box. Its controller (setEditor) fills its
// controls from the editor controller and writes edits to it; the panel owns the controller and
// ends it first, so that no handler of it runs while the controls go. The panel limits and filters
// what can be typed, paints rejected fields pink (dark red in a dark theme), describes the focused
// field, keeps Tab inside itself and handles its own mnemonics while it has the focus, so that they
// never collide with the menu's. Each control's object name is its accessor's name.
class CLeftDialogBar : public QWidget
{
    Q_OBJECT
public:
    explicit CLeftDialogBar(QWidget *parent = nullptr);
    ~CLeftDialogBar() override;
    // Its wrapped texts take the height the panel has: it never asks its scroll area for more
    // than its minimum, where the height for its width would be its preferred height.
    int heightForWidth(int) const override { return minimumSizeHint().height(); }

    // Text limits and digits-only filters; once, after the frame made the panel.
    void InitFields();
    // Makes the panel's controller, which shows `editor` (and follows `display`) from now on;
    // once. Both outlive the panel.
    void setEditor(EditorController *editor, DisplaySettings &display);
    PanelController *controller() const { return m_controller.get(); }

    // The numbering settings.
    QLineEdit *startNumber() const { return m_startNumber; }
    QLineEdit *totalPages() const { return m_totalPages; }
    QRadioButton *ascending() const { return m_ascending; }
    QRadioButton *descending() const { return m_descending; }
    QLineEdit *step() const { return m_step; }
    QLineEdit *copies() const { return m_copies; }
    QLineEdit *skip() const { return m_skip; }
    // The heads.
    QListWidget *headList() const { return m_headList; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    // The head properties.
    QPushButton *fontButton() const { return m_fontButton; }
    // What the heads print: text, or a barcode or 2D code.
    QPushButton *symbolButton() const { return m_symbolButton; }
    QLineEdit *seed() const { return m_seed; }
    QComboBox *rotation() const { return m_rotation; }
    QLineEdit *positionX() const { return m_positionX; }
    QLineEdit *positionY() const { return m_positionY; }
    QComboBox *preface() const { return m_preface; }
    QCheckBox *spaceAfterPreface() const { return m_spaceAfterPreface; }
    QCheckBox *zeroPad() const { return m_zeroPad; }
    CDigitsCombo *digits() const { return m_digits; }
    QLineEdit *suffix() const { return m_suffix; }
    QCheckBox *spaceBeforeSuffix() const { return m_spaceBeforeSuffix; }
    // Items in the order of the Numerals and CheckDigit enums.
    QComboBox *numerals() const { return m_numerals; }
    // Items in the order of the Alignment enum.
    QComboBox *alignment() const { return m_alignment; }
    QComboBox *checkDigit() const { return m_checkDigit; }

    // A field's text box: the field itself, or the edit box of the rotation or preface box.
    static QLineEdit *textBox(QWidget *field);

    void MarkFieldInvalid(QWidget *field);
    void MarkFieldValid(QWidget *field);
    void ClearInvalidFields();
    bool IsFieldInvalid(QWidget *field) const { return m_invalidFields.contains(field); }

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
    // A field that typing goes into lost the focus: what was typed is one undo step.
    void fieldLeft();
    void offerTaken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Names the control, keeps its description and watches its focus.
    template <typename Widget>
    Widget *addField(Widget *w, const char *name, const QString &help = QString());
    void paintInvalid(QWidget *field, bool invalid);
    void describe(QWidget *w);
    bool handleMnemonic(QKeyEvent *event, bool perform);

    QLineEdit *m_startNumber = nullptr;
    QLineEdit *m_totalPages = nullptr;
    QRadioButton *m_ascending = nullptr;
    QRadioButton *m_descending = nullptr;
    QLineEdit *m_step = nullptr;
    QLineEdit *m_copies = nullptr;
    QLineEdit *m_skip = nullptr;
    QListWidget *m_headList = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_fontButton = nullptr;
    QPushButton *m_symbolButton = nullptr;
    QLineEdit *m_seed = nullptr;
    QComboBox *m_rotation = nullptr;
    QLineEdit *m_positionX = nullptr;
    QLineEdit *m_positionY = nullptr;
    QComboBox *m_preface = nullptr;
    QCheckBox *m_spaceAfterPreface = nullptr;
    QCheckBox *m_zeroPad = nullptr;
    CDigitsCombo *m_digits = nullptr;
    QLineEdit *m_suffix = nullptr;
    QCheckBox *m_spaceBeforeSuffix = nullptr;
    QComboBox *m_numerals = nullptr;
    QComboBox *m_alignment = nullptr;
    QComboBox *m_checkDigit = nullptr;

    QList<QWidget *> m_fields;
    QHash<QWidget *, QString> m_help;
    int m_describedWidth = 0; // the description box's width its height was fitted to
    // The fields whose loss of focus ends a run of typing.
    QSet<QWidget *> m_typedFields;
    QList<QWidget *> m_tabOrder;
    QHash<QChar, QList<QWidget *>> m_mnemonics;
    QSet<QWidget *> m_invalidFields;
    QWidget *m_pLastFocus = nullptr;
    CEditCtrlRotation *m_pRotationEdit = nullptr;
    QGroupBox *m_pFieldHelp = nullptr;
    bool m_bFieldHelp = true;
    QLabel *m_pHelpText = nullptr;
    QGroupBox *m_pOfferBox = nullptr;
    QLabel *m_pOffer = nullptr;
    QPushButton *m_pOfferButton = nullptr;
    std::unique_ptr<PanelController> m_controller;
};
