/*
 * Looks up where a job prints a typed number, or the rows holding a typed column value, and words
 * the places for the result label. Typing or changing the column runs find(), which searches by
 * label itself or passes a column value to findValue(). Both fill m_search, switch the preview
 * button and end in showResult(). The header's sheet() reads the first place of m_search, so a
 * search that finds nothing must leave it empty.
 */
#include "dlgfindnumber.h"

#include "data/datasource.h"
#include "model/template.h"
#include "render/sheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kPlacesShown = 12; // a number in more places than this is listed in part

// The label of the first sheet, to show how numbers are typed.
QString exampleLabel(const Template &doc)
{
    // A template without heads has no label to show, so a fixed sample stands in.
    return doc.heads.isEmpty() ? QStringLiteral("00001")
                               : doc.heads.first().label(doc.headValue(0, doc.heads.first()));
}
} // namespace

// Defined here because the header only forward-declares SheetDescription, and unique_ptr needs the
// complete type to delete it.
CDlgFindNumber::~CDlgFindNumber() = default;

// The template is kept by reference, so it must outlive the dialog. The column box is made only
// with a data source open; otherwise m_column stays null and has to be tested before each use.
CDlgFindNumber::CDlgFindNumber(const Template &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("CDlgFindNumber"));
    setWindowTitle(tr("Find Number"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("number"));
    m_number->setMaxLength(80);
    m_number->setToolTip(tr("The number as it is printed, such as %1").arg(exampleLabel(doc)));
    auto *label = new QLabel(tr("&Number:"), this);
    label->setBuddy(m_number);
    QLabel *columnLabel = nullptr;
    if (doc.rows.source) {
        m_column = new QComboBox(this);
        m_column->setObjectName(QStringLiteral("column"));
        // The item data tells the modes apart: -1 searches printed numbers, 0 and up is the index
        // of a data column.
        m_column->addItem(tr("Numbers"), -1);
        const QStringList columns = doc.rows.source->columns();
        for (int c = 0; c < columns.size(); ++c)
            m_column->addItem(tr("Column %1").arg(columns[c]), c);
        m_column->setToolTip(tr("Find a number as printed, or the rows that hold a value"));
        columnLabel = new QLabel(tr("&Look in:"), this);
        columnLabel->setBuddy(m_column);
        // Connected after the items are added: the first addItem changes the current index, and
        // find() would then run before m_result and m_show exist.
        connect(m_column, &QComboBox::currentIndexChanged, this, [this, label] {
            label->setText(m_column->currentData().toInt() < 0 ? tr("&Number:") : tr("&Value:"));
            find();
        });
    }
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    m_lines = fontMetrics().height() * 4;
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_show = buttons->addButton(tr("Show in &Preview"), QDialogButtonBox::AcceptRole);
    m_show->setObjectName(QStringLiteral("showInPreview"));
    // Stays off until a search has found a place to show.
    m_show->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_number, &QLineEdit::textChanged, this, &CDlgFindNumber::find);

    auto *form = new QFormLayout;
    if (m_column)
        form->addRow(columnLabel, m_column);
    form->addRow(label, m_number);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_result, 1);
    layout->addWidget(buttons);
    // Runs last, as it needs the result label, the button and m_lines; with the field still empty
    // it shows the prompt.
    find();
}

QString CDlgFindNumber::resultText() const
{
    return m_result->text();
}

void CDlgFindNumber::showResult(const QString &text)
{
    m_result->setText(text);
    // A wrapped label asks no height of the window: its lines are reserved, so that the window
    // grows to show them all.
    m_result->setMinimumHeight(std::max(
        m_lines, m_result->heightForWidth(std::max(m_result->width(), m_result->minimumWidth()))));
}

// Runs at each change of the text, so every path sets the button and the message anew, and nothing
// stays from the search before.
void CDlgFindNumber::find()
{
    const QString text = m_number->text().trimmed();
    // An empty text is not searched for in the column: it would match every blank cell. It goes on
    // to the prompt below.
    if (m_column && m_column->currentData().toInt() >= 0 && !text.isEmpty()) {
        findValue(text, m_column->currentData().toInt());
        return;
    }
    // The empty search drops the places found before, which puts sheet() back to 0.
    m_search = text.isEmpty() ? LabelSearch() : FindLabel(m_doc, text);
    const bool found = !m_search.places.isEmpty();
    m_show->setEnabled(found);
    // Enter opens the preview only while there is a place to show.
    m_show->setDefault(found);
    if (text.isEmpty()) {
        showResult(m_column && m_column->currentData().toInt() >= 0
                       ? tr("Type a value of the column to see which sheets print its rows.")
                       : tr("Type a number as it is printed to see which sheets print it."));
        return;
    }
    if (!m_search.readable) {
        showResult(tr("\"%1\" is no number as the heads print them, such as %2.")
                       .arg(text, exampleLabel(m_doc)));
        return;
    }
    if (!found) {
        showResult(tr("The job does not print %1.").arg(text));
        return;
    }
    QStringList lines;
    // A nonzero expectedCheck is the check digit to put in the message. Taking the first place is
    // sound here, as an empty list has returned above.
    if (m_search.expectedCheck)
        lines << tr("The check digit should be %1: the job prints %2.")
                     .arg(QLatin1Char(m_search.expectedCheck))
                     .arg(m_search.places.first().label);
    const QList<LabelPlace> &places = m_search.places;
    // With 15 places, 12 are listed and the line after them says 3 more.
    for (qsizetype i = 0; i < places.size() && i < kPlacesShown; ++i)
        lines << tr("%1: %2").arg(PlaceWords(m_doc, places[i].place),
                                  printedLabel(places[i].place, places[i].label));
    if (places.size() > kPlacesShown)
        lines << tr("… and in %1 more places.").arg(places.size() - kPlacesShown);
    showResult(lines.join(QLatin1Char('\n')));
}

// Without fields the label passed in is already the printed one. Otherwise the sheet holding the
// place is worked out and its label for that head is read.
QString CDlgFindNumber::printedLabel(const NumberPlace &place, const QString &label) const
{
    if (!m_doc.readsFields())
        return label;
    // Described once: the dialog's template stays as it was while it is open.
    if (!m_sheet)
        m_sheet = std::make_unique<SheetDescription>(m_doc);
    return QString::fromUtf8(m_sheet->label(m_sheet->place(place.firstSheet), size_t(place.head)));
}

// m_valuesColumn names the column that m_values holds, so typing on in the same column reads no
// rows again.
bool CDlgFindNumber::readColumn(int column)
{
    if (m_valuesColumn == column)
        return true;
    m_values.clear();
    // No column counts as read until the loop has finished, so a failed read is tried again at the
    // next search.
    m_valuesColumn = -1;
    const DataSource &source = *m_doc.rows.source;
    const qint64 count = source.rowCount();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    for (qint64 r = 0; r < count; ++r) {
        const std::optional<QStringList> row = source.row(r, &error);
        if (!row) {
            // The override cursor is a stack in Qt: each way out must take off the one set above,
            // or the wait cursor stays.
            QApplication::restoreOverrideCursor();
            m_values.clear();
            showResult(tr("The data file cannot be read: %1").arg(error));
            return false;
        }
        // One entry is added for each row, blank or not, so that the index in m_values is the data
        // row. A row too short for the column gives an empty string.
        m_values << row->value(column).trimmed();
    }
    QApplication::restoreOverrideCursor();
    m_valuesColumn = column;
    return true;
}

void CDlgFindNumber::findValue(const QString &text, int column)
{
    // Cleared before the column is read: if that fails, its message stands with no places and the
    // button off.
    m_search = LabelSearch();
    m_show->setEnabled(false);
    m_show->setDefault(false);
    if (!readColumn(column))
        return;
    const QString name = m_doc.rows.source->columns().value(column);
    const JobRows &rows = m_doc.rows;
    QStringList lines;
    qint64 matches = 0, outside = 0;
    for (qint64 r = 0; r < m_values.size(); ++r) {
        // The whole cell must match, apart from case and outer blanks: "ab" finds "AB" but not
        // "abc".
        if (m_values[r].compare(text, Qt::CaseInsensitive) != 0)
            continue;
        ++matches;
        // Rows before the job's first or past its last have no number in it.
        if (r < rows.first || r >= rows.first + rows.count) {
            ++outside;
            continue;
        }
        // Places count from the job's first row: with rows.first 10 and a count of 5, data rows 10
        // to 14 are in the job and row 12 is place 2.
        const qint64 number = m_doc.numberAtPlace(r - rows.first);
        for (const NumberPlace &place : FindNumber(m_doc, number)) {
            const Head &head = m_doc.heads[place.head];
            if (m_doc.dataRow(m_doc.sheetIndex(place.firstSheet), head) != r)
                continue; // a head of another seed shows this number with another row
            LabelPlace found{place, number, head.label(number)};
            // Only the places listed are read for their labels: a common value has many.
            if (m_search.places.size() < kPlacesShown) {
                found.label = printedLabel(place, found.label);
                lines << tr("Data row %1: %2: %3")
                             .arg(r + 1)
                             .arg(PlaceWords(m_doc, place), found.label);
            }
            // Places past the twelfth are kept too, since the count below needs them; their labels
            // stay as head.label() gave them.
            m_search.places << found;
        }
    }
    // Any text can be looked for in a column, so the search counts as readable even with no match.
    m_search.readable = true;
    const bool found = !m_search.places.isEmpty();
    m_show->setEnabled(found);
    m_show->setDefault(found);
    // Tells a value no row holds from one whose rows yield no place in the job.
    if (matches == 0) {
        showResult(tr("No row holds \"%1\" in %2.").arg(text, name));
        return;
    }
    if (!found) {
        showResult(tr("The rows that hold \"%1\" are not in the job.").arg(text));
        return;
    }
    if (m_search.places.size() > kPlacesShown)
        lines << tr("… and in %1 more places.").arg(m_search.places.size() - kPlacesShown);
    // Added only when places were found as well, hence "more" in the wording.
    if (outside > 0)
        lines << (outside == 1 ? tr("1 more row holds it, outside the job.")
                               : tr("%1 more rows hold it, outside the job.").arg(outside));
    showResult(lines.join(QLatin1Char('\n')));
}
