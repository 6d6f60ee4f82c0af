/*
 * Tests that printing through the main frame leaves the right records in the number register. Each
 * test builds a template, puts it in a window that prints to a temporary PDF, and triggers frame
 * actions while queued functions answer the modal dialogs in turn. It then opens the register
 * itself and compares the stored series or jobs with the template. Both tests use the register at
 * the default location, so it is deleted before each one.
 */
#include "editor/editorcontroller.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "register/numberregister.h"
#include "register/numberruns.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testtemplate.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A window printing to a PDF file, its template saved as `path`.
struct Window
{
    // Declared first because `path` is built from it, and destroyed last, so the directory
    // outlives the frame and printer that use it.
    QTemporaryDir dir;
    // Must stay above `frame`, which is constructed with its address and destroyed before it.
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame{&editor, display};
    QPrinter printer;
    QString path = dir.filePath("book.sqt");

    explicit Window(const Template &t)
    {
        editor.reset(t);
        frame.setTemplatePathSource([this] { return path; });
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("book.pdf"));
        frame.setPrinter(&printer);
    }
};

void acceptDialog(QWidget *w)
{
    qobject_cast<QDialog *>(w)->accept();
}

// Returns null after logging the reason, so callers must check the result before using it.
std::unique_ptr<NumberRegister> openRegister()
{
    QString error;
    auto reg = NumberRegister::open(RegisterLocation::defaultLocation(), &error);
    if (!reg)
        qWarning("%s", qPrintable(error));
    return reg;
}

} // namespace

class TestRegisterWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void olderFileTakesTheSeriesItPrinted();
    void reprintFromTheRegister();
};

void TestRegisterWindow::initTestCase()
{
    // A default QSettings picks its store by the application's names, so they must be set before
    // init() clears it.
    setTestApplicationNames();
}

void TestRegisterWindow::init()
{
    QSettings().clear();
    QFile::remove(RegisterLocation::defaultLocation().target);
}

// A template from before the register is found by its path when printed and takes that series'
// id, and is modified, so that Save keeps the id in the file.
void TestRegisterWindow::olderFileTakesTheSeriesItPrinted()
{
    Template t = newTemplate();
    t.totalPages = 4;
    Window w(t);
    ModalAnswers answers({acceptDialog});
    w.frame.action(ID_FILE_PRINT)->trigger();
    QCOMPARE(answers.seen, QStringList{"QPrintDialog"});
    const auto reg = openRegister();
    QVERIFY(reg);
    QString error;
    // With the first two arguments empty, only the path is left to identify the series.
    const std::optional<SeriesInfo> series = reg->series({}, {}, w.path, &error);
    QVERIFY2(series, qPrintable(error));
    QCOMPARE(w.editor.tmpl().seriesId, series->id);
    // The series is named after the file without its extension: book.sqt gives "book".
    QCOMPARE(series->name, QStringLiteral("book"));
    QVERIFY(w.editor.isModified());
}

// Reprint in the register prints the chosen job's sheets through the print dialog, recorded as
// a reprint of that job.
void TestRegisterWindow::reprintFromTheRegister()
{
    Template t = newTemplate();
    t.totalPages = 6;
    t.seriesId = QStringLiteral("6f1c2a4e-9b1d-4c55-8a0e-3d2f7b9e1c01");
    Window w(t);
    {
        ModalAnswers answers({acceptDialog});
        w.frame.action(ID_FILE_PRINT)->trigger();
    }
    // Proves the first print wrote the file, and makes its later existence evidence of the reprint
    // alone.
    QVERIFY(QFile::remove(w.printer.outputFileName()));
    ModalAnswers answers({[](QWidget *d) {
                              QTest::mouseClick(d->findChild<QPushButton *>("reprint"),
                                                Qt::LeftButton);
                          },
                          acceptDialog});
    w.frame.action(ID_FILE_PRINT_HISTORY)->trigger();
    QCOMPARE(answers.seen, (QStringList{"CDlgRegister", "QPrintDialog"}));
    QVERIFY(QFile::exists(w.printer.outputFileName()));
    const auto reg = openRegister();
    QVERIFY(reg);
    QString error;
    const QList<RegisterJob> jobs = reg->jobs(t.seriesId, &error);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.last().state, RegisterJobState::Reprint);
    QCOMPARE(jobs.last().reprintOf, jobs.first().id);
    // The reprint carries the same six numbers as the six-page job, encoded as one run.
    QCOMPARE(NumberRuns::encode(jobs.last().issued), QStringLiteral("1-6"));
}

QTEST_MAIN(TestRegisterWindow)
#include "tst_registerwindow.moc"
