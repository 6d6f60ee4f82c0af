#pragma once

#include "model/units.h"
#include "pdf/pdfcontent.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Choosing the page of an imported PDF file, and what to do when its size differs from the
// template's: take the page's size (the numbering and heads start anew) or keep the template's
// size and fit the page to it. Sizes in inches; the text shows them in the display units.
class CDlgImportPDF : public QDialog
{
    Q_OBJECT
public:
    enum SizeOption
    {
        NoOption = 0,
        UsePageSize = 1066,
        KeepTemplateSize = 1067
    };

    CDlgImportPDF(float curWidth, float curHeight, int curOrientation,
                  std::shared_ptr<const PdfContent> pdf, DisplayUnits units,
                  QWidget *parent = nullptr);

    bool m_bCompareSize = true; // set before exec()
    int exec() override;

    int m_nPage = 1;
    float m_fPageWidth;
    float m_fPageHeight;
    int m_nSizeOption = NoOption;

public slots:
    void accept() override;

private:
    void UpdatePageInfo();

    float m_fCurWidth;
    float m_fCurHeight;
    int m_wCurOrientation;
    DisplayUnits m_units;
    int m_nPageCount;
    std::shared_ptr<const PdfContent> m_pPdfDocument;
    QGroupBox *m_pPageGroup;
    QLineEdit *m_pPageEdit;
    QGroupBox *m_pSizeGroup;
    QLabel *m_pSizeText;
    QRadioButton *m_pUsePage;
    QRadioButton *m_pKeepTemplate;
};
