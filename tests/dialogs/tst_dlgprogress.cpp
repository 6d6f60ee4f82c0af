#include "dialogs/dlgprogress.h"
#include "dialogs/printcommands.h"
#include "print/printersetup.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"

#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
};

namespace {

// Records the texts the progress box showed itself with.
struct ShowWatcher : QObject
{
    QStringList shown;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *box = qobject_cast<CDlgProgress *>(o))
                shown << box->findChild<QLabel *>("progressText")->text();
        return false;
    }
};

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
    printer.setResolution(150);
}

} // namespace

void TestDlgProgress::cancelAsksFirst_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("printed");
    QTest::newRow("bands, No goes on") << true << 3 << QMessageBox::No << true;
    QTest::newRow("bands, Yes stops") << true << 3 << QMessageBox::Yes << false;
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
    QFile previous(out);
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("previous job");
    previous.close();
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
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("short job, no background")
        << false << 3 << int(BackgroundAsInPdf) << QStringList();
    QTest::newRow("background as in the PDF: nothing to prepare")
        << true << 3 << int(BackgroundAsInPdf) << QStringList();
    QTest::newRow("background as an image")
        << true << 3 << int(BackgroundAsImage)
        << QStringList{"Preparing the template for printing. Please Wait."};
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
    qApp->installEventFilter(&watcher);
    QVERIFY(PrintTemplate(&window, doc, printer, false, PrintBackgroundMode(mode)));
    qApp->removeEventFilter(&watcher);
    QCOMPARE(watcher.shown, shown);
}

QTEST_MAIN(TestDlgProgress)
#include "tst_dlgprogress.moc"
