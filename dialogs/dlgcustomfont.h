#pragma once

#include "model/headfont.h"

#include <QDialog>
#include <cstdint>

class CTypedList;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;

// The font of the selected heads and their colour, chosen in one dialog: face, style and size
// (each a text field over its list), strikeout and underline, any colour (a swatch and a "&Color"
// button that opens the full colour chooser) and the script, with a sample. OK gives the font and
// the colour; what the user did not change stays as the
// record had it (a face this machine lacks included). Cancel changes nothing.
class CDlgCustomFont : public QDialog
{
    Q_OBJECT
public:
    // font null: the head's default font.
    CDlgCustomFont(const HeadFont *font, const QColor &color, QWidget *parent = nullptr);

    HeadFont font() const;
    QColor color() const { return m_color; }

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
};
