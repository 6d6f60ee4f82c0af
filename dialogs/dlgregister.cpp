/*
 * Shows the series and jobs of the number register and lets the user reprint, void, export, rename
 * or continue them. openRegister() opens the register and reads its series, fillSeries() fills the
 * combo box, showSeries() loads the jobs of the series shown, and selectionChanged() settles the
 * Reprint button; a change to the register or the template's series runs this chain again. m_ownId
 * is the template's own series, which may be empty and need not be the one shown. Reprint and
 * Continue Numbering only store their result and m_outcome and accept the dialog, leaving the work
 * to the caller.
 */
#include "dlgregister.h"

#include "dlgregisterlocation.h"
#include "dlgvoidnumbers.h"
#include "registerjobsmodel.h"

#include "format/savefile.h"
#include "print/printrun.h"
#include "register/numberruns.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRunsShown = 8; // a cut-and-stack job has a run a pile: the rest in the tip

// The numbers as Void takes them typed: a list where it can be one, else the register's own form.
QString typedNumbers(const QList<NumberRun> &runs)
{
    // One run with gaps, such as 1 to 9 in steps of 4, puts the whole list into the encoded form.
    // A run of a single number stays plain whatever its stride.
    for (const NumberRun &r : runs)
        if (r.stride != 1 && r.first != r.last)
            return NumberRuns::encode(runs);
    return NumberRunsText(runs);
}

// Without a tip of its own the cell repeats its text there, so that it can be read when the column
// cuts it off. The caller must put the item into a table, which then owns it.
QTableWidgetItem *cell(const QString &text, const QString &tip = QString())
{
    auto *item = new QTableWidgetItem(text);
    item->setToolTip(tip.isEmpty() ? text : tip);
    return item;
}

} // namespace

// The template is copied, and renameSeries() and useSeries() change the series in that copy alone.
// The path is made absolute, and an empty one stays empty to mark a template without a file.
CDlgRegister::CDlgRegister(const Template &tmpl, const QString &templatePath, QWidget *parent)
    : QDialog(parent), m_tmpl(tmpl),
      m_path(templatePath.isEmpty() ? QString() : QFileInfo(templatePath).absoluteFilePath())
{
    setObjectName(QStringLiteral("CDlgRegister"));
    setWindowTitle(tr("Print History"));
    // The file question is kept in a member that exportRecords() calls, and an empty path means it
    // was cancelled. JSON is taken from the filter or from the typed ending. A name without a
    // suffix gets one: "tickets" under the JSON filter becomes "tickets.json".
    m_chooseExport = [](QWidget *parent, const QString &start, bool *json) {
        const QString csv = tr("CSV Files (*.csv)"), jsonFilter = tr("JSON Files (*.json)");
        QString chosen = csv;
        QString path = QFileDialog::getSaveFileName(
            parent, tr("Export Register"), start, csv + QStringLiteral(";;") + jsonFilter, &chosen);
        *json = chosen == jsonFilter || path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += *json ? QStringLiteral(".json") : QStringLiteral(".csv");
        return path;
    };

    m_seriesBox = new QComboBox(this);
    m_seriesBox->setObjectName(QStringLiteral("series"));
    m_seriesBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *seriesLabel = new QLabel(tr("&Series:"), this);
    seriesLabel->setBuddy(m_seriesBox);
    m_rename = new QPushButton(tr("Re&name..."), this);
    m_rename->setObjectName(QStringLiteral("renameSeries"));
    m_rename->setToolTip(tr("Rename the series shown"));
    m_use = new QPushButton(tr("&Use for This Template"), this);
    m_use->setObjectName(QStringLiteral("useSeries"));
    m_use->setToolTip(tr("The template goes on with the series shown: its numbers and jobs"));
    m_where = new QLabel(this);
    m_where->setObjectName(QStringLiteral("where"));
    m_where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *location = new QPushButton(tr("Re&gister..."), this);
    location->setObjectName(QStringLiteral("registerLocation"));
    location->setToolTip(tr("Where the register is kept: this computer, a file or a database "
                            "server"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_model = new RegisterJobsModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("jobs"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false); // Tab leaves the table for the buttons
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto *jobsLabel = new QLabel(tr("&Jobs, newest first:"), this);
    jobsLabel->setBuddy(m_table);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role does not close the dialog; the slots that should end it call accept()
    // themselves. Without auto-default, Enter in the table does not press one of these buttons.
    const auto add = [&](const QString &text, const char *name, const QString &tip) {
        QPushButton *b = buttons->addButton(text, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    m_reprint = add(tr("&Reprint"), "reprint",
                    tr("Print the chosen job's sheets again, recorded as its reprint"));
    m_void = add(tr("&Void..."), "void", tr("Void spoilt numbers, with the reason"));
    m_gaps = add(tr("Ga&ps..."), "gaps", tr("Every number of the series not issued, and why"));
    m_export =
        add(tr("&Export..."), "export", tr("Write the series' records to a CSV or JSON file"));
    m_continue = add(tr("&Continue Numbering"), "continueNumbering",
                     tr("Set Start Number to the number after the highest issued or reserved"));
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_reprint, &QPushButton::clicked, this, &CDlgRegister::reprint);
    connect(m_void, &QPushButton::clicked, this, &CDlgRegister::voidNumbers);
    connect(m_gaps, &QPushButton::clicked, this, &CDlgRegister::showGaps);
    connect(m_export, &QPushButton::clicked, this, &CDlgRegister::exportRecords);
    connect(m_continue, &QPushButton::clicked, this, &CDlgRegister::continueNumbering);
    connect(m_rename, &QPushButton::clicked, this, &CDlgRegister::renameSeries);
    connect(m_use, &QPushButton::clicked, this, &CDlgRegister::useSeries);
    connect(location, &QPushButton::clicked, this, &CDlgRegister::changeRegister);
    connect(m_seriesBox, &QComboBox::currentIndexChanged, this, &CDlgRegister::showSeries);
    // The selection model comes into being with setModel(), so this connection must follow it and
    // would be lost if another model were set.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDlgRegister::selectionChanged);

    auto *top = new QHBoxLayout;
    top->addWidget(seriesLabel);
    top->addWidget(m_seriesBox, 1);
    top->addWidget(m_rename);
    top->addWidget(m_use);
    auto *where = new QHBoxLayout;
    where->addWidget(m_where, 1);
    where->addWidget(location);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(where);
    layout->addWidget(m_status);
    layout->addWidget(jobsLabel);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    for (QPushButton *b : {m_rename, m_use, location})
        b->setAutoDefault(false);
    resize(960, 420);
    // Comes after all widgets and connections, because the chain it starts enables and fills
    // nearly all of them.
    openRegister();
    // The jobs first: a job is chosen with the arrow keys, then its button's Alt+letter.
    m_table->setFocus(Qt::OtherFocusReason);
}

CDlgRegister::~CDlgRegister() = default;

// The switch has no default, so a compiler can point out a reason added later without a text. The
// job number is given only where a job caused the gap.
QString CDlgRegister::gapText(const RegisterGap &gap)
{
    switch (gap.reason) {
    case RegisterGap::NotReserved:
        return tr("no job took them");
    case RegisterGap::Released:
        return tr("released: job %1 did not send them").arg(gap.job);
    case RegisterGap::Void:
        return tr("void: %1").arg(gap.reasonText);
    case RegisterGap::Unfinished:
        return tr("job %1 is unfinished: they may be on paper").arg(gap.job);
    }
    return {};
}

// The result is false in every case, for use in a return statement; the slots here ignore it and
// return by themselves.
bool CDlgRegister::failed(const QString &error)
{
    QMessageBox::warning(this, QApplication::applicationName(),
                         tr("The register cannot be read or written: %1").arg(error),
                         QMessageBox::Ok);
    return false;
}

// Starts over: the old register is released before the next one is opened, and the template's
// series is taken from m_tmpl again. With no register the dialog stays usable, showing the cause
// in the status line.
void CDlgRegister::openRegister()
{
    m_register.reset();
    m_allSeries.clear();
    m_ownId = m_tmpl.seriesId;
    const RegisterLocation location = CDlgRegisterLocation::currentLocation();
    m_where->setText(tr("Register: %1").arg(location.displayName()));
    QString error;
    if (location.kind == RegisterLocation::None) {
        error = tr("no register is used (SEQUORA_REGISTER is \"none\"): nothing is recorded.");
    } else {
        // Opening and reading may take a while, for instance with a database server. Override
        // cursors stack up, so no return may come between this line and the restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_register = OpenRegister(location, &error);
        if (m_register)
            m_allSeries = m_register->allSeries(&error);
        QApplication::restoreOverrideCursor();
        // A register whose series cannot be read is dropped again. The other methods then have to
        // test only m_register, and the error goes to the status line below.
        if (m_register && !error.isEmpty())
            m_register.reset();
    }
    // The register's own message names the place and the cause.
    m_status->setText(m_register ? QString() : error.simplified());
    m_status->setVisible(!m_register);
    if (m_ownId.isEmpty() && !m_path.isEmpty()) {
        // A template from before the register: the series its file first printed as.
        QString ignored;
        // A failed lookup is not reported: the template is then treated as one that has no series
        // yet.
        if (m_register)
            if (const std::optional<SeriesInfo> s = SeriesOfPath(*m_register, m_path, &ignored))
                m_ownId = s->id;
    }
    fillSeries();
}

void CDlgRegister::fillSeries()
{
    // Clearing and filling the box would emit index changes, each reading jobs from the register.
    // With the signals held back, showSeries() runs once, at the end.
    const QSignalBlocker blocker(m_seriesBox);
    m_seriesBox->clear();
    const QString ownName = !m_tmpl.seriesName.isEmpty() ? m_tmpl.seriesName
                            : !m_path.isEmpty()          ? QFileInfo(m_path).completeBaseName()
                                                         : tr("Untitled");
    bool ownListed = false;
    for (const SeriesInfo &s : std::as_const(m_allSeries)) {
        // An empty m_ownId must match no series of the register, so it is ruled out before the
        // comparison.
        const bool own = !m_ownId.isEmpty() && s.id == m_ownId;
        ownListed = ownListed || own;
        m_seriesBox->addItem(own ? tr("%1 (this template's)").arg(s.name) : s.name, s.id);
    }
    // A template whose series the register does not hold still gets an entry, at the top. Its data
    // is m_ownId, which may be empty, and ownShown() relies on the two being equal.
    if (!ownListed)
        m_seriesBox->insertItem(0, tr("%1 (this template's; nothing printed yet)").arg(ownName),
                                m_ownId);
    // There is at least one entry by now, so falling back to index 0 when nothing is found always
    // shows something.
    m_seriesBox->setCurrentIndex(std::max(0, m_seriesBox->findData(m_ownId)));
    showSeries();
}

QString CDlgRegister::shownId() const
{
    return m_seriesBox->currentData().toString();
}

// Two empty ids count as equal on purpose: a template without an id then still recognises its own
// entry. The index test keeps an empty box from passing as that entry.
bool CDlgRegister::ownShown() const
{
    return m_seriesBox->currentIndex() >= 0 && shownId() == m_ownId;
}

void CDlgRegister::showSeries()
{
    QList<RegisterJob> jobs;
    QString error;
    const QString id = shownId();
    // A series without an id has nothing to look up in the register, so the table is left empty.
    if (m_register && !id.isEmpty()) {
        jobs = m_register->jobs(id, &error);
        if (!error.isEmpty()) {
            m_status->setText(tr("The register cannot be read: %1").arg(error));
            m_status->show();
        }
    }
    m_model->setJobs(std::move(jobs));
    // Sized to the contents, the last one stretched again over what is left.
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The first row is the newest job, so after a change the latest record is the one chosen.
    if (m_model->rowCount() > 0)
        m_table->selectRow(0);
    // "known" needs an open register and an id, "listed" also that the register holds the series.
    // A template that has an id but never printed is known and not listed: its numbers can be
    // voided, but there are no gaps or records to show.
    const bool known = m_register && !id.isEmpty();
    const bool listed = known && m_seriesBox->findData(id) >= 0 &&
                        std::any_of(m_allSeries.cbegin(), m_allSeries.cend(),
                                    [&](const SeriesInfo &s) { return s.id == id; });
    // The template's own series can be renamed before the register holds it, since renameSeries()
    // then touches only the template's data.
    m_rename->setEnabled(m_register && (listed || ownShown()));
    m_use->setEnabled(listed && !ownShown());
    m_void->setEnabled(known);
    m_gaps->setEnabled(listed);
    m_export->setEnabled(listed);
    // The next number is meant for this template's Start Number, so it is offered for the
    // template's own series alone.
    m_continue->setEnabled(listed && ownShown());
    // Called even when no row was selected, because Reprint also depends on which series is shown.
    selectionChanged();
}

// The job belongs to the model. The pointer must not be used after setJobs() has replaced the
// jobs, which fillSeries() brings about through showSeries().
const RegisterJob *CDlgRegister::selectedJob() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_model->job(rows.first().row());
}

void CDlgRegister::selectionChanged()
{
    const RegisterJob *job = selectedJob();
    // The dialog has only this template to print with, so the job must be of its own series. It
    // must also have issued numbers, in a state that stands for a print or a reprint.
    m_reprint->setEnabled(
        m_register && ownShown() && job && !job->issued.isEmpty() &&
        (job->state == RegisterJobState::Issued || job->state == RegisterJobState::Reprint));
}

void CDlgRegister::reprint()
{
    const RegisterJob *job = selectedJob();
    if (!job || !m_reprint->isEnabled())
        return;
    // The job's sheets, as long as the template prints the job's numbers on them.
    std::optional<SheetSelection> sheets;
    // Tests whether a template still prints this job, and leaves the parsed sheets in "sheets" for
    // use after the test. No number on those sheets may lie outside the job's issued ones: sheets
    // 1 to 3 printing 101 to 103 pass for a job that issued 101 to 103, but fail once the template
    // starts at 201.
    const auto printsJob = [&](const Template &doc) {
        QString error;
        sheets = SheetSelection::parse(job->sheets, doc.sheetCount(), &error);
        return sheets && !sheets->isEmpty() &&
               NumberRuns::subtract(NumbersOn(doc.forPrinting(), *sheets), job->issued).isEmpty();
    };
    // Left empty when the template prints the job as it stands; filled only when a renumbered copy
    // is needed. Clearing it first drops the result of an earlier try.
    m_reprintTemplate.reset();
    bool prints = printsJob(m_tmpl);
    if (!prints && !job->issued.isEmpty()) {
        // A job continued from where its series stopped (Start after Them, --continue) was
        // numbered from its first number, for its count of numbers or the template's: so is its
        // reprint.
        const qint64 first = std::min_element(job->issued.cbegin(), job->issued.cend(),
                                              [](const NumberRun &a, const NumberRun &b) {
                                                  return a.first < b.first;
                                              })
                                 ->first;
        // For a job that issued 501 to 600, the template is first continued from 501 with its own
        // count, then from 501 with a count of 100. The first try that passes is taken.
        for (const std::optional<qint64> count :
             {std::optional<qint64>(), std::optional<qint64>(NumberRuns::count(job->issued))}) {
            // Each try starts from a fresh copy, so that a failed one leaves nothing behind and
            // m_tmpl keeps its numbering.
            Template doc = m_tmpl;
            prints = ContinueFrom(doc, first, count).isEmpty() && printsJob(doc);
            if (prints) {
                m_reprintTemplate = doc;
                break;
            }
        }
    }
    if (!prints) {
        QMessageBox::information(
            this, QApplication::applicationName(),
            tr("The template's numbering has changed since job %1: its sheets %2 no longer print "
               "the job's numbers (%3). Set the numbering back to reprint it.")
                .arg(job->id)
                .arg(job->sheets, NumberRunsText(job->issued, kRunsShown)),
            QMessageBox::Ok);
        return;
    }
    // A test that passed has set "sheets", so it holds a value here, and it is the one that goes
    // with the template chosen above.
    m_reprintSheets = *sheets;
    m_outcome = Outcome::Reprint;
    accept();
}

void CDlgRegister::voidNumbers()
{
    const QString id = shownId();
    if (!m_register || id.isEmpty())
        return;
    QString numbers;
    // Proposes the chosen job's numbers: those issued, or those reserved when it issued none. A
    // void record proposes nothing, since its numbers are void already.
    if (const RegisterJob *job = selectedJob(); job && job->state != RegisterJobState::Void)
        numbers = typedNumbers(job->issued.isEmpty() ? job->reserved : job->issued);
    CDlgVoidNumbers dialog(numbers, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!m_register->voidNumbers(id, dialog.numbers(), dialog.reason(), &error)) {
        failed(error);
        return;
    }
    // The new record at the top, chosen.
    const QString current = id;
    // The list is read again because voiding can bring a series into the register that was not
    // listed before. fillSeries() turns to the template's own series, so the one shown earlier is
    // chosen again afterwards by the saved id.
    m_allSeries = m_register->allSeries(&error);
    fillSeries();
    m_seriesBox->setCurrentIndex(std::max(0, m_seriesBox->findData(current)));
}

void CDlgRegister::showGaps()
{
    QString error;
    const QList<RegisterGap> gaps =
        m_register ? m_register->gaps(shownId(), &error) : QList<RegisterGap>();
    // The error is tested before the empty list, because a failed read must not be announced as a
    // series without gaps.
    if (!error.isEmpty()) {
        failed(error);
        return;
    }
    if (gaps.isEmpty()) {
        QMessageBox::information(this, QApplication::applicationName(),
                                 tr("The series has no gaps: every number from its lowest to its "
                                    "highest was issued."),
                                 QMessageBox::Ok);
        return;
    }
    // The report lives on the stack and owns its table, label and buttons, so they all go when
    // this method returns.
    QDialog report(this);
    report.setObjectName(QStringLiteral("gapsReport"));
    report.setWindowTitle(tr("Gaps of %1").arg(m_seriesBox->currentText()));
    auto *table = new QTableWidget(int(gaps.size()), 3, &report);
    table->setObjectName(QStringLiteral("gaps"));
    table->setHorizontalHeaderLabels({tr("Numbers"), tr("Count"), tr("Why")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // One row for each gap. A run of 11 to 20 without steps, for example, has the count 10,
    // written in the user's number format.
    for (int row = 0; row < gaps.size(); ++row) {
        table->setItem(row, 0, cell(NumberRunsText({gaps[row].numbers})));
        table->setItem(row, 1, cell(QLocale().toString(NumberRuns::count({gaps[row].numbers}))));
        table->setItem(row, 2, cell(gapText(gaps[row])));
    }
    table->resizeColumnsToContents();
    auto *label = new QLabel(tr("&Numbers not issued:"), &report);
    label->setBuddy(table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &report);
    connect(buttons, &QDialogButtonBox::rejected, &report, &QDialog::reject);
    auto *layout = new QVBoxLayout(&report);
    layout->addWidget(label);
    layout->addWidget(table, 1);
    layout->addWidget(buttons);
    report.resize(640, 360);
    table->setFocus(Qt::OtherFocusReason);
    report.exec();
}

void CDlgRegister::exportRecords()
{
    if (!m_register)
        return;
    QString name;
    // The series' name becomes the proposed file name; the combo box text would not do, as it can
    // carry the note that the series is this template's.
    for (const SeriesInfo &s : std::as_const(m_allSeries))
        if (s.id == shownId())
            name = s.name;
    const QString folder = m_path.isEmpty() ? QDir::homePath() : QFileInfo(m_path).path();
    bool json = false;
    const QString path = m_chooseExport(
        this,
        QDir(folder).filePath((name.isEmpty() ? tr("Register") : name) + QStringLiteral(".csv")),
        &json);
    if (path.isEmpty())
        return;
    QString error;
    // All the bytes are fetched before the file is opened, so an error from the register touches
    // no file.
    const QByteArray bytes =
        json ? m_register->exportJson(shownId(), &error) : m_register->exportCsv(shownId(), &error);
    if (!error.isEmpty()) {
        failed(error);
        return;
    }
    // Beside the file and then in its place, as a template is saved: a failed export leaves the
    // earlier one as it was.
    QSaveFile file(path);
    // The steps run in order and the first that fails ends them. A write of fewer bytes than asked
    // counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !CommitSaveFile(file, &error)) {
        // An empty text here means that no cause was handed back, as when opening or writing
        // failed, so it is taken from the file object.
        if (error.isEmpty())
            error = WriteErrorString(file);
        file.cancelWriting();
        QMessageBox::warning(this, QApplication::applicationName(),
                             tr("The register could not be exported to %1.\n%2")
                                 .arg(QDir::toNativeSeparators(path), error),
                             QMessageBox::Ok);
    }
}

void CDlgRegister::continueNumbering()
{
    if (!m_register || !ownShown())
        return;
    QString error;
    // Three results are told apart: an error, no value when the series has issued nothing, and the
    // number itself. Only the last closes the dialog.
    const std::optional<qint64> next = m_register->nextNumber(m_ownId, &error);
    if (!error.isEmpty()) {
        failed(error);
        return;
    }
    if (!next) {
        QMessageBox::information(this, QApplication::applicationName(),
                                 tr("The series has issued no numbers yet."), QMessageBox::Ok);
        return;
    }
    m_next = *next;
    m_outcome = Outcome::ContinueNumbering;
    accept();
}

void CDlgRegister::renameSeries()
{
    const QString id = shownId();
    // This iterator points into m_allSeries and must not be used once the list has been read again
    // below; the old name is copied out before that.
    const auto listed = std::find_if(m_allSeries.cbegin(), m_allSeries.cend(),
                                     [&](const SeriesInfo &s) { return s.id == id; });
    const bool inRegister = m_register && !id.isEmpty() && listed != m_allSeries.cend();
    // A series the register does not hold yet is the template's alone: only the file is renamed.
    if (!inRegister && !ownShown())
        return;
    const QString old = inRegister                     ? listed->name
                        : !m_tmpl.seriesName.isEmpty() ? m_tmpl.seriesName
                                                       : QFileInfo(m_path).completeBaseName();
    bool ok = false;
    // Blanks at the ends go and inner runs of them shrink to one, so a name of blanks counts as
    // empty. An empty or unchanged name ends the method without touching anything.
    const QString name =
        QInputDialog::getText(this, tr("Rename Series"), tr("&Name:"), QLineEdit::Normal, old, &ok)
            .simplified();
    if (!ok || name.isEmpty() || name == old)
        return;
    QString error;
    // The register is renamed first, so that when it fails the template keeps the old name and the
    // two still agree.
    if (inRegister && !m_register->renameSeries(id, name, &error)) {
        failed(error);
        return;
    }
    // The file keeps the name of its series too; a file from before the register that never
    // printed gets an id with it, so that the name has a series to belong to.
    const bool own = ownShown();
    // Whether the own series is shown had to be settled before this block: it may give m_ownId a
    // new value, while the box still holds the empty one.
    if (own) {
        const QString ownId =
            !m_ownId.isEmpty() ? m_ownId : QUuid::createUuid().toString(QUuid::WithoutBraces);
        // m_series carries the change out of the dialog, since m_tmpl is only a copy. The
        // template's file is not written here.
        m_series = SeriesInfo{ownId, name, m_path};
        m_tmpl.seriesId = ownId;
        m_tmpl.seriesName = name;
        m_ownId = ownId;
    }
    if (inRegister)
        m_allSeries = m_register->allSeries(&error);
    fillSeries();
    // fillSeries() has turned to the template's own series; this goes back to the renamed one,
    // under its new id if it just got one.
    m_seriesBox->setCurrentIndex(std::max(0, m_seriesBox->findData(own ? m_ownId : id)));
}

// Changes only the template's side: the copy in m_tmpl, m_ownId and m_series get the id and name
// of the series shown. The register is not written. An id the register does not list changes
// nothing.
void CDlgRegister::useSeries()
{
    const QString id = shownId();
    for (const SeriesInfo &s : std::as_const(m_allSeries)) {
        if (s.id != id)
            continue;
        m_series = s;
        m_tmpl.seriesId = s.id;
        m_tmpl.seriesName = s.name;
        m_ownId = s.id;
        // Filling the box again moves the "this template's" mark to the new series, and
        // showSeries() then enables Reprint and Continue Numbering by it.
        fillSeries();
        return;
    }
}

void CDlgRegister::changeRegister()
{
    CDlgRegisterLocation dialog(this);
    // When cancelled, the register that is open stays in use. Otherwise everything is read anew,
    // and a series renamed or taken over earlier is kept because openRegister() starts from
    // m_tmpl.
    if (dialog.exec() == QDialog::Accepted)
        openRegister();
}
