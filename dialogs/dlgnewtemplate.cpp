/*
 * Asks for the page of a new template: a printer's standard paper, a typed size or the page of a
 * PDF file, with an orientation where the printer has one. Choosing a printer loads its papers
 * into m_papers; choosing a paper fills the size fields, and the size choice decides which fields
 * are enabled and which paper code is held. The fields show the page as it is turned, while the
 * stored width and height are those of the upright paper. accept() reads and checks the fields, so
 * the size getters give the user's entries only after OK.
 */
#include "dlgnewtemplate.h"

#include "dialogmnemonics.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The buddy takes the focus when the label's Alt key is pressed.
QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// A number as the framework reads one: blanks round it, nothing else after it.
bool parseSize(const QString &text, float *value)
{
    // Takes " 8.5 ", ".5" and "1e1", but not an empty field, "8,5" or "8.5 in". Static, so the
    // pattern is built once.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return false;
    *value = text.trimmed().toFloat();
    return true;
}

} // namespace

// The widgets come first, then the lists and first choices, and the signals last, so that filling
// the dialog calls no slot by itself.
CDlgNewTemplate::CDlgNewTemplate(const QString &currentPrinter, DisplayUnits units, QWidget *parent)
    : QDialog(parent), m_units(units)
{
    setObjectName(QStringLiteral("CDlgNewTemplate"));
    setWindowTitle(tr("New Template"));
    auto *paper = new QGroupBox(tr("Choose paper size"), this);
    m_pPrinterList = new QComboBox(paper);
    m_pPrinterList->setObjectName(QStringLiteral("printerList"));
    m_pStandard = new QRadioButton(tr("&Standard:"), paper);
    m_pStandard->setObjectName(QStringLiteral("standard"));
    m_pPaperList = new QComboBox(paper);
    m_pPaperList->setObjectName(QStringLiteral("paperList"));
    m_pCustom = new QRadioButton(tr("&Custom:"), paper);
    m_pCustom->setObjectName(QStringLiteral("custom"));
    m_pWidth = new QLineEdit(paper);
    m_pWidth->setObjectName(QStringLiteral("width"));
    m_pHeight = new QLineEdit(paper);
    m_pHeight->setObjectName(QStringLiteral("height"));
    m_pFromPdf = new QRadioButton(tr("From &PDF:"), paper);
    m_pFromPdf->setObjectName(QStringLiteral("fromPdf"));
    m_pPdfPath = new QLineEdit(paper);
    m_pPdfPath->setObjectName(QStringLiteral("pdfPath"));
    m_pPdfPath->setMaxLength(260);
    m_pBrowse = new QPushButton(QStringLiteral("..."), paper);
    m_pBrowse->setObjectName(QStringLiteral("browse"));
    m_pSizeGroup = new QButtonGroup(this);
    // The button ids are the enum values, which idClicked and checkedId() hand on to
    // onSizeChoice().
    m_pSizeGroup->addButton(m_pStandard, Standard);
    m_pSizeGroup->addButton(m_pCustom, Custom);
    m_pSizeGroup->addButton(m_pFromPdf, FromPdf);

    auto *grid = new QGridLayout(paper);
    grid->addWidget(buddyLabel(tr("&Printer:"), m_pPrinterList, paper), 0, 0);
    grid->addWidget(m_pPrinterList, 0, 1, 1, 4);
    grid->addWidget(m_pStandard, 1, 0);
    grid->addWidget(m_pPaperList, 1, 1, 1, 4);
    grid->addWidget(m_pCustom, 2, 0);
    grid->addWidget(buddyLabel(tr("Wi&dth"), m_pWidth, paper), 2, 1);
    grid->addWidget(m_pWidth, 2, 2);
    grid->addWidget(buddyLabel(tr("H&eight"), m_pHeight, paper), 2, 3);
    grid->addWidget(m_pHeight, 2, 4);
    grid->addWidget(m_pFromPdf, 3, 0);
    grid->addWidget(m_pPdfPath, 3, 1, 1, 3);
    grid->addWidget(m_pBrowse, 3, 4);

    m_pOrientation = new QGroupBox(tr("Orientation"), this);
    m_pPortrait = new QRadioButton(tr("P&ortrait"), m_pOrientation);
    m_pPortrait->setObjectName(QStringLiteral("portrait"));
    m_pLandscape = new QRadioButton(tr("L&andscape"), m_pOrientation);
    m_pLandscape->setObjectName(QStringLiteral("landscape"));
    m_pOrientationGroup = new QButtonGroup(this);
    m_pOrientationGroup->addButton(m_pPortrait, Portrait);
    m_pOrientationGroup->addButton(m_pLandscape, Landscape);
    auto *orientation = new QVBoxLayout(m_pOrientation);
    orientation->addWidget(m_pPortrait);
    orientation->addWidget(m_pLandscape);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNewTemplate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QGridLayout(this);
    layout->addWidget(paper, 0, 0);
    layout->addWidget(m_pOrientation, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);

    // The printers, the current one chosen.
    m_printers = AvailablePrinters();
    // Added in the order of m_printers, so an index in the box is also the index of the real name.
    for (const QString &name : m_printers)
        m_pPrinterList->addItem(PrinterDisplayName(name));
    // An unknown current printer gives -1 from indexOf, raised here to the first entry. With no
    // printers at all, value() below yields an empty name.
    m_nPrinterSel = std::max<int>(0, int(m_printers.indexOf(currentPrinter)));
    m_pPrinterList->setCurrentIndex(m_nPrinterSel);
    m_pStandard->setChecked(true);
    m_pPortrait->setChecked(true);
    m_papers.LoadPaperList(m_printers.value(m_nPrinterSel));
    showPaperList();
    // Checking a button in code does not emit idClicked, so the enabled states are set by hand.
    onSizeChoice(Standard);

    // activated comes from the user's choice only; the setCurrentIndex calls in this code do not
    // come back through these slots.
    connect(m_pPrinterList, &QComboBox::activated, this, &CDlgNewTemplate::onPrinterChosen);
    connect(m_pPaperList, &QComboBox::activated, this, &CDlgNewTemplate::onPaperChosen);
    connect(m_pSizeGroup, &QButtonGroup::idClicked, this, &CDlgNewTemplate::onSizeChoice);
    connect(m_pBrowse, &QPushButton::clicked, this, &CDlgNewTemplate::OnBrowse);
    connect(m_pOrientationGroup, &QButtonGroup::idClicked, this,
            &CDlgNewTemplate::onOrientationChosen);
    // textEdited, unlike textChanged, is silent on setText, so filling or swapping the fields does
    // not alter the orientation.
    connect(m_pWidth, &QLineEdit::textEdited, this, &CDlgNewTemplate::onSizeEdited);
    connect(m_pHeight, &QLineEdit::textEdited, this, &CDlgNewTemplate::onSizeEdited);
    // "&Printer:" and "From &PDF:" share Alt+P.
    new CDialogMnemonics(this);
}

// Refills the box from m_papers, with the index in the box equal to the index in papers(). The
// default paper is applied by a direct call, as setting the index emits no activated.
void CDlgNewTemplate::showPaperList()
{
    m_pPaperList->clear();
    for (const CPaperList::Paper &p : m_papers.papers())
        m_pPaperList->addItem(p.name);
    m_pPaperList->setCurrentIndex(m_papers.defaultPaper());
    onPaperChosen(m_papers.defaultPaper());
    m_pCustom->setEnabled(m_papers.supportsCustomSizes());
}

// The paper box is refilled only if the printer's list loads. onSizeChoice() must follow in either
// case: showPaperList() has put in a standard paper's code, which is wrong while Custom or PDF is
// checked, and the new printer may differ in its orientation support.
void CDlgNewTemplate::onPrinterChosen(int index)
{
    m_nPrinterSel = index;
    if (index >= 0 && m_papers.LoadPaperList(m_printers.value(index)))
        showPaperList();
    onSizeChoice(m_pSizeGroup->checkedId());
}

void CDlgNewTemplate::onPaperChosen(int index)
{
    m_nPaperSel = index;
    // An empty list gives -1; the fields and the paper code then stay as they were.
    if (index < 0 || index >= int(m_papers.papers().size()))
        return;
    const CPaperList::Paper &p = m_papers.papers()[size_t(index)];
    m_nPaperCode = p.code;
    // Two decimals with a point, a form parseSize() can read back.
    const QString height =
        QString::asprintf("%1.2f", double(PaperToUnits(m_units, std::int16_t(p.height))));
    const QString width =
        QString::asprintf("%1.2f", double(PaperToUnits(m_units, std::int16_t(p.width))));
    // A paper of 8.50 by 11.00 shows width 11.00 and height 8.50 when turned.
    m_pHeight->setText(turned() ? width : height);
    m_pWidth->setText(turned() ? height : width);
}

float CDlgNewTemplate::inUnits(float inches) const
{
    return InchesToUnits(m_units, inches);
}

// Landscape counts only where the printer can turn the paper. The choice itself is kept, so it
// applies again with a printer that can.
bool CDlgNewTemplate::turned() const
{
    return m_papers.supportsOrientation() && m_nOrientationChoice == Landscape;
}

void CDlgNewTemplate::onOrientationChosen(int id)
{
    // A click on the button already chosen must not swap the typed sizes.
    if (id == m_nOrientationChoice)
        return;
    m_nOrientationChoice = id;
    const int size = m_pSizeGroup->checkedId();
    if (size == Custom) {
        // The typed page turns with the paper, unless it already has the new shape.
        float w = 0, h = 0;
        // With 8.5 by 11 typed, Landscape swaps the fields to 11 by 8.5; had 11 by 8.5 been typed,
        // they would stay. Text that is no number is left alone.
        if (parseSize(m_pWidth->text(), &w) && parseSize(m_pHeight->text(), &h) &&
            (w > h) != (id == Landscape)) {
            const QString width = m_pWidth->text();
            m_pWidth->setText(m_pHeight->text());
            m_pHeight->setText(width);
        }
    } else if (size == Standard) {
        // Written anew from the paper's own size rather than swapped, since turned() now gives the
        // new answer.
        onPaperChosen(m_nPaperSel);
    }
}

void CDlgNewTemplate::onSizeEdited()
{
    // Only a typed size sets the orientation; a standard paper takes it from the buttons.
    if (m_pSizeGroup->checkedId() == Custom)
        followTypedShape();
}

// Sets the orientation from the typed numbers: with height 8.5, a width of 1 gives Portrait, and
// typing on to 11 gives Landscape. A square or unreadable size keeps the choice. setChecked emits
// no idClicked, so onOrientationChosen() does not run and swap the fields under the user's hands.
void CDlgNewTemplate::followTypedShape()
{
    float w = 0, h = 0;
    if (!m_papers.supportsOrientation() || !parseSize(m_pWidth->text(), &w) ||
        !parseSize(m_pHeight->text(), &h) || w == h)
        return;
    m_nOrientationChoice = w > h ? Landscape : Portrait;
    m_pOrientationGroup->button(m_nOrientationChoice)->setChecked(true);
}

// Keeps the enabled fields and m_nPaperCode in step with the choice: the paper's own code for
// Standard, 0 for Custom and -1 for PDF. Callers must run it after anything that applies a paper,
// since onPaperChosen() overwrites the code.
void CDlgNewTemplate::onSizeChoice(int id)
{
    const bool standard = id == Standard, custom = id == Custom, pdf = id == FromPdf;
    m_pPaperList->setEnabled(standard);
    m_pWidth->setEnabled(custom);
    m_pHeight->setEnabled(custom);
    m_pPdfPath->setEnabled(pdf);
    m_pBrowse->setEnabled(pdf);
    // A PDF choice turns the orientation box off, whatever the printer can do.
    const bool turns = !pdf && m_papers.supportsOrientation();
    m_pOrientation->setEnabled(turns);
    if (standard && m_nPaperSel >= 0 && m_nPaperSel < int(m_papers.papers().size()))
        onPaperChosen(m_nPaperSel); // the paper's own size again, whatever was typed for Custom
    else if (custom)
        m_nPaperCode = 0;
    else if (pdf)
        m_nPaperCode = -1;
}

void CDlgNewTemplate::OnBrowse()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open"), m_strStartFolder, tr("PDF Files (*.pdf)"));
    // A cancelled file dialog returns an empty path, which leaves the earlier one in place.
    if (!path.isEmpty()) {
        m_strPdfPath = path;
        m_pPdfPath->setText(path);
    }
}

// Bounds come in inches and are converted for the comparison and the message; the value handed
// back stays in display units. Both bounds are allowed themselves. On failure *value is untouched
// and the focus goes to the field at fault.
bool CDlgNewTemplate::readSize(QLineEdit *field, float lowIn, float highIn, float *value)
{
    float v = 0;
    if (!parseSize(field->text(), &v)) {
        QMessageBox::warning(this, windowTitle(), tr("Enter a number."), QMessageBox::Ok);
        field->setFocus();
        return false;
    }
    const float low = inUnits(lowIn), high = inUnits(highIn);
    if (v < low || v > high) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("Enter a number between %1 and %2.").arg(double(low)).arg(double(high)),
            QMessageBox::Ok);
        field->setFocus();
        field->selectAll();
        return false;
    }
    *value = v;
    return true;
}

void CDlgNewTemplate::accept()
{
    // The field is read again because the path may have been typed instead of browsed for.
    m_strPdfPath = m_pPdfPath->text();
    // Must come before turned() is asked below, which decides the bounds for each field. Typed as
    // 11 wide and 8.5 high on a printer that can turn paper, the page is Landscape: 8.5 is stored
    // as the width and 11 as the height.
    if (m_pSizeGroup->checkedId() == Custom)
        followTypedShape();
    // The fields show the page; the bounds are the paper's, so a turned paper's width is the
    // Height field.
    const bool ok = turned() ? readSize(m_pHeight, kMinWidthIn, kMaxWidthIn, &m_fWidth) &&
                                   readSize(m_pWidth, kMinHeightIn, kMaxHeightIn, &m_fHeight)
                             : readSize(m_pHeight, kMinHeightIn, kMaxHeightIn, &m_fHeight) &&
                                   readSize(m_pWidth, kMinWidthIn, kMaxWidthIn, &m_fWidth);
    // The && stops at the first bad field, so one message shows at a time and the dialog stays
    // open.
    if (!ok)
        return;
    m_nSizeChoice = m_pSizeGroup->checkedId();
    if (m_nSizeChoice == FromPdf) {
        const QFileInfo file(m_strPdfPath);
        // A folder, a missing file or a name without an ending is refused here, and the dialog
        // stays open for another path.
        if (!file.isFile() || file.suffix().isEmpty()) {
            QMessageBox box(
                QMessageBox::NoIcon, windowTitle(),
                tr("The PDF file specified is not a valid PDF pathname.\n\n%1").arg(m_strPdfPath),
                QMessageBox::Ok, this);
            box.exec();
            return;
        }
    }
    QDialog::accept();
}

// The sizes are in display units and for the upright paper, so they need GetOrientation() beside
// them to give the page as shown.
void CDlgNewTemplate::GetPageSettings(int *paperCode, float *width, float *height) const
{
    *paperCode = m_nPaperCode;
    *width = m_fWidth;
    *height = m_fHeight;
}

// 2 stands for a turned paper and 1 for an upright one; a printer that cannot turn paper gives 1
// even if Landscape was chosen before.
int CDlgNewTemplate::GetOrientation() const
{
    return turned() ? 2 : 1;
}

QString CDlgNewTemplate::GetPrinterName() const
{
    // Gives the name from m_printers, not the display name in the box; an index outside the list
    // gives an empty string.
    return m_printers.value(m_nPrinterSel);
}
