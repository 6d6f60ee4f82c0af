/*
 * Looks up where a typed number is printed in the template and lists the places as text. The
 * constructor ties the field's textChanged signal to find(), which refills m_places, enables or
 * disables the Show in Preview button and rewrites the result label. sheet() answers from the
 * first entry of m_places, so it holds good after the dialog has closed. The template is kept by
 * reference and must outlive the dialog.
 */
#include "dlgfindnumber.h"

#include "model/template.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
constexpr int kPlacesShown = 12; // a number on more heads than this is listed in part
}

CDlgFindNumber::CDlgFindNumber(const Template &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("CDlgFindNumber"));
    setWindowTitle(tr("Find Number"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("number"));
    // At most 15 digits, so toLongLong() in find() cannot overflow: 999999999999999 is well inside
    // 64 bits.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), this));
    auto *label = new QLabel(tr("&Number:"), this);
    label->setBuddy(m_number);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    m_result->setMinimumHeight(fontMetrics().height() * 4);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_show = buttons->addButton(tr("Show in &Preview"), QDialogButtonBox::AcceptRole);
    m_show->setObjectName(QStringLiteral("showInPreview"));
    m_show->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_number, &QLineEdit::textChanged, this, &CDlgFindNumber::find);

    auto *form = new QFormLayout;
    form->addRow(label, m_number);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_result, 1);
    layout->addWidget(buttons);
    // The field starts empty and has sent no textChanged, so this call puts up the first prompt.
    find();
}

QString CDlgFindNumber::resultText() const
{
    return m_result->text();
}

void CDlgFindNumber::find()
{
    const QString text = m_number->text();
    // Empty text would convert to 0 and look up the number 0, so it is kept apart from a typed 0.
    m_places = text.isEmpty() ? QList<NumberPlace>() : FindNumber(m_doc, text.toLongLong());
    m_show->setEnabled(!m_places.isEmpty());
    m_show->setDefault(!m_places.isEmpty());
    if (text.isEmpty()) {
        m_result->setText(tr("Type a number to see which sheets print it."));
        return;
    }
    if (m_places.isEmpty()) {
        m_result->setText(tr("The job does not print number %1.").arg(text));
        return;
    }
    QStringList lines;
    for (qsizetype i = 0; i < m_places.size() && i < kPlacesShown; ++i) {
        const NumberPlace &p = m_places[i];
        // Heads count from 0 with the master first, so index 1 is shown as "head 2".
        const QString head = p.head == 0 ? tr("the master head") : tr("head %1").arg(p.head + 1);
        QString line =
            p.firstSheet == p.lastSheet
                ? tr("Sheet %1, %2").arg(p.firstSheet).arg(head)
                : tr("Sheets %1-%2 (its copies), %3").arg(p.firstSheet).arg(p.lastSheet).arg(head);
        // sets includes the one just named: with 5, the line speaks of the 4 after it.
        if (p.sets > 1)
            line += tr(", and the same on the %1 sheet sets after it").arg(p.sets - 1);
        lines << line;
    }
    // With 15 places, 12 are listed and this line counts the other 3.
    if (m_places.size() > kPlacesShown)
        lines << tr("… and on %1 more heads.").arg(m_places.size() - kPlacesShown);
    m_result->setText(lines.join(QLatin1Char('\n')));
}
