#pragma once

#include "print/printjob.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The modeless progress box of a print job. It shows itself while the background is rasterised
// ("Preparing the template…") and while the sheets of a long job are sent ("Printing sheet N
// of M"); a short job without background shows nothing. Cancel asks first; a confirmed cancel
// is what cancelled() reports from then on.
class CDlgProgress : public QDialog, public PrintProgress
{
    Q_OBJECT
public:
    explicit CDlgProgress(QWidget *parent = nullptr);

    // Jobs of more sheets than this show their progress while the sheets are sent.
    static constexpr qint64 kLongJob = 200;

    void setRange(int bands) override;
    void step() override;
    void sheetDone(qint64 sheet, qint64 total) override;
    void processEvents() override;
    bool cancelled() const override { return m_bUserAbort; }
    void reportError(const QString &message) override;
    void note(const QString &message) override;
    QString noteText() const;
    // What a long job's steps are called: "%1" the step done, "%2" of how many (pages to number
    // in place of sheets to print).
    void setStepText(const QString &text) { m_stepText = text; }

    bool userAbort() const { return m_bUserAbort; }

public slots:
    void reject() override;

private:
    void appear();

    QLabel *m_text;
    QLabel *m_note;
    QProgressBar *m_bar;
    bool m_bUserAbort = false;
    QString m_stepText;
};
