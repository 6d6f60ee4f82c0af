/*
 * Edits the barcode settings of a head and tries them out on one number as the user types. The
 * constructor fills the fields from the head and connects them to check(), which builds a head
 * with apply(), makes its symbol and leaves the reason for a failure in m_problem. That string
 * decides what the status label shows, which field is marked and whether accept() may close the
 * dialog. The caller gets the result by calling apply() on a head, which returns a changed copy.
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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list's order is HeadKind's.
QStringList kindNames()
{
    // The combo box index is cast to HeadKind and back, so a new kind must take the same position
    // in both lists.
    return {CDlgSymbol::tr("Text"),    CDlgSymbol::tr("Code 128"),
            CDlgSymbol::tr("QR Code"), CDlgSymbol::tr("Data Matrix"),
            CDlgSymbol::tr("Code 39"), CDlgSymbol::tr("Interleaved 2 of 5"),
            CDlgSymbol::tr("EAN-13"),  CDlgSymbol::tr("PDF417")};
}

// What the head's symbology takes, with data that gives it for the head's numbers (`value` the
// number tried); libzint's own reason names its error number and character sets, not what to type.
QString symbologyTakes(const Head &head, qint64 value)
{
    // The whole label where the symbology takes it (a preface beyond Latin-1 may not be).
    Head labelled = head;
    labelled.data = QStringLiteral("{label}");
    // The example in the hint is tested first: {label} is suggested only if this symbology can
    // encode the head's label for the tried number, otherwise {number}.
    const QString text =
        MakeSymbol(head.kind, labelled.symbolData(value), false, head.symbolSize).isValid()
            ? QStringLiteral("{label}")
            : QStringLiteral("{number}");
    switch (head.kind) {
    case HeadKind::Code128:
        return CDlgSymbol::tr("Code 128 takes up to 60 letters, digits and signs of Latin-1 (120 "
                              "digits alone), e.g. %1.")
            .arg(text);
    case HeadKind::Code39:
        return CDlgSymbol::tr("Code 39 takes up to 85 letters, digits, blanks and - . $ / + %, "
                              "e.g. %1.")
            .arg(text);
    case HeadKind::Interleaved2of5:
        // This symbology holds digits alone, so the hint goes straight to {number}.
        return CDlgSymbol::tr("Interleaved 2 of 5 takes up to 90 digits, e.g. {number}.");
    case HeadKind::Ean13: {
        // An in-store prefix (20-29) that makes a padded number (and its check digit) 12 digits;
        // shorter data is padded with zeros in front.
        const int length = std::max(head.digits, 1) + (head.check != CheckDigit::None ? 1 : 0);
        const int prefix = head.zeroPad && length < 12 ? 12 - length : 0;
        return CDlgSymbol::tr("EAN-13 takes 12 digits (its check digit is added), e.g. "
                              "%1{number}.")
            .arg(prefix > 0 ? QLatin1Char('2') + QString(prefix - 1, QLatin1Char('0')) : QString());
    }
    case HeadKind::Qr:
        return CDlgSymbol::tr("QR Code takes any text up to 2953 characters (7089 digits alone), "
                              "e.g. %1.")
            .arg(text);
    case HeadKind::DataMatrix:
        return CDlgSymbol::tr("Data Matrix takes any text up to 2335 characters (3116 digits "
                              "alone), e.g. %1.")
            .arg(text);
    case HeadKind::Pdf417:
        return CDlgSymbol::tr("PDF417 takes any text up to 1725 characters (2528 digits alone), "
                              "e.g. %1.")
            .arg(text);
    case HeadKind::Text:
        break;
    }
    return {};
}

// What the data gives for the number tried, short enough to read.
QString dataGives(qint64 value, const QByteArray &data)
{
    constexpr int kShown = 40;
    const QString text = QString::fromUtf8(data);
    // Text of 40 characters is quoted whole, while 41 gives only the count. The count is taken
    // after decoding, so a letter of two UTF-8 bytes counts once.
    if (text.size() > kShown)
        return CDlgSymbol::tr("For number %1 the data gives %2 characters.")
            .arg(value)
            .arg(text.size());
    // The data goes in with the last arg(), so a %1 typed by the user is shown as it is and not
    // replaced.
    return CDlgSymbol::tr("For number %1 the data gives \"%2\".").arg(value).arg(text);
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
    m_kind->setCurrentIndex(int(head.kind));
    form->addRow(tr("&Kind:"), m_kind);
    m_data = new QLineEdit(head.data, this);
    m_data->setObjectName(QStringLiteral("data"));
    m_data->setToolTip(tr("{label} is the head's whole label, {number} the number alone"));
    form->addRow(tr("&Data:"), m_data);
    m_size = new QLineEdit(this);
    m_size->setObjectName(QStringLiteral("size"));
    // A size of 0 means the default and leaves the field empty, so that the placeholder shows.
    if (head.symbolSize > 0)
        m_size->setText(QString::number(double(TwipsToUnits(units, head.symbolSize)), 'g', 6));
    m_size->setPlaceholderText(tr("default"));
    m_size->setToolTip(
        units == DisplayUnits::Inches
            ? tr("The bar height of a barcode or the side of a 2D code, in inches")
            : tr("The bar height of a barcode or the side of a 2D code, in millimetres"));
    // The unit the size is typed in, beside it.
    auto *sizeUnit = new QLabel(units == DisplayUnits::Inches ? tr("in") : tr("mm"), this);
    sizeUnit->setObjectName(QStringLiteral("sizeUnit"));
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_size, 1);
    sizeRow->addWidget(sizeUnit);
    // A row whose field is a layout gets no buddy from QFormLayout, so the label is made by hand
    // to keep its shortcut leading to the size.
    auto *sizeLabel = new QLabel(tr("&Size:"), this);
    sizeLabel->setBuddy(m_size);
    form->addRow(sizeLabel, sizeRow);
    m_text = new QCheckBox(tr("&Human-readable text"), this);
    m_text->setObjectName(QStringLiteral("humanReadable"));
    m_text->setChecked(head.humanReadable);
    form->addRow(QString(), m_text);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    // check() also uses this width to work out the height of the reason before the label has been
    // laid out.
    m_status->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSymbol::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    new CDialogMnemonics(this);

    // Connected after the fields are filled, so check() first runs on a complete dialog. The check
    // box is not connected; its state is read at the next check, at the latest in accept().
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CDlgSymbol::check);
    connect(m_data, &QLineEdit::textChanged, this, &CDlgSymbol::check);
    connect(m_size, &QLineEdit::textChanged, this, &CDlgSymbol::check);
    check();
}

// Members of the head that the dialog does not edit pass through unchanged. Empty, unreadable,
// zero or negative size text becomes 0, the default; telling the user about a bad size is left to
// check(). The number is read with a decimal point whatever the locale, matching how the
// constructor writes it.
Head CDlgSymbol::apply(Head head) const
{
    head.kind = HeadKind(m_kind->currentIndex());
    head.data = m_data->text();
    bool ok = false;
    const double size = m_size->text().toDouble(&ok);
    head.symbolSize = ok && size > 0 ? UnitsToTwips(m_units, float(size)) : 0;
    head.humanReadable = m_text->isChecked();
    return head;
}

void CDlgSymbol::check()
{
    // Starting from m_head keeps the numbering settings that the symbol's data is built from.
    const Head head = apply(m_head);
    m_text->setEnabled(IsLinearSymbol(head.kind));
    m_data->setEnabled(head.kind != HeadKind::Text);
    m_size->setEnabled(head.kind != HeadKind::Text);
    m_problem.clear();
    bool sizeOk = true;
    // An empty size is valid. Text that is not a number converts to 0 and so fails the same test
    // as a size of 0.
    if (!m_size->text().trimmed().isEmpty()) {
        const double size = m_size->text().toDouble();
        sizeOk = size > 0 && UnitsToTwips(m_units, float(size)) <= Bounds::symbolSize.highest;
    }
    if (!sizeOk) {
        // The limit is written out in both messages (22 inches is 558.8 mm), so they must be
        // changed together with Bounds::symbolSize.
        m_problem =
            m_units == DisplayUnits::Inches
                ? tr("The size must be above 0 and at most 22 inches, or empty for the default.")
                : tr("The size must be above 0 and at most 558.8 mm, or empty for the default.");
    } else if (head.kind != HeadKind::Text) {
        // The symbol is made only once the size is good, so a failure here is put down to the
        // data. Plain text has no symbol to make and leaves no problem.
        const QByteArray data = head.symbolData(m_value);
        const SymbolShape symbol = MakeSymbol(head.kind, data, head.humanReadable, head.symbolSize);
        if (!symbol.isValid())
            m_problem =
                symbologyTakes(head, m_value) + QLatin1Char('\n') + dataGives(m_value, data);
    }
    m_status->setText(m_problem);
    // A wrapped label asks no height of the window: the reason's lines are reserved, so that the
    // window grows rather than squeeze the fields above.
    m_status->setMinimumHeight(
        m_problem.isEmpty()
            ? 0
            : m_status->heightForWidth(std::max(m_status->width(), m_status->minimumWidth())));
    // At most one field is marked: a bad size takes precedence, and the data is marked only when
    // the size is good.
    ShowRejected(m_size, !sizeOk, palette());
    ShowRejected(m_data, sizeOk && !m_problem.isEmpty(), palette());
}

void CDlgSymbol::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // A rejected field takes the pink of the new palette.
    if (event->type() == QEvent::PaletteChange && m_status)
        check();
}

void CDlgSymbol::accept()
{
    // Checked again because the human-readable box may have changed since the last check. On a
    // problem the dialog stays open with the reason showing.
    check();
    if (!m_problem.isEmpty())
        return;
    QDialog::accept();
}
