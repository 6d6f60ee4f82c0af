/*
 * Imports small generated PDFs into templates and checks what changes: page size, orientation,
 * paper code, heads, numbering, background, undo state and printer. Most tests drive a complete
 * CSequoraApp through OnImportPdf or OnFileNew, while a few call CPdfImport directly on a local
 * Template. In the application tests openAs prepares the template, chooseFile supplies the file
 * and ModalAnswers closes the windows, all of them set up before the command runs because it
 * blocks until it is done. Generated files share one temporary folder, which lives as long as the
 * test object.
 */
#include "app/commandline.h"
#include "app/docmanager.h"
#include "app/pdfimport.h"
#include "app/sequoraapp.h"
#include "app/sequoradoc.h"
#include "dialogs/dlgimportpdf.h"
#include "dialogs/dlgnewtemplate.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "format/sqtcodec.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "model/units.h"
#include "pdf/pdfcontent.h"
#include "print/printersetup.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// Lets TestPage travel in a QVariant, which addColumn and QFETCH need. It stands at global scope,
// ahead of the first use of the type in a data table.
Q_DECLARE_METATYPE(TestPage)

namespace {

// The file the user picks in the next file chooser.
void chooseFile(CSequoraApp &app, const QString &path)
{
    // The chooser stays in place until another one is set, so it answers each later import too.
    // The path is captured by value because the caller's string may be a temporary.
    app.docManager()->setOpenFileChooser(
        [path](QWidget *, const QString &, const QString &) { return path; });
}

// The returned handler runs later, inside the modal dialog, so page and option are captured by
// value. An option equal to neither constant leaves both size buttons untouched, which suits a
// page that already matches the template.
ModalAnswers::Handler importDialog(int page, int option)
{
    return [page, option](QWidget *w) {
        auto *dialog = qobject_cast<CDlgImportPDF *>(w);
        // The page goes in before a size button is clicked: whether those buttons are enabled
        // depends on the selected page matching the template, and click() does nothing on a
        // disabled button.
        dialog->findChild<QLineEdit *>("page")->setText(QString::number(page));
        if (option == CDlgImportPDF::UsePageSize)
            dialog->findChild<QRadioButton *>("usePageSize")->click();
        else if (option == CDlgImportPDF::KeepTemplateSize)
            dialog->findChild<QRadioButton *>("keepTemplateSize")->click();
        dialog->accept();
    };
}

ModalAnswers::Handler cancel()
{
    return [](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); };
}

CommandLine noArguments()
{
    return CommandLine::parse({});
}

// The program's template changed as if a file had opened so: nothing to undo, not modified.
void openAs(CSequoraApp &app, const std::function<void(Template &)> &change)
{
    // Works on a copy and hands it to the editor with reset, so the change does not count as an
    // edit. That matters to the tests: a modified document would bring up the save question before
    // the import and use up the first handler.
    Template t = app.document()->tmpl();
    change(t);
    app.editor()->reset(t);
}

// The background shows: its page can be had from the template's bytes.
PdfPage shownPage(const Template &t)
{
    // Built from the template's own bytes and page number, so the result does not depend on what
    // the view has drawn.
    return PdfPageOf(t.pdf, t.pdfPage);
}

} // namespace

class TestPdfImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        setTestApplicationNames();
        // A failure here ends the whole run, since QTest skips the remaining tests when
        // initTestCase fails; without the folder no test could write its files.
        QVERIFY(m_dir.isValid());
    }
    void matchingPageNeedsNoDialog_data();
    void matchingPageNeedsNoDialog();
    void sizeOptions_data();
    void sizeOptions();
    void pageOfSeveral();
    void saveQuestion();
    void anUnshownPageKeepsItsPdf();
    void newImportStoresItsPage();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void cancelClearsTheBackground();
    void newFromPdf_data();
    void newFromPdf();
    void importUndoRedo_data();
    void importUndoRedo();
    void printerFollowsUndoneImport();

private:
    QString pdf(const char *name, const QList<TestPage> &pages);
    // Shared by all tests and rows, and removed with the test object. Files of earlier rows are
    // still there for later ones.
    QTemporaryDir m_dir;
};

// Writes the pages as a PDF in the shared folder and returns its path. The file is closed when f
// goes out of scope, so the bytes are on disk before the caller uses the path. A name used before
// is overwritten, so files needed side by side need different names.
QString TestPdfImport::pdf(const char *name, const QList<TestPage> &pages)
{
    const QString path = m_dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(makeTestPdf(pages));
    return path;
}

void TestPdfImport::matchingPageNeedsNoDialog_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::newRow("Letter") << TestPage{612, 792};
    // The box is the same 612 x 792 points but starts at (100, 50); taking its far corner for its
    // size would give 712 x 842 and bring up the dialog.
    QTest::newRow("media box not at (0, 0)") << TestPage{612, 792, 0, {}, 100, 50};
}

// A Letter page into the Letter template: no dialog, heads and settings kept, Letter's code.
void TestPdfImport::matchingPageNeedsNoDialog()
{
    QFETCH(TestPage, page);
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    // Each value differs from what an import that resets the template would leave: number 42, a
    // second head, and a paper code of 0 so that the 1 expected below must come from the import.
    openAs(app, [](Template &t) {
        t.startNumber = 42;
        t.heads.append(t.newHead());
        t.paperCode = 0;
    });
    const Template &doc = app.document()->tmpl();
    chooseFile(app, pdf("letter.pdf", {page}));
    ModalAnswers answers({});
    QVERIFY(app.docManager()->OnImportPdf());
    QCOMPARE(answers.seen, QStringList());
    QVERIFY(shownPage(doc).IsValid());
    QCOMPARE(doc.startNumber, 42);
    QCOMPARE(doc.heads.size(), 2);
    QCOMPARE(doc.paperCode, std::uint16_t(1));
    QVERIFY(app.mainFrame()->action(ID_EDIT_UNDO)->isEnabled()); // one undo step
    QCOMPARE(app.editor()->undoStack()->count(), 1);
    // A gray value of 0 is black, so the imported page was really drawn into the view's cache and
    // not merely stored.
    QCOMPARE(qGray(app.mainFrame()->GetEditorView()->screenCache().pixel(5, 1050)),
             0); // its corner square
}

// Page sizes are in points, expected ones in twips, 20 to the point: A4's 595 x 842 gives 11900 x
// 16840. The heads and start columns tell the two options apart: taking the page's size starts
// afresh with one head and number 1, keeping the template's size leaves the two heads and 42.
void TestPdfImport::sizeOptions_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("start");
    QTest::newRow("A4, its size") << TestPage{595, 842} << int(CDlgImportPDF::UsePageSize) << 11900
                                  << 16840 << 1 << 1 << 1;
    QTest::newRow("A4, the template's size")
        << TestPage{595, 842} << int(CDlgImportPDF::KeepTemplateSize) << 12240 << 15840 << 1 << 2
        << 42;
    // The paper stays in portrait terms: 792 x 612 points are stored as 12240 x 15840 with the
    // orientation set to landscape (2 in this table). The next row reaches the same result through
    // the page's rotation.
    QTest::newRow("landscape into portrait")
        << TestPage{792, 612} << int(CDlgImportPDF::UsePageSize) << 12240 << 15840 << 2 << 1 << 1;
    QTest::newRow("a Letter page turned 90")
        << TestPage{612, 792, 90} << int(CDlgImportPDF::UsePageSize) << 12240 << 15840 << 2 << 1
        << 1;
}

void TestPdfImport::sizeOptions()
{
    QFETCH(TestPage, page);
    QFETCH(int, option);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, orientation);
    QFETCH(int, heads);
    QFETCH(int, start);
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    openAs(app, [](Template &t) {
        t.startNumber = 42;
        t.heads.append(t.newHead());
    });
    const Template &doc = app.document()->tmpl();
    QString sizeText;
    bool optionsEnabled = false;
    chooseFile(app, pdf("other.pdf", {page}));
    ModalAnswers answers({[&](QWidget *w) {
        // The dialog's text and button states are read before importDialog changes anything, so
        // they show what the user first sees: the size options enabled and the page's own size
        // preselected.
        sizeText = w->findChild<QLabel *>("sizeText")->text();
        optionsEnabled = w->findChild<QRadioButton *>("usePageSize")->isEnabled() &&
                         w->findChild<QRadioButton *>("usePageSize")->isChecked();
        importDialog(1, option)(w);
    }});
    QVERIFY(app.docManager()->OnImportPdf());
    QVERIFY(optionsEnabled);
    // Only the A4 rows check the wording. 595 / 72 = 8.26 and 842 / 72 = 11.69 inches, against the
    // template's 8.50 x 11.00.
    if (page.width == 595)
        QVERIFY2(
            sizeText.startsWith(
                "The selected page size (8.26 x 11.69) does not match the current project page "
                "settings (8.50 x 11.00)"),
            qPrintable(sizeText));
    QCOMPARE(doc.paper.cx, width);
    QCOMPARE(doc.paper.cy, height);
    QCOMPARE(doc.orientation, orientation == 2 ? Orientation::Landscape : Orientation::Portrait);
    QCOMPARE(doc.heads.size(), heads);
    QCOMPARE(doc.startNumber, start);
    if (heads == 1) {
        // The master head starts anew, measured: a click on its number selects it.
        const Head &master = doc.heads[0];
        QCOMPARE(master.pos, (TwipPoint{180, -360}));
        QVERIFY(master.box.right > master.box.left && master.box.top > master.box.bottom);
        app.editor()->clearSelection();
        // The middle of the box is a point surely inside it, provided the box has been measured;
        // an empty box could not be hit. Index 0 is the master head.
        const TwipPoint middle{(master.box.left + master.box.right) / 2,
                               (master.box.top + master.box.bottom) / 2};
        QCOMPARE(app.mainFrame()->GetEditorView()->hitTestHead(middle), 0);
    }
}

// Two Letter pages: the dialog only asks for the page; page 2 is stored.
void TestPdfImport::pageOfSeveral()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    // Both start as the opposite of what is expected, so the checks fail if the handler never ran.
    bool sizeGroupEnabled = true, checked = true;
    chooseFile(app, pdf("two.pdf", {{}, {}}));
    ModalAnswers answers({[&](QWidget *w) {
        // The size group is found by position, as the last group box in the dialog. Another group
        // box added after it would make this line look at the wrong one.
        sizeGroupEnabled = w->findChildren<QGroupBox *>().last()->isEnabled();
        checked = w->findChild<QRadioButton *>("usePageSize")->isChecked() ||
                  w->findChild<QRadioButton *>("keepTemplateSize")->isChecked();
        importDialog(2, 0)(w);
    }});
    QVERIFY(app.docManager()->OnImportPdf());
    QVERIFY(!sizeGroupEnabled);
    QVERIFY(!checked);
    QCOMPARE(app.document()->tmpl().pdfPage, 2);
    QCOMPARE(shownPage(app.document()->tmpl()).number(), 2);
}

void TestPdfImport::saveQuestion()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    CSequoraDoc *doc = app.document();
    const QString path = m_dir.filePath("question.sqt");
    QString error;
    // Saved once so that the document has a file, and answering Yes can save again without asking
    // for a name.
    QVERIFY2(doc->OnSaveDocument(path, &error), qPrintable(error));
    app.editor()->setNumber(EditorController::Run::Step, 3);
    QVERIFY(doc->IsModified());
    ModalAnswers answers({pressButton(QMessageBox::Yes)});
    // No file chooser is set: the question comes before any file is picked, and Yes saves and ends
    // the command, so it returns false. The save may finish after the call, hence the waiting
    // check that follows.
    QVERIFY(!app.docManager()->OnImportPdf());
    QTRY_VERIFY(!doc->IsModified()); // saved, and the import left for the user to start again
    QCOMPARE(
        answers.seen,
        QStringList({"message: Importing a PDF might reset the project settings. Do you want to "
                     "save the current project?"}));
    QVERIFY(!doc->tmpl().hasPdf());
}

// The imported file goes into the template whole: saved and read back, its page shows. (A stored
// PDF that cannot be shown stays in the template as well; the document's tests see to that.)
void TestPdfImport::anUnshownPageKeepsItsPdf()
{
    Template doc = newTemplate();
    // The import writes straight into doc through the pointer, with no application or undo stack
    // between, so doc must outlive it.
    CPdfImport import(&doc, false, DisplayUnits::Inches, nullptr);
    const QString file = pdf("clear.pdf", {{}});
    QVERIFY(import.LoadPdf(file, 1));
    const QString path = m_dir.filePath("cleared.sqt");
    QString error;
    QVERIFY2(SqtCodec::writeFile(path, doc, &error), qPrintable(error));
    Template back;
    bool empty = false;
    QVERIFY2(SqtCodec::readFile(path, &back, &empty, &error), qPrintable(error));
    QVERIFY(shownPage(back).IsValid());
    QFile original(file);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The bytes are compared whole with the file on disk: the PDF is neither rewritten nor cut
    // down to the imported page.
    QCOMPARE(back.pdf, original.readAll());
}

// Page 3 of a file, then a one-page file of matching size without the dialog: page 1 is stored.
void TestPdfImport::newImportStoresItsPage()
{
    Template doc = newTemplate();
    CPdfImport import(&doc, false, DisplayUnits::Inches, nullptr);
    // One handler serves two imports: the first needs the dialog to choose page 3, the second must
    // do without it. A page number left at 3 would point past the end of the one-page file.
    ModalAnswers answers({importDialog(3, 0)});
    QVERIFY(import.LoadPdf(pdf("three.pdf", {{}, {}, {}}), 1));
    QCOMPARE(doc.pdfPage, 3);
    QVERIFY(import.LoadPdf(pdf("one.pdf", {{}}), 1));
    QCOMPARE(doc.pdfPage, 1);
    QCOMPARE(answers.seen, QStringList({"CDlgImportPDF"}));
}

void TestPdfImport::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "empty"
                           << "The file is empty.";
    QTest::newRow("not a PDF") << "text"
                               << "The file is not a PDF file.";
    QTest::newRow("damaged") << "damaged"
                             << "The PDF file is damaged and cannot be read.";
    QTest::newRow("password") << "password"
                              << "The PDF file is protected by a password and cannot be used.";
    QTest::newRow("missing") << "missing"
                             << "cannot be opened";
}

// Each bad file gives its own message; the template keeps its background, size and heads.
void TestPdfImport::badFilesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString path = m_dir.filePath("bad-" + kind + ".pdf");
    QByteArray bytes;
    // An "empty" file keeps bytes as it is and is written with no content. The "damaged" one keeps
    // the first 60 bytes of a real PDF and continues with 200 filler bytes, so it begins like a
    // PDF but lacks the rest of its structure.
    if (kind == "text")
        bytes = "Dear customer,\nplease find attached\n";
    else if (kind == "damaged")
        bytes = makeTestPdf({{}}).left(60) + QByteArray(200, 'x');
    // The missing file must not be created at all, and the protected one is written by qpdf below.
    if (kind != "missing" && kind != "password") {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    if (kind == "password") {
        int code = -1;
        // Needs the qpdf tool on the machine. The user password is not empty, so the file cannot
        // be opened without it; an owner password alone would only restrict its use.
        toolOutput("qpdf",
                   {"--encrypt", "user", "owner", "256", "--", pdf("plain.pdf", {{}}), path},
                   &code);
        QCOMPARE(code, 0);
    }
    Template doc = newTemplate();
    CPdfImport import(&doc, false, DisplayUnits::Inches, nullptr);
    // A good import comes first, so there is a background that a failed one could lose. The copy
    // taken next is compared with the whole template afterwards.
    QVERIFY(import.LoadPdf(pdf("before.pdf", {{}}), 1));
    const Template before = doc;
    ModalAnswers answers({pressButton(QMessageBox::Ok)});
    QVERIFY(!import.LoadPdf(path, 1));
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.first().contains(message), qPrintable(answers.seen.first()));
    QVERIFY(doc == before);
    QVERIFY(shownPage(doc).IsValid());
}

// Cancel in the page dialog clears the background, as the command always has; Undo brings it back.
void TestPdfImport::cancelClearsTheBackground()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    CSequoraDoc *doc = app.document();
    chooseFile(app, pdf("first.pdf", {{}}));
    QVERIFY(app.docManager()->OnImportPdf());
    // Makes the first import the saved state. Otherwise the second import would start with the
    // save question, which would receive the cancel meant for the page dialog, and Undo could not
    // lead back to an unmodified document.
    app.editor()->setSaved();
    chooseFile(app, pdf("twopages.pdf", {{}, {}}));
    ModalAnswers answers({cancel()});
    // The result is false although the template has changed: after a cancel the background is gone
    // and the document is modified, so false does not mean that nothing happened.
    QVERIFY(!app.docManager()->OnImportPdf());
    QVERIFY(!doc->tmpl().hasPdf());
    QVERIFY(doc->IsModified());
    QVERIFY(app.mainFrame()->GetEditorView()->screenCache().isNull());
    app.mainFrame()->action(ID_EDIT_UNDO)->trigger();
    QVERIFY(shownPage(doc->tmpl()).IsValid());
    QVERIFY(!doc->IsModified());
    QVERIFY(!app.mainFrame()->GetEditorView()->screenCache().isNull());
}

// Points become twips by a factor of 20, so 2000 x 3000 gives 40000 x 60000; that row keeps its
// size but expects a warning and code 5. Letter rows expect code 1, the A4 row 9.
void TestPdfImport::newFromPdf_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("ownSize"); // the page shown at its own size, not stretched
    QTest::newRow("A4") << TestPage{595, 842} << 11900 << 16840 << 1 << 9 << false << false;
    QTest::newRow("landscape Letter")
        << TestPage{792, 612} << 12240 << 15840 << 2 << 1 << false << false;
    QTest::newRow("no paper of that area")
        << TestPage{2000, 3000} << 40000 << 60000 << 1 << 5 << true << false;
    // Fits twice on the paper: one ticket's artwork, printed on the sheet, not a template of it.
    QTest::newRow("a ticket's artwork")
        << TestPage{144, 180} << 12240 << 15840 << 1 << 1 << false << true;
    // 216 x 144 points are 4320 x 2880 twips, and two of them side by side take 8640 of the
    // sheet's 12240. The sheet therefore stays Letter and portrait although the ticket is wider
    // than high.
    QTest::newRow("a 3 x 2 in ticket")
        << TestPage{216, 144} << 12240 << 15840 << 1 << 1 << false << true;
}

// New from a PDF page: the template takes the page's size (no printers here: Print to PDF file,
// an empty printer name), or keeps the sheet for a page that fits on it twice, the paper by
// area, the page as background, a fresh numbering.
void TestPdfImport::newFromPdf()
{
    QFETCH(TestPage, page);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, orientation);
    QFETCH(int, code);
    QFETCH(bool, warned);
    QFETCH(bool, ownSize);
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    openAs(app, [](Template &t) { t.startNumber = 42; });
    CSequoraDoc *doc = app.document();
    // A reference to the document's live template, so the checks after New read the new content
    // through it.
    const Template &t = doc->tmpl();
    const QString file = pdf("new.pdf", {page});
    QList<ModalAnswers::Handler> handlers{[&file](QWidget *w) {
        auto *dialog = qobject_cast<CDlgNewTemplate *>(w);
        dialog->findChild<QRadioButton *>("fromPdf")->click();
        dialog->findChild<QLineEdit *>("pdfPath")->setText(file);
        dialog->accept();
    }};
    // The warning opens after the New dialog has been accepted, so its handler goes second. In the
    // other rows a second window would show up in the count of windows seen.
    if (warned)
        handlers << pressButton(QMessageBox::Ok);
    ModalAnswers answers(handlers);
    QVERIFY(app.docManager()->OnFileNew());
    QCOMPARE(answers.seen.size(), warned ? 2 : 1);
    if (warned)
        QVERIFY(
            answers.seen.last().startsWith("message: Warning: The PDF page size is not supported"));
    QCOMPARE(t.paper.cx, width);
    QCOMPARE(t.paper.cy, height);
    QCOMPARE(t.orientation, orientation == 2 ? Orientation::Landscape : Orientation::Portrait);
    QCOMPARE(int(t.paperCode), code);
    QCOMPARE(t.printerName, QString());
    QCOMPARE(t.startNumber, 1);
    QCOMPARE(t.heads.size(), 1);
    QVERIFY(shownPage(t).IsValid());
    QCOMPARE(t.backgroundAtOwnSize, ownSize);
    QVERIFY(!doc->IsModified());
    QVERIFY(!app.mainFrame()->action(ID_EDIT_UNDO)->isEnabled());
}

void TestPdfImport::importUndoRedo_data()
{
    QTest::addColumn<TestPage>("page");
    QTest::addColumn<int>("option");
    // The -1 means no dialog is expected, as the page matches the template and is the only one in
    // its file; the test then installs no handler.
    QTest::newRow("a Letter page over the old background") << TestPage{612, 792} << -1;
    QTest::newRow("an A4 page with its size")
        << TestPage{595, 842} << int(CDlgImportPDF::UsePageSize);
    QTest::newRow("landscape, the template's size")
        << TestPage{792, 612} << int(CDlgImportPDF::KeepTemplateSize);
}

// Undo takes the whole import back (page, background, numbering, heads) and Redo makes it again:
// one step each, the editor's page following, modified only away from the saved state.
void TestPdfImport::importUndoRedo()
{
    QFETCH(TestPage, page);
    QFETCH(int, option);
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    // Two pages, with the second as the old background: Undo has to bring back page 2, which
    // cannot be mistaken for the imported page 1.
    const QString old = pdf("old.pdf", {{612, 792}, {612, 792}});
    openAs(app, [&old](Template &t) {
        t.startNumber = 42;
        t.heads.append(t.newHead());
        t.heads.append(t.newHead());
        QFile f(old);
        f.open(QIODevice::ReadOnly);
        t.pdf = f.readAll();
        t.pdfFileName = old;
        t.pdfPage = 2;
    });
    const Template before = app.document()->tmpl();
    chooseFile(app, pdf("undone.pdf", {page}));
    QList<ModalAnswers::Handler> handlers;
    if (option >= 0)
        handlers << importDialog(1, option);
    ModalAnswers answers(handlers);
    QVERIFY(app.docManager()->OnImportPdf());
    // A copy like before, since the document's template changes with the Undo and Redo that
    // follow.
    const Template after = app.document()->tmpl();
    QVERIFY(after.pdf != before.pdf);
    QCOMPARE(after.pdfPage, 1);

    CMainFrame *frame = app.mainFrame();
    // Held by reference on purpose: shows() has to read the view's present rectangle at each call,
    // while a copy would keep the one from just after the import.
    const TwipRect &shown = frame->GetEditorView()->pageRect();
    auto shows = [&shown](const Template &t) {
        return TwipSize{shown.right - shown.left, shown.top - shown.bottom} == t.pageExtent();
    };
    QVERIFY(frame->action(ID_EDIT_UNDO)->isEnabled());
    frame->action(ID_EDIT_UNDO)->trigger();
    QVERIFY(app.document()->tmpl() == before);
    QCOMPARE(app.document()->tmpl().pdf.constData(), before.pdf.constData()); // kept, not copied
    QVERIFY(shows(before));
    QVERIFY(!app.document()->IsModified());
    QVERIFY(!frame->action(ID_EDIT_UNDO)->isEnabled()); // the import was one step
    QVERIFY(frame->action(ID_EDIT_REDO)->isEnabled());

    frame->action(ID_EDIT_REDO)->trigger();
    QVERIFY(app.document()->tmpl() == after);
    QVERIFY(shows(after));
    QVERIFY(app.document()->IsModified());
    QVERIFY(!frame->action(ID_EDIT_REDO)->isEnabled());
    // Undo and Redo only move along the stack; a count above 1 would mean that one of them had
    // recorded a step of its own.
    QCOMPARE(app.editor()->undoStack()->count(), 1);
}

// The printer prints the page the template has: an import that changed the paper, undone, gives
// the printer its paper back.
void TestPdfImport::printerFollowsUndoneImport()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(noArguments()));
    // The cast requires the installed printer environment to be the application's own; with
    // another one env is null and the test stops here.
    auto *env = dynamic_cast<AppPrinter *>(PrinterEnvironment::instance());
    QVERIFY(env);
    // Asks the printer anew on each call, so the four comparisons see its state at the start,
    // after the import, after Undo and after Redo.
    auto printerPage = [env] {
        const QPageLayout layout = env->printer().pageLayout();
        return std::pair{layout.pageSize().id(), layout.orientation()};
    };
    const auto letter = std::pair{QPageSize::Letter, QPageLayout::Portrait};
    QCOMPARE(printerPage(), letter);
    // The page is A4 lying on its side, so both paper and orientation differ from the Letter
    // portrait start, and Undo has to restore both.
    chooseFile(app, pdf("wide.pdf", {{842, 595}}));
    ModalAnswers answers({importDialog(1, CDlgImportPDF::UsePageSize)});
    QVERIFY(app.docManager()->OnImportPdf());
    QCOMPARE(printerPage(), std::pair(QPageSize::A4, QPageLayout::Landscape));
    app.mainFrame()->action(ID_EDIT_UNDO)->trigger();
    QCOMPARE(app.document()->tmpl().paperCode, std::uint16_t(1));
    QCOMPARE(printerPage(), letter);
    app.mainFrame()->action(ID_EDIT_REDO)->trigger();
    QCOMPARE(printerPage(), std::pair(QPageSize::A4, QPageLayout::Landscape));
}

QTEST_MAIN(TestPdfImport)
#include "tst_pdfimport.moc"
