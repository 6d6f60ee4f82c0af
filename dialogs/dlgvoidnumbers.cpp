/*
 * Collects a list of numbers and a reason, and lets the dialog be accepted only when both are
 * usable. Each edit of either field runs check(), which parses the list into m_runs, shows the
 * parser's message and enables or disables the Void button. accept() relies on that same check, so
 * numbers() and reason() give the caller what was tested last.
 */
#include "dlgvoidnumbers.h"

#include "register/numberruns.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgVoidNumbers::CDlgVoidNumbers(const QString &numbers, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgVoidNumbers"));
    setWindowTitle(tr("Void Numbers"));
    auto *intro = new QLabel(tr("Voided numbers are never printed again; the register keeps them "
                                "with the reason, and the gaps report lists them."),
                             this);
    intro->setWordWrap(true);
    m_numbers = new QLineEdit(numbers, this);
    m_numbers->setObjectName(QStringLiteral("numbers"));
    m_numbers->setToolTip(tr("Numbers and ranges, such as 1-10, 25, 40-45"));
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(QStringLiteral("reason"));
    m_reason->setMaxLength(500);
    m_reason->setPlaceholderText(tr("Required, such as: spoilt in a paper jam"));
    auto *numbersLabel = new QLabel(tr("&Numbers:"), this);
    numbersLabel->setBuddy(m_numbers);
    auto *reasonLabel = new QLabel(tr("&Reason:"), this);
    reasonLabel->setBuddy(m_reason);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // AcceptRole makes a click on this button emit the box's accepted signal. The button has to
    // exist before check() runs, which sets its enabled state.
    m_ok = buttons->addButton(tr("&Void"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("void"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgVoidNumbers::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_numbers, &QLineEdit::textChanged, this, &CDlgVoidNumbers::check);
    connect(m_reason, &QLineEdit::textChanged, this, &CDlgVoidNumbers::check);

    auto *form = new QFormLayout;
    form->addRow(numbersLabel, m_numbers);
    form->addRow(reasonLabel, m_reason);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    // The numbers come filled in from the job chosen: the reason is what is left to type.
    (numbers.isEmpty() ? m_numbers : m_reason)->setFocus(Qt::OtherFocusReason);
    // The numbers were filled in before the signals were connected, so the first check is made by
    // hand.
    check();
}

// Trims the ends and turns each run of white space into one space, so a reason of spaces alone
// counts as empty.
QString CDlgVoidNumbers::reason() const
{
    return m_reason->text().simplified();
}

void CDlgVoidNumbers::check()
{
    QString error;
    // An empty field is not parsed: it shows no message and merely leaves the button disabled.
    const std::optional<QList<NumberRun>> runs = m_numbers->text().trimmed().isEmpty()
                                                     ? std::nullopt
                                                     : NumberRuns::parse(m_numbers->text(), &error);
    // A list that does not parse empties m_runs, so numbers() cannot return the runs of an earlier
    // text.
    m_runs = runs.value_or(QList<NumberRun>());
    m_problem->setText(m_numbers->text().trimmed().isEmpty() ? QString() : error);
    m_ok->setEnabled(!m_runs.isEmpty() && !reason().isEmpty());
}

// Tests again, as this can be called without a click on the button; when the check fails the
// dialog simply stays open.
void CDlgVoidNumbers::accept()
{
    check();
    if (m_ok->isEnabled())
        QDialog::accept();
}
