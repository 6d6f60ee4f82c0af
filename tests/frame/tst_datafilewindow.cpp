#include "dialogs/dlgdatafile.h"
#include "dialogs/dlgfindnumber.h"
#include "dialogs/printpreview.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testguests.h"
#include "testtemplate.h"

#include <QComboBox>
#include <QPaintEvent>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// The main window on a template of 10 sheets, its editor and display settings with it.
struct Window
{
    Window()
    {
        Template doc = newTemplate();
        doc.totalPages = 10;
        editor.reset(doc);
    }
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame{&editor, display};
};

// Answers File > Data File with the file shown (and OK), or Remove, or Cancel.
ModalAnswers::Handler dataFileAnswer(const QString &path, const char *button)
{
    return [path, button](QWidget *w) {
        auto *dialog = qobject_cast<CDlgDataFile *>(w);
        QVERIFY(dialog);
        if (!path.isEmpty())
            dialog->showFile(path);
        if (auto *b = dialog->findChild<QPushButton *>(QLatin1String(button)); b && b->isEnabled())
            b->click();
        else
            dialog->reject();
    };
}

QString writeText(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

} // namespace

class TestDataFileWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void okSetsTheDataFileInOneStep();
    void removeTakesItOut();
    void unreadableFileChangesNothing();
    void openedTemplateShowsRowOne();
    void movedHeadLeavesNoTextBehind();
    void unreadableOnOpenIsSaid();
    void rowsOpenForATemplateBeforeTheWindow();
    void previewAndFindHaveTheRows();

private:
    QTemporaryDir m_dir;
};

// OK on a file of 25 rows: the template keeps the file and its columns, the numbering follows
// the rows and the editor has them open, all one step that Undo takes back and Redo brings again.
void TestDataFileWindow::okSetsTheDataFileInOneStep()
{
    const QString path = writeGuests(m_dir, QStringLiteral("ok.csv"), 25);
    Window w;
    {
        ModalAnswers answers({dataFileAnswer(path, "ok")});
        w.frame.action(ID_FILE_DATA_FILE)->trigger();
        QCOMPARE(answers.seen, QStringList{"CDlgDataFile"});
    }
    const Template &doc = w.editor.tmpl();
    QVERIFY(doc.data);
    QCOMPARE(doc.data->file, path);
    QCOMPARE(doc.data->columns, QStringList({"Name", "Seat"}));
    QCOMPARE(doc.totalPages, 25);
    QVERIFY(doc.rows.source);
    QCOMPARE(doc.rows.count, qint64(25));
    QCOMPARE(w.editor.undoStack()->count(), 1);
    QVERIFY(w.editor.isModified());
    w.editor.undo();
    QVERIFY(!w.editor.tmpl().data);
    QCOMPARE(w.editor.tmpl().totalPages, 10);
    QVERIFY(!w.editor.tmpl().rows.source);
    QVERIFY(!w.editor.isModified());
    w.editor.redo();
    QCOMPARE(w.editor.tmpl().data->file, path);
    QCOMPARE(w.editor.tmpl().totalPages, 25);
    QVERIFY(w.editor.tmpl().rows.source);
    QCOMPARE(w.editor.tmpl().rows.source->rowCount(), qint64(25));
}

// Remove takes the data file out of the template (a step of its own) and the rows with it.
void TestDataFileWindow::removeTakesItOut()
{
    const QString path = writeGuests(m_dir, QStringLiteral("remove.csv"), 4);
    Window w;
    {
        ModalAnswers answers({dataFileAnswer(path, "ok"), dataFileAnswer(QString(), "remove")});
        w.frame.action(ID_FILE_DATA_FILE)->trigger();
        QVERIFY(w.editor.tmpl().data);
        w.frame.action(ID_FILE_DATA_FILE)->trigger();
        QCOMPARE(answers.seen.size(), 2);
    }
    QVERIFY(!w.editor.tmpl().data);
    QVERIFY(!w.editor.tmpl().rows.source);
    QCOMPARE(w.editor.undoStack()->count(), 2);
    w.editor.undo();
    QCOMPARE(w.editor.tmpl().data->file, path);
    QVERIFY(w.editor.tmpl().rows.source);
}

// A file the dialog cannot read cannot be taken: the template stays as it was, nothing to undo.
void TestDataFileWindow::unreadableFileChangesNothing()
{
    const QString path =
        writeText(m_dir, QStringLiteral("bad.csv"), "Name,Seat\nA,1\n\"B,2\nC,3\n");
    Window w;
    const Template before = w.editor.tmpl();
    ModalAnswers answers({dataFileAnswer(path, "ok")});
    w.frame.action(ID_FILE_DATA_FILE)->trigger();
    QCOMPARE(answers.seen, QStringList{"CDlgDataFile"});
    QVERIFY(w.editor.tmpl() == before);
    QCOMPARE(w.editor.undoStack()->count(), 0);
}

// A template opened with a data file has its rows open in the editor: the heads show row 1, and
// a head whose row 1 runs over its box is outlined in red; a short value is not.
void TestDataFileWindow::openedTemplateShowsRowOne()
{
    const QString path = writeText(m_dir, QStringLiteral("long.csv"),
                                   "Name,Short\nA name much longer than its field,X\n");
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Name}");
    doc.heads.append(doc.newHead());
    doc.heads[1].preface = QStringLiteral("{Short}");
    doc.heads[1].pos = {2880, -4320};
    doc.data = DataFile{path, QString(), {"Name", "Short"}};
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    frame.resize(1000, 800);
    editor.reset(doc);
    QVERIFY(editor.tmpl().rows.source);
    QCOMPARE(editor.tmpl().rows.count, qint64(1));
    CSequoraView *view = frame.GetEditorView();
    QCOMPARE(view->overrunHeads(), QList<int>{0});
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QImage shot = view->viewport()->grab().toImage();
    const QRect box = view->mapping().toDevice(editor.tmpl().heads[0].box);
    auto red = [&shot](QPoint p) { return shot.pixelColor(p) == QColor(220, 0, 0); };
    QVERIFY(red(QPoint(box.center().x(), box.top() - 1)));
    const QRect shortBox = view->mapping().toDevice(editor.tmpl().heads[1].box);
    QVERIFY(!red(QPoint(shortBox.center().x(), shortBox.top() - 1)));
}

// A head's filled text reaches past the box it was measured for: an area past the box paints its
// end, and when the head moves, the repainted area takes in where that text stood.
void TestDataFileWindow::movedHeadLeavesNoTextBehind()
{
    const QString path =
        writeText(m_dir, QStringLiteral("move.csv"),
                  "Name\nA name very much longer than the field it fills, running on and on\n");
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Name}");
    doc.data = DataFile{path, QString(), {"Name"}};
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    frame.resize(1000, 800);
    editor.reset(doc);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CSequoraView *view = frame.GetEditorView();
    QCOMPARE(view->overrunHeads(), QList<int>{0});
    const QRect box = view->mapping().toDevice(editor.tmpl().heads[0].box);
    // Where the end of the longer text stands, far right of the box.
    const QImage whole = view->viewport()->grab().toImage();
    int end = box.right();
    for (int x = box.right(); x < whole.width(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (qGray(whole.pixel(x, y)) < 100)
                end = x;
    const QPoint pastTheBox(end - 6, box.center().y());
    QVERIFY(pastTheBox.x() > box.right() + box.width());
    struct PaintedRegion : QObject
    {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } spy;
    // Painted alone, the area past the box shows the text's end.
    const QRect past(pastTheBox - QPoint(10, box.height() / 2), QSize(20, box.height()));
    QImage part(past.size(), QImage::Format_RGB32);
    part.fill(Qt::white);
    view->viewport()->render(&part, QPoint(), QRegion(past));
    bool ink = false;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ink = ink || qGray(part.pixel(x, y)) < 100;
    QVERIFY(ink);
    QCoreApplication::sendPostedEvents();
    view->viewport()->installEventFilter(&spy);
    editor.setSelection({0});
    editor.moveSelection(0, -1440, EditorController::Run::NudgeDown);
    QTRY_VERIFY(!spy.painted.isEmpty());
    QVERIFY(spy.painted.contains(pastTheBox));
}

// A template whose data file is gone opens all the same; the status bar says what cannot be read,
// and the preview does not open until the file is back.
void TestDataFileWindow::unreadableOnOpenIsSaid()
{
    Template doc = newTemplate();
    doc.data = DataFile{m_dir.filePath(QStringLiteral("gone.csv")), QString(), {"Name"}};
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    editor.reset(doc);
    QVERIFY(!editor.tmpl().rows.source);
    QVERIFY2(frame.statusBar()->currentMessage().contains(QLatin1String("gone.csv cannot be read")),
             qPrintable(frame.statusBar()->currentMessage()));
    QVERIFY(!editor.isModified());
    // A job from it stops before the preview, saying why.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    frame.setPrinter(&printer);
    QString message;
    ModalAnswers answers({answerMessage(&message)});
    frame.action(ID_FILE_PRINT_PREVIEW)->trigger();
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY2(message.contains(QLatin1String("gone.csv cannot be read")), qPrintable(message));
    // Once the file is there, the preview opens on its rows.
    writeGuests(m_dir, QStringLiteral("gone.csv"), 2);
    QString shown;
    ModalAnswers preview({[&](QWidget *dialog) {
        if (auto *p = qobject_cast<CPrintPreview *>(dialog))
            shown = p->sheetText();
        static_cast<QDialog *>(dialog)->reject();
    }});
    frame.action(ID_FILE_PRINT_PREVIEW)->trigger();
    QCOMPARE(shown, QStringLiteral("Sheet 1: No. 00001 (row 1: Guest 1 | A1)"));
    QVERIFY(editor.tmpl().rows.source);
}

// A window made for an editor that holds a template with a data file opens its rows at once.
void TestDataFileWindow::rowsOpenForATemplateBeforeTheWindow()
{
    Template doc = newTemplate();
    doc.data = DataFile{writeGuests(m_dir, QStringLiteral("before.csv"), 2), QString(), {"Name"}};
    EditorController editor;
    editor.reset(doc);
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    QVERIFY(editor.tmpl().rows.source);
    QCOMPARE(editor.tmpl().rows.count, qint64(2));
}

// The preview shows the rows beside the numbers, and Find Number looks in the columns.
void TestDataFileWindow::previewAndFindHaveTheRows()
{
    const QString path = writeGuests(m_dir, QStringLiteral("preview.csv"), 3);
    Window w;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    w.frame.setPrinter(&printer);
    QString shown;
    int columns = 0;
    {
        ModalAnswers answers({dataFileAnswer(path, "ok"),
                              [&](QWidget *dialog) {
                                  auto *preview = qobject_cast<CPrintPreview *>(dialog);
                                  QVERIFY(preview);
                                  preview->setCurrentSheet(3);
                                  shown = preview->sheetText();
                                  preview->reject();
                              },
                              [&](QWidget *dialog) {
                                  if (auto *c = dialog->findChild<QComboBox *>("column"))
                                      columns = c->count();
                                  static_cast<QDialog *>(dialog)->reject();
                              }});
        w.frame.action(ID_FILE_DATA_FILE)->trigger();
        w.frame.action(ID_FILE_PRINT_PREVIEW)->trigger();
        w.frame.action(ID_EDIT_FIND_NUMBER)->trigger();
        QCOMPARE(answers.seen, QStringList({"CDlgDataFile", "CPrintPreview", "CDlgFindNumber"}));
    }
    QCOMPARE(shown, QStringLiteral("Sheet 3: No. 00003 (row 3: Guest 3 | A3)"));
    QCOMPARE(columns, 3); // the numbers, Name, Seat
}

QTEST_MAIN(TestDataFileWindow)
#include "tst_datafilewindow.moc"
