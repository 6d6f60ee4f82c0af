/*
 * Lets the user pick one page of a PDF and, when its size or orientation differs from the
 * project's, how to settle the difference. exec() prepares the controls and calls
 * UpdatePageInfo(), which measures page m_nPage and sets up the size group; each valid page number
 * typed later runs it again. accept() checks the page once more and leaves the answers in m_nPage
 * and m_nSizeOption, beside the measured size in m_fPageWidth and m_fPageHeight.
 */
#include "dlgimportpdf.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, so m_nPageCount reads pdf before
// m_pPdfDocument moves it away. Declared the other way round, the count would come from an emptied
// pointer and be 1.
CDlgImportPDF::CDlgImportPDF(float curWidth, float curHeight, int curOrientation,
                             std::shared_ptr<const PdfContent> pdf, DisplayUnits units,
                             QWidget *parent)
    : QDialog(parent), m_fPageWidth(curWidth), m_fPageHeight(curHeight), m_fCurWidth(curWidth),
      m_fCurHeight(curHeight), m_wCurOrientation(curOrientation), m_units(units),
      m_nPageCount(pdf ? pdf->pageCount() : 1), m_pPdfDocument(std::move(pdf))
{
    setObjectName(QStringLiteral("CDlgImportPDF"));
    setWindowTitle(tr("Import PDF"));
    m_pPageGroup = new QGroupBox(tr("Page Selection"), this);
    auto *choose =
        new QLabel(tr("Please choose the page from the PDF file to import."), m_pPageGroup);
    m_pPageEdit = new QLineEdit(QStringLiteral("1"), m_pPageGroup);
    m_pPageEdit->setObjectName(QStringLiteral("page"));
    m_pPageEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pPageEdit));
    // Nine digits, at most 999999999, still fit an int.
    m_pPageEdit->setMaxLength(9);
    auto *pageLabel = new QLabel(tr("&Page:"), m_pPageGroup);
    pageLabel->setBuddy(m_pPageEdit);
    auto *of = new QLabel(tr("of %1").arg(m_nPageCount), m_pPageGroup);
    auto *pageGrid = new QGridLayout(m_pPageGroup);
    pageGrid->addWidget(choose, 0, 0, 1, 3);
    pageGrid->addWidget(pageLabel, 1, 0);
    pageGrid->addWidget(m_pPageEdit, 1, 1);
    pageGrid->addWidget(of, 1, 2);

    m_pSizeGroup = new QGroupBox(tr("Page Size (W x H)"), this);
    m_pSizeText = new QLabel(m_pSizeGroup);
    m_pSizeText->setObjectName(QStringLiteral("sizeText"));
    m_pSizeText->setWordWrap(true);
    m_pUsePage = new QRadioButton(
        tr("&Clear project settings and use the page size of the selected page."), m_pSizeGroup);
    m_pUsePage->setObjectName(QStringLiteral("usePageSize"));
    m_pKeepTemplate = new QRadioButton(tr("&Use page size of current the project and resize the "
                                          "selected page.\n(Not recommended)"),
                                       m_pSizeGroup);
    m_pKeepTemplate->setObjectName(QStringLiteral("keepTemplateSize"));
    auto *sizeBox = new QVBoxLayout(m_pSizeGroup);
    sizeBox->addWidget(m_pSizeText);
    sizeBox->addWidget(m_pUsePage);
    sizeBox->addWidget(m_pKeepTemplate);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgImportPDF::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pPageGroup);
    layout->addWidget(m_pSizeGroup);
    layout->addWidget(buttons);

    connect(m_pPageEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        const int page = text.toInt(&ok);
        // An empty or out-of-range entry, such as 7 in a file of 5 pages, leaves the last valid
        // page and its size in place while the user types; accept() is what refuses it.
        if (ok && page >= 1 && page <= m_nPageCount) {
            m_nPage = page;
            UpdatePageInfo();
        }
    });
}

int CDlgImportPDF::exec()
{
    if (m_nPageCount > 1) {
        m_pPageEdit->setFocus();
    } else {
        // With one page there is nothing to choose; the field keeps its "1", which accept() still
        // reads.
        m_pPageGroup->setEnabled(false);
    }
    // Done here and not in the constructor, because m_bCompareSize may be set between the two.
    UpdatePageInfo();
    return QDialog::exec();
}

void CDlgImportPDF::UpdatePageInfo()
{
    int orientation = 1;
    try {
        const PdfPage page(m_pPdfDocument, m_nPage);
        const QSizeF inches = page.displaySizeInches();
        m_fPageWidth = float(inches.width());
        m_fPageHeight = float(inches.height());
        // 2 is landscape and 1 portrait: 11 x 8.5 gives 2, 8.5 x 11 gives 1, and a square page
        // counts as portrait.
        orientation = m_fPageWidth > m_fPageHeight ? 2 : 1;
    } catch (const PdfError &) {
        // Within the page count a page can always be had; nothing to show otherwise.
    }
    // k is the display units in one inch. Only the text is converted; the members and the
    // comparison below stay in inches.
    const double k = InchesToUnits(m_units, 1.0);
    m_pSizeText->setText(tr("The selected page size (%1 x %2) does not match the current project "
                            "page settings (%3 x %4) or "
                            "orientation. Please choose an option to continue or click Cancel.")
                             .arg(QString::asprintf("%1.2f", m_fPageWidth * k),
                                  QString::asprintf("%1.2f", m_fPageHeight * k),
                                  QString::asprintf("%1.2f", m_fCurWidth * k),
                                  QString::asprintf("%1.2f", m_fCurHeight * k)));
    const bool same =
        !m_bCompareSize || (m_fPageWidth == m_fCurWidth && m_fPageHeight == m_fCurHeight &&
                            orientation == m_wCurOrientation);
    m_pSizeGroup->setEnabled(!same);
    if (same) {
        // Qt does not let the checked button of an exclusive set be unchecked, so exclusivity is
        // lifted while this button is cleared and then put back.
        m_pUsePage->setAutoExclusive(false);
        m_pUsePage->setChecked(false);
        m_pKeepTemplate->setChecked(false);
        m_pUsePage->setAutoExclusive(true);
    } else {
        // A page that differs starts from its own size, so typing another such page number also
        // resets the choice made before.
        m_pUsePage->setChecked(true);
    }
}

void CDlgImportPDF::accept()
{
    bool ok = false;
    const int page = m_pPageEdit->text().toInt(&ok);
    if (!ok || page < 1 || page > m_nPageCount) {
        QMessageBox::warning(this, windowTitle(),
                             tr("Enter a number between %1 and %2.").arg(1).arg(m_nPageCount),
                             QMessageBox::Ok);
        m_pPageEdit->setFocus();
        m_pPageEdit->selectAll();
        return;
    }
    m_nPage = page;
    m_nSizeOption = m_pUsePage->isChecked()        ? UsePageSize
                    : m_pKeepTemplate->isChecked() ? KeepTemplateSize
                                                   : NoOption;
    QDialog::accept();
}
