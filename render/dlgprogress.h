#pragma once

#include "printjob.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The modeless progress box of a print job: the background's bands, then the sheets. Cancel
// asks first; a confirmed cancel is what cancelled() reports from then on.
class CDlgProgress : public QDialog, public PrintProgress
{
    Q_OBJECT
public:
    explicit CDlgProgress(QWidget *parent = nullptr);

    void SetProgressRange(int n);
    void StepProgress();

    void setRange(int bands) override { SetProgressRange(bands); }
    void step() override { StepProgress(); }
    bool cancelled() override;
    void reportError(const QString &message) override;
    void sheetDone(qint64 sheet, qint64 total) override;

    bool userAbort() const { return m_bUserAbort; }

public slots:
    void reject() override;

private:
    QLabel *m_text;
    QProgressBar *m_bar;
    bool m_bUserAbort = false;
};
