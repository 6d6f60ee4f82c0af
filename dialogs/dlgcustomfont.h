#pragma once

#include "inkchange.h"
#include "model/headfont.h"

#include <QDialog>
#include <cstdint>

class CTypedList;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The font of the selected heads and their colour, chosen in one dialog: face, style and size
// (each a text field over its list), strikeout and underline, any colour (a swatch and a "&Color"
// button that opens the full colour chooser), the ink a press prints it with (the colour, a CMYK
// mix or a named spot colour, and overprint) and the script, with a sample in the ink's look. OK
// gives the font, and the change of ink and colour; what the user did not change stays as the
// record had it (a face this machine lacks included). Cancel changes nothing.
class CDlgCustomFont : public QDialog
{
    Q_OBJECT
public:
    // The ink and colour of one selected head.
    struct HeadInk
    {
        Ink ink;
        QColor color;
    };
    // font null: the head's default font. `color` is shown where the heads' colours differ.
    CDlgCustomFont(const HeadFont *font, const QColor &color, QWidget *parent = nullptr);
    CDlgCustomFont(const HeadFont *font, const QColor &color, const QList<HeadInk> &inks,
                   QWidget *parent = nullptr);

    HeadFont font() const;
    QColor color() const { return m_color; }
    // What the user changed of the ink and colour; InkChange::applyTo gives it to each head.
    const InkChange &inkChange() const { return m_change; }
    // The ink of the first head with the change applied.
    Ink ink() const;

public slots:
    void accept() override;
    void OnColor();
    // Sets the colour as the colour chooser would (for the tests and the Color button alike).
    void setColor(const QColor &color);

private:
    void onFamilyChanged(const QString &family);
    void onStyleChanged();
    void updateSample();
    int typedSize() const; // 0 when the Size field holds no valid size
    void buildInkBox(QWidget *box);
    void onInkKind(int index);
    void onChannelEdited(int channel, const QString &text);
    void choosePreset(const Ink &ink);
    // Shows the heads' inks with the change applied: what they share, blank where they differ.
    void showInks();
    QList<HeadInk> changedInks() const;
    bool refuseInk();

    CTypedList *m_pFamily;
    CTypedList *m_pStyle;
    CTypedList *m_pSize;
    QCheckBox *m_pStrikeout;
    QCheckBox *m_pUnderline;
    QFrame *m_pSwatch;
    QLabel *m_pSample;
    QLabel *m_pNote;
    QComboBox *m_pScript;

    HeadFont m_start;
    // What the dialog showed for the record, so that an untouched choice keeps the record's value.
    QString m_strShownFamily;
    QString m_strShownStyle;
    int m_nShownSize = 0;
    int m_nShownScript = -1;
    // The style last chosen: kept when the family changes if the new one has it, else the
    // nearest in weight and slant.
    QString m_strLastStyle;
    int m_nLastWeight = 400;
    bool m_bLastItalic = false;
    QColor m_color;

    QComboBox *m_pInkKind;
    std::array<QLineEdit *, 4> m_channels{};
    QLineEdit *m_pSpotName;
    QCheckBox *m_pOverprint;
    std::array<bool, 4> m_channelTyped{};
    QList<HeadInk> m_inks;
    InkChange m_change;
};
