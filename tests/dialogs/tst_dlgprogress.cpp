#include "dialogs/dlgprogress.h"
#include "dialogs/printcommands.h"
#include "print/printdelivery.h"
#include "print/printersetup.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// addColumn and QFETCH carry the answer through Qt's metatype system. The declaration has to stand
// at global scope, ahead of the first use of the type there.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestDlgProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void cancelAsksFirst_data();
    void cancelAsksFirst();
    void shownOnlyForWork_data();
    void shownOnlyForWork();
    void printDialogChoices_data();
    void printDialogChoices();
    void printDialogSendsInJobs();
    void longJobSaysSo_data();
    void longJobSaysSo();
    void messagesOfAJob_data();
    void messagesOfAJob();
};

namespace {

// Records the texts the progress box showed itself with.
struct ShowWatcher : QObject
{
    // One entry for each time a progress box was shown, in order; an empty list means none
    // appeared.
    QStringList shown;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The label is read at the moment of showing, so a text set afterwards is not recorded.
        // The cast leaves out the show events of other windows, which also pass through a filter
        // on the application.
        if (e->type() == QEvent::Show)
            if (auto *box = qobject_cast<CDlgProgress *>(o))
                shown << box->findChild<QLabel *>("progressText")->text();
        // False lets the event go on to its receiver; true would swallow it and the windows would
        // miss their events.
        return false;
    }
};

// Without a background the template keeps newTemplate's own pdf fields, and only the sheet count
// decides how much work there is.
Template makeJob(int sheets, bool background)
{
    Template doc = newTemplate();
    doc.totalPages = sheets;
    if (background) {
        doc.pdf = makeTestPdf({{612, 792}});
        doc.pdfFileName = "form.pdf";
    }
    return doc;
}

// A printer without any CUPS queue: a PDF file.
void printToFile(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // HighResolution makes a PDF printer 1200 dots per inch; at 150 a page 8.5 in wide is 1275
    // dots across instead of 10200. The resolution must be set before a painter begins on the
    // printer.
    printer.setResolution(150);
}

// The file a job to `path` would replace, holding "previous job".
bool writePreviousJob(const QString &path)
{
    QFile previous(path);
    return previous.open(QIODevice::WriteOnly) && previous.write("previous job") == 12;
}

// Keeps the text of every message box shown and closes it.
struct MessageWatcher : QObject
{
    QStringList texts;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(o)) {
                texts << box->text();
                QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
            }
        return false;
    }
};

} // namespace

void TestDlgProgress::cancelAsksFirst_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("printed");
    // Three sheets are enough here, because preparing the background as an image already shows the
    // box that has the Cancel button.
    QTest::newRow("bands, No goes on") << true << 3 << QMessageBox::No << true;
    QTest::newRow("bands, Yes stops") << true << 3 << QMessageBox::Yes << false;
    // With no background to prepare, a short job shows no box and there would be nothing to
    // cancel, hence the large sheet count.
    QTest::newRow("sheets, No goes on") << false << 3000 << QMessageBox::No << true;
    QTest::newRow("sheets, Yes stops") << false << 3000 << QMessageBox::Yes << false;
}

// Cancel pressed while the background is prepared or the sheets are sent, the question
// answered by the user: after Yes nothing reaches the output, and the file it would have
// replaced stays as it was.
void TestDlgProgress::cancelAsksFirst()
{
    QFETCH(bool, background);
    QFETCH(int, sheets);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, printed);

    const Template doc = makeJob(sheets, background);
    QTemporaryDir dir;
    const QString out = dir.filePath("out.pdf");
    QVERIFY(writePreviousJob(out));
    QFile previous(out);
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, out);

    QMainWindow window;
    window.show();
    QString question;
    QTimer::singleShot(0, [&] {
        auto *progress = window.findChild<CDlgProgress *>();
        QVERIFY(progress && progress->isVisible());
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            question = box->text();
            box->button(answer)->click();
        });
        progress->findChild<QPushButton *>("cancelButton")->click();
    });
    // The bands are those of the image path.
    QCOMPARE(PrintTemplate(&window, doc, printer, false, BackgroundAsImage), printed);
    QCOMPARE(question, QStringLiteral("Are you sure you want to cancel the print job?"));
    QVERIFY(previous.open(QIODevice::ReadOnly));
    const QByteArray now = previous.readAll();
    QCOMPARE(now.startsWith("%PDF"), printed);
    if (!printed)
        QCOMPARE(now, QByteArray("previous job"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.pdf"}); // no spool file left
    QCOMPARE(printer.outputFileName(), out);
    QVERIFY(window.isEnabled());
    QCOMPARE(QDir(QDir::tempPath()).entryList({"SQ2*"}, QDir::Files), QStringList());
}

void TestDlgProgress::shownOnlyForWork_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("sheets");
    // Held as an int, for which no metatype declaration is needed, and cast back for the call.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("short job, no background")
        << false << 3 << int(BackgroundAsInPdf) << QStringList();
    QTest::newRow("background as in the PDF: nothing to prepare")
        << true << 3 << int(BackgroundAsInPdf) << QStringList();
    QTest::newRow("background as an image")
        << true << 3 << int(BackgroundAsImage)
        << QStringList{"Preparing the template for printing. Please Wait."};
    // Nothing is prepared first, so the box already names sheet 1 when it appears.
    QTest::newRow("long job") << false << 1000 << int(BackgroundAsInPdf)
                              << QStringList{"Printing sheet 1 of 1000."};
}

// The box is for the rasterising and for long jobs; a short job shows nothing.
void TestDlgProgress::shownOnlyForWork()
{
    QFETCH(bool, background);
    QFETCH(int, sheets);
    QFETCH(int, mode);
    QFETCH(QStringList, shown);
    const Template doc = makeJob(sheets, background);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, dir.filePath("out.pdf"));
    QMainWindow window;
    window.show();
    ShowWatcher watcher;
    // The box does not exist yet and is made inside PrintTemplate, so the filter goes on the
    // application, which sees the events of its objects.
    qApp->installEventFilter(&watcher);
    QVERIFY(PrintTemplate(&window, doc, printer, false, PrintBackgroundMode(mode)));
    qApp->removeEventFilter(&watcher);
    QCOMPARE(watcher.shown, shown);
}

void TestDlgProgress::printDialogChoices_data()
{
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<bool>("notPrinted");
    QTest::addColumn<int>("pages"); // 0: refused, the dialog stays open
    QTest::addColumn<QString>("message");
    QTest::newRow("the whole job") << ""
                                   << "" << false << 12 << "";
    // Sheets 3, 4, 5 and 9: four pages.
    QTest::newRow("a list of sheets") << "3-5, 9"
                                      << "" << false << 4 << "";
    QTest::newRow("the sheets with numbers") << ""
                                             << "2,7-8" << true << 3 << "";
    // Sheets 11 and 12 exist, but the list is refused as a whole and not cut down to them.
    QTest::newRow("a sheet past the job") << "11-13"
                                          << "" << false << 0 << "1 to 12";
    // Either list would do alone; filling both is what is refused.
    QTest::newRow("sheets and numbers") << "1"
                                        << "1" << false << 0 << "not both";
    QTest::newRow("numbers not in the job") << ""
                                            << "500" << false << 0 << "No sheet";
}

// The print dialog's own tabs: a list of sheets or of numbers prints those sheets; a list that is
// no part of the job says why and keeps the dialog open; "Not printed" leaves the background out
// and is handed back to be kept with the template.
void TestDlgProgress::printDialogChoices()
{
    QFETCH(QString, sheets);
    QFETCH(QString, numbers);
    QFETCH(bool, notPrinted);
    QFETCH(int, pages);
    QFETCH(QString, message);
    const Template doc = makeJob(12, true);
    QTemporaryDir dir;
    const QString out = dir.filePath("out.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, out);
    QMainWindow window;
    window.show();
    QString warning;
    // Stays empty unless the callback runs, which tells "not called" from "called with false".
    std::optional<bool> kept;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>("sheetList")->setText(sheets);
        dialog->findChild<QLineEdit *>("numberList")->setText(numbers);
        dialog->findChild<QRadioButton *>(notPrinted ? "backgroundNotPrinted" : "backgroundAsInPdf")
            ->setChecked(true);
        if (pages == 0) {
            // Queued ahead of dialog->accept(), which opens the warning and waits in it. The last
            // timer, after the warning is closed, rejects the dialog; without that PrintTemplate
            // would go on waiting for a choice.
            QTimer::singleShot(0, [&, dialog] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                warning = box->text();
                box->accept();
                QTimer::singleShot(0, dialog, [dialog] {
                    QVERIFY(dialog->isVisible()); // still open for a better list
                    dialog->reject();
                });
            });
        }
        dialog->accept();
    });
    const bool printed = PrintTemplate(&window, doc, printer, true, BackgroundAsInPdf,
                                       [&kept](bool print) { kept = print; });
    QCOMPARE(printed, pages > 0);
    if (pages == 0) {
        QVERIFY2(warning.contains(message), qPrintable(warning));
        QVERIFY(!QFile::exists(out));
        return;
    }
    // The call passed BackgroundAsInPdf, so only "Not printed" is a change to hand back. The check
    // is that the callback ran, not which value it got.
    QCOMPARE(kept.has_value(), notPrinted);
    // A plain text match on pdfinfo's padded label, so the number of spaces matters.
    QVERIFY(toolOutput("pdfinfo", {out}).contains("Pages:           " + QByteArray::number(pages)));
    // pdfimages prints two heading lines even when there are no images; a third line means at
    // least one.
    const bool anyBackground =
        toolOutput("pdfimages", {"-list", out}).trimmed().split('\n').size() > 2;
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A background can reach the output as an image or as a form object, so either counts as
    // printed and both must be missing otherwise.
    QCOMPARE(anyBackground || file.readAll().contains("/Subtype /Form"), !notPrinted);
}

// "Send in jobs of 5 sheets": a job of 12 sheets printed to a file is three files of 5, 5 and 2
// sheets, named in order, and no file of the whole.
void TestDlgProgress::printDialogSendsInJobs()
{
    const Template doc = makeJob(12, false);
    QTemporaryDir dir;
    const QString out = dir.filePath("out.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, out);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QCheckBox *>("sendInJobs")->setChecked(true);
        dialog->findChild<QLineEdit *>("jobSheets")->setText("5");
        dialog->accept();
    });
    QVERIFY(PrintTemplate(&window, doc, printer, true));
    QVERIFY(!QFile::exists(out));
    const QList<int> pages{5, 5, 2};
    for (int k = 0; k < 3; ++k) {
        // k runs from 0 to 2, giving out-0001.pdf to out-0003.pdf.
        const QString part = dir.filePath(QStringLiteral("out-000%1.pdf").arg(k + 1));
        QVERIFY2(toolOutput("pdfinfo", {part})
                     .contains("Pages:           " + QByteArray::number(pages[k])),
                 qPrintable(part));
    }
    QCOMPARE(printer.outputFileName(), out); // the printer's own settings as they were
}

void TestDlgProgress::longJobSaysSo_data()
{
    QTest::addColumn<qint64>("sheets");
    QTest::addColumn<int>("perMinute"); // 0: CUPS does not say
    QTest::addColumn<QString>("note");
    // 1800 sheets at 30 a minute are exactly 60 minutes, which is not yet past an hour. One sheet
    // more gives 60.03 minutes, shown as 1.0 hours.
    QTest::newRow("an hour to the sheet") << qint64(1800) << 30 << "";
    QTest::newRow("past an hour")
        << qint64(1801) << 30
        << "1801 sheets take about 1.0 hours on Office at 30 sheets a minute.";
    QTest::newRow("a day") << qint64(43200) << 30
                           << "43200 sheets take about 24.0 hours on Office at 30 sheets a minute.";
    // With no speed known, 100 sheets a minute is assumed: 6000 sheets are exactly an hour and get
    // no note.
    QTest::newRow("unknown printer, short") << qint64(6000) << 0 << "";
    QTest::newRow("unknown printer, long")
        << qint64(2000000) << 0
        << "2000000 sheets take more than an hour even on a printer of 100 sheets a minute.";
}

// A job past an hour on its printer says how long, in the progress box, which shows it without
// stopping the job.
void TestDlgProgress::longJobSaysSo()
{
    QFETCH(qint64, sheets);
    QFETCH(int, perMinute);
    QFETCH(QString, note);
    QCOMPARE(LongJobNote(sheets, perMinute, QStringLiteral("Office")), note);
    CDlgProgress progress;
    progress.note(note);
    QCOMPARE(progress.noteText(), note);
    // The box is never shown here, so isVisible() would be false in every row; isVisibleTo tells
    // whether the label would appear along with its box.
    QCOMPARE(progress.findChild<QLabel *>("progressNote")->isVisibleTo(&progress), !note.isEmpty());
}

void TestDlgProgress::messagesOfAJob_data()
{
    QTest::addColumn<QString>("failure"); // "symbol", or "" for a job that prints
    QTest::addColumn<QString>("preface");
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("said"); // the one message box shown; empty: none
    for (int mode : {int(BackgroundAsInPdf), int(BackgroundAsImage)}) {
        const QByteArray path = mode == BackgroundAsImage ? ", as an image" : ", as in the PDF";
        QTest::newRow("a symbol that cannot be made" + path)
            << "symbol"
            << "No." << false << mode
            << "The master head cannot show number 1000000 as an EAN-13: ";
        QTest::newRow("Greek, no background" + path) << ""
                                                     << "Αρ." << false << mode << "";
    }
    // Greek goes as glyphs of our own writer, the background with it as in the PDF.
    QTest::newRow("Greek over a background asked for as in the PDF")
        << ""
        << "Αρ." << true << int(BackgroundAsInPdf) << "";
}

// The window's print says what went wrong or what the page lost by the route it took, and
// nothing of a route to the same page: an EAN-13 that cannot hold number 1000000 in the middle
// of an exact ticket count fails the job with the head, the number and libzint's reason, and the
// file it would replace stays as it was.
void TestDlgProgress::messagesOfAJob()
{
    QFETCH(QString, failure);
    QFETCH(QString, preface);
    QFETCH(bool, background);
    QFETCH(int, mode);
    QFETCH(QString, said);
    Template doc = makeJob(failure.isEmpty() ? 2 : 2000, background);
    doc.heads[0].preface = preface;
    if (failure == "symbol") {
        doc.heads[0].kind = HeadKind::Ean13;
        doc.heads[0].data = "{number}{number}";
        doc.startNumber = 999990;
        doc.lastNumber = 1000003;
    }
    QTemporaryDir dir;
    const QString out = dir.filePath("out.pdf");
    QVERIFY(writePreviousJob(out));
    QFile previous(out);
    QPrinter printer(QPrinter::HighResolution);
    printToFile(printer, out);
    QMainWindow window;
    window.show();
    MessageWatcher watcher;
    qApp->installEventFilter(&watcher);
    const bool printed = PrintTemplate(&window, doc, printer, false, PrintBackgroundMode(mode));
    qApp->removeEventFilter(&watcher);
    QCOMPARE(printed, failure.isEmpty());
    if (said.isEmpty()) {
        QCOMPARE(watcher.texts, QStringList());
    } else {
        QCOMPARE(watcher.texts.size(), 1);
        QVERIFY2(watcher.texts[0].startsWith(said), qPrintable(watcher.texts[0]));
    }
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll().startsWith("%PDF"), printed);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.pdf"});
    QVERIFY(window.isEnabled());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDlgProgress)
#include "tst_dlgprogress.moc"
