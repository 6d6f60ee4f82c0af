/*
 * Gathers the choices for exporting a job as PDF, starting from the template's output settings and
 * from what the last export left in the settings. The widgets hold the state: the getters read
 * them afresh at each call, accept() checks them and stores the export's own choices, and
 * applyTo() writes them into a job request. updateControls() keeps the choices consistent, above
 * all that a print-ready file does not take its background as an image. The output profile stands
 * apart: it is set for the whole program as soon as it is chosen, without waiting for OK.
 */
#include "dlgexportpdf.h"

#include "color/colorprofiles.h"
#include "print/pdfjob.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The export's own choices, kept as the print dialog keeps its own; the template keeps the rest.
const auto kAsImageKey = QStringLiteral("ExportPdf/backgroundAsImage");
// Sheets in each part; 0 or no entry means the job is not split.
const auto kPartsKey = QStringLiteral("ExportPdf/sheetsPerPart");
// The output profile the user chose, for every job from now on.
const auto kProfileKey = QStringLiteral("output/profile");

QString profileText()
{
    // Not each condition has a description; the identifier stands in for an empty one.
    const ColorProfiles::Condition condition = ColorProfiles::outputCondition();
    return condition.info.isEmpty() ? condition.identifier : condition.info;
}

} // namespace

CDlgExportPdf::CDlgExportPdf(const Template &doc, DisplayUnits units, const QString &file,
                             QWidget *parent)
    : QDialog(parent), m_doc(doc), m_units(units),
      m_folder(file.isEmpty() ? QDir::homePath() : QFileInfo(file).absolutePath())
{
    setObjectName(QStringLiteral("exportPdfDialog"));
    setWindowTitle(tr("Export PDF"));
    const QSettings settings;

    m_file = new QLineEdit(QDir::toNativeSeparators(file), this);
    m_file->setObjectName(QStringLiteral("exportFile"));
    m_file->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    auto *browse = new QPushButton(tr("..."), this);
    browse->setObjectName(QStringLiteral("browseFile"));
    browse->setAccessibleName(tr("Choose the file"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto *fileLabel = new QLabel(tr("&File:"), this);
    fileLabel->setBuddy(m_file);

    auto *press = new QGroupBox(tr("Print-ready"), this);
    m_pdfx = new QCheckBox(tr("PDF/&X-4 for a press"), press);
    m_pdfx->setObjectName(QStringLiteral("pdfx"));
    m_pdfx->setChecked(doc.output.pdfx);
    m_profile = new QLineEdit(press);
    m_profile->setObjectName(QStringLiteral("outputProfile"));
    m_profile->setReadOnly(true);
    m_profile->setAccessibleName(tr("Output profile"));
    m_chooseProfile = new QPushButton(tr("&Profile..."), press);
    m_chooseProfile->setObjectName(QStringLiteral("chooseProfile"));
    auto *profileRow = new QHBoxLayout;
    profileRow->addWidget(m_profile, 1);
    profileRow->addWidget(m_chooseProfile);
    m_profileNote = new QLabel(press);
    m_profileNote->setObjectName(QStringLiteral("profileNote"));
    m_profileNote->setWordWrap(true);
    m_profileNote->hide();

    m_bleedOn = new QCheckBox(tr("&Bleed:"), press);
    m_bleedOn->setObjectName(QStringLiteral("bleedOn"));
    m_bleedOn->setChecked(doc.output.bleed > 0);
    m_bleed = new QDoubleSpinBox(press);
    m_bleed->setObjectName(QStringLiteral("bleed"));
    m_bleed->setAccessibleName(tr("Bleed"));
    const bool inches = units == DisplayUnits::Inches;
    // Decimals and range must be set before the value, which the box rounds and limits as it is
    // set. The lowest value stays above zero because a bleed of 0 means none, and the check box
    // says that.
    m_bleed->setDecimals(inches ? 3 : 1);
    m_bleed->setSingleStep(inches ? 0.025 : 0.5);
    m_bleed->setSuffix(inches ? tr(" in") : tr(" mm"));
    m_bleed->setRange(inches ? 0.004 : 0.1, TwipsToUnits(units, kMostBleed));
    // A template without a bleed still gets a number in the box, ready for when the bleed is
    // switched on.
    m_shownTwips = doc.output.bleed > 0 ? doc.output.bleed : kDefaultBleed;
    m_bleed->setValue(TwipsToUnits(units, m_shownTwips));
    // Read back from the box, not taken from the conversion, because the box rounds: 100 twips are
    // 1.764 mm but show as 1.8. output() compares against this rounded value.
    m_shownBleed = m_bleed->value();
    auto *bleedRow = new QHBoxLayout;
    bleedRow->addWidget(m_bleedOn);
    bleedRow->addWidget(m_bleed);
    bleedRow->addStretch();
    m_marks = new QCheckBox(tr("Crop and registration &marks"), press);
    m_marks->setObjectName(QStringLiteral("marks"));
    m_marks->setChecked(doc.output.marks);
    auto *pressForm = new QFormLayout(press);
    pressForm->addRow(m_pdfx);
    auto *profileLabel = new QLabel(tr("Output profile:"), press);
    pressForm->addRow(profileLabel, profileRow);
    pressForm->addRow(m_profileNote);
    pressForm->addRow(bleedRow);
    pressForm->addRow(m_marks);

    // As the print dialog's Background tab: how the background goes, or not at all.
    auto *background = new QGroupBox(tr("Background"), this);
    background->setObjectName(QStringLiteral("backgroundGroup"));
    // Exactly one of the three starts checked. The template decides whether the background prints
    // at all; only if it does, the remembered choice picks the image, and with nothing remembered
    // it goes as in the PDF.
    m_asPdf = new QRadioButton(tr("As in the P&DF"), background);
    m_asPdf->setObjectName(QStringLiteral("backgroundAsInPdf"));
    m_asImage = new QRadioButton(tr("As an &image"), background);
    m_asImage->setObjectName(QStringLiteral("backgroundAsImage"));
    m_notPrinted = new QRadioButton(tr("&Not printed (pre-printed stock)"), background);
    m_notPrinted->setObjectName(QStringLiteral("backgroundNotPrinted"));
    (!doc.printBackground                   ? m_notPrinted
     : settings.value(kAsImageKey).toBool() ? m_asImage
                                            : m_asPdf)
        ->setChecked(true);
    auto *backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->addWidget(m_asPdf);
    backgroundLayout->addWidget(m_asImage);
    backgroundLayout->addWidget(m_notPrinted);
    // Disabling the group also makes its buttons report themselves disabled, which applyTo()
    // relies on.
    background->setEnabled(doc.hasPdf());

    m_sheets = new QLineEdit(this);
    m_sheets->setObjectName(QStringLiteral("sheetList"));
    m_sheets->setPlaceholderText(tr("all; or for example 37-40,88"));
    auto *sheetsLabel = new QLabel(tr("Only &sheets:"), this);
    sheetsLabel->setBuddy(m_sheets);
    m_inParts = new QCheckBox(tr("In pa&rts of"), this);
    m_inParts->setObjectName(QStringLiteral("inParts"));
    m_partSheets = new QSpinBox(this);
    m_partSheets->setObjectName(QStringLiteral("partSheets"));
    m_partSheets->setAccessibleName(tr("Sheets a part"));
    m_partSheets->setRange(1, int(kMostSheetsInAPdf));
    // Without a stored count the box is off and offers 1000. The clamp works in 64 bits before the
    // cast, so a stored number beyond the limit is cut to it instead of wrapping.
    const qint64 keptParts = settings.value(kPartsKey, 0).toLongLong();
    m_inParts->setChecked(keptParts > 0);
    m_partSheets->setValue(
        int(std::clamp<qint64>(keptParts > 0 ? keptParts : 1000, 1, kMostSheetsInAPdf)));
    auto *partsRow = new QHBoxLayout;
    partsRow->addWidget(m_inParts);
    partsRow->addWidget(m_partSheets);
    partsRow->addWidget(new QLabel(tr("sheets, a file each"), this));
    partsRow->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Export"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("export"));

    auto *form = new QFormLayout;
    form->addRow(fileLabel, fileRow);
    form->addRow(sheetsLabel, m_sheets);
    form->addRow(partsRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(press);
    layout->addWidget(background);
    layout->addWidget(buttons);

    // Connected after the starting values are set, so those do not run updateControls(); the
    // constructor calls it once at its end.
    connect(browse, &QPushButton::clicked, this, &CDlgExportPdf::browseFile);
    connect(m_chooseProfile, &QPushButton::clicked, this, &CDlgExportPdf::chooseProfile);
    connect(m_pdfx, &QCheckBox::toggled, this, &CDlgExportPdf::updateControls);
    connect(m_bleedOn, &QCheckBox::toggled, this, &CDlgExportPdf::updateControls);
    connect(m_marks, &QCheckBox::toggled, this, &CDlgExportPdf::updateControls);
    connect(m_inParts, &QCheckBox::toggled, this, &CDlgExportPdf::updateControls);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgExportPdf::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgExportPdf::reject);

    // A profile chosen before that can no longer be read (a drive not there) is said; the
    // setting stays for when it is back.
    if (const QString problem = applyStoredProfile(); !problem.isEmpty()) {
        m_profileNote->setText(problem);
        m_profileNote->show();
    }
    // Follows applyStoredProfile(), which may change the output condition whose name is shown
    // here.
    showProfile();
    updateControls();
}

QString CDlgExportPdf::applyStoredProfile()
{
    // Returns the text to show when the stored profile is refused, and an empty string when it was
    // set or none is stored.
    const QString stored = QSettings().value(kProfileKey).toString();
    if (stored.isEmpty())
        return {};
    QString why;
    if (ColorProfiles::setOutputProfile(stored, &why))
        return {};
    // An empty name goes back to the default, so that the job does not depend on the refused file.
    // The stored path is left alone.
    ColorProfiles::setOutputProfile({}, nullptr);
    return tr("The profile %1 cannot be used (%2); the default is used.")
        .arg(QDir::toNativeSeparators(stored), why);
}

QString CDlgExportPdf::file() const
{
    QString path = QDir::fromNativeSeparators(m_file->text().trimmed());
    if (path.isEmpty())
        return {};
    // "cards" becomes "cards.pdf" and "cards.v2" becomes "cards.v2.pdf", while "A.PDF" stays as it
    // is. Empty text has already returned empty, which accept() refuses.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    // A bare name goes where the proposed file was, not into the working folder.
    return QDir(m_folder).filePath(path);
}

OutputSettings CDlgExportPdf::output() const
{
    // Starts from the template's settings, so that fields without a control here carry over.
    OutputSettings output = m_doc.output;
    output.pdfx = m_pdfx->isChecked();
    output.marks = m_marks->isChecked();
    // A bleed left as shown keeps the twips it was shown from: the units may not give them back.
    const bool asShown = m_bleed->value() == m_shownBleed;
    // For 100 twips shown as 1.8 mm, converting back would give 102; the untouched box returns
    // 100. The lower limit of 1 keeps a bleed that is switched on from rounding to 0, which would
    // mean none.
    output.bleed = !m_bleedOn->isChecked() ? 0
                   : asShown
                       ? m_shownTwips
                       : std::clamp(UnitsToTwips(m_units, float(m_bleed->value())), 1, kMostBleed);
    return output;
}

bool CDlgExportPdf::printBackground() const
{
    // Reads the button even when the group is disabled, so a template without a PDF keeps the
    // value it came with.
    return !m_notPrinted->isChecked();
}

qint64 CDlgExportPdf::sheetsPerPart() const
{
    // 0 stands for a job that is not split, in the settings as well.
    return m_inParts->isChecked() ? m_partSheets->value() : 0;
}

std::optional<SheetSelection> CDlgExportPdf::sheets(QString *error) const
{
    // Blank text, spaces included, means all sheets. Otherwise a list that cannot be parsed gives
    // no selection, and the reason goes into `error`.
    if (m_sheets->text().trimmed().isEmpty())
        return SheetSelection::all(m_doc.sheetCount());
    return SheetSelection::parse(m_sheets->text(), m_doc.sheetCount(), error);
}

void CDlgExportPdf::applyTo(JobRequest &request) const
{
    request.printer = nullptr;
    request.file = file();
    request.doc.output = output();
    request.doc.printBackground = printBackground();
    // The isEnabled() test matters for a template without a PDF: the image button may be checked
    // from the remembered choice while its group is disabled.
    request.background =
        m_asImage->isChecked() && m_asImage->isEnabled() ? BackgroundAsImage : BackgroundAsInPdf;
    QString error;
    // accept() refuses a list that does not parse, so the fall-back to all sheets only applies
    // when this is called without a successful OK.
    request.sheets = sheets(&error).value_or(SheetSelection::all(m_doc.sheetCount()));
    request.sheetsPerPart = sheetsPerPart();
}

void CDlgExportPdf::accept()
{
    // Says what is wrong and leaves the dialog open, with the faulty text selected so that typing
    // replaces it.
    const auto refuse = [this](QLineEdit *field, const QString &why) {
        QMessageBox::warning(this, windowTitle(), why, QMessageBox::Ok);
        field->setFocus();
        field->selectAll();
    };
    const QString path = file();
    // The checks run from the file name to the sheets to the folder, and the first that fails ends
    // the attempt. The question about replacing files comes last, being the one the user can
    // answer with yes.
    if (path.isEmpty())
        return refuse(m_file, tr("Choose the file to export to."));
    QString error;
    const std::optional<SheetSelection> chosen = sheets(&error);
    if (!chosen)
        return refuse(m_sheets, error);
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return refuse(
            m_file,
            tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
    // Must come before the search for existing files, where a folder named "x.pdf" would count as
    // a file to replace.
    if (info.isDir())
        return refuse(m_file, tr("%1 is a folder.").arg(QDir::toNativeSeparators(path)));
    // Every file the job writes: a job in parts names each part after the file.
    const qint64 parts = chosen->parts(SheetsPerPart(sheetsPerPart()));
    QStringList existing;
    for (qint64 k = 1; k <= parts; ++k) {
        // With 3 parts the names for k = 1, 2 and 3 are tested and the plain name is not; with a
        // single part only the plain name is.
        const QString target = parts == 1 ? path : PartFileName(path, k, parts);
        if (QFileInfo::exists(target))
            existing << target;
    }
    if (!existing.isEmpty()) {
        const QString first = QDir::toNativeSeparators(existing.first());
        QMessageBox ask(QMessageBox::Question, windowTitle(),
                        existing.size() == 1
                            ? tr("%1 already exists.\nDo you want to replace it?").arg(first)
                            : tr("%1 and %2 more of the job's files already exist.\nDo you want "
                                 "to replace them?")
                                  .arg(first)
                                  .arg(existing.size() - 1),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName(QStringLiteral("replaceQuestion"));
        // Enter alone must not replace files; closing the question also counts as no.
        ask.setDefaultButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes) {
            m_file->setFocus();
            m_file->selectAll();
            return;
        }
    }
    // Reached only when the export goes ahead, so a cancelled dialog leaves these two settings as
    // they were.
    QSettings settings;
    // Where no background is printed the image button says nothing of the user's wish, so the
    // remembered choice is kept.
    if (m_doc.hasPdf() && printBackground())
        settings.setValue(kAsImageKey, m_asImage->isChecked());
    // Stores 0 when the box is off; the count beside it is then not remembered, and the next
    // dialog offers 1000 again.
    settings.setValue(kPartsKey, sheetsPerPart());
    QDialog::accept();
}

void CDlgExportPdf::browseFile()
{
    // Asked on OK, for a name typed as for one chosen here.
    const QString chosen =
        QFileDialog::getSaveFileName(this, tr("Export PDF"), file(), tr("PDF files (*.pdf)"),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        m_file->setText(QDir::toNativeSeparators(chosen));
}

// The output profile is the program's, as the printer is: chosen here, it holds for every job
// from now on, also when this export is cancelled.
void CDlgExportPdf::chooseProfile()
{
    const QString stored = QSettings().value(kProfileKey).toString();
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Output Profile"), stored.isEmpty() ? QString() : QFileInfo(stored).absolutePath(),
        tr("ICC profiles (*.icc *.icm);;All files (*)"));
    if (chosen.isEmpty())
        return;
    QString why;
    // Applied first and stored only on success, so a refused file does not replace the stored
    // path.
    if (!ColorProfiles::setOutputProfile(chosen, &why)) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("%1 cannot be the output profile: %2").arg(QDir::toNativeSeparators(chosen), why),
            QMessageBox::Ok);
        return;
    }
    QSettings().setValue(kProfileKey, chosen);
    // The note spoke of the earlier stored profile, which has just been replaced.
    m_profileNote->hide();
    showProfile();
}

void CDlgExportPdf::showProfile()
{
    m_profile->setText(profileText());
    // Setting the text leaves the cursor at its end, and a long name would show only its tail.
    m_profile->setCursorPosition(0);
}

void CDlgExportPdf::updateControls()
{
    m_profile->setEnabled(m_pdfx->isChecked());
    m_chooseProfile->setEnabled(m_pdfx->isChecked());
    m_bleed->setEnabled(m_bleedOn->isChecked());
    m_partSheets->setEnabled(m_inParts->isChecked());
    // The image path writes no boxes, marks or output intent: a print-ready file takes the
    // background as in the PDF.
    const bool printReady = m_pdfx->isChecked() || m_bleedOn->isChecked() || m_marks->isChecked();
    // The choice moves before the button is disabled, so no greyed button stays checked. It does
    // not move back when the print-ready options are switched off. As the constructor runs this
    // too, a template with marks opens with "As in the PDF" even if the image was remembered.
    if (printReady && m_asImage->isChecked())
        m_asPdf->setChecked(true);
    m_asImage->setEnabled(!printReady);
}
