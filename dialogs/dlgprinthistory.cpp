/*
 * Lists print records in a table, newest first, and offers to go on numbering after one that
 * belongs to the current template. The constructor reverses the records, fills one row for each
 * and chooses a row. selectionChanged() then finds the record by the row number and sets the
 * button and m_next, which the caller reads through nextNumber() after the dialog is accepted. The
 * table's rows and m_records must therefore stay in the same order.
 */
#include "dlgprinthistory.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

CDlgPrintHistory::CDlgPrintHistory(const QList<PrintRecord> &records,
                                   const QString &currentTemplate, QWidget *parent)
    : QDialog(parent), m_records(records),
      m_current(currentTemplate.isEmpty() ? QString()
                                          : QFileInfo(currentTemplate).absoluteFilePath())
{
    setObjectName(QStringLiteral("CDlgPrintHistory"));
    setWindowTitle(tr("Print History"));
    // Only the dialog's own list is turned round. This has to come before the table is filled and
    // before Furthest() is asked, whose result is used as a row.
    std::reverse(m_records.begin(), m_records.end());
    m_table = new QTableWidget(int(m_records.size()), 5, this);
    m_table->setObjectName(QStringLiteral("history"));
    m_table->setHorizontalHeaderLabels(
        {tr("Printed"), tr("Template"), tr("Printer or file"), tr("Sheets"), tr("Numbers")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < m_records.size(); ++row) {
        const PrintRecord &r = m_records[row];
        // The order follows the header labels, and the tips below go by column number. A
        // destination such as /out/tickets.pdf shows as tickets.pdf, while a printer's name is no
        // absolute path and stays whole.
        const QStringList cells{
            QLocale().toString(r.time, QLocale::ShortFormat),
            r.templatePath.isEmpty() ? tr("(not saved)") : QFileInfo(r.templatePath).fileName(),
            // A file by its name (the whole path in the tip): a long path
            // would push the numbers out of sight.
            QDir::isAbsolutePath(r.destination) ? QFileInfo(r.destination).fileName()
                                                : r.destination,
            r.reprint ? tr("%1 (reprint)").arg(r.sheets) : r.sheets,
            // The runs a cut-and-stack job prints; an older record keeps its ends only.
            r.numbers.isEmpty() ? tr("%1 to %2").arg(r.first).arg(r.last) : r.numbers};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (column == 1)
                item->setToolTip(QDir::toNativeSeparators(r.templatePath));
            else if (column == 2)
                item->setToolTip(QDir::toNativeSeparators(r.destination));
            else if (column == 4)
                item->setToolTip(cells[column]);
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    auto *label = new QLabel(tr("&Jobs, newest first:"), this);
    label->setBuddy(m_table);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_continue = buttons->addButton(tr("&Continue Numbering"), QDialogButtonBox::AcceptRole);
    m_continue->setObjectName(QStringLiteral("continueNumbering"));
    m_continue->setToolTip(tr("Sets Start Number to the number after the last one this job "
                              "printed (the template open now only)"));
    // Continue Numbering has the accept role, so its click arrives here as accepted; Close arrives
    // as rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            &CDlgPrintHistory::selectionChanged);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(760, 360);
    // The current template's job that went furthest chosen at once (not a reprint since): Continue
    // is one key away.
    const qsizetype chosen = PrintHistory::Furthest(m_records, m_current);
    // A negative index means no job was found to propose, and no row is selected from here.
    if (chosen >= 0)
        m_table->selectRow(chosen);
    // Called directly as well, because no signal comes when no row was selected, and the button
    // would then stay enabled.
    selectionChanged();
}

void CDlgPrintHistory::selectionChanged()
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    const int row = ranges.isEmpty() ? -1 : ranges.first().topRow();
    // Records of unsaved templates have an empty path. Without the test for an empty m_current
    // they would all match a template that is itself unsaved.
    const bool ours = row >= 0 && !m_current.isEmpty() && m_records[row].templatePath == m_current;
    m_continue->setEnabled(ours);
    m_continue->setDefault(ours);
    // For a job of another template the number goes back to 0, so no earlier choice lingers.
    m_next = ours ? m_records[row].next() : 0;
}
