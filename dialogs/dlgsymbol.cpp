/*
 * Edits what a head prints and tries the settings on one number after each change. The widgets
 * hold the settings; apply() writes them into a copy of a head, and check() uses that copy to
 * build the symbol. The outcome goes into m_problem, which the status label shows and accept()
 * tests. An empty m_problem means OK may close the dialog.
 */
#include "dlgsymbol.h"

#include "dialogmnemonics.h"
#include "palettecolors.h"

#include "model/bounds.h"
#include "render/symbol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The list's order is HeadKind's.
QStringList kindNames()
{
    return {CDlgSymbol::tr("Text"),    CDlgSymbol::tr("Code 128"),
            CDlgSymbol::tr("QR Code"), CDlgSymbol::tr("Data Matrix"),
            CDlgSymbol::tr("Code 39"), CDlgSymbol::tr("Interleaved 2 of 5"),
            CDlgSymbol::tr("EAN-13"),  CDlgSymbol::tr("PDF417")};
}

} // namespace

CDlgSymbol::CDlgSymbol(const Head &head, qint64 value, DisplayUnits units, QWidget *parent)
    : QDialog(parent), m_head(head), m_value(value), m_units(units)
{
    setWindowTitle(tr("Barcode"));
    auto *form = new QFormLayout;
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->addItems(kindNames());
    // apply() casts the index back to HeadKind, so a name out of order in the list would select
    // another symbology without an error.
    m_kind->setCurrentIndex(int(head.kind));
    form->addRow(tr("&Kind:"), m_kind);
    m_data = new QLineEdit(head.data, this);
    m_data->setObjectName(QStringLiteral("data"));
    m_data->setToolTip(tr("{label} is the head's whole label, {number} the number alone"));
    form->addRow(tr("&Data:"), m_data);
    m_size = new QLineEdit(this);
    m_size->setObjectName(QStringLiteral("size"));
    // A size of 0 stands for the default and leaves the field empty, so the placeholder shows.
    if (head.symbolSize > 0)
        m_size->setText(QString::number(double(TwipsToUnits(units, head.symbolSize)), 'g', 6));
    m_size->setPlaceholderText(tr("default"));
    m_size->setToolTip(
        units == DisplayUnits::Inches
            ? tr("The bar height of a barcode or the side of a 2D code, in inches")
            : tr("The bar height of a barcode or the side of a 2D code, in millimetres"));
    form->addRow(tr("&Size:"), m_size);
    m_text = new QCheckBox(tr("&Human-readable text"), this);
    m_text->setObjectName(QStringLiteral("humanReadable"));
    m_text->setChecked(head.humanReadable);
    form->addRow(QString(), m_text);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSymbol::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    new CDialogMnemonics(this);

    // Connected after the fields are filled, so that check() does not run on a half-built dialog;
    // the call below gives the first verdict.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CDlgSymbol::check);
    connect(m_data, &QLineEdit::textChanged, this, &CDlgSymbol::check);
    connect(m_size, &QLineEdit::textChanged, this, &CDlgSymbol::check);
    check();
}

// Overwrites the kind, data, size and text line and passes the rest of the head through, so the
// same settings can be put on several heads.
Head CDlgSymbol::apply(Head head) const
{
    head.kind = HeadKind(m_kind->currentIndex());
    head.data = m_data->text();
    bool ok = false;
    const double size = m_size->text().toDouble(&ok);
    // Empty, unreadable, zero or negative text becomes 0, the default. apply() reports no error;
    // telling a blank field from a bad one is left to check().
    head.symbolSize = ok && size > 0 ? UnitsToTwips(m_units, float(size)) : 0;
    head.humanReadable = m_text->isChecked();
    return head;
}

void CDlgSymbol::check()
{
    const Head head = apply(m_head);
    m_text->setEnabled(IsLinearSymbol(head.kind));
    m_data->setEnabled(head.kind != HeadKind::Text);
    m_size->setEnabled(head.kind != HeadKind::Text);
    m_problem.clear();
    bool sizeOk = true;
    // A blank field is accepted as the default. Unreadable text converts to 0 and so fails the
    // test for a size above 0. Both messages below name the same limit, 22 × 25.4 = 558.8 mm, and
    // must change together with the bound.
    if (!m_size->text().trimmed().isEmpty()) {
        const double size = m_size->text().toDouble();
        sizeOk = size > 0 && UnitsToTwips(m_units, float(size)) <= Bounds::symbolSize.highest;
    }
    if (!sizeOk) {
        m_problem =
            m_units == DisplayUnits::Inches
                ? tr("The size must be above 0 and at most 22 inches, or empty for the default.")
                : tr("The size must be above 0 and at most 558.8 mm, or empty for the default.");
    } else if (head.kind != HeadKind::Text) {
        // Tried only with an accepted size, because the size goes into the symbol too.
        const SymbolShape symbol =
            MakeSymbol(head.kind, head.symbolData(m_value), head.humanReadable, head.symbolSize);
        if (!symbol.isValid())
            m_problem = symbol.error;
    }
    m_status->setText(m_problem);
    ShowRejected(m_size, !sizeOk, palette());
    // Once the size is accepted, a remaining problem is put down to the data, so at most one field
    // is marked.
    ShowRejected(m_data, sizeOk && !m_problem.isEmpty(), palette());
}

void CDlgSymbol::changeEvent(QEvent *event)
{
    // A palette change can arrive while the constructor runs. m_status is null until then and is
    // the last widget made of those check() uses, so testing it covers them all.
    QDialog::changeEvent(event);
    // A rejected field takes the pink of the new palette.
    if (event->type() == QEvent::PaletteChange && m_status)
        check();
}

void CDlgSymbol::accept()
{
    check();
    if (!m_problem.isEmpty())
        return;
    QDialog::accept();
}
