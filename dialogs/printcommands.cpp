#include "printcommands.h"

#include "dlgprogress.h"
#include "print/printdelivery.h"

#include "model/duplicates.h"
#include "model/template.h"
#include "model/ticketlayout.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

bool PrintTemplate(QWidget *parent, const Template &doc, QPrinter &printer, bool withDialog,
                   PrintBackgroundMode background)
{
    QWidget *window = parent ? parent->window() : nullptr;
    const qint64 sheets = doc.sheetCount();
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
        auto *asPdf =
            new QRadioButton(QApplication::translate("PrintTemplate", "As in the &PDF"), tab);
        asPdf->setObjectName(QStringLiteral("backgroundAsInPdf"));
        auto *asImage =
            new QRadioButton(QApplication::translate("PrintTemplate", "As an &image"), tab);
        asImage->setObjectName(QStringLiteral("backgroundAsImage"));
        (background == BackgroundAsImage ? asImage : asPdf)->setChecked(true);
        auto *layout = new QVBoxLayout(tab);
        layout->addWidget(asPdf);
        layout->addWidget(asImage);
        layout->addStretch();
        dialog.setOptionTabs({tab});
        if (dialog.exec() != QDialog::Accepted)
            return false;
        background = asImage->isChecked() ? BackgroundAsImage : BackgroundAsInPdf;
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
    const JobResult result = PrintOnPrinter(doc, printer, from, to, &progress, &error, background);
    progress.hide();
    if (window)
        window->setEnabled(true);
    if (result == JobResult::Failed)
        QMessageBox::warning(window, QApplication::applicationName(), error, QMessageBox::Ok);
    return result == JobResult::Done;
}

DuplicateAnswer AskAboutDuplicates(QWidget *parent, const Template &doc, const QString &goOnText)
{
    const std::optional<DuplicateNumber> duplicate = FindDuplicateNumber(doc);
    if (!duplicate)
        return DuplicateAnswer::NoDuplicates;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    DuplicateMessage(doc, *duplicate), QMessageBox::NoButton,
                    parent ? parent->window() : nullptr);
    box.setObjectName(QStringLiteral("duplicateWarning"));
    QPushButton *goOn = box.addButton(goOnText, QMessageBox::AcceptRole);
    goOn->setObjectName(QStringLiteral("goOn"));
    QPushButton *renumber = nullptr;
    const std::optional<CutAndStackLayout> piles = FindCutAndStack(doc);
    if (piles && !IsCutAndStack(doc) && RenumberProblem(doc, *piles).isEmpty()) {
        renumber = box.addButton(QApplication::translate("PrintTemplate", "&Renumber Tickets"),
                                 QMessageBox::ActionRole);
        renumber->setObjectName(QStringLiteral("renumber"));
    }
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancel"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == goOn)
        return DuplicateAnswer::GoOn;
    if (renumber && box.clickedButton() == renumber)
        return DuplicateAnswer::Renumber;
    return DuplicateAnswer::Cancel;
}
