#include "printcommands.h"

#include "dlgprogress.h"
#include "printdelivery.h"

#include "model/sequoradoc.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <limits>

bool PrintTemplate(QWidget *parent, const CSequoraDoc &doc, QPrinter &printer, bool withDialog)
{
    QWidget *window = parent ? parent->window() : nullptr;
    const qint64 sheets = doc.GetSheetCount();
    if (sheets <= 0)
        return false;
    // Qt's page numbers are int; a longer job prints whole unless a range is chosen.
    const int last = int(std::min<qint64>(sheets, std::numeric_limits<int>::max()));
    qint64 from = 1, to = sheets;
    if (withDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, last);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (printer.printRange() == QPrinter::PageRange) {
            from = printer.fromPage();
            to = printer.toPage();
        }
    }

    // Nothing may change the template while the job runs and the user interface is pumped.
    if (window)
        window->setEnabled(false);
    CDlgProgress progress(window);
    QString error;
    const JobResult result = PrintOnPrinter(doc, printer, from, to, &progress, &error);
    progress.hide();
    if (window)
        window->setEnabled(true);
    if (result == JobResult::Failed)
        QMessageBox::warning(window, QApplication::applicationName(), error, QMessageBox::Ok);
    return result == JobResult::Done;
}
