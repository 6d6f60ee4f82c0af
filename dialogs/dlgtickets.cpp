/*
 * Builds the form for a grid of tickets, reads its fields back as a TicketLayout and tells what
 * that layout would print. The fields are the only store of the layout being edited:
 * ticketLayout() parses them afresh, and update() hands the result to PlanTickets(), keeps the
 * plan in m_plan and words the summary from it. A change of rows or columns first has new
 * distances proposed and then planned. accept() plans once more and closes the dialog only when
 * nothing is objected to. The template is held by reference, so it must outlive the dialog.
 */
#include "dlgtickets.h"

#include "model/template.h"
#include "pdf/pdfcontent.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// ticketLayout() parses this text back, so a distance is rounded to what is shown: 1 twip, 1/1440
// inch, reads 0.001 in inches. asprintf() and toFloat() both use the C locale, so the decimal
// point survives the round trip.
QString unitsText(DisplayUnits units, std::int32_t twips)
{
    return QString::asprintf(units == DisplayUnits::Inches ? "%0.3f" : "%0.2f",
                             double(TwipsToUnits(units, twips)));
}

// Puts the lower number first whichever way the numbering runs: 900 and 401 read as 401 to 900.
QString run(qint64 a, qint64 b)
{
    return QStringLiteral("%1\u2013%2").arg(std::min(a, b)).arg(std::max(a, b));
}

} // namespace

CDlgArrangeTickets::CDlgArrangeTickets(const Template &doc, DisplayUnits units,
                                       const std::optional<TicketLayout> &stored, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_units(units)
{
    setObjectName(QStringLiteral("CDlgArrangeTickets"));
    setWindowTitle(tr("Arrange Tickets"));
    m_pRows = new QSpinBox(this);
    m_pRows->setObjectName(QStringLiteral("rows"));
    m_pRows->setRange(1, 20);
    m_pColumns = new QSpinBox(this);
    m_pColumns->setObjectName(QStringLiteral("columns"));
    m_pColumns->setRange(1, 20);
    const TicketLayout proposed = ProposeTicketLayout(m_doc);
    m_pRows->setValue(proposed.rows);
    m_pColumns->setValue(proposed.columns);
    m_pAcross = new QLineEdit(this);
    m_pAcross->setObjectName(QStringLiteral("across"));
    m_pDown = new QLineEdit(this);
    m_pDown->setObjectName(QStringLiteral("down"));
    m_pTickets = new QLineEdit(QStringLiteral("1000"), this);
    m_pTickets->setObjectName(QStringLiteral("tickets"));
    // Nine digits at most, so a typed count cannot pass 999999999. The field can still be left
    // empty, which ticketLayout() reads as 0.
    m_pTickets->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), this));
    m_pAcrossSheets = new QRadioButton(tr("Across each s&heet"), this);
    m_pAcrossSheets->setObjectName(QStringLiteral("acrossSheets"));
    m_pCutAndStack = new QRadioButton(tr("Cut and &stack"), this);
    m_pCutAndStack->setObjectName(QStringLiteral("cutAndStack"));
    // The two radio buttons share a parent and so exclude each other, which is why connecting the
    // toggled signal of one of them is enough further down.
    m_pCutAndStack->setChecked(true);
    m_pMarks = new QCheckBox(tr("Cut &marks"), this);
    m_pMarks->setObjectName(QStringLiteral("marks"));
    m_pRepeat = new QCheckBox(tr("Repeat the &background on every ticket"), this);
    m_pRepeat->setObjectName(QStringLiteral("repeatBackground"));
    m_pRepeat->setToolTip(tr("For the artwork of one ticket: its PDF page at its own size on "
                             "every ticket, from the page's top-left corner"));
    m_pRepeat->setEnabled(m_doc.hasPdf());
    m_pSummary = new QLabel(this);
    m_pSummary->setObjectName(QStringLiteral("summary"));
    m_pSummary->setWordWrap(true);
    m_pSummary->setMinimumWidth(320);

    auto *form = new QFormLayout;
    form->addRow(tr("&Rows:"), m_pRows);
    form->addRow(tr("&Columns:"), m_pColumns);
    form->addRow(tr("&Across:"), m_pAcross);
    form->addRow(tr("&Down:"), m_pDown);
    form->addRow(tr("&Tickets:"), m_pTickets);
    form->addRow(m_pAcrossSheets);
    form->addRow(m_pCutAndStack);
    form->addRow(m_pMarks);
    form->addRow(m_pRepeat);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgArrangeTickets::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pSummary);
    layout->addWidget(buttons);

    // The distances proposed: the page shared out among the columns and the rows, or the room the
    // first ticket leaves where the even share would push the last one off the page.
    auto propose = [this] {
        TicketLayout l;
        l.rows = m_pRows->value();
        l.columns = m_pColumns->value();
        // Enter in a spin box reports its value again: distances typed or proposed for these
        // rows and columns stay.
        if (l.rows == m_proposedRows && l.columns == m_proposedColumns)
            return;
        m_proposedRows = l.rows;
        m_proposedColumns = l.columns;
        ProposeTicketDistances(m_doc, l);
        m_pAcross->setText(unitsText(m_units, l.across));
        m_pDown->setText(unitsText(m_units, l.down));
    };
    propose();
    // Arranged before: the layout as it was kept.
    if (stored) {
        // No signal is connected yet: the restored rows and columns do not run propose, which
        // could replace the stored distances, and the restored check box does not refit the grid.
        m_pRows->setValue(stored->rows);
        m_pColumns->setValue(stored->columns);
        m_pAcross->setText(unitsText(m_units, stored->across));
        m_pDown->setText(unitsText(m_units, stored->down));
        m_pTickets->setText(QString::number(stored->tickets));
        (stored->cutAndStack ? m_pCutAndStack : m_pAcrossSheets)->setChecked(true);
        m_pMarks->setChecked(stored->marks);
        m_pRepeat->setChecked(stored->repeatBackground);
    }
    // One ticket's artwork: as many tickets as fit at its own size, its size apart.
    connect(m_pRepeat, &QCheckBox::toggled, this, [this](bool on) {
        const std::optional<TwipSize> tile = ticketArtwork();
        if (!on || !tile)
            return;
        const TwipSize page = m_doc.pageExtent();
        // Whole tickets only: artwork of 7200 by 2880 twips on a page of 12240 by 15840 gives
        // 15840 / 2880 = 5 rows and 12240 / 7200 = 1 column.
        m_pRows->setValue(std::clamp(int(page.cy / std::max(tile->cy, 1)), 1, m_pRows->maximum()));
        m_pColumns->setValue(
            std::clamp(int(page.cx / std::max(tile->cx, 1)), 1, m_pColumns->maximum()));
        // Set after the rows and columns, because a change of either runs propose, which writes
        // both distances.
        m_pAcross->setText(unitsText(m_units, tile->cx));
        m_pDown->setText(unitsText(m_units, tile->cy));
    });
    // Qt calls slots in the order they were connected, so propose has written the new distances
    // before the update() connected below reads them.
    connect(m_pRows, &QSpinBox::valueChanged, this, propose);
    connect(m_pColumns, &QSpinBox::valueChanged, this, propose);
    // This update() is the class's own and hides QWidget::update(): it plans again instead of
    // repainting.
    for (QLineEdit *e : {m_pAcross, m_pDown, m_pTickets})
        connect(e, &QLineEdit::textChanged, this, &CDlgArrangeTickets::update);
    connect(m_pRows, &QSpinBox::valueChanged, this, &CDlgArrangeTickets::update);
    connect(m_pColumns, &QSpinBox::valueChanged, this, &CDlgArrangeTickets::update);
    connect(m_pCutAndStack, &QRadioButton::toggled, this, &CDlgArrangeTickets::update);
    update();
    // A background page that fits twice or more on the sheet is one ticket's artwork: repeated
    // on every ticket unless a kept layout says otherwise.
    if (const std::optional<TwipSize> tile = ticketArtwork(); tile && !stored) {
        const TwipSize page = m_doc.pageExtent();
        // Checked after the connections, so that the toggle also fits the rows, columns and
        // distances to the artwork. Twice in one direction is enough: a height of 2880 twips on
        // 15840 passes, as 5760 <= 15840. Doubling in 64 bits keeps a very large size from
        // overflowing.
        if (2 * qint64(tile->cx) <= page.cx || 2 * qint64(tile->cy) <= page.cy)
            m_pRepeat->setChecked(true);
    }
}

// Gives nothing when the PDF page is not valid or a side comes to no twips, so callers may divide
// by both sides and use them as distances.
std::optional<TwipSize> CDlgArrangeTickets::ticketArtwork() const
{
    const PdfPage page = PdfPageOf(m_doc.pdf, m_doc.pdfPage);
    if (!page.IsValid())
        return std::nullopt;
    const QSizeF inches = page.displaySizeInches();
    const TwipSize tile{SaturatedTwips(inches.width() * TWIPS_PER_INCH),
                        SaturatedTwips(inches.height() * TWIPS_PER_INCH)};
    if (tile.cx <= 0 || tile.cy <= 0)
        return std::nullopt;
    return tile;
}

// Text that is not a number reads as 0, without an error here; accept() refuses distances of 0 or
// less.
TicketLayout CDlgArrangeTickets::ticketLayout() const
{
    TicketLayout l;
    l.rows = m_pRows->value();
    l.columns = m_pColumns->value();
    l.across = UnitsToTwips(m_units, m_pAcross->text().toFloat());
    l.down = UnitsToTwips(m_units, m_pDown->text().toFloat());
    l.tickets = m_pTickets->text().toLongLong();
    l.cutAndStack = m_pCutAndStack->isChecked();
    l.marks = m_pMarks->isChecked();
    l.repeatBackground = m_pRepeat->isChecked();
    return l;
}

QString CDlgArrangeTickets::summary() const
{
    return m_pSummary->text();
}

void CDlgArrangeTickets::update()
{
    const TicketLayout l = ticketLayout();
    // Kept even when it carries an error, since accept() and plan() read it from here. The counts
    // in it are used only past the check below.
    m_plan = PlanTickets(m_doc, l);
    if (!m_plan.error.isEmpty()) {
        m_pSummary->setText(m_plan.error);
        return;
    }
    const int n = int(m_plan.perSheet);
    const qint64 last = m_plan.sheets - 1;
    QStringList lines;
    if (!m_plan.placement.isEmpty())
        lines << tr("Warning: %1").arg(m_plan.placement);
    lines << (m_plan.sheets == 1 ? tr("1 sheet of %1 tickets.").arg(n)
                                 : tr("%1 sheets of %2 tickets each.").arg(m_plan.sheets).arg(n));
    lines << (m_plan.headsPerTicket == 1
                  ? tr("One ticket has 1 head.")
                  : tr("One ticket has %1 heads, all with the ticket's number.")
                        .arg(m_plan.headsPerTicket));
    // An exact count: the places past its last number stay blank.
    const qint64 ticketStep = l.cutAndStack ? m_plan.step : m_plan.step / std::max(n, 1);
    const qint64 countLast = qint64(m_doc.startNumber) + ticketStep * (l.tickets - 1);
    QStringList first;
    for (int k = 0; k < n; ++k) {
        const qint64 v = TicketNumber(m_doc, m_plan, 0, k);
        first << (v <= countLast ? QString::number(v) : tr("blank"));
    }
    lines << tr("Sheet 1: %1.").arg(first.join(QStringLiteral(", ")));
    if (l.cutAndStack) {
        QStringList piles;
        for (int k = 0; k < n; ++k) {
            // More than four piles are cut to the first two and the last two: with n = 6 the index
            // jumps from 2 to 4, listing piles 1, 2, 5 and 6 around the ellipsis.
            if (n > 4 && k == 2) {
                piles << QStringLiteral("\u2026");
                k = n - 2;
            }
            // A pile is described by its place on the first and last sheets. With countLast 10,
            // ends of 10 and 12 are cut to 10 to 10, while ends of 13 and 15 make the whole pile
            // blank.
            const qint64 a = TicketNumber(m_doc, m_plan, 0, k);
            const qint64 b = TicketNumber(m_doc, m_plan, last, k);
            const qint64 lo = std::min(a, b), hi = std::min(std::max(a, b), countLast);
            piles << (lo > countLast ? tr("pile %1: blank").arg(k + 1)
                                     : tr("pile %1: %2").arg(k + 1).arg(run(lo, hi)));
        }
        lines << tr("After cutting, %1.").arg(piles.join(QStringLiteral(", ")));
    }
    // Starts from a number really on the sheet, then takes the highest, or the lowest when not
    // ascending, over the first and last sheets. With a single sheet both passes read the same
    // one.
    qint64 lastNumber = TicketNumber(m_doc, m_plan, 0, 0);
    for (qint64 index : {qint64(0), last})
        for (int k = 0; k < n; ++k) {
            const qint64 v = TicketNumber(m_doc, m_plan, index, k);
            lastNumber = m_doc.order == NumberOrder::Ascending ? std::max(lastNumber, v)
                                                               : std::min(lastNumber, v);
        }
    // Only an ascending run can end in places past the count: a highest place of 1002 with
    // countLast 1000 is reported as 1000.
    if (m_doc.order == NumberOrder::Ascending)
        lastNumber = std::min(lastNumber, countLast);
    lines << tr("Last number: %1.").arg(lastNumber);
    m_pSummary->setText(lines.join(QLatin1Char('\n')));
}

void CDlgArrangeTickets::accept()
{
    // Plans again because not every field does so when changed; the cut marks box, for one, is not
    // connected to update().
    update();
    const TicketLayout l = ticketLayout();
    // A placement message is only a warning in the summary but keeps the dialog open here. An
    // error comes first, and the distances are tested only when the plan has no objection.
    QString problem = m_plan.error.isEmpty() ? m_plan.placement : m_plan.error;
    if (problem.isEmpty() && (l.across <= 0 || l.down <= 0))
        problem = tr("The distances between tickets must be more than 0.");
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), problem, QMessageBox::Ok);
        return;
    }
    QDialog::accept();
}
