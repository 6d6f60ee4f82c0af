/*
 * Prints a three-page document over a PDF background to a file, presses Cancel in the progress
 * dialog and answers the question that follows. PrintTemplate does not return until the job ends,
 * so the user's part is played by zero-delay timers that fire from the event processing inside it.
 * The answer decides whether the output file exists; either way the main window must work again
 * and no cache file may remain.
 */
#include "model/sequoradoc.h"
#include "render/dlgprogress.h"
#include "render/printcommands.h"
#include "render/printersetup.h"
#include "testenv.h"
#include "testpdf.h"

#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Data table columns need a type known to Qt's meta-type system.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestDlgProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void cancelAsksFirst_data();
    void cancelAsksFirst();
};

void TestDlgProgress::cancelAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("printed");
    QTest::newRow("No goes on") << QMessageBox::No << true;
    QTest::newRow("Yes stops") << QMessageBox::Yes << false;
}

// Cancel pressed while the background is being prepared, the question answered by the user.
void TestDlgProgress::cancelAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, printed);

    CSequoraDoc doc;
    doc.OnNewDocument();
    doc.m_nTotalPages = 3;
    doc.SetPdf(PdfContent::open(makeTestPdf({{612, 792}})), "form.pdf", 1);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    printer.setResolution(150);

    QMainWindow window;
    window.show();
    QString question;
    // Queued before PrintTemplate is called, because nothing after that call runs until the job is
    // over.
    QTimer::singleShot(0, [&] {
        auto *progress = window.findChild<CDlgProgress *>();
        QVERIFY(progress && progress->isVisible());
        // Must be queued before the click below, which opens a modal question and may not return
        // until it is answered.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            question = box->text();
            box->button(answer)->click();
        });
        progress->findChild<QPushButton *>("cancelButton")->click();
    });
    QCOMPARE(PrintTemplate(&window, doc, printer, false), printed);
    // A QVERIFY failing in a timer leaves only its lambda; the text then stays empty and this
    // comparison fails too.
    QCOMPARE(question, QStringLiteral("Are you sure you want to cancel the print job?"));
    QCOMPARE(QFile::exists(dir.filePath("out.pdf")), printed);
    QVERIFY(window.isEnabled());
    QCOMPARE(QDir(QDir::tempPath()).entryList({"SQ2*"}, QDir::Files), QStringList());
}

QTEST_MAIN(TestDlgProgress)
#include "tst_dlgprogress.moc"
