/*
 * Lets the user pick a data file and, in a workbook, a sheet, and previews its columns and first
 * rows. A path given at the start, typed or chosen with the button ends in showFile(), which
 * records path and sheet, fills the sheet list and opens the source; showRows() or showProblem()
 * then sets the table, the status text and the OK button. m_shownPath, m_shownSheet and m_source
 * are the shared state: a path with a null m_source is a file that was tried and not taken. The
 * typed text is compared with m_shownPath to tell whether there is anything new to show.
 */
#include "dlgdatafile.h"

#include "data/datasource.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A path as the dialog shows and keeps it: absolute, clean; empty for none.
QString absolutePath(const QString &path)
{
    // Relative paths resolve against the working folder: with /w as that folder, " a/../b.csv "
    // gives /w/b.csv. Typed and shown paths are compared as strings, so both must come through
    // here.
    const QString trimmed = path.trimmed();
    return trimmed.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(trimmed).absoluteFilePath());
}

bool isWorkbook(const QString &path)
{
    // Goes by the name alone, without opening the file: "Data.XLSX" counts as a workbook.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods");
}

} // namespace

CDlgDataFile::CDlgDataFile(const QString &path, const QString &sheet, const QString &startFolder,
                           QWidget *parent)
    : QDialog(parent), m_startFolder(startFolder)
{
    setObjectName(QStringLiteral("CDlgDataFile"));
    setWindowTitle(tr("Data File"));

    m_pathField = new QLineEdit(this);
    m_pathField->setObjectName(QStringLiteral("path"));
    m_pathField->setToolTip(tr("A CSV or TSV file, or an .xlsx or .ods workbook; Enter shows it"));
    m_pathField->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    // The filter sees Enter before the field does, and so before the dialog's default button can
    // act on it.
    m_pathField->installEventFilter(this);
    auto *pathLabel = new QLabel(tr("&File:"), this);
    pathLabel->setBuddy(m_pathField);
    m_browse = new QPushButton(tr("..."), this);
    m_browse->setObjectName(QStringLiteral("browse"));
    m_browse->setToolTip(tr("Choose the data file"));
    // Push buttons in a dialog are auto-default unless told otherwise; Enter has to stay with OK.
    m_browse->setAutoDefault(false);
    m_browse->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("....")) * 3);

    m_sheets = new QComboBox(this);
    m_sheets->setObjectName(QStringLiteral("sheet"));
    m_sheets->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_sheets->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    m_sheets->setToolTip(tr("The sheet of a workbook whose rows go with the numbers"));
    m_sheets->setEnabled(false);
    auto *sheetLabel = new QLabel(tr("&Sheet:"), this);
    sheetLabel->setBuddy(m_sheets);

    m_rows = new QTableWidget(this);
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    m_rows->setTabKeyNavigation(false);
    m_rows->setWordWrap(false);
    m_rows->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_rows->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_rows->setMinimumHeight(fontMetrics().height() * 12);
    auto *rowsLabel =
        new QLabel(tr("&Columns and first rows (row 1 goes with the first number):"), this);
    rowsLabel->setBuddy(m_rows);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_remove = buttons->addButton(tr("&Remove"), QDialogButtonBox::DestructiveRole);
    m_remove->setObjectName(QStringLiteral("remove"));
    m_remove->setToolTip(tr("Print the numbers without a data file"));
    m_remove->setAutoDefault(false);
    // Set once, from the path the dialog was opened with; a file chosen later does not turn it on.
    m_remove->setEnabled(!path.isEmpty());
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgDataFile::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Ends the dialog with the value 2, apart from Rejected (0) and Accepted (1), and without
    // passing through accept().
    connect(m_remove, &QPushButton::clicked, this, [this] { done(Removed); });

    auto *grid = new QGridLayout;
    grid->addWidget(pathLabel, 0, 0);
    grid->addWidget(m_pathField, 0, 1);
    grid->addWidget(m_browse, 0, 2);
    grid->addWidget(sheetLabel, 1, 0);
    auto *sheetRow = new QHBoxLayout;
    sheetRow->addWidget(m_sheets);
    sheetRow->addStretch();
    grid->addLayout(sheetRow, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(rowsLabel);
    layout->addWidget(m_rows, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    connect(m_browse, &QPushButton::clicked, this, &CDlgDataFile::browse);
    // Sent on Enter and also when the field loses the focus, so one entry can arrive twice;
    // showTypedFile() ignores a path already shown.
    connect(m_pathField, &QLineEdit::editingFinished, this, &CDlgDataFile::showTypedFile);
    // activated comes from the user's choice only, so showSheets() can fill the list and set its
    // index without opening the file again.
    connect(m_sheets, &QComboBox::activated, this, [this](int index) {
        const QString chosen = m_sheets->itemData(index).toString();
        if (!m_shownPath.isEmpty() && chosen != m_shownSheet)
            showFile(m_shownPath, chosen);
    });

    // Comes after all widgets exist, since both branches write to the table, the status label and
    // the OK button.
    if (path.isEmpty())
        showProblem(chooseText());
    else
        showFile(path, sheet);
    resize(sizeHint().expandedTo(QSize(640, 420)));
}

CDlgDataFile::~CDlgDataFile()
{
    // QDialog's destructor hides a shown dialog, and the field with the focus then finishes its
    // editing: by then this object is a QDialog only.
    disconnect(m_pathField, nullptr, this, nullptr);
}

QString CDlgDataFile::chooseText()
{
    return tr("Choose a CSV or TSV file or a workbook: each of its rows goes with one number.");
}

std::shared_ptr<const DataSource> CDlgDataFile::takeSource()
{
    // Leaves m_source null: readable(), columns() and rowCount() then answer as if no file were
    // open, while path() and sheet() keep their values. Read the columns before taking the source.
    return std::shared_ptr<const DataSource>(std::move(m_source));
}

QStringList CDlgDataFile::columns() const
{
    return m_source ? m_source->columns() : QStringList();
}

qint64 CDlgDataFile::rowCount() const
{
    return m_source ? m_source->rowCount() : 0;
}

QString CDlgDataFile::statusText() const
{
    return m_status->text();
}

bool CDlgDataFile::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the path shows the file typed; only Enter on the file shown takes it.
    if (watched == m_pathField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Enter is the keypad's key. After a.csv is changed to b.csv, the first Enter shows
        // b.csv and is swallowed here; the second finds the paths equal, passes on and reaches OK.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            absolutePath(m_pathField->text()) != m_shownPath) {
            showTypedFile();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgDataFile::browse()
{
    // A file that could not be read still gives its folder, as m_shownPath is set before the file
    // is opened.
    const QString folder =
        m_shownPath.isEmpty() ? m_startFolder : QFileInfo(m_shownPath).absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Data File"), folder,
        tr("Data files (*.csv *.tsv *.txt *.xlsx *.ods);;All files (*)"));
    if (chosen.isEmpty())
        return;
    // No sheet is passed, so a workbook starts at its first one.
    showFile(chosen);
    m_pathField->setFocus(Qt::OtherFocusReason);
}

void CDlgDataFile::showTypedFile()
{
    const QString typed = absolutePath(m_pathField->text());
    // Besides saving a second read, this keeps the chosen sheet: showFile() with a path alone
    // would go back to the first.
    if (typed == m_shownPath)
        return;
    if (!typed.isEmpty()) {
        showFile(typed);
        return;
    }
    // The field was emptied, so the file is forgotten. The source must go before showProblem(),
    // which empties the table only when there is none.
    m_shownPath.clear();
    m_shownSheet.clear();
    m_source.reset();
    showSheets(QString(), QString());
    showProblem(chooseText());
}

void CDlgDataFile::showFile(const QString &path, const QString &sheet)
{
    // Worked out before m_shownPath is assigned, because the sheet list's handler passes
    // m_shownPath itself as `path`.
    const QString absolute = absolutePath(path);
    m_shownPath = absolute;
    m_shownSheet = sheet;
    m_pathField->setText(QDir::toNativeSeparators(absolute));
    m_source.reset();
    // Filled before the file is opened, so that another sheet can be picked even when the one
    // asked for cannot be read.
    showSheets(absolute, sheet);
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_source = DataSource::open(absolute, sheet, &error);
    // Restored before the result is looked at, so the failing way out does not leave the wait
    // cursor on.
    QApplication::restoreOverrideCursor();
    if (!m_source) {
        showProblem(
            tr("%1 cannot be read: %2")
                .arg(QFileInfo(absolute).fileName(),
                     error.isEmpty() ? tr("it is no data file this program reads") : error));
        return;
    }
    showRows();
}

void CDlgDataFile::showSheets(const QString &path, const QString &sheet)
{
    m_sheets->clear();
    QString error;
    const QStringList names =
        isWorkbook(path) ? DataSource::sheetNames(path, &error) : QStringList();
    for (const QString &name : names)
        m_sheets->addItem(name, name);
    // A sheet the template names that the workbook lacks stays shown: opening it says which
    // sheets there are.
    if (!sheet.isEmpty() && !names.contains(sheet, Qt::CaseInsensitive))
        m_sheets->addItem(sheet, sheet);
    // The template keeps no name for the first sheet: it is shown first.
    int current = 0;
    // With the sheets Jan and Feb and the name "feb", the entry at 1 matches and becomes current.
    // An empty name skips the loop and leaves 0.
    for (int i = 0; i < m_sheets->count() && !sheet.isEmpty(); ++i)
        if (m_sheets->itemText(i).compare(sheet, Qt::CaseInsensitive) == 0)
            current = i;
    m_sheets->setCurrentIndex(m_sheets->count() > 0 ? current : -1);
    m_sheets->setEnabled(m_sheets->count() > 0);
}

void CDlgDataFile::showRows()
{
    const QStringList columns = m_source->columns();
    const qint64 count = m_source->rowCount();
    // The minimum is taken in 64 bits, so the cast sees at most PREVIEW_ROWS: 3 rows show 3, 5000
    // show 20.
    const int shown = int(std::min<qint64>(count, PREVIEW_ROWS));
    m_rows->clear();
    m_rows->setColumnCount(int(columns.size()));
    m_rows->setHorizontalHeaderLabels(columns);
    m_rows->setRowCount(shown);
    QString rowError;
    for (int r = 0; r < shown && rowError.isEmpty(); ++r) {
        const std::optional<QStringList> values = m_source->row(r, &rowError);
        if (!values)
            break;
        // A row may differ in length from the header: missing cells stay blank and surplus values
        // are not shown. The table owns the items.
        for (int c = 0; c < columns.size() && c < values->size(); ++c)
            m_rows->setItem(r, c, new QTableWidgetItem(values->at(c)));
    }
    m_rows->resizeColumnsToContents();
    if (!rowError.isEmpty()) {
        // The file opened but a row of it cannot be read: a job would stop there.
        const QString name = QFileInfo(m_shownPath).fileName();
        // Dropped before showProblem() so that the partly filled table is emptied too.
        m_source.reset();
        showProblem(tr("%1 cannot be read: %2").arg(name, rowError));
        return;
    }
    if (count == 0) {
        // No number to print: the numbering cannot follow it.
        m_source.reset();
        showProblem(
            tr("%1 has no rows under its column names.").arg(QFileInfo(m_shownPath).fileName()));
        return;
    }
    const QLocale locale;
    const QString rows = count == 1 ? tr("1 row") : tr("%1 rows").arg(locale.toString(count));
    const QString cols = columns.size() == 1
                             ? tr("1 column")
                             : tr("%1 columns").arg(locale.toString(columns.size()));
    QStringList said{tr("%1 file: %2, %3. The job prints one number for each row.")
                         .arg(m_source->format(), cols, rows)};
    said << m_source->notes();
    m_status->setText(said.join(QLatin1Char('\n')));
    // The one place that enables OK, reached only with an open source, at least one row and no
    // error in the previewed rows.
    m_ok->setEnabled(true);
}

void CDlgDataFile::showProblem(const QString &problem)
{
    m_status->setText(problem);
    m_ok->setEnabled(false);
    if (!m_source) {
        // clear() removes the contents but keeps the table's size, hence the two counts set to 0.
        m_rows->clear();
        m_rows->setRowCount(0);
        m_rows->setColumnCount(0);
    }
}

void CDlgDataFile::accept()
{
    // A path typed and not yet shown is shown first.
    if (absolutePath(m_pathField->text()) != m_shownPath) {
        // The dialog stays open, so the user sees the rows of a newly typed file before a second
        // OK takes it.
        showTypedFile();
        return;
    }
    if (!m_source)
        return;
    QDialog::accept();
}
