#include "app/commandline.h"
#include "app/docmanager.h"
#include "app/sequoraapp.h"
#include "app/sequoradoc.h"
#include "dialogs/dlgregister.h"
#include "editor/editorcontroller.h"
#include "format/sqtcodec.h"
#include "frame/commandids.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "register/numberregister.h"
#include "testenv.h"
#include "testfile.h"
#include "testtemplate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

bool isUuid(const QString &id)
{
    return !id.isEmpty() && QUuid::fromString(id).toString(QUuid::WithoutBraces) == id;
}

// Chooses `path` in Qt's own file dialog and accepts it.
ModalAnswers::Handler chooseFile(const QString &path)
{
    return [path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    };
}

// A job of the register's default file, from `path`.
QString printedFrom(const QString &path, const QString &series = QString(),
                    const QString &name = QStringLiteral("Invoices"))
{
    QString error;
    const std::unique_ptr<NumberRegister> reg =
        NumberRegister::open(RegisterLocation::defaultLocation(), &error);
    if (!reg)
        return {};
    RegisterClaim claim;
    claim.seriesId = series;
    claim.seriesName = name;
    claim.templatePath = path;
    claim.destination = QStringLiteral("Office");
    claim.sheets = QStringLiteral("1-10");
    claim.numbers = [](std::optional<qint64>) { return QList<NumberRun>{{1, 10, 1}}; };
    std::optional<RegisterOverlap> overlap;
    const std::optional<Reservation> r = reg->reserve(claim, &overlap, &error);
    if (!r || !reg->finish(r->job, r->numbers, claim.sheets, claim.destination, &error))
        return {};
    return r->seriesId;
}

} // namespace

class TestTemplateSeries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void newTemplatesStartSeries();
    void saveAsAsksAboutTheSeries_data();
    void saveAsAsksAboutTheSeries();
    void olderFileSharesWhatItPrinted();
    void olderFileFindsItsOldestSeries();
    void printGivesOlderFileItsSeries();
    void printHistoryContinuesAndPicks();

private:
    QTemporaryDir m_dir;
};

void TestTemplateSeries::initTestCase()
{
    setTestApplicationNames();
}

void TestTemplateSeries::init()
{
    QSettings().clear();
    QFile::remove(RegisterLocation::defaultLocation().target);
}

// The window's first template and every New get a series of their own, named for the file when
// first saved, without the save leaving the template modified.
void TestTemplateSeries::newTemplatesStartSeries()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    const QString first = app.document()->tmpl().seriesId;
    QVERIFY(isUuid(first));
    QVERIFY(app.document()->tmpl().seriesName.isEmpty());
    app.docManager()->NewDocument();
    QVERIFY(isUuid(app.document()->tmpl().seriesId));
    QVERIFY(app.document()->tmpl().seriesId != first);

    const QString path = m_dir.filePath("raffle 2027.sqt");
    QString error;
    QVERIFY2(app.document()->OnSaveDocument(path, &error), qPrintable(error));
    QVERIFY(!app.document()->IsModified());
    QCOMPARE(app.document()->tmpl().seriesName, QStringLiteral("raffle 2027"));
    QCOMPARE(readBack(path).seriesId, app.document()->tmpl().seriesId);
    QCOMPARE(readBack(path).seriesName, QStringLiteral("raffle 2027"));
}

void TestTemplateSeries::saveAsAsksAboutTheSeries_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("a series of its own") << QMessageBox::Yes;
    QTest::newRow("shares the series") << QMessageBox::No;
    QTest::newRow("cancelled") << QMessageBox::Cancel;
}

// Save As to another file asks whether the copy starts a series of its own; Save never asks.
void TestTemplateSeries::saveAsAsksAboutTheSeries()
{
    QFETCH(QMessageBox::StandardButton, answer);
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    const QString original = m_dir.filePath("invoices.sqt");
    const QString copy = m_dir.filePath(QStringLiteral("copy %1.sqt").arg(int(answer)));
    QString error;
    QVERIFY(app.document()->OnSaveDocument(original, &error));
    const Template before = app.document()->tmpl();
    {
        ModalAnswers answers({});
        QVERIFY(app.docManager()->OnFileSave());
        QVERIFY(answers.seen.isEmpty());
    }
    // The default keeps the series: pressed by mistake, it never repeats a number.
    QMessageBox::StandardButton proposed = QMessageBox::NoButton;
    ModalAnswers answers({chooseFile(copy), [&](QWidget *w) {
                              auto *box = qobject_cast<QMessageBox *>(w);
                              proposed = box->standardButton(box->defaultButton());
                              pressButton(answer)(w);
                          }});
    QCOMPARE(app.docManager()->OnFileSaveAs(), answer != QMessageBox::Cancel);
    QCOMPARE(proposed, QMessageBox::No);
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY(answers.seen[1].contains("series of numbers of its own"));
    QCOMPARE(QFile::exists(copy), answer != QMessageBox::Cancel);
    const Template &now = app.document()->tmpl();
    QVERIFY(!app.document()->IsModified());
    if (answer == QMessageBox::Yes) {
        QVERIFY(isUuid(now.seriesId) && now.seriesId != before.seriesId);
        QCOMPARE(now.seriesName, QStringLiteral("copy %1").arg(int(answer)));
        QCOMPARE(readBack(copy).seriesId, now.seriesId);
    } else {
        QCOMPARE(now.seriesId, before.seriesId);
        QCOMPARE(now.seriesName, QStringLiteral("invoices"));
    }
    QCOMPARE(readBack(original).seriesId, before.seriesId);
}

// A file from before the register has no series id: its copy shares the series the register
// holds for the file (the copy then carries that id); unprinted, there is nothing to ask.
void TestTemplateSeries::olderFileSharesWhatItPrinted()
{
    const QString older = m_dir.filePath("older.sqt");
    QString error;
    QVERIFY(SqtCodec::writeFile(older, newTemplate(), &error));
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    QVERIFY(app.docManager()->OpenDocumentFile(older));
    QVERIFY(app.document()->tmpl().seriesId.isEmpty());
    {
        ModalAnswers answers({chooseFile(m_dir.filePath("unprinted copy.sqt"))});
        QVERIFY(app.docManager()->OnFileSaveAs());
        QCOMPARE(answers.seen, QStringList{"QFileDialog"});
        // Saved, the copy has a series of its own.
        QVERIFY(isUuid(app.document()->tmpl().seriesId));
        QCOMPARE(readBack(m_dir.filePath("unprinted copy.sqt")).seriesId,
                 app.document()->tmpl().seriesId);
    }
    QVERIFY(app.docManager()->OpenDocumentFile(older));
    const QString printed = printedFrom(older);
    QVERIFY(isUuid(printed));
    ModalAnswers answers(
        {chooseFile(m_dir.filePath("printed copy.sqt")), pressButton(QMessageBox::No)});
    QVERIFY(app.docManager()->OnFileSaveAs());
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(app.document()->tmpl().seriesId, printed);
    QCOMPARE(readBack(m_dir.filePath("printed copy.sqt")).seriesId, printed);
}

// A file from before the register that printed as several series (made by other programs'
// jobs) is found as its jobs find it, by the oldest: in Print History, by Save As, and by Save,
// which now writes that id into the file so that moved or renamed it keeps its numbers.
void TestTemplateSeries::olderFileFindsItsOldestSeries()
{
    const QString older = m_dir.filePath("several.sqt");
    QString error;
    QVERIFY(SqtCodec::writeFile(older, newTemplate(), &error));
    // Oldest first (and first by id, where two were made in the same instant), named so that
    // neither the first nor the last by name is the oldest.
    const QString oldest = QStringLiteral("10000000-0000-4000-8000-000000000001");
    QCOMPARE(printedFrom(older, oldest, QStringLiteral("Middle")), oldest);
    QVERIFY(isUuid(printedFrom(older, QStringLiteral("20000000-0000-4000-8000-000000000002"),
                               QStringLiteral("Alpha"))));
    QVERIFY(isUuid(printedFrom(older, QStringLiteral("30000000-0000-4000-8000-000000000003"),
                               QStringLiteral("Zulu"))));
    Template doc = readBack(older);
    QVERIFY(doc.seriesId.isEmpty());
    {
        CDlgRegister history(doc, older);
        auto *box = history.findChild<QComboBox *>(QStringLiteral("series"));
        QVERIFY(box);
        QCOMPARE(box->currentData().toString(), oldest);
    }
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    QVERIFY(app.docManager()->OpenDocumentFile(older));
    {
        ModalAnswers answers(
            {chooseFile(m_dir.filePath("several copy.sqt")), pressButton(QMessageBox::No)});
        QVERIFY(app.docManager()->OnFileSaveAs());
        QCOMPARE(answers.seen.size(), 2);
        QCOMPARE(readBack(m_dir.filePath("several copy.sqt")).seriesId, oldest);
    }
    QVERIFY(app.docManager()->OpenDocumentFile(older));
    QVERIFY(app.document()->tmpl().seriesId.isEmpty());
    QVERIFY(app.document()->OnSaveDocument(older, &error));
    QCOMPARE(readBack(older).seriesId, oldest);
    QCOMPARE(readBack(older).seriesName, QStringLiteral("Middle"));
}

// Printed from the window, a file from before the register takes its series' id and is
// modified, so that saving keeps the id in the file.
void TestTemplateSeries::printGivesOlderFileItsSeries()
{
    const QString older = m_dir.filePath("printed older.sqt");
    QString error;
    QVERIFY(SqtCodec::writeFile(older, newTemplate(), &error));
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    QVERIFY(app.docManager()->OpenDocumentFile(older));
    QVERIFY(!app.document()->IsModified());
    const QString pdf = m_dir.filePath("printed older.pdf");
    QFile::remove(pdf);
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal))
            dialog->accept();
        else if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->accept();
    });
    answer.start(10);
    app.mainFrame()->action(ID_FILE_PRINT)->trigger();
    answer.stop();
    QVERIFY(QFileInfo::exists(pdf));
    const QString id = app.document()->tmpl().seriesId;
    QVERIFY(isUuid(id));
    QVERIFY(app.document()->IsModified());
    QVERIFY(app.docManager()->OnFileSave());
    QCOMPARE(readBack(older).seriesId, id);
}

// File > Print History: Continue Numbering sets Start Number in one step; another series picked
// becomes the template's and leaves it modified.
void TestTemplateSeries::printHistoryContinuesAndPicks()
{
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    const QString own = app.document()->tmpl().seriesId;
    printedFrom(QString(), own);
    const QString other = QStringLiteral("0b7e93d2-51a4-4f0e-a7a2-cc31e0f5a9b4");
    printedFrom(QString(), other);
    const auto press = [](const char *name) {
        return [name](QWidget *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
        };
    };
    const int steps = app.editor()->undoStack()->count();
    {
        ModalAnswers answers({press("continueNumbering")});
        app.mainFrame()->action(ID_FILE_PRINT_HISTORY)->trigger();
        QCOMPARE(answers.seen, QStringList{"CDlgRegister"});
    }
    QCOMPARE(app.document()->tmpl().startNumber, 11);
    QCOMPARE(app.editor()->undoStack()->count(), steps + 1);
    app.editor()->undo();
    QCOMPARE(app.document()->tmpl().startNumber, 1);
    app.document()->editor()->setSaved();

    ModalAnswers answers({[&](QWidget *w) {
        auto *box = w->findChild<QComboBox *>(QStringLiteral("series"));
        box->setCurrentIndex(box->findData(other));
        press("useSeries")(w);
        w->close();
    }});
    app.mainFrame()->action(ID_FILE_PRINT_HISTORY)->trigger();
    QCOMPARE(app.document()->tmpl().seriesId, other);
    QVERIFY(app.document()->IsModified());
}

QTEST_MAIN(TestTemplateSeries)
#include "tst_templateseries.moc"
