/*
 * Collects PDF files, an output target and stamp options in one window and runs them as a stamp
 * job that goes through the number register. The widgets themselves hold the choices;
 * updateButtons() derives from them what is enabled, and request() turns them into a StampRequest.
 * accept() adds the register hook to that request, runs it under a progress box, and runs it again
 * with allowSigned set once the user agrees. The window closes as accepted only after a finished
 * job; a refusal, a cancel or an error leaves it open with its list and choices intact.
 */
#include "dlgnumberpdf.h"

#include "dlgprogress.h"

#include "dlgregisterlocation.h"
#include "print/stampregister.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

CDlgNumberPdf::CDlgNumberPdf(const Template &doc, const QString &templatePath, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_templatePath(templatePath)
{
    setObjectName(QStringLiteral("CDlgNumberPdf"));
    setWindowTitle(tr("Number PDF Files"));

    auto *filesLabel = new QLabel(tr("&Files, numbered in this order:"), this);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("files"));
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filesLabel->setBuddy(m_files);
    auto *add = new QPushButton(tr("&Add..."), this);
    add->setObjectName(QStringLiteral("addFiles"));
    m_remove = new QPushButton(tr("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("removeFiles"));
    m_up = new QPushButton(tr("Move &Up"), this);
    m_up->setObjectName(QStringLiteral("moveUp"));
    m_down = new QPushButton(tr("Move &Down"), this);
    m_down->setObjectName(QStringLiteral("moveDown"));
    auto *fileButtons = new QVBoxLayout;
    // Add is not kept as a member because it stays enabled throughout; the other three follow the
    // selection in updateButtons().
    for (QPushButton *b : {add, m_remove, m_up, m_down})
        fileButtons->addWidget(b);
    fileButtons->addStretch();
    auto *filesRow = new QHBoxLayout;
    filesRow->addWidget(m_files, 1);
    filesRow->addLayout(fileButtons);

    auto *output = new QGroupBox(tr("Output"), this);
    m_toFolder = new QRadioButton(tr("Each file into the f&older:"), output);
    m_toFolder->setObjectName(QStringLiteral("toFolder"));
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    // request(), browseOutput() and updateButtons() count on exactly one being checked.
    m_toFolder->setChecked(true);
    m_folder = new QLineEdit(output);
    m_folder->setObjectName(QStringLiteral("folder"));
    auto *browseFolder = new QPushButton(tr("..."), output);
    browseFolder->setObjectName(QStringLiteral("browseFolder"));
    browseFolder->setAccessibleName(tr("Choose the output folder"));
    auto *patternLabel = new QLabel(tr("Na&mes:"), output);
    m_pattern = new QLineEdit(output);
    m_pattern->setObjectName(QStringLiteral("pattern"));
    m_pattern->setPlaceholderText(tr("as the input, or e.g. {file}_{first}-{last}.pdf"));
    patternLabel->setBuddy(m_pattern);
    m_toFile = new QRadioButton(tr("All pages into one f&ile:"), output);
    m_toFile->setObjectName(QStringLiteral("toFile"));
    m_combined = new QLineEdit(output);
    m_combined->setObjectName(QStringLiteral("combined"));
    auto *browseFile = new QPushButton(tr("..."), output);
    browseFile->setObjectName(QStringLiteral("browseFile"));
    browseFile->setAccessibleName(tr("Choose the combined file"));
    auto *outputGrid = new QGridLayout(output);
    outputGrid->addWidget(m_toFolder, 0, 0);
    outputGrid->addWidget(m_folder, 0, 1);
    outputGrid->addWidget(browseFolder, 0, 2);
    outputGrid->addWidget(patternLabel, 1, 0, Qt::AlignRight);
    outputGrid->addWidget(m_pattern, 1, 1, 1, 2);
    outputGrid->addWidget(m_toFile, 2, 0);
    outputGrid->addWidget(m_combined, 2, 1);
    outputGrid->addWidget(browseFile, 2, 2);

    m_numbering = new QComboBox(this);
    m_numbering->setObjectName(QStringLiteral("numbering"));
    // The enum value travels as the item's data and request() casts it back, so the texts and
    // their order can change freely here.
    m_numbering->addItem(tr("On from file to file"), int(StampNumbering::AcrossFiles));
    m_numbering->addItem(tr("From the start in each file"), int(StampNumbering::PerFile));
    m_numbering->addItem(tr("One number per file"), int(StampNumbering::OnePerFile));
    m_anchor = new QComboBox(this);
    m_anchor->setObjectName(QStringLiteral("anchor"));
    // Here the position is the value: request() casts the index to StampAnchor, so this order must
    // match that enum. "Right", for example, is sent as 4.
    const QStringList anchors = {tr("Top left"), tr("Top"),         tr("Top right"),
                                 tr("Left"),     tr("Right"),       tr("Bottom left"),
                                 tr("Bottom"),   tr("Bottom right")};
    for (int i = 0; i < anchors.size(); ++i)
        m_anchor->addItem(anchors[i], i);
    m_layer = new QComboBox(this);
    m_layer->setObjectName(QStringLiteral("layer"));
    // The data is what request() puts into StampRequest::under.
    m_layer->addItem(tr("Over the page's content"), false);
    m_layer->addItem(tr("Under the page's content"), true);
    auto *form = new QFormLayout;
    form->addRow(tr("Num&bering:"), m_numbering);
    form->addRow(tr("&Place from the page's:"), m_anchor);
    form->addRow(tr("&Stamp:"), m_layer);
    auto *hint = new QLabel(tr("The heads stand where the template puts them, measured from that "
                               "corner or edge of each page as it is shown. {page}, {pages} and "
                               "{file} in a head's text are the page, the file's pages and its "
                               "name."),
                            this);
    hint->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("&Number"));
    m_ok->setObjectName(QStringLiteral("numberButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filesLabel);
    layout->addLayout(filesRow, 1);
    layout->addWidget(output);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    connect(add, &QPushButton::clicked, this, &CDlgNumberPdf::browseFiles);
    connect(m_remove, &QPushButton::clicked, this, &CDlgNumberPdf::removeFiles);
    connect(m_up, &QPushButton::clicked, this, [this] { moveFile(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveFile(1); });
    // The radio button is checked first because browseOutput() picks the folder or the file dialog
    // by it. The browse button thus also works while the other output is chosen.
    connect(browseFolder, &QPushButton::clicked, this, [this] {
        m_toFolder->setChecked(true);
        browseOutput();
    });
    connect(browseFile, &QPushButton::clicked, this, [this] {
        m_toFile->setChecked(true);
        browseOutput();
    });
    connect(m_files, &QListWidget::itemSelectionChanged, this, &CDlgNumberPdf::updateButtons);
    // A switch toggles both radio buttons and so runs updateButtons() twice, which does no harm:
    // it only derives states from the widgets.
    for (QRadioButton *r : {m_toFolder, m_toFile})
        connect(r, &QRadioButton::toggled, this, &CDlgNumberPdf::updateButtons);
    for (QLineEdit *e : {m_folder, m_combined})
        connect(e, &QLineEdit::textChanged, this, &CDlgNumberPdf::updateButtons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNumberPdf::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgNumberPdf::reject);
    // Nothing set above has reached a slot yet, so the first states are set here; with an empty
    // list Number starts disabled.
    updateButtons();
    resize(560, 520);
}

// Only the fields of the chosen output are filled; those of the other keep their StampRequest
// defaults. The register hook and allowSigned are not set here but in accept().
StampRequest CDlgNumberPdf::request() const
{
    StampRequest r;
    r.doc = m_doc;
    r.templatePath = m_templatePath;
    // The path comes from the item's data, not its text, which addFiles() has rewritten with the
    // platform's separators.
    for (int i = 0; i < m_files->count(); ++i)
        r.files << m_files->item(i)->data(Qt::UserRole).toString();
    r.numbering = StampNumbering(m_numbering->currentData().toInt());
    r.anchor = StampAnchor(m_anchor->currentData().toInt());
    r.under = m_layer->currentData().toBool();
    if (m_toFile->isChecked()) {
        r.combined = m_combined->text().trimmed();
    } else {
        r.folder = m_folder->text().trimmed();
        r.pattern = m_pattern->text().trimmed();
    }
    return r;
}

// Appends in the order given, since an item made with the list as parent goes to its end. A file
// added twice gets two rows and stands twice in the request. A cancelled file dialog hands in an
// empty list, which adds nothing.
void CDlgNumberPdf::addFiles(const QStringList &files)
{
    for (const QString &file : files) {
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(file), m_files);
        item->setData(Qt::UserRole, file);
    }
    updateButtons();
}

void CDlgNumberPdf::browseFiles()
{
    addFiles(QFileDialog::getOpenFileNames(this, tr("Add PDF Files"), QString(),
                                           tr("PDF files (*.pdf);;All files (*)")));
}

void CDlgNumberPdf::removeFiles()
{
    // Deleting an item also takes it out of its list widget, so no takeItem() is needed.
    // selectedItems() returns its own list, which the deletions do not disturb.
    qDeleteAll(m_files->selectedItems());
    updateButtons();
}

// Moves the current row only, even when several are selected. A step past either end is refused:
// row 0 moved by -1 gives -1 and nothing happens.
void CDlgNumberPdf::moveFile(int by)
{
    const int row = m_files->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= m_files->count())
        return;
    // takeItem() hands the item over to this method until insertItem() gives it back. The target
    // index still holds after the removal: moving B from 1 to 2 in A, B, C leaves A, C, and
    // inserting at 2 gives A, C, B.
    QListWidgetItem *item = m_files->takeItem(row);
    m_files->insertItem(to, item);
    // The moved row is made current again, so that repeated clicks carry the same file on.
    m_files->setCurrentRow(to);
}

// A cancelled dialog returns an empty string, and the field then keeps its text. Setting the text
// runs updateButtons() through textChanged.
void CDlgNumberPdf::browseOutput()
{
    if (m_toFolder->isChecked()) {
        const QString folder =
            QFileDialog::getExistingDirectory(this, tr("Output Folder"), m_folder->text());
        if (!folder.isEmpty())
            m_folder->setText(QDir::toNativeSeparators(folder));
    } else {
        const QString file = QFileDialog::getSaveFileName(
            this, tr("Combined File"), m_combined->text(), tr("PDF files (*.pdf)"));
        if (!file.isEmpty())
            m_combined->setText(QDir::toNativeSeparators(file));
    }
}

void CDlgNumberPdf::updateButtons()
{
    const bool selected = !m_files->selectedItems().isEmpty();
    m_remove->setEnabled(selected);
    // The current row can outlive the selection, so both are tested. With three files and the last
    // one current, 2 < 2 is false and only Move Up is enabled.
    m_up->setEnabled(selected && m_files->currentRow() > 0);
    m_down->setEnabled(selected && m_files->currentRow() < m_files->count() - 1);
    m_folder->setEnabled(m_toFolder->isChecked());
    m_pattern->setEnabled(m_toFolder->isChecked());
    m_combined->setEnabled(m_toFile->isChecked());
    const QLineEdit *target = m_toFolder->isChecked() ? m_folder : m_combined;
    // Only the chosen output's field counts, trimmed as in request(), so a path of blanks does not
    // enable Number. An empty name pattern is allowed.
    m_ok->setEnabled(m_files->count() > 0 && !target->text().trimmed().isEmpty());
}

void CDlgNumberPdf::accept()
{
    StampRequest job = request();
    // The numbers go through the number register: a job it cannot record is not stamped.
    QString registerError;
    // There are three results: a register, none with an error text, which stops the job here, and
    // none without an error, where the job runs unrecorded.
    const std::unique_ptr<NumberRegister> numberRegister =
        RegisterStampHook::open(CDlgRegisterLocation::currentLocation(), &registerError);
    if (!numberRegister && !registerError.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), registerError);
        return;
    }
    // The job holds a pointer into this optional, so it must outlive the loop; finishError() is
    // also read from it afterwards. Declared after the register it refers to, it is destroyed
    // before it.
    std::optional<RegisterStampHook> hook;
    if (numberRegister) {
        hook.emplace(*numberRegister, job.doc, job.templatePath);
        job.numberRegister = &*hook;
    }
    StampOutcome outcome;
    // The loop runs at most twice: the second pass has allowSigned set, which ends it whatever the
    // outcome.
    for (;;) {
        // Each pass gets a new box with its own cancel flag. It is hidden before the question
        // about signatures is asked.
        CDlgProgress progress(this);
        progress.setStepText(tr("Numbering page %1 of %2."));
        outcome = RunStampJob(job, &progress);
        progress.hide();
        if (outcome.signedFiles.isEmpty() || job.allowSigned)
            break;
        // A stamp breaks a signature: only when the user says so.
        QMessageBox ask(QMessageBox::Warning, windowTitle(),
                        outcome.message + QLatin1Char('\n') +
                            tr("Number them all the same? Their signatures will no longer be "
                               "valid."),
                        QMessageBox::Cancel, this);
        ask.setObjectName(QStringLiteral("signedQuestion"));
        QPushButton *anyway = ask.addButton(tr("Number &Anyway"), QMessageBox::AcceptRole);
        ask.setDefaultButton(QMessageBox::Cancel);
        ask.exec();
        // Escape or closing the question counts as Cancel too. The dialog stays open, so the
        // signed files can be removed from the list.
        if (ask.clickedButton() != anyway)
            return;
        job.allowSigned = true;
    }
    if (outcome.result == JobResult::Cancelled)
        return;
    if (outcome.result != JobResult::Done) {
        QMessageBox::warning(this, windowTitle(), outcome.message);
        return;
    }
    // Set only for a finished job, so written() does not report the files of a cancelled or failed
    // one.
    m_written = outcome.written;
    QString text =
        outcome.pages == 1 ? tr("One page numbered.") : tr("%1 pages numbered.").arg(outcome.pages);
    // The pages are already numbered at this point, so trouble with the register's closing record
    // is added to the success message and does not turn it into a failure.
    if (hook && !hook->finishError().isEmpty())
        text += QLatin1Char('\n') + tr("The number register could not record the job's end now "
                                       "(%1); it is kept and written the next time.")
                                        .arg(hook->finishError());
    for (const QString &file : std::as_const(outcome.notes))
        text += QLatin1Char('\n') +
                tr("%1 was damaged and has been repaired.").arg(QDir::toNativeSeparators(file));
    QMessageBox done(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    done.setObjectName(QStringLiteral("stampDone"));
    done.exec();
    QDialog::accept();
}
