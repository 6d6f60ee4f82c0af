/*
 * Runs a print job from the editor: it settles the sheet range and background mode, with or
 * without the print dialog, then hands both to PrintOnPrinter. The window is disabled for the
 * whole run and enabled again before a failure is shown. A job without sheets, a dismissed dialog
 * and a cancelled job return false without a message.
 */
#include "printcommands.h"

#include "dlgprogress.h"
#include "printdelivery.h"

#include "model/sequoradoc.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

bool PrintTemplate(QWidget *parent, const CSequoraDoc &doc, QPrinter &printer, bool withDialog,
                   PrintBackgroundMode background)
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
        // How the PDF background goes to the printer.
        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("backgroundTab"));
        tab->setWindowTitle(QApplication::translate("PrintTemplate", "Background"));
        auto *asPdf = new QRadioButton(QApplication::translate("PrintTemplate", "As in the &PDF"), tab);
        asPdf->setObjectName(QStringLiteral("backgroundAsInPdf"));
        auto *asImage = new QRadioButton(QApplication::translate("PrintTemplate", "As an &image"), tab);
        asImage->setObjectName(QStringLiteral("backgroundAsImage"));
        (background == BackgroundAsImage ? asImage : asPdf)->setChecked(true);
        auto *layout = new QVBoxLayout(tab);
        layout->addWidget(asPdf);
        layout->addWidget(asImage);
        layout->addStretch();
        dialog.setOptionTabs({tab});
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The button preset from the caller's mode stays checked if the tab was never shown, so
        // that mode then survives.
        background = asImage->isChecked() ? BackgroundAsImage : BackgroundAsInPdf;
        if (printer.printRange() == QPrinter::PageRange) {
            from = printer.fromPage();
            to = printer.toPage();
        }
    }

    // Nothing may change the template while the job runs and the user interface is pumped.
    if (window)
        window->setEnabled(false);
    // A dialog is a window of its own, so disabling its parent does not disable it, and Cancel
    // still works.
    CDlgProgress progress(window);
    QString error;
    const JobResult result = PrintOnPrinter(doc, printer, from, to, &progress, &error, background);
    // Hidden before the editor comes back to life, so the box cannot cover the warning or be used
    // after the job.
    progress.hide();
    if (window)
        window->setEnabled(true);
    if (result == JobResult::Failed)
        QMessageBox::warning(window, QApplication::applicationName(), error, QMessageBox::Ok);
    return result == JobResult::Done;
}
