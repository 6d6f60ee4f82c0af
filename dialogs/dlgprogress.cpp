/*
 * Shows the progress of a job in a modeless box that appears when there is something to tell, and
 * keeps a confirmed cancel. The job calls in through the PrintProgress methods; painting and the
 * Cancel button work only while processEvents() or appear() lets events through. Once reject() has
 * set m_bUserAbort nothing here clears it, so the box does not appear again and each job needs a
 * new one.
 */
#include "dlgprogress.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CDlgProgress::CDlgProgress(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CDlgProgress"));
    setWindowModality(Qt::NonModal);
    auto *group = new QGroupBox(this);
    m_text = new QLabel(tr("Preparing the template for printing. Please Wait."), group);
    m_text->setObjectName(QStringLiteral("progressText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_note = new QLabel(group);
    m_note->setObjectName(QStringLiteral("progressNote"));
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->hide();
    m_bar = new QProgressBar(group);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setTextVisible(false);
    // A range of 0 to 0 makes Qt show a busy indicator, until a real count is known.
    m_bar->setRange(0, 0);
    auto *cancel = new QPushButton(tr("Cancel"), group);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &CDlgProgress::reject);

    auto *inner = new QVBoxLayout(group);
    inner->addWidget(m_text);
    inner->addWidget(m_note);
    inner->addWidget(m_bar);
    inner->addWidget(cancel, 0, Qt::AlignHCenter);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(group);
    setMinimumWidth(360);
}

void CDlgProgress::setRange(int bands)
{
    m_text->setText(tr("Preparing the template for printing. Please Wait."));
    // At least 1, since a maximum of 0 would turn the bar back into the busy indicator.
    m_bar->setRange(0, std::max(bands, 1));
    m_bar->setValue(0);
    appear();
}

void CDlgProgress::step()
{
    if (m_bar->value() < m_bar->maximum())
        m_bar->setValue(m_bar->value() + 1);
}

void CDlgProgress::processEvents()
{
    if (!m_bUserAbort)
        QApplication::processEvents();
}

void CDlgProgress::appear()
{
    if (isVisible() || m_bUserAbort)
        return;
    // The events are handled at once so that the box is painted before the job's next stretch of
    // work blocks the thread.
    show();
    raise();
    QApplication::processEvents();
}

void CDlgProgress::reportError(const QString &message)
{
    QMessageBox::warning(this, QApplication::applicationName(), message, QMessageBox::Ok);
}

void CDlgProgress::note(const QString &message)
{
    m_note->setText(message);
    m_note->setVisible(!message.isEmpty());
    appear();
}

QString CDlgProgress::noteText() const
{
    return m_note->text();
}

void CDlgProgress::sheetDone(qint64 sheet, qint64 total)
{
    if (total <= kLongJob)
        return;
    // The text changes only now and then to spare the job: for 1000 sheets at 1, 50, 100 and so on
    // to 1000, which is 21 times.
    if (sheet == 1 || sheet % 50 == 0 || sheet == total) {
        m_text->setText((m_stepText.isEmpty() ? tr("Printing sheet %1 of %2.") : m_stepText)
                            .arg(sheet)
                            .arg(total));
        // The bar counts in int, so for larger totals only the text moves on.
        if (total <= 1'000'000) {
            m_bar->setRange(0, int(total));
            m_bar->setValue(int(sheet));
        }
        appear();
    }
}

// Cancel and Escape both end here. The question blocks the call that delivered the click, so the
// job waits for the answer; No changes nothing. After a confirmed cancel further calls return at
// once.
void CDlgProgress::reject()
{
    if (m_bUserAbort)
        return;
    if (QMessageBox::question(this, QApplication::applicationName(),
                              tr("Are you sure you want to cancel the print job?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        m_bUserAbort = true;
        hide();
    }
}
