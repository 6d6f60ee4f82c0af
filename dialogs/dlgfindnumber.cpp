#include "dlgfindnumber.h"

#include "model/template.h"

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
    return doc.heads.isEmpty() ? QStringLiteral("00001")
                               : doc.heads.first().label(doc.headValue(0, doc.heads.first()));
}
} // namespace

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

void CDlgFindNumber::find()
{
    const QString text = m_number->text().trimmed();
    m_search = text.isEmpty() ? LabelSearch() : FindLabel(m_doc, text);
    const bool found = !m_search.places.isEmpty();
    m_show->setEnabled(found);
    m_show->setDefault(found);
    if (text.isEmpty()) {
        showResult(tr("Type a number as it is printed to see which sheets print it."));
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
    if (m_search.expectedCheck)
        lines << tr("The check digit should be %1: the job prints %2.")
                     .arg(QLatin1Char(m_search.expectedCheck))
                     .arg(m_search.places.first().label);
    const QList<LabelPlace> &places = m_search.places;
    for (qsizetype i = 0; i < places.size() && i < kPlacesShown; ++i)
        lines << tr("%1: %2").arg(PlaceWords(m_doc, places[i].place), places[i].label);
    if (places.size() > kPlacesShown)
        lines << tr("… and in %1 more places.").arg(places.size() - kPlacesShown);
    showResult(lines.join(QLatin1Char('\n')));
}
