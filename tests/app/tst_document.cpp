#include "app/sequoradoc.h"
#include "editor/editorcontroller.h"
#include "format/sqtcodec.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"
#include "twipstest.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using Run = EditorController::Run;

namespace {

// A document over its own editor, as the program makes them.
struct Doc
{
    EditorController editor;
    CSequoraDoc doc{&editor};
    const Template &t() const { return editor.tmpl(); }
};

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void newDocumentDefaults();
    void newDocumentTakesThePageSetup();
    void addHeadSteps();
    void addHeadAfterDelete();
    void openDamagedLeavesTemplate_data();
    void openDamagedLeavesTemplate();
    void openEmptyKeepsPageSetup();
    void openReplacesMissingPrinter_data();
    void openReplacesMissingPrinter();
    void unreadableStoredPdfIsKept_data();
    void unreadableStoredPdfIsKept();
    void modifiedFollowsUndoToTheSavedState();
    void failedSaveKeepsTheOldFile();
    void printerFollowsThePageSetup_data();
    void printerFollowsThePageSetup();

private:
    QString saved(const Template &t, const QString &name);
    QTemporaryDir m_dir;
};

QString TestDocument::saved(const Template &t, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QString error;
    return SqtCodec::writeFile(path, t, &error) ? path : QString();
}

// New after edits to a saved file: the defaults on the default printer, one master head, no
// file name, nothing to undo, not modified.
void TestDocument::newDocumentDefaults()
{
    FakePrinters printers({"Office"});
    Doc d;
    d.doc.SetPathName(m_dir.filePath("old.sqt"));
    d.editor.setNumber(Run::StartNumber, 77);
    d.editor.addHead();
    printers.applied.clear();

    Template page;
    page.printerName = printers.defaultPrinterName();
    d.doc.OnNewDocument(page);
    const Template &t = d.t();
    QCOMPARE(t.paper, (TwipSize{12240, 15840}));
    QCOMPARE(t.paperCode, 1);
    QCOMPARE(t.orientation, Orientation::Portrait);
    QCOMPARE(t.startNumber, 1);
    QCOMPARE(t.step, 1);
    QCOMPARE(t.copies, 1);
    QCOMPARE(t.skip, 0);
    QCOMPARE(t.totalPages, 10);
    QCOMPARE(t.order, NumberOrder::Ascending);
    QCOMPARE(t.printerName, QStringLiteral("Office"));
    QVERIFY(!t.hasPdf());
    QCOMPARE(t.heads.size(), 1);
    QCOMPARE(t.heads[0].pos, (TwipPoint{180, -360}));
    QVERIFY(d.doc.GetPathName().isEmpty());
    QVERIFY(!d.doc.IsModified());
    QVERIFY(!d.editor.undoStack()->canUndo());
    QCOMPARE(printers.applied, QList<QString>{"Office"});
}

// New from a PDF page, or with a custom page: the page setup and the background come, the
// numbering and the heads of the page template do not.
void TestDocument::newDocumentTakesThePageSetup()
{
    Doc d;
    Template page = newTemplate();
    page.printerName = QStringLiteral("Shop");
    page.paper = {11906, 16838};
    page.paperCode = 9;
    page.orientation = Orientation::Landscape;
    page.pdf = makeTestPdf({{842, 595}, {842, 595}});
    page.pdfFileName = QStringLiteral("form.pdf");
    page.pdfPage = 2;
    page.startNumber = 42;
    page.heads.append(page.newHead());
    d.doc.OnNewDocument(page);
    const Template &t = d.t();
    QCOMPARE(t.printerName, QStringLiteral("Shop"));
    QCOMPARE(t.paper, (TwipSize{11906, 16838})); // held in portrait terms
    QCOMPARE(t.pageExtent(), (TwipSize{16838, 11906}));
    QCOMPARE(t.paperCode, 9);
    QCOMPARE(t.pdf, page.pdf);
    QCOMPARE(t.pdfFileName, QStringLiteral("form.pdf"));
    QCOMPARE(t.pdfPage, 2);
    QCOMPARE(t.startNumber, 1);
    QCOMPARE(t.heads.size(), 1);
    QVERIFY(!d.doc.IsModified());
}

void TestDocument::addHeadSteps()
{
    Doc d;
    d.doc.OnNewDocument(Template());
    d.editor.addHead();
    d.editor.addHead();
    QCOMPARE(d.t().heads.size(), 3);
    QCOMPARE(d.t().heads[1].pos, (TwipPoint{360, -720}));
    QCOMPARE(d.t().heads[2].pos, (TwipPoint{540, -1080}));
}

void TestDocument::addHeadAfterDelete()
{
    Doc d;
    d.doc.OnNewDocument(Template());
    d.editor.addHead();
    d.editor.addHead();
    d.editor.setSelection({2});
    d.editor.editHeads(Run::Seed, [](Head &h) { h.seed = 3; });
    d.editor.setSelection({1});
    d.editor.deleteSelection();
    QCOMPARE(d.t().heads.size(), 2);
    QCOMPARE(d.t().heads[1].seed, 3); // the third head moved up
    d.editor.addHead();
    QCOMPARE(d.t().heads[2].pos, (TwipPoint{540, -1080}));
}

void TestDocument::openDamagedLeavesTemplate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut inside the master head") << "cut"
                                                << "Unexpected file format.";
    QTest::newRow("not there") << "missing"
                               << "cannot be opened";
}

// The template, its file name, its undo steps and its modified state stay as they were.
void TestDocument::openDamagedLeavesTemplate()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Doc d;
    const QString good = saved(newTemplate(), "good.sqt");
    QVERIFY(d.doc.OnOpenDocument(good, nullptr));
    d.editor.addHead();
    d.editor.editHeads(Run::Suffix, [](Head &h) { h.suffix = QStringLiteral("X"); });
    const Template before = d.t();
    const int steps = d.editor.undoStack()->count();

    QString path = m_dir.filePath("nowhere.sqt");
    if (kind == "cut") {
        Template t = newTemplate();
        t.startNumber = 9;
        path = saved(t, "cut.sqt");
        QFile f(path);
        QVERIFY(f.resize(100));
    }
    QString error, warning = QStringLiteral("stale");
    QVERIFY(!d.doc.OnOpenDocument(path, &error, &warning));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(d.t() == before);
    QCOMPARE(d.doc.GetPathName(), good);
    QCOMPARE(d.editor.undoStack()->count(), steps);
    QVERIFY(d.doc.IsModified());
}

// A file without a byte opens as a new template on the page setup in use: the numbering and the
// heads start anew, the printer, paper and orientation stay.
void TestDocument::openEmptyKeepsPageSetup()
{
    FakePrinters printers({"Office", "Shop"});
    Doc d;
    Template t = newTemplate();
    t.printerName = QStringLiteral("Shop");
    t.paper = {11906, 16838};
    t.paperCode = 9;
    t.orientation = Orientation::Landscape;
    t.startNumber = 42;
    t.heads.append(t.newHead());
    t.pdf = makeTestPdf({{}});
    d.doc.OnNewDocument(t);
    d.editor.setNumber(Run::StartNumber, 42);

    const QString path = m_dir.filePath("empty.sqt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QString error, warning;
    QVERIFY2(d.doc.OnOpenDocument(path, &error, &warning), qPrintable(error));
    QVERIFY(warning.isEmpty());
    const Template &now = d.t();
    QCOMPARE(now.printerName, QStringLiteral("Shop"));
    QCOMPARE(now.paper, (TwipSize{11906, 16838}));
    QCOMPARE(now.paperCode, 9);
    QCOMPARE(now.orientation, Orientation::Landscape);
    QCOMPARE(now.startNumber, 1);
    QCOMPARE(now.heads.size(), 1);
    QVERIFY(!now.hasPdf());
    QCOMPARE(d.doc.GetPathName(), path);
    QVERIFY(!d.doc.IsModified());
}

void TestDocument::openReplacesMissingPrinter_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<QString>>("printers");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("modified");

    QTest::newRow("printer exists")
        << "Shop" << QList<QString>{"Office", "Shop"} << "Shop" << false;
    QTest::newRow("printer missing")
        << "Gone" << QList<QString>{"Office", "Shop"} << "Office" << true;
    QTest::newRow("no printer at all") << "Gone" << QList<QString>{} << "" << true;
    QTest::newRow("none stored, none here") << "" << QList<QString>{} << "" << false;
}

// A replaced printer is a change to save with nothing to undo: an edit undone leaves the
// template modified.
void TestDocument::openReplacesMissingPrinter()
{
    QFETCH(QString, stored);
    QFETCH(QList<QString>, printers);
    QFETCH(QString, expected);
    QFETCH(bool, modified);

    Template t = newTemplate();
    t.printerName = stored;
    const QString path = saved(t, "printer.sqt");
    FakePrinters env(printers);
    Doc d;
    QString error;
    QVERIFY2(d.doc.OnOpenDocument(path, &error), qPrintable(error));
    QCOMPARE(d.t().printerName, expected);
    QCOMPARE(d.doc.IsModified(), modified);
    QVERIFY(!d.editor.undoStack()->canUndo());
    QCOMPARE(env.applied.isEmpty(), expected.isEmpty());
    d.editor.setNumber(Run::StartNumber, 5);
    d.editor.undo();
    QCOMPARE(d.doc.IsModified(), modified);
}

void TestDocument::unreadableStoredPdfIsKept_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<int>("page");
    QTest::newRow("not a PDF") << QByteArray("Dear customer,\n") << 1;
    QTest::newRow("damaged") << makeTestPdf({{}}).left(60) + QByteArray(200, 'x') << 1;
    QTest::newRow("page it lacks") << makeTestPdf({{}}) << 3;
}

// The template opens with the warning and without the background, keeps the stored bytes, and
// saving it again writes the same file.
void TestDocument::unreadableStoredPdfIsKept()
{
    QFETCH(QByteArray, pdf);
    QFETCH(int, page);
    Template t;
    t.pdf = pdf;
    t.pdfFileName = QStringLiteral("form.pdf");
    t.pdfPage = page;
    const QString path = m_dir.filePath("stored.sqt");
    QString error;
    {
        Doc source;
        source.doc.OnNewDocument(t);
        source.editor.setNumber(Run::StartNumber, 300);
        QVERIFY2(source.doc.OnSaveDocument(path, &error), qPrintable(error));
    }
    Doc d;
    QString warning;
    QVERIFY2(d.doc.OnOpenDocument(path, &error, &warning), qPrintable(error));
    QVERIFY2(warning.startsWith("The PDF background stored in this template cannot be shown."),
             qPrintable(warning));
    QCOMPARE(d.t().startNumber, 300);
    QCOMPARE(d.t().pdf, pdf);
    QCOMPARE(d.t().pdfPage, page);
    QVERIFY(!d.doc.IsModified());
    // Without a place for the warning the template opens all the same.
    Doc quiet;
    QVERIFY(quiet.doc.OnOpenDocument(path, &error));

    const QString again = m_dir.filePath("again.sqt");
    QVERIFY2(d.doc.OnSaveDocument(again, &error), qPrintable(error));
    QCOMPARE(fileBytes(again), fileBytes(path));
}

// Saving sets the saved state; undoing away from it and redoing back to it follow.
void TestDocument::modifiedFollowsUndoToTheSavedState()
{
    Doc d;
    d.doc.OnNewDocument(Template());
    QVERIFY(!d.doc.IsModified());
    d.editor.setNumber(Run::StartNumber, 5);
    QVERIFY(d.doc.IsModified());
    d.editor.undo();
    QVERIFY(!d.doc.IsModified()); // back where New left it

    d.editor.redo();
    const QString path = m_dir.filePath("saved.sqt");
    QString error;
    QVERIFY2(d.doc.OnSaveDocument(path, &error), qPrintable(error));
    QVERIFY(!d.doc.IsModified());
    QCOMPARE(d.doc.GetPathName(), path);
    d.editor.undo();
    QVERIFY(d.doc.IsModified());
    d.editor.redo();
    QVERIFY(!d.doc.IsModified());
    d.editor.endRun();
    d.editor.setNumber(Run::StartNumber, 6);
    QVERIFY(d.doc.IsModified());
    Template back;
    bool empty = false;
    QVERIFY(SqtCodec::readFile(path, &back, &empty, &error));
    QCOMPARE(back.startNumber, 5);
}

// A save that cannot be completed (the disk full, here a file size limit) leaves the previous
// file as it was, the template modified and its file name unchanged.
void TestDocument::failedSaveKeepsTheOldFile()
{
    Doc d;
    d.doc.OnNewDocument(Template());
    const QString path = m_dir.filePath("kept.sqt");
    QString error;
    QVERIFY2(d.doc.OnSaveDocument(path, &error), qPrintable(error));
    const QByteArray old = fileBytes(path);
    QVERIFY(!old.isEmpty());

    Template big = d.t();
    big.pdf = QByteArray(200000, 'x');
    d.editor.replaceTemplate(big, QStringLiteral("Import PDF"));
    QVERIFY(d.doc.IsModified());
    rlimit was{};
    getrlimit(RLIMIT_FSIZE, &was);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = 8192;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = d.doc.OnSaveDocument(path, &error);
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(m_dir.path()).entryList({"kept.sqt*"}, QDir::Files), QStringList({"kept.sqt"}));
    QVERIFY(d.doc.IsModified());
    QCOMPARE(d.doc.GetPathName(), path);

    // Nor does a folder that is not there change what the document calls its file.
    QVERIFY(!d.doc.OnSaveDocument(m_dir.filePath("no/such/folder.sqt"), &error));
    QCOMPARE(d.doc.GetPathName(), path);
    QVERIFY(d.doc.IsModified());
}

// Each part of the page set-up, changed by an edit and by its Undo, is handed to the printer;
// an edit that leaves the page set-up alone hands it nothing.
void TestDocument::printerFollowsThePageSetup_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("handed");
    QTest::newRow("printer") << "printer" << true;
    QTest::newRow("paper") << "paper" << true;
    QTest::newRow("paper number only") << "code" << true;
    QTest::newRow("orientation") << "orientation" << true;
    QTest::newRow("numbering only") << "numbering" << false;
}

void TestDocument::printerFollowsThePageSetup()
{
    QFETCH(QString, change);
    QFETCH(bool, handed);
    FakePrinters printers({"Office", "Shop"});
    Doc d;
    Template page;
    page.printerName = QStringLiteral("Office");
    d.doc.OnNewDocument(page);
    printers.applied.clear();

    Template t = d.t();
    if (change == u"printer")
        t.printerName = QStringLiteral("Shop");
    else if (change == u"paper")
        t.paper = {11906, 16838};
    else if (change == u"code")
        t.paperCode = 9;
    else if (change == u"orientation")
        t.orientation = Orientation::Landscape;
    else
        t.startNumber = 40;
    d.editor.replaceTemplate(t, QStringLiteral("Change"));
    QCOMPARE(printers.applied.size(), handed ? 1 : 0);
    d.editor.undo();
    QCOMPARE(printers.applied.size(), handed ? 2 : 0);
    QCOMPARE(d.t().pageSetup(), page.pageSetup());
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
