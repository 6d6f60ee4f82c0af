#pragma once

#include "paperlist.h"

#include "model/units.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The New Template dialog: a printer, then one of its papers, a custom size in the display units,
// or the page of a PDF file, and the orientation. OK checks the sizes (and the PDF path) and stays
// open with the program's message when they are wrong.
class CDlgNewTemplate : public QDialog
{
    Q_OBJECT
public:
    enum SizeChoice
    {
        Standard = 1074,
        Custom = 1076,
        FromPdf = 1079
    };
    enum OrientationChoice
    {
        Portrait = 1090,
        Landscape = 1091
    };

    CDlgNewTemplate(const QString &currentPrinter, DisplayUnits units, QWidget *parent = nullptr);

    // The paper code (a DMPAPER number; 0 custom; -1 a PDF page) and the paper's width and height
    // in display units, as held before GetOrientation() turns it. The Width and Height fields show
    // the page as the user will see it, so for a landscape page they show the paper turned.
    void GetPageSettings(int *paperCode, float *width, float *height) const;
    // 1 portrait, 2 landscape; portrait when the printer cannot turn paper.
    int GetOrientation() const;
    QString GetPrinterName() const;
    int sizeChoice() const { return m_nSizeChoice; }
    QString pdfPath() const { return m_strPdfPath; }
    // Where Browse... starts.
    void setStartFolder(const QString &folder) { m_strStartFolder = folder; }

    static constexpr float kMinWidthIn = 3, kMaxWidthIn = 40, kMinHeightIn = 5, kMaxHeightIn = 56;

public slots:
    void accept() override;
    void OnBrowse();

private:
    void showPaperList();
    void onPrinterChosen(int index);
    void onPaperChosen(int index);
    void onSizeChoice(int id);
    void onOrientationChosen(int id);
    void onSizeEdited();
    // Whether the paper is turned: landscape chosen on a printer that can turn paper.
    bool turned() const;
    // For a custom size: the orientation radio follows the shape of the typed page.
    void followTypedShape();
    // Reads one size field; false, after the message, when it is no number or out of range.
    bool readSize(QLineEdit *field, float lowIn, float highIn, float *value);
    // The size fields' bounds in the display units.
    float inUnits(float inches) const;

    const DisplayUnits m_units;
    CPaperList m_papers;
    QStringList m_printers;
    int m_nPrinterSel = 0;
    int m_nPaperSel = 0;
    int m_nSizeChoice = Standard;
    int m_nOrientationChoice = Portrait;
    int m_nPaperCode = -1;
    float m_fWidth = 0;
    float m_fHeight = 0;
    QString m_strPdfPath;
    QString m_strStartFolder;

    QComboBox *m_pPrinterList;
    QComboBox *m_pPaperList;
    QButtonGroup *m_pSizeGroup;
    QRadioButton *m_pStandard;
    QRadioButton *m_pCustom;
    QRadioButton *m_pFromPdf;
    QLineEdit *m_pWidth;
    QLineEdit *m_pHeight;
    QLineEdit *m_pPdfPath;
    QPushButton *m_pBrowse;
    QGroupBox *m_pOrientation;
    QButtonGroup *m_pOrientationGroup;
    QRadioButton *m_pPortrait;
    QRadioButton *m_pLandscape;
};
