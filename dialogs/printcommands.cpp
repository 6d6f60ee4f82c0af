#include "printcommands.h"

#include "data/datasource.h"
#include "dlgprogress.h"
#include "print/jobdata.h"
#include "print/preflight.h"
#include "print/printersetup.h"
#include "print/printrun.h"

#include "model/sheetselection.h"
#include "model/template.h"
#include "model/ticketlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

// Whether the print dialog was last left with its options shown.
const auto kOptionsShownKey = QStringLiteral("Settings/PrintOptionsShown");

// How many numbers the sheets carry, each once: a sheet set's copies, heads of one seed (a number
// and its symbol) and a Step of 0 repeat them; blank sheets carry none.
qint64 numbersOn(const Template &doc, const SheetSelection &sheets)
{
    qint64 total = 0;
    for (const NumberRun &run : NumbersOn(doc, sheets))
        total += (run.last - run.first) / run.stride + 1;
    return total;
}

// The print dialog with the job's own choices: how the background goes (or not at all), and which
// sheets, by sheet or by the numbers they carry. A list that is no part of the job keeps the
// dialog open with the reason.
class JobPrintDialog : public QPrintDialog
{
    // Its own context: without it tr() would look the tabs' texts up as QPrintDialog's.
    Q_DECLARE_TR_FUNCTIONS(JobPrintDialog)

public:
    JobPrintDialog(QPrinter *printer, const Template &doc, PrintBackgroundMode background,
                   const QString &fileFolder, QWidget *parent)
        : QPrintDialog(printer, parent), m_doc(doc), m_paper(PageSizeFor(doc))
    {
        setOption(QAbstractPrintDialog::PrintPageRange, true);
        // Qt proposes "<document name>.pdf" in the working or home folder, and on X11 only; the
        // template's PDF belongs beside it, on any platform.
        if (printer->outputFileName().isEmpty() && !printer->docName().isEmpty() &&
            !fileFolder.isEmpty()) {
            if (auto *file = findChild<QLineEdit *>(QStringLiteral("filename")))
                file->setText(
                    QDir(fileFolder).filePath(printer->docName() + QStringLiteral(".pdf")));
        }
        // Qt's page numbers are int; a longer job prints whole unless a list is given.
        setMinMax(1, int(std::min<qint64>(doc.sheetCount(), std::numeric_limits<int>::max())));

        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("backgroundTab"));
        tab->setWindowTitle(tr("Background"));
        m_asPdf = new QRadioButton(tr("As in the &PDF"), tab);
        m_asPdf->setObjectName(QStringLiteral("backgroundAsInPdf"));
        m_asImage = new QRadioButton(tr("As an &image"), tab);
        m_asImage->setObjectName(QStringLiteral("backgroundAsImage"));
        m_notPrinted = new QRadioButton(tr("&Not printed (pre-printed stock)"), tab);
        m_notPrinted->setObjectName(QStringLiteral("backgroundNotPrinted"));
        (!doc.printBackground              ? m_notPrinted
         : background == BackgroundAsImage ? m_asImage
                                           : m_asPdf)
            ->setChecked(true);
        auto *layout = new QVBoxLayout(tab);
        layout->addWidget(m_asPdf);
        layout->addWidget(m_asImage);
        layout->addWidget(m_notPrinted);
        layout->addStretch();

        auto *sheetsTab = new QWidget;
        sheetsTab->setObjectName(QStringLiteral("sheetsTab"));
        sheetsTab->setWindowTitle(tr("Sheets"));
        m_sheets = new QLineEdit(sheetsTab);
        m_sheets->setObjectName(QStringLiteral("sheetList"));
        m_sheets->setPlaceholderText(tr("all; or for example 37-40,88"));
        m_numbers = new QLineEdit(sheetsTab);
        m_numbers->setObjectName(QStringLiteral("numberList"));
        m_numbers->setPlaceholderText(tr("for example 530-545"));
        auto *form = new QFormLayout(sheetsTab);
        auto *sheetsLabel = new QLabel(tr("Only &sheets:"), sheetsTab);
        sheetsLabel->setBuddy(m_sheets);
        auto *numbersLabel = new QLabel(tr("Only sheets with n&umbers:"), sheetsTab);
        numbersLabel->setBuddy(m_numbers);
        form->addRow(sheetsLabel, m_sheets);
        form->addRow(numbersLabel, m_numbers);
        // A job with a data file: part of its rows, each with the number it has in the whole job.
        if (doc.data) {
            m_rows = new QLineEdit(sheetsTab);
            m_rows->setObjectName(QStringLiteral("rowList"));
            m_rows->setPlaceholderText(tr("all; or for example 20-40"));
            m_rows->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("\\s*\\d{0,15}\\s*(-\\s*\\d{0,15}\\s*)?")),
                m_rows));
            auto *rowsLabel = new QLabel(tr("Only ro&ws of the data file:"), sheetsTab);
            rowsLabel->setBuddy(m_rows);
            form->addRow(rowsLabel, m_rows);
            connect(m_rows, &QLineEdit::textChanged, this, &JobPrintDialog::showSummary);
        }
        auto *note = new QLabel(tr("For a reprint after a jam: the sheets of the job (%1 in all), "
                                   "or those that carry the numbers given.")
                                    .arg(doc.sheetCount()),
                                sheetsTab);
        note->setWordWrap(true);
        form->addRow(note);
        // A big run across the printers of a CUPS class: a job a part.
        m_inJobs = new QCheckBox(tr("Send in &jobs of"), sheetsTab);
        m_inJobs->setObjectName(QStringLiteral("sendInJobs"));
        m_jobSheets = new QLineEdit(QStringLiteral("1000"), sheetsTab);
        m_jobSheets->setObjectName(QStringLiteral("jobSheets"));
        m_jobSheets->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[1-9][0-9]{0,8}")), m_jobSheets));
        m_jobSheets->setEnabled(false);
        connect(m_inJobs, &QCheckBox::toggled, m_jobSheets, &QWidget::setEnabled);
        auto *jobs = new QHBoxLayout;
        jobs->addWidget(m_inJobs);
        jobs->addWidget(m_jobSheets);
        jobs->addWidget(new QLabel(tr("sheets"), sheetsTab));
        form->addRow(jobs);
        // What Print will send, kept up to date as the lists and the page range are typed.
        m_summary = new QLabel(sheetsTab);
        m_summary->setObjectName(QStringLiteral("sheetsSummary"));
        m_summary->setWordWrap(true);
        form->addRow(m_summary);
        connect(m_sheets, &QLineEdit::textChanged, this, &JobPrintDialog::showSummary);
        connect(m_numbers, &QLineEdit::textChanged, this, &JobPrintDialog::showSummary);
        if (auto *range = findChild<QRadioButton *>(QStringLiteral("printRange")))
            connect(range, &QRadioButton::toggled, this, &JobPrintDialog::showSummary);
        for (const char *name : {"from", "to"})
            if (auto *page = findChild<QSpinBox *>(QLatin1String(name)))
                connect(page, &QSpinBox::valueChanged, this, &JobPrintDialog::showSummary);
        showSummary();
        setOptionTabs({tab, sheetsTab});
        // Qt's tabs are as tall as their texts unwrapped: the wrapped ones ask for their lines.
        m_sheetsTab = sheetsTab;
        sheetsTab->installEventFilter(this);

        // Qt sets its page settings up from the queue's default paper, not from the printer's
        // (when Properties is opened, or else at Print): the template's paper is shown there and
        // put back unless the user picked one. Another printer starts from its default again.
        if (auto *printers = findChild<QComboBox *>(QStringLiteral("printers")))
            connect(printers, &QComboBox::currentIndexChanged, this,
                    [this] { m_paperPicked = false; });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_sheetsTab &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fitSheetsTab();
        return QPrintDialog::eventFilter(watched, event);
    }

    // Tall enough for every line of its wrapped texts at its width; it never shrinks, so that the
    // dialog stands still as the summary changes.
    void fitSheetsTab()
    {
        if (!m_sheetsTab || !m_sheetsTab->isVisible())
            return;
        const int needed = m_sheetsTab->layout()->heightForWidth(m_sheetsTab->width());
        if (needed > m_sheetsTab->minimumHeight())
            m_sheetsTab->setMinimumHeight(needed);
    }

    bool event(QEvent *event) override
    {
        // Qt makes the properties dialog only when it is needed; it is polished before it shows.
        if (event->type() == QEvent::ChildPolished)
            if (auto *properties =
                    qobject_cast<QDialog *>(static_cast<QChildEvent *>(event)->child()))
                followPageSetup(properties);
        return QPrintDialog::event(event);
    }

    void showEvent(QShowEvent *event) override
    {
        QPrintDialog::showEvent(event);
        // The options as the user last left them.
        if (QSettings().value(kOptionsShownKey, false).toBool() != optionsShown())
            if (QPushButton *toggle = optionsButton())
                toggle->click();
    }

    void done(int result) override
    {
        if (optionsButton())
            QSettings().setValue(kOptionsShownKey, optionsShown());
        QPrintDialog::done(result);
    }

    void accept() override
    {
        QString error;
        if (!chosenSheets(&error)) {
            QMessageBox::warning(this, QApplication::applicationName(), error, QMessageBox::Ok);
            // Back to the list to mend it.
            QLineEdit *list = rowsTyped()                            ? m_rows
                              : m_sheets->text().trimmed().isEmpty() ? m_numbers
                                                                     : m_sheets;
            list->setFocus();
            list->selectAll();
            return;
        }
        QPrintDialog::accept();
        if (result() == QDialog::Accepted && !m_paperPicked)
            printer()->setPageSize(m_paper);
    }

    PrintBackgroundMode background() const
    {
        return m_asImage->isChecked() ? BackgroundAsImage : BackgroundAsInPdf;
    }
    bool printBackground() const { return !m_notPrinted->isChecked(); }
    // A part of the job proposed, as a reprint from the register chooses it.
    void proposeSheets(const SheetSelection &sheets) { m_sheets->setText(sheets.toString()); }

    // Sheets a printer job, 0 for one job.
    qint64 sheetsPerJob() const
    {
        return m_inJobs->isChecked() ? m_jobSheets->text().toLongLong() : 0;
    }

    // The rows the dialog asks for; none for every row (or a template without data file). With
    // *error for a range that is wrong.
    std::optional<RowRange> chosenRows(QString *error) const
    {
        if (!rowsTyped())
            return std::nullopt;
        const QStringList ends = m_rows->text().split(QLatin1Char('-'));
        bool firstOk = false, lastOk = false;
        RowRange range;
        range.first = ends.value(0).trimmed().toLongLong(&firstOk);
        range.last = ends.size() > 1 ? ends.value(1).trimmed().toLongLong(&lastOk) : range.first;
        lastOk = ends.size() > 1 ? lastOk : firstOk;
        const qint64 count = m_doc.rows.source ? m_doc.rows.source->rowCount() : 0;
        if (!firstOk || !lastOk || range.first < 1 || range.last < range.first) {
            *error = tr("Give the rows as a first and a last row, such as 20-40.");
            return std::nullopt;
        }
        if (m_doc.rows.source && range.last > count) {
            *error = count == 1 ? tr("The data file has 1 row.")
                                : tr("The data file has %1 rows.").arg(QLocale().toString(count));
            return std::nullopt;
        }
        return range;
    }

    // The sheets the dialog asks for, after it was accepted.
    std::optional<SheetSelection> chosenSheets(QString *error) const
    {
        if (rowsTyped()) {
            if (!m_sheets->text().trimmed().isEmpty() || !m_numbers->text().trimmed().isEmpty() ||
                printRange() == QAbstractPrintDialog::PageRange) {
                *error = tr("Give rows or sheets, not both.");
                return std::nullopt;
            }
            // The sheets of the rows' own job.
            if (!chosenRows(error))
                return std::nullopt;
            return SheetSelection::all(m_doc.sheetCount());
        }
        const qint64 count = m_doc.sheetCount();
        if (!m_sheets->text().trimmed().isEmpty()) {
            if (!m_numbers->text().trimmed().isEmpty()) {
                *error = tr("Give sheets or numbers, not both.");
                return std::nullopt;
            }
            return SheetSelection::parse(m_sheets->text(), count, error);
        }
        if (!m_numbers->text().trimmed().isEmpty())
            return SheetSelection::withNumbers(m_doc, m_numbers->text(), error);
        if (printRange() == QAbstractPrintDialog::PageRange)
            return SheetSelection::of({{fromPage(), toPage()}});
        return SheetSelection::all(count);
    }

private:
    bool rowsTyped() const { return m_rows && !m_rows->text().trimmed().isEmpty(); }

    // The sheets the dialog would print now: nullopt with *error for a list that is wrong.
    std::optional<SheetSelection> sheetsAsTyped(QString *error) const
    {
        if (!m_sheets->text().trimmed().isEmpty() || !m_numbers->text().trimmed().isEmpty())
            return chosenSheets(error);
        const auto *range = findChild<QRadioButton *>(QStringLiteral("printRange"));
        const auto *from = findChild<QSpinBox *>(QStringLiteral("from"));
        const auto *to = findChild<QSpinBox *>(QStringLiteral("to"));
        if (range && range->isChecked() && from && to)
            return SheetSelection::of({{from->value(), std::max(from->value(), to->value())}});
        return SheetSelection::all(m_doc.sheetCount());
    }

    void showSummary()
    {
        QString error;
        if (rowsTyped()) {
            const std::optional<RowRange> rows =
                chosenSheets(&error) ? chosenRows(&error) : std::nullopt;
            const qint64 count = rows ? rows->last - rows->first + 1 : 0;
            m_summary->setText(
                !rows ? error
                : count == 1
                    ? tr("Prints row %1 with its number.").arg(QLocale().toString(rows->first))
                    : tr("Prints rows %1 to %2 with their numbers, %3 rows.")
                          .arg(QLocale().toString(rows->first), QLocale().toString(rows->last),
                               QLocale().toString(count)));
            fitSheetsTab();
            return;
        }
        const std::optional<SheetSelection> sheets = sheetsAsTyped(&error);
        if (!sheets) {
            m_summary->setText(error);
            fitSheetsTab();
            return;
        }
        const qint64 count = sheets->count();
        const qint64 numbers = numbersOn(m_doc, *sheets);
        const QLocale locale;
        m_summary->setText(
            tr("Prints %1, %2.")
                .arg(count == 1 ? tr("1 sheet") : tr("%1 sheets").arg(locale.toString(count)),
                     numbers == 1 ? tr("1 number")
                                  : tr("%1 numbers").arg(locale.toString(numbers))));
        fitSheetsTab();
    }

    // Qt's button that shows and hides the options, and whether they show.
    QPushButton *optionsButton() const
    {
        for (const auto *box : findChildren<QDialogButtonBox *>(Qt::FindDirectChildrenOnly))
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::ResetRole)
                    return qobject_cast<QPushButton *>(button);
        return nullptr;
    }
    bool optionsShown() const
    {
        const auto *options = findChild<QWidget *>(QStringLiteral("QPrintSettingsOutput"));
        return options && !options->isHidden();
    }

    void followPageSetup(QDialog *properties)
    {
        auto *sizes = properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
        if (!sizes || sizes->property("sqFollowed").toBool())
            return;
        sizes->setProperty("sqFollowed", true);
        if (!m_paperPicked)
            showPaper(sizes);
        connect(sizes, &QComboBox::activated, this, [this] { m_paperPicked = true; });
        // Cancel there puts Qt's settings back to the queue's default, and the choice is void.
        connect(properties, &QDialog::rejected, this, [this, sizes] {
            m_paperPicked = false;
            showPaper(sizes);
        });
    }

    // The template's paper in Qt's list of the queue's papers, by its name where two are alike.
    void showPaper(QComboBox *sizes) const
    {
        int alike = -1;
        for (int i = 0; i < sizes->count(); ++i) {
            const QPageSize size = sizes->itemData(i).value<QPageSize>();
            if (!size.isValid() || !size.isEquivalentTo(m_paper))
                continue;
            if (size.key() == m_paper.key()) {
                alike = i;
                break;
            }
            if (alike < 0)
                alike = i;
        }
        if (alike >= 0)
            sizes->setCurrentIndex(alike);
    }

    const Template &m_doc;
    const QPageSize m_paper;
    bool m_paperPicked = false;
    QWidget *m_sheetsTab = nullptr;
    QLabel *m_summary = nullptr;
    QRadioButton *m_asPdf = nullptr;
    QRadioButton *m_asImage = nullptr;
    QRadioButton *m_notPrinted = nullptr;
    QLineEdit *m_sheets = nullptr;
    QLineEdit *m_numbers = nullptr;
    QLineEdit *m_rows = nullptr; // with a data file
    QCheckBox *m_inJobs = nullptr;
    QLineEdit *m_jobSheets = nullptr;
};

} // namespace

bool PrintTemplate(QWidget *parent, const Template &doc, QPrinter &printer, bool withDialog,
                   PrintBackgroundMode background,
                   const std::function<void(bool)> &keepPrintBackground, JobOutcome *outcome,
                   const QString &fileFolder, const QString &templatePath,
                   const RegisterLocation &registerAt, const std::optional<SheetSelection> &sheets,
                   bool reprint)
{
    QWidget *window = parent ? parent->window() : nullptr;
    if (doc.sheetCount() <= 0)
        return false;
    // The template's paper, whatever a job before chose in the dialog.
    ApplyPaperToPrinter(doc, printer);
    JobRequest request;
    request.doc = doc;
    request.templatePath = templatePath;
    // The data file read as the job reads it, before anything is asked: a file that cannot be
    // read stops the job here.
    if (const QString problem = PrepareJobData(request); !problem.isEmpty()) {
        QMessageBox::warning(window, QApplication::applicationName(), problem, QMessageBox::Ok);
        return false;
    }
    request.sheets = SheetSelection::all(request.doc.sheetCount());
    request.background = background;
    request.printer = &printer;
    request.registerAt = registerAt;
    request.reprint = reprint;
    if (sheets)
        request.sheets = *sheets;
    if (withDialog) {
        const Template job = request.doc;
        JobPrintDialog dialog(&printer, job, background, fileFolder, parent);
        if (sheets)
            dialog.proposeSheets(*sheets);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        request.background = dialog.background();
        QString error;
        request.sheets = dialog.chosenSheets(&error).value_or(request.sheets);
        // Part of the rows: the job numbered for them alone, each row with its own number.
        if (const std::optional<RowRange> rows = dialog.chosenRows(&error)) {
            JobRequest part;
            part.doc = doc;
            part.templatePath = templatePath;
            part.rows = rows;
            if (const QString problem = PrepareJobData(part); !problem.isEmpty()) {
                QMessageBox::warning(window, QApplication::applicationName(), problem,
                                     QMessageBox::Ok);
                return false;
            }
            request.doc = part.doc;
            request.rows = rows;
            request.sheets = SheetSelection::all(request.doc.sheetCount());
        }
        // Kept with the template, so that stock printed elsewhere is printed so every time.
        if (dialog.printBackground() != doc.printBackground && keepPrintBackground)
            keepPrintBackground(dialog.printBackground());
        request.doc.printBackground = dialog.printBackground();
        request.sheetsPerPart = dialog.sheetsPerJob();
    }

    const JobOutcome result = RunJob(parent, std::move(request));
    if (outcome)
        *outcome = result;
    return result.result == JobResult::Done;
}

JobOutcome RunJob(QWidget *parent, JobRequest request)
{
    QWidget *window = parent ? parent->window() : nullptr;
    PrintRun run(std::move(request));
    if (!ReserveJob(parent, run)) {
        JobOutcome refused;
        refused.refused = true;
        return refused;
    }
    // Nothing may change the template while the job runs and the user interface is pumped.
    if (window)
        window->setEnabled(false);
    CDlgProgress progress(window);
    const JobOutcome result = run.run(&progress);
    progress.hide();
    if (window)
        window->setEnabled(true);
    // A failure, and a cancel that leaves parts on the printer, say what became of the job.
    if (!result.message.isEmpty())
        QMessageBox::warning(window, QApplication::applicationName(), result.message,
                             QMessageBox::Ok);
    return result;
}

bool ReserveJob(QWidget *parent, PrintRun &run)
{
    QWidget *window = parent ? parent->window() : nullptr;
    for (;;) {
        const JobReservation reservation = run.reserve();
        if (reservation.status == JobReservation::Reserved ||
            reservation.status == JobReservation::NotRecorded)
            return true;
        if (reservation.status != JobReservation::Overlap || !reservation.overlap) {
            QMessageBox::warning(window, QApplication::applicationName(), reservation.message,
                                 QMessageBox::Ok);
            return false;
        }
        const RegisterOverlap &overlap = *reservation.overlap;
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                        OverlapMessage(overlap, reservation.alsoMet), QMessageBox::NoButton,
                        window);
        box.setObjectName(QStringLiteral("registerOverlap"));
        // Only numbers that were issued can be printed again; a void, or a job that is printing
        // or died, keeps its numbers.
        const bool reprintable = OverlapReprintable(overlap, reservation.alsoMet);
        box.setInformativeText(
            reprintable
                ? QApplication::translate("PrintTemplate",
                                          "Print them again as a reprint of that job, or start "
                                          "after them at %1?")
                      .arg(overlap.nextFree)
                : QApplication::translate("PrintTemplate", "Start after them at %1?")
                      .arg(overlap.nextFree));
        QPushButton *reprint = nullptr;
        if (reprintable) {
            reprint = box.addButton(QApplication::translate("PrintTemplate", "Print as &Reprint"),
                                    QMessageBox::AcceptRole);
            reprint->setObjectName(QStringLiteral("printAsReprint"));
        }
        QPushButton *after = box.addButton(
            QApplication::translate("PrintTemplate", "&Start after Them"), QMessageBox::ActionRole);
        after->setObjectName(QStringLiteral("startAfter"));
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        cancel->setObjectName(QStringLiteral("cancel"));
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (reprint && box.clickedButton() == reprint) {
            run.setReprint(true);
        } else if (box.clickedButton() == after) {
            // From what the register holds when it is asked again, not the number shown: another
            // workstation may have printed since.
            run.setReprint(false);
            run.setContinueNumbering(true);
        } else {
            return false;
        }
    }
}

DuplicateAnswer AskAboutDuplicates(QWidget *parent, const Template &doc, const QString &goOnText)
{
    const Preflight preflight(doc);
    if (!preflight.duplicate())
        return DuplicateAnswer::NoDuplicates;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    preflight.duplicateMessage(), QMessageBox::NoButton,
                    parent ? parent->window() : nullptr);
    box.setObjectName(QStringLiteral("duplicateWarning"));
    QPushButton *goOn = box.addButton(goOnText, QMessageBox::AcceptRole);
    goOn->setObjectName(QStringLiteral("goOn"));
    QPushButton *renumber = nullptr;
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(doc);
    if (piles && !IsCutAndStack(doc) && RenumberProblem(doc, *piles).isEmpty()) {
        renumber = box.addButton(QApplication::translate("PrintTemplate", "&Renumber Tickets"),
                                 QMessageBox::ActionRole);
        renumber->setObjectName(QStringLiteral("renumber"));
    }
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == goOn)
        return DuplicateAnswer::GoOn;
    if (renumber && box.clickedButton() == renumber)
        return DuplicateAnswer::Renumber;
    return DuplicateAnswer::Cancel;
}
