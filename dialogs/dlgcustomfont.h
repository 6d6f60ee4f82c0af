#pragma once

#include "model/logfont.h"

#include <QDialog>
#include <cstdint>

class QFontDialog;
class QFrame;

// The font of the selected heads and their colour, chosen in one dialog: Qt's font chooser
// (face, style, size, strikeout, underline, script) with a colour swatch and a "&Color" button
// that opens the full colour chooser, so any colour can be had. OK gives the complete font record
// in the file's layout and the colour; Cancel changes nothing, also after a colour was picked.
class CDlgCustomFont : public QDialog
{
    Q_OBJECT
public:
    // font null: the chooser's own default; colour 0x00BBGGRR.
    CDlgCustomFont(const LOGFONT *font, std::uint32_t color, QWidget *parent = nullptr);

    LOGFONT logFont() const;
    std::uint32_t color() const { return m_crColor; }
    QFontDialog *chooser() const { return m_pChooser; }

public slots:
    void OnColor();
    // Sets the colour as the colour chooser would (for the tests and the Color button alike).
    void setColor(std::uint32_t color);

private:
    QFontDialog *m_pChooser;
    QFrame *m_pSwatch;
    LOGFONT m_lfStart;
    QString m_strShownFamily; // what the chooser showed for the starting face
    std::uint32_t m_crColor;
};
