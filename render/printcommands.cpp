#include "printcommands.h"

#include "dlgprogress.h"
#include "printersetup.h"

#include "model/sequoradoc.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <limits>

bool PrintTemplate(QWidget *parent, const CSequoraDoc &doc, QPrinter &printer, bool withDialog)
{
    const qint64 sheets = doc.GetSheetCount();
    // Qt's page numbers are int; a longer job prints whole unless a range is chosen.
    const int last = int(std::min<qint64>(sheets, std::numeric_limits<int>::max()));
    qint64 from = 1, to = sheets;
    if (withDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, std::max(last, 1));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (printer.printRange() == QPrinter::PageRange) {
            from = printer.fromPage();
            to = printer.toPage();
        }
    }
    if (sheets <= 0)
        return false;

    QWidget *window = parent ? parent->window() : nullptr;
    if (window)
        window->setEnabled(false);
    CDlgProgress progress(window);
    progress.show();
    progress.raise();
    QApplication::processEvents();

    QString error;
    const JobResult result = PrintSheets(doc, printer, GeometryOf(printer.pageLayout(), printer.resolution()),
                                         from, to, &progress, &error);
    if (result == JobResult::Cancelled)
        printer.abort();
    progress.hide();
    if (window)
        window->setEnabled(true);
    if (result == JobResult::Failed)
        QMessageBox::warning(window, QApplication::applicationName(), error, QMessageBox::Ok);
    return result == JobResult::Done;
}
