#include "app/aboutdlg.h"
#include "app/commandline.h"
#include "app/docmanager.h"
#include "app/helpviewer.h"
#include "app/sequoraapp.h"
#include "app/sequoradoc.h"
#include "dialogs/dlgnewtemplate.h"
#include "dialogs/dlgtickets.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "format/sqtcodec.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "pdf/pdfcontent.h"
#include "print/printersetup.h"
#include "register/numberregister.h"
#include "testenv.h"
#include "testfile.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "twipstest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cups/cups.h>

// Lets a button be a column of a test table: QtTest stores cells by meta-type, and QFETCH reads
// them back by the same type.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

using Run = EditorController::Run;

CommandLine commandLine(const QStringList &args)
{
    return CommandLine::parse(args);
}

// The background shows: its page can be had from the template's bytes.
bool showsPdf(const Template &t)
{
    return PdfPageOf(t.pdf, t.pdfPage).IsValid();
}

} // namespace

class TestSequoraApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void settingsReadAtStartWrittenAtExit_data();
    void settingsReadAtStartWrittenAtExit();
    void windowChoicesWrittenAtExit();
    void startWithoutFile();
    void startWithFile();
    void startWithDamagedFile();
    void pdfOfferedAsNewTemplate_data();
    void pdfOfferedAsNewTemplate();
    void damagedFileLeavesTemplate();
    void savePrompt_data();
    void savePrompt();
    void saveAndRecentFiles();
    void droppedFileOpens_data();
    void droppedFileOpens();
    void keyboardBackAfterDialog();
    void aboutBox();
    void helpIsBuiltBesideTheProgram();
    void userGuideIsFoundWhereItIsInstalled_data();
    void fileChoosersStartBesideTheTemplate();
    void userGuideIsFoundWhereItIsInstalled();
    void printsOnTheTemplatesPaper();
    void cancelDuringALaterPart();

private:
    QString saved(const char *name, int startNumber);
    // Lives as long as the test object and is deleted with its contents at the end.
    QTemporaryDir m_dir;
};

void TestSequoraApp::initTestCase()
{
    // A QSettings made without arguments finds its store by the organization and application
    // names, so these are set before init() first clears that store.
    setTestApplicationNames();
}

void TestSequoraApp::init()
{
    // QtTest calls init() before every data row as well as every plain test. Without it the
    // millimetres row would leave its units behind for whatever runs next.
    QSettings().clear();
}

// Writes a new template under the given name into m_dir and returns its path, or an empty string
// if writing fails. The start number is the file's mark: tests compare it later to tell which
// template is open.
QString TestSequoraApp::saved(const char *name, int startNumber)
{
    Template doc = newTemplate();
    doc.startNumber = startNumber;
    const QString path = m_dir.filePath(QString::fromLatin1(name));
    QString error;
    return SqtCodec::writeFile(path, doc, &error) ? path : QString();
}

void TestSequoraApp::settingsReadAtStartWrittenAtExit_data()
{
    // A QVariant column can say "no such key": an invalid variant means the setting is not written
    // at all, which a plain number could not express.
    QTest::addColumn<QVariant>("units");
    QTest::addColumn<QVariant>("view");
    QTest::addColumn<bool>("captions");
    QTest::addColumn<uint>("unitsAtExit");
    QTest::addColumn<uint>("viewAtExit");
    // The view value carries the captions option as 8: 28 is 16 + 8 + 4 with captions on, and the
    // next row's 20 is 16 + 4 with them off.
    QTest::newRow("first start") << QVariant() << QVariant() << true << 32809u << 28u;
    QTest::newRow("View 20, captions off") << QVariant() << QVariant(20) << false << 32809u << 20u;
    // A units value the program does not know is replaced, not kept: 5 goes in and the default
    // 32809 is written at exit.
    QTest::newRow("Units 5 ignored") << QVariant(5) << QVariant() << true << 32809u << 28u;
    QTest::newRow("millimetres") << QVariant(32810) << QVariant() << true << 32810u << 28u;
}

void TestSequoraApp::settingsReadAtStartWrittenAtExit()
{
    QFETCH(QVariant, units);
    QFETCH(QVariant, view);
    QFETCH(bool, captions);
    QFETCH(uint, unitsAtExit);
    QFETCH(uint, viewAtExit);
    {
        QSettings s;
        // Left unwritten, the key is absent and the program has to fall back on its default.
        if (units.isValid())
            s.setValue("Settings/Units", units);
        if (view.isValid())
            s.setValue("Settings/View", view);
    }
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({})));
    QCOMPARE(app.mainFrame()->action(ID_VIEW_HEAD_CAPTIONS)->isChecked(), captions);
    // The combo's first entry stands for 32809 and its second for 32810.
    QCOMPARE(app.mainFrame()->unitsCombo()->currentIndex(), unitsAtExit == 32809u ? 0 : 1);
    // The app object is still alive when the values are read below, so they must come from
    // ExitInstance and not from a destructor.
    app.ExitInstance();
    QSettings s;
    QCOMPARE(s.value("Settings/Units").toUInt(), unitsAtExit);
    QCOMPARE(s.value("Settings/View").toUInt(), viewAtExit);
}

// The units and view options the user picks in the window are the ones the program saves.
void TestSequoraApp::windowChoicesWrittenAtExit()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({})));
    QComboBox *units = app.mainFrame()->unitsCombo();
    units->setCurrentIndex(1);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the test sends it itself.
    emit units->activated(1);
    // Captions start switched on, as the settings are empty, so one trigger turns them off and the
    // view value goes from 28 to 28 - 8 = 20.
    app.mainFrame()->action(ID_VIEW_HEAD_CAPTIONS)->trigger();
    app.ExitInstance();
    QSettings s;
    QCOMPARE(s.value("Settings/Units").toUInt(), 32810u);
    QCOMPARE(s.value("Settings/View").toUInt(), 20u);
}

void TestSequoraApp::startWithoutFile()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({})));
    const Template &doc = app.document()->tmpl();
    // Sizes are in twips, 1440 to the inch: 8.5 × 1440 = 12240 and 11 × 1440 = 15840, a portrait
    // Letter page.
    QCOMPARE(doc.paper.cx, 12240);
    QCOMPARE(doc.paper.cy, 15840);
    QCOMPARE(doc.heads.size(), 1);
    // windowTitle() gives back the raw text, where [*] is Qt's place for the modified mark. What
    // the user sees has an asterisk there or nothing.
    QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("Untitled[*] - Sequora Pro"));
    QVERIFY(app.mainFrame()->windowState() & Qt::WindowMaximized);
    // The new template's only head, index 0, is selected from the start.
    QCOMPARE(app.editor()->selection(), QList<int>{0});
}

void TestSequoraApp::startWithFile()
{
    const QString path = saved("start.sqt", 500);
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({path})));
    QTRY_COMPARE(app.document()->tmpl().startNumber, 500); // once the window is painted
    QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("start.sqt[*] - Sequora Pro"));
    QVERIFY(app.mainFrame()->windowState() & Qt::WindowMaximized);
    app.ExitInstance();
    // Read after ExitInstance, so this is the recent file list as stored for the next start.
    QCOMPARE(QSettings().value("Recent File List/File1").toString(), path);
}

// The message about a file named at start stands over the shown window, which stays open with
// a new template.
void TestSequoraApp::startWithDamagedFile()
{
    const QString path = m_dir.filePath("damaged.sqt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\x05Shop\x10");
    f.close();
    CSequoraApp app;
    QString message;
    bool windowShown = false;
    ModalAnswers answer({[&](QWidget *box) { // looks at the window, then answers the box
        QWindow *w = app.mainFrame()->windowHandle();
        windowShown = w && w->isExposed();
        const ModalAnswers::Handler answer = answerMessage(&message);
        answer(box);
    }});
    QVERIFY(app.InitInstance(commandLine({path})));
    QTRY_COMPARE(message, QStringLiteral("Unexpected file format."));
    QVERIFY(windowShown);
    QVERIFY(app.mainFrame()->isVisible());
    QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("Untitled[*] - Sequora Pro"));
    QCOMPARE(app.document()->tmpl().heads.size(), 1);
    QCOMPARE(app.document()->tmpl().startNumber, 1);
}

// A PDF file opened or dropped in place of a template is named and offered as the page of a new
// template; declined, the template stays as it was.
void TestSequoraApp::pdfOfferedAsNewTemplate_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("dropped, Yes") << false << QMessageBox::Yes;
    QTest::newRow("dropped, No") << false << QMessageBox::No;
    QTest::newRow("named at start, Yes") << true << QMessageBox::Yes;
    QTest::newRow("named at start, No") << true << QMessageBox::No;
}

void TestSequoraApp::pdfOfferedAsNewTemplate()
{
    QFETCH(bool, atStart);
    QFETCH(QMessageBox::StandardButton, answer);
    const QString pdf = m_dir.filePath("form.pdf");
    {
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // PDF sizes are in points, 72 to the inch: 792 / 72 = 11 and 612 / 72 = 8.5. The inner
        // scope closes the file, so its bytes are written out before the program opens it.
        f.write(makeTestPdf({{792, 612}})); // 11 × 8.5 inches
    }
    CSequoraApp app;
    QString message;
    if (atStart) {
        // Set up ahead of InitInstance, since the question may already come while that call runs.
        answerNextMessage(&message, answer);
        QVERIFY(app.InitInstance(commandLine({pdf})));
    } else {
        // The number 40 marks the open template, so that after No it can be told from a new one,
        // which starts at 1.
        QVERIFY(app.InitInstance(commandLine({saved("kept.sqt", 40)})));
        // The drop has to wait until this file is loaded; sent sooner, it would meet the template
        // that was there before.
        QTRY_COMPARE(app.document()->tmpl().startNumber, 40);
        answerNextMessage(&message, answer);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(pdf)});
        // A real drop is always preceded by a drag enter, so both events are sent. sendEvent
        // delivers them at once, without the window system.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(app.mainFrame(), &enter);
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(app.mainFrame(), &drop);
    }
    QTRY_VERIFY(!message.isEmpty());
    QVERIFY2(message.startsWith(QDir::toNativeSeparators(pdf) + " is a PDF file, not a template."),
             qPrintable(message));
    CSequoraDoc *doc = app.document();
    if (answer == QMessageBox::Yes) {
        QVERIFY(showsPdf(doc->tmpl()));
        // One point is 20 twips, so 792 × 612 points become 15840 × 12240: the new template's page
        // is landscape, like the PDF's.
        QCOMPARE(doc->tmpl().pageExtent(), (TwipSize{15840, 12240})); // the page gives the paper
        QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("Untitled[*] - Sequora Pro"));
        // The new template counts as unchanged although it already has a background, so closing it
        // straight away need not ask about saving.
        QVERIFY(!doc->IsModified());
    } else {
        QVERIFY(!doc->tmpl().hasPdf());
        // After No at start there was no earlier template to keep, only the new one with start
        // number 1; after a declined drop the opened one with 40 is still there.
        QCOMPARE(doc->tmpl().startNumber, atStart ? 1 : 40);
    }
    QCOMPARE(doc->tmpl().heads.size(), 1);
}

void TestSequoraApp::damagedFileLeavesTemplate()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({saved("good.sqt", 70)})));
    QTRY_COMPARE(app.mainFrame()->windowTitle(), QStringLiteral("good.sqt[*] - Sequora Pro"));
    CSequoraDoc *doc = app.document();
    app.editor()->addHead();
    app.editor()->editHeads(Run::Suffix, [](Head &h) { h.suffix = QStringLiteral("X"); });
    const Template before = doc->tmpl();

    {
        QFile f(saved("cut.sqt", 1));
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(100); // inside the master head
    }
    // Not saved first: the changes stay on screen only.
    ModalAnswers answers({pressButton(QMessageBox::No), pressButton(QMessageBox::Ok)});
    QVERIFY(!app.docManager()->OpenDocumentFile(m_dir.filePath("cut.sqt")));
    QCOMPARE(answers.seen, QStringList({"message: Save changes to good.sqt?",
                                        "message: Unexpected file format."}));
    QVERIFY(doc->tmpl() == before);
    QVERIFY(doc->IsModified());
    QCOMPARE(app.mainFrame()->windowTitle(), QStringLiteral("good.sqt[*] - Sequora Pro"));
    // What the print history and the print job are named by stays the file shown.
    QCOMPARE(app.mainFrame()->templatePath(), m_dir.filePath("good.sqt"));
}

void TestSequoraApp::savePrompt_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("replaced");
    // No discards the edit and goes on to the New Template dialog; Cancel ends the whole command
    // before that dialog.
    QTest::newRow("No: the new template comes") << QMessageBox::No << true;
    QTest::newRow("Cancel: the template stays") << QMessageBox::Cancel << false;
}

void TestSequoraApp::savePrompt()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, replaced);
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({})));
    app.editor()->setNumber(Run::StartNumber, 42);
    QString question;
    // After No, the New Template dialog: OK with its first paper.
    ModalAnswers answers({answerMessage(&question, answer),
                          [](QWidget *w) { qobject_cast<CDlgNewTemplate *>(w)->accept(); }});
    app.mainFrame()->action(ID_FILE_NEW)->trigger();
    QCOMPARE(question, QStringLiteral("Save changes to Untitled?"));
    QCOMPARE(answers.seen.size(), replaced ? 2 : 1);
    QCOMPARE(app.document()->tmpl().startNumber, replaced ? 1 : 42);
}

void TestSequoraApp::saveAndRecentFiles()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({saved("first.sqt", 3)})));
    QTRY_COMPARE(app.mainFrame()->windowTitle(), QStringLiteral("first.sqt[*] - Sequora Pro"));
    QCOMPARE(app.mainFrame()->templatePath(), m_dir.filePath("first.sqt"));
    QVERIFY(!app.mainFrame()->isWindowModified());
    app.editor()->setNumber(Run::Step, 7);
    QVERIFY(app.document()->IsModified());
    QVERIFY(app.mainFrame()->isWindowModified()); // the title shows "first.sqt* - Sequora Pro"
    QVERIFY(app.docManager()->OnFileSave());
    QVERIFY(!app.document()->IsModified());
    QVERIFY(!app.mainFrame()->isWindowModified());
    QCOMPARE(readBack(m_dir.filePath("first.sqt")).step, 7);

    QVERIFY(app.docManager()->OpenDocumentFile(saved("second.sqt", 9)));
    QCOMPARE(app.mainFrame()->templatePath(), m_dir.filePath("second.sqt"));
    QCOMPARE(app.mainFrame()->action(ID_FILE_MRU_FILE1)->text(), QStringLiteral("&1 second.sqt"));
    QCOMPARE(app.mainFrame()->action(ID_FILE_MRU_FILE1 + 1)->text(),
             QStringLiteral("&2 first.sqt"));
    app.mainFrame()->action(ID_FILE_MRU_FILE1 + 1)->trigger();
    QCOMPARE(app.document()->tmpl().startNumber, 3);
    QCOMPARE(app.mainFrame()->templatePath(), m_dir.filePath("first.sqt"));
    app.docManager()->NewDocument();
    QVERIFY(app.mainFrame()->templatePath().isEmpty());
}

void TestSequoraApp::droppedFileOpens_data()
{
    QTest::addColumn<bool>("withPdf");
    QTest::newRow("template") << false;
    // The stored PDF follows the heads, well within the first kilobyte: still a template.
    QTest::newRow("template with a PDF background") << true;
}

void TestSequoraApp::droppedFileOpens()
{
    QFETCH(bool, withPdf);
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({})));
    QString path = saved("dropped.sqt", 321);
    if (withPdf) {
        Template doc = readBack(path);
        doc.pdf = makeTestPdf({{612, 792}});
        doc.pdfFileName = QStringLiteral("form.pdf");
        QString error;
        QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    }
    // A question asked is noted and declined.
    QString message;
    ModalAnswers watch({answerMessage(&message, QMessageBox::Cancel)});
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    CMainFrame *frame = app.mainFrame();
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(app.document()->tmpl().startNumber, 321);
    QCOMPARE(showsPdf(app.document()->tmpl()), withPdf);
    QCOMPARE(frame->windowTitle(), QStringLiteral("dropped.sqt[*] - Sequora Pro"));
}

// A dialog the user closes gives the keyboard back to the window it came from; X without a
// desktop's window manager would leave it with nobody.
void TestSequoraApp::keyboardBackAfterDialog()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({})));
    CMainFrame *frame = app.mainFrame();
    QTRY_COMPARE(QApplication::activeWindow(), frame);
    // Closed once it has the keyboard, as a user would.
    ModalAnswers closer({[](QWidget *w) {
        QTRY_COMPARE(QApplication::activeWindow(), w);
        qobject_cast<CDlgArrangeTickets *>(w)->reject();
    }});
    frame->action(ID_EDIT_ARRANGE_TICKETS)->trigger();
    QCOMPARE(closer.seen, QStringList({"CDlgArrangeTickets"}));
    QTRY_COMPARE(QApplication::activeWindow(), frame);
}

void TestSequoraApp::aboutBox()
{
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Sequora Pro"));
    QCOMPARE(about.findChild<QLabel *>("titleText")->text(), QStringLiteral("Sequora Pro"));
    const QStringList lines = CAboutDlg::versionText().split('\n');
    QCOMPARE(lines.size(), 4); // three lines, each ended
    QVERIFY(lines[0].startsWith("Copyright"));
    QVERIFY(lines[1].startsWith("Product Version: "));
    QVERIFY(lines[2].startsWith("File Version: "));
    QVERIFY(about.findChild<QLabel *>("mailLink")->text().startsWith("mailto:"));
    QVERIFY(about.findChild<QLabel *>("webLink")->text().startsWith("https://"));
    QVERIFY(!about.findChild<QLabel *>("addressText")->text().isEmpty());
}

void TestSequoraApp::helpIsBuiltBesideTheProgram()
{
    const QString help = QStringLiteral(SQ_BINARY_DIR "/app/SQ2ProHelp.pdf");
    QVERIFY(QFile::exists(help));
    HelpViewer viewer(help);
    QVERIFY(viewer.pageCount() >= 2);
}

void TestSequoraApp::userGuideIsFoundWhereItIsInstalled_data()
{
    QTest::addColumn<QString>("placed"); // relative to the prefix, "" for nowhere
    // The first two rows put the guide beside the program or in the documentation folder of the
    // same prefix; the last puts it nowhere and expects an empty path.
    QTest::newRow("build tree") << "bin/SQ2ProHelp.pdf";
    QTest::newRow("install") << "share/doc/sequora/SQ2ProHelp.pdf";
    QTest::newRow("missing") << "";
}

void TestSequoraApp::userGuideIsFoundWhereItIsInstalled()
{
    QFETCH(QString, placed);
    QTemporaryDir prefix;
    // The bin folder exists in every row, as the program's own place, wherever the guide is put.
    QVERIFY(QDir(prefix.path()).mkpath("bin"));
    const QString expected = placed.isEmpty() ? QString() : prefix.filePath(placed);
    if (!placed.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(expected).path()));
        QVERIFY(QFile::copy(QStringLiteral(SQ_BINARY_DIR "/app/SQ2ProHelp.pdf"), expected));
    }
    // The path must come back clean: starting from bin/, the installed guide is expected as
    // share/doc/sequora/SQ2ProHelp.pdf under the prefix, with no "bin/.." left in it.
    QCOMPARE(UserGuidePath(prefix.filePath("bin") + '/'), expected);
}

// Open, Save As, Import PDF and New's Browse start in the template's folder, an untitled one in
// the documents folder; printing to a file proposes the template's name.
void TestSequoraApp::fileChoosersStartBesideTheTemplate()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A test machine may have no documents folder yet, so it is made before the start folder is
    // compared with it.
    QVERIFY(QDir().mkpath(documents));
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({})));
    QCOMPARE(app.docManager()->startFolder(), documents);
    QVERIFY(app.docManager()->OpenDocumentFile(saved("raffle.sqt", 5)));
    QCOMPARE(app.docManager()->startFolder(), m_dir.path());

    // Opens the print dialog, reads the proposed file name and rejects the dialog, so nothing is
    // printed. The trigger blocks while the dialog is open, so the reading is queued beforehand
    // and runs in the dialog's own event loop. If the dialog or its field is not found, the result
    // stays empty and the comparison fails.
    const auto proposedName = [&app, this] {
        QString proposed;
        QTimer::singleShot(0, this, [&proposed] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                // Qt's own field for the file a job prints to.
                if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                    proposed = file->text();
                dialog->reject();
            }
        });
        app.mainFrame()->action(ID_FILE_PRINT)->trigger();
        return proposed;
    };
    // The name follows the template: raffle.sqt gives raffle.pdf in the same folder.
    QCOMPARE(proposedName(), m_dir.filePath("raffle.pdf"));
    // After printing one template to a file, the next one's name, not the file before.
    app.mainFrame()->printer()->setOutputFileName(m_dir.filePath("raffle.pdf"));
    QVERIFY(app.docManager()->OpenDocumentFile(saved("invoices.sqt", 5)));
    QCOMPARE(proposedName(), m_dir.filePath("invoices.pdf"));
}

// On a queue whose default paper is A4 (the CUPS test makes one), Ctrl+P on a Letter template
// sends Letter, and a paper picked in the dialog's properties wins; the CUPS test then reads the
// queue's jobs. Both jobs go through the print dialog as a user answers it.
void TestSequoraApp::printsOnTheTemplatesPaper()
{
    const QString queue = qEnvironmentVariable("SQ_CUPS_PRINTER");
    if (queue.isEmpty())
        QSKIP("run by the CUPS test");
    Template doc = newTemplate();
    doc.totalPages = 2;
    doc.printerName = queue;
    QCOMPARE(PageSizeFor(doc).id(), QPageSize::Letter);
    const QString path = m_dir.filePath("letter.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({path})));
    QTRY_COMPARE(app.document()->tmpl().totalPages, 2);
    QPrinter *printer = app.mainFrame()->printer();
    QCOMPARE(printer->printerName(), queue);

    // The dialog's Print, after picking `paper` in its properties (none: left alone).
    const auto print = [&](const QString &paper) {
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (!paper.isEmpty()) {
                QTimer::singleShot(0, dialog, [&] {
                    auto *properties = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                    auto *sizes =
                        properties ? properties->findChild<QComboBox *>("pageSizeCombo") : nullptr;
                    if (!sizes) {
                        if (properties)
                            properties->reject();
                        return;
                    }
                    // Opened on the template's paper, not the queue's A4.
                    if (sizes->currentData().value<QPageSize>().id() == QPageSize::Letter) {
                        const int i = sizes->findText(paper, Qt::MatchStartsWith);
                        sizes->setCurrentIndex(i);
                        emit sizes->activated(i);
                    }
                    properties->accept();
                });
                dialog->findChild<QPushButton *>("properties")->click();
            }
            answered = true;
            dialog->accept();
        });
        app.mainFrame()->action(ID_FILE_PRINT)->trigger();
        return answered;
    };
    QVERIFY(print(QString()));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(app.mainFrame()->statusBar()->currentMessage(),
             QStringLiteral("2 sheets sent to %1").arg(queue));
    QVERIFY(print(QStringLiteral("A5")));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A5);
    // The next job starts from the template's paper again.
    QVERIFY(print(QString()));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::Letter);
}

// Cancel while a job in parts of 1000 sheets is under way, once two parts are at the queue whole
// (a third has been begun): on a held queue the parts are taken back and that is said, the job's
// numbers released; on a queue that prints at once, what has printed is said with its sheets and
// numbers, issued with its CUPS jobs, and shown on the status bar.
void TestSequoraApp::cancelDuringALaterPart()
{
    const QString queue = qEnvironmentVariable("SQ_CUPS_CANCEL_PRINTER");
    if (queue.isEmpty())
        QSKIP("run by the CUPS test");
    const bool printsAtOnce = qEnvironmentVariableIntValue("SQ_CUPS_PRINTS_AT_ONCE") != 0;
    const QByteArray name = queue.toUtf8();
    // The ids of the queue's jobs after `after`, of every state or only those still waiting.
    const auto jobsAfter = [&](int after, int which) {
        cups_job_t *jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, which);
        QList<int> ids;
        for (int i = 0; i < n; ++i)
            if (jobs[i].id > after)
                ids << jobs[i].id;
        cupsFreeJobs(n, jobs);
        return ids;
    };
    const QList<int> before = jobsAfter(0, CUPS_WHICHJOBS_ALL);
    const int last = before.isEmpty() ? 0 : *std::max_element(before.begin(), before.end());
    Template doc = newTemplate();
    doc.totalPages = 100000;
    doc.printerName = queue;
    const QString path = m_dir.filePath("parts.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    CSequoraApp app;
    QVERIFY(app.InitInstance(commandLine({path})));
    QTRY_COMPARE(app.document()->tmpl().totalPages, 100000);

    // Whatever the job puts up is answered as a user would; the progress box's Cancel once the
    // third part is on its way.
    bool cancelled = false;
    QString said;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            dialog->findChild<QAbstractButton *>("sendInJobs")->setChecked(true);
            dialog->findChild<QLineEdit *>("jobSheets")->setText("1000");
            dialog->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (box->standardButtons() & QMessageBox::Yes) {
                box->button(QMessageBox::Yes)->click();
            } else {
                said = box->text();
                box->accept();
            }
        } else if (!cancelled && jobsAfter(last, CUPS_WHICHJOBS_ALL).size() >= 3) {
            auto *progress = app.mainFrame()->findChild<QWidget *>("CDlgProgress");
            if (auto *cancel =
                    progress ? progress->findChild<QPushButton *>("cancelButton") : nullptr) {
                cancelled = true;
                // Once this returns: the question it asks is answered by this timer.
                QTimer::singleShot(0, cancel, &QPushButton::click);
            }
        }
    });
    answer.start(10);
    app.mainFrame()->action(ID_FILE_PRINT)->trigger();
    answer.stop();
    QVERIFY(cancelled);
    QVERIFY2(jobsAfter(last, CUPS_WHICHJOBS_ACTIVE).isEmpty(), "parts were left waiting");
    QString registerError;
    const std::unique_ptr<NumberRegister> numbers =
        NumberRegister::open(RegisterLocation::defaultLocation(), &registerError);
    QVERIFY2(numbers, qPrintable(registerError));
    const std::optional<SeriesInfo> series = numbers->series({}, {}, path, &registerError);
    QVERIFY2(series, qPrintable(registerError));
    const QList<RegisterJob> jobs = numbers->jobs(series->id, &registerError);
    QCOMPARE(jobs.size(), 1);
    const RegisterJob &printed = jobs.last();
    if (!printsAtOnce) {
        QCOMPARE(said, QStringLiteral("The job was cancelled; the parts waiting at the printer "
                                      "were taken back, nothing was printed."));
        QCOMPARE(printed.state, RegisterJobState::Released);
        return;
    }
    QCOMPARE(printed.state, RegisterJobState::Issued);
    QVERIFY2(printed.destination.startsWith(queue + " (CUPS jobs "),
             qPrintable(printed.destination));
    QCOMPARE(printed.templatePath, path);
    // Two parts whole, a third perhaps.
    QVERIFY2(printed.sheets == "1-2000" || printed.sheets == "1-3000", qPrintable(printed.sheets));
    QVERIFY2(
        said.startsWith(QStringLiteral("The job was cancelled. Parts 1, 2")) &&
            said.endsWith(QStringLiteral("could not be taken back from the printer: sheets %1, "
                                         "numbers %1.")
                              .arg(printed.sheets)),
        qPrintable(said));
    QCOMPARE(app.mainFrame()->statusBar()->currentMessage(),
             QStringLiteral("%1 sheets sent to %2")
                 .arg(QLocale().toString(printed.sheets.mid(2).toInt()), queue));
}

// The class with Q_OBJECT is defined in this .cpp, so moc's code is included below it, where the
// class is already known.
QTEST_MAIN(TestSequoraApp)
#include "tst_sequoraapp.moc"
