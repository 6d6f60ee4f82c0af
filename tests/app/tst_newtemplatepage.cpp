/*
 * Runs the New command of a complete CSequoraApp with its modal windows answered in code, then
 * checks the template it leaves. Each customPage row types a width and height in inches and
 * follows the resulting page, in twips, through document, view, orientation pane and saved file.
 * The other test backs out of New at its dialog and looks at the edited document. The ModalAnswers
 * object has to exist before OnFileNew is called, because that call returns only after its windows
 * have closed.
 */
#include "app/commandline.h"
#include "app/docmanager.h"
#include "app/sequoraapp.h"
#include "app/sequoradoc.h"
#include "dialogs/dlgnewtemplate.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "format/sqtcodec.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "testenv.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// The New command with a custom page: the page the user typed is the page the template shows,
// in the editor and after saving and opening it again.
class TestNewTemplatePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void customPage_data();
    void customPage();
    void cancelKeepsUnsavedChanges();
};

// Expected sizes are in twips, 1440 to the inch: 8.5 x 1440 = 12240 and 11 x 1440 = 15840. The
// orientation column is the button clicked, the pane column the text expected afterwards; they
// disagree in the "chosen" rows, where the typed sizes decide.
void TestNewTemplatePage::customPage_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<int>("pageW");
    QTest::addColumn<int>("pageH");
    QTest::addColumn<QString>("pane");
    QTest::newRow("8.5 x 11 portrait") << "8.5"
                                       << "11"
                                       << "portrait" << 12240 << 15840 << "Portrait";
    QTest::newRow("11 x 8.5 landscape") << "11"
                                        << "8.5"
                                        << "landscape" << 15840 << 12240 << "Landscape";
    QTest::newRow("11 x 8.5 portrait chosen") << "11"
                                              << "8.5"
                                              << "portrait" << 15840 << 12240 << "Landscape";
    QTest::newRow("8.5 x 11 landscape chosen") << "8.5"
                                               << "11"
                                               << "landscape" << 12240 << 15840 << "Portrait";
    QTest::newRow("wide 20 x 6") << "20"
                                 << "6"
                                 << "landscape" << 28800 << 8640 << "Landscape";
}

void TestNewTemplatePage::customPage()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, orientation);
    QFETCH(int, pageW);
    QFETCH(int, pageH);
    QFETCH(QString, pane);
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    // Orientation first, then the sizes as typed: the typed page wins.
    ModalAnswers answers({[&](QWidget *w) {
        auto *dialog = qobject_cast<CDlgNewTemplate *>(w);
        dialog->findChild<QRadioButton *>("custom")->click();
        dialog->findChild<QRadioButton *>(orientation)->click();
        for (auto [name, text] : {std::pair{"width", width}, std::pair{"height", height}}) {
            auto *field = dialog->findChild<QLineEdit *>(name);
            // Selecting first makes the typed text replace the field's content instead of joining
            // it. Key clicks go through the field's input handling, as a user's typing does.
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        dialog->accept();
    }});
    QVERIFY(app.docManager()->OnFileNew());
    CSequoraDoc *doc = app.document();
    const TwipSize page = doc->tmpl().pageExtent();
    QCOMPARE(page.cx, pageW);
    QCOMPARE(page.cy, pageH);
    // A twip rectangle's top is the larger value, so the height is top minus bottom.
    const TwipRect &shown = app.mainFrame()->GetEditorView()->pageRect();
    QCOMPARE(shown.right - shown.left, pageW);
    QCOMPARE(shown.top - shown.bottom, pageH);
    QCOMPARE(app.mainFrame()->paneOrientationText(), pane);
    // Paper held in portrait terms.
    QVERIFY(doc->tmpl().paper.cx <= doc->tmpl().paper.cy);

    QTemporaryDir dir;
    const QString path = dir.filePath("custom.sqt");
    QString error;
    QVERIFY2(doc->OnSaveDocument(path, &error), qPrintable(error));
    // Read by the codec into a fresh template, so the sizes compared below can come only from the
    // file.
    Template reopened;
    bool empty = false;
    QVERIFY2(SqtCodec::readFile(path, &reopened, &empty, &error), qPrintable(error));
    QCOMPARE(reopened.pageExtent().cx, pageW);
    QCOMPARE(reopened.pageExtent().cy, pageH);
}

// Declining to save and then cancelling New leaves the template as it was, changes and all: closing
// must still ask about them.
void TestNewTemplatePage::cancelKeepsUnsavedChanges()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    CSequoraDoc *doc = app.document();
    // The edit makes the document modified; without it New would go straight to its dialog and the
    // first handler would meet the wrong window.
    app.editor()->setNumber(EditorController::Run::StartNumber, 4711);
    QString question;
    // Handlers answer in the order the windows open: No to the save question, then reject for the
    // New dialog. The No alone must not discard the edit.
    ModalAnswers answers({answerMessage(&question, QMessageBox::No),
                          [](QWidget *w) { qobject_cast<CDlgNewTemplate *>(w)->reject(); }});
    QVERIFY(!app.docManager()->OnFileNew());
    QVERIFY(!question.isEmpty());
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(doc->tmpl().startNumber, 4711);
    QVERIFY(doc->IsModified());
}

QTEST_MAIN(TestNewTemplatePage)
#include "tst_newtemplatepage.moc"
