/*
 * Checks that the PDF export dialog passes on what it shows, refuses what cannot be exported and
 * remembers the choices of the job. Most tests open a dialog on a small four-sheet template, set
 * its controls by object name and then read the result through applyTo(), output(), file() or
 * result(). Tables of rows feed the tests that have a _data slot. The dialogs share state through
 * QSettings, which is cleared before each test and each row. Questions and file choosers are
 * modal, so their answers are set up before the call that opens them.
 */
#include "dialogs/dlgexportpdf.h"
#include "messagebox.h"
#include "print/pdfjob.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Four sheets with a PDF background.
Template job()
{
    Template t = newTemplate();
    // The "1-4" expected for all sheets, and the "4" in the refusal of sheets 3-9, come from this
    // count.
    t.totalPages = 4;
    t.pdf = makeTestPdf({TestPage{}});
    return t;
}

// Finds a control by type and object name. A renamed or retyped control ends the run with its
// name, where a null pointer would crash without saying which one was missing.
template <typename T> T *child(const QWidget &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

} // namespace

class TestDlgExportPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    // Runs before each test and each data row. An accepted export leaves its parts and background
    // mode in the settings, and the next dialog would start from them. QSettings() finds its store
    // by the application names, so initTestCase() has to come first.
    void init() { QSettings().clear(); }
    void choicesGoToTheJob_data();
    void choicesGoToTheJob();
    void templateBleedShown_data();
    void templateBleedShown();
    void fileName_data();
    void fileName();
    void existingFileAsked_data();
    void existingFileAsked();
    void refusedWithReason_data();
    void refusedWithReason();
    void keptForTheNextExport();
    void profileRefusedClearly();
};

void TestDlgExportPdf::choicesGoToTheJob_data()
{
    // The values of each row below must follow the order and the types of these columns.
    QTest::addColumn<bool>("inches");
    QTest::addColumn<bool>("pdfx");
    QTest::addColumn<double>("bleed"); // typed in the display units; 0: bleed off
    QTest::addColumn<bool>("marks");
    QTest::addColumn<QString>("background"); // object name of the radio button
    QTest::addColumn<int>("parts");          // sheets a part; 0: one file
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<int>("bleedTwips");
    QTest::addColumn<QString>("sheetsChosen");

    QTest::newRow("plain") << false << false << 0.0 << false << "backgroundAsInPdf" << 0 << "" << 0
                           << "1-4";
    // A twip is 1/1440 inch: 3 mm / 25.4 * 1440 = 170.08, kept as 170.
    QTest::newRow("PDF/X, 3 mm, marks")
        << false << true << 3.0 << true << "backgroundAsInPdf" << 0 << "" << 170 << "1-4";
    // 0.125 inch * 1440 = 180 twips.
    QTest::newRow("bleed in inches")
        << true << true << 0.125 << false << "backgroundAsInPdf" << 0 << "" << 180 << "1-4";
    // The box holds 35 down to its maximum, and 20 mm / 25.4 * 1440 = 1133.9, kept as 1134.
    QTest::newRow("bleed past 20 mm is 20 mm")
        << false << false << 35.0 << false << "backgroundAsInPdf" << 0 << "" << 1134 << "1-4";
    QTest::newRow("marks alone") << false << false << 0.0 << true << "backgroundAsInPdf" << 0 << ""
                                 << 0 << "1-4";
    QTest::newRow("background as an image")
        << false << false << 0.0 << false << "backgroundAsImage" << 0 << "" << 0 << "1-4";
    // The image path cannot write a print-ready file: the background goes as in the PDF.
    QTest::newRow("PDF/X over a background chosen as an image")
        << false << true << 0.0 << false << "backgroundAsImage" << 0 << "" << 0 << "1-4";
    QTest::newRow("marks over a background chosen as an image")
        << false << false << 0.0 << true << "backgroundAsImage" << 0 << "" << 0 << "1-4";
    // Leaving the background out goes together with PDF/X; unlike the image choice, it is not
    // changed.
    QTest::newRow("numbers only") << false << true << 0.0 << false << "backgroundNotPrinted" << 0
                                  << "" << 0 << "1-4";
    QTest::newRow("parts of 2 sheets")
        << false << false << 0.0 << false << "backgroundAsInPdf" << 2 << "" << 0 << "1-4";
    QTest::newRow("some sheets") << false << false << 0.0 << false << "backgroundAsInPdf" << 0
                                 << "2-3" << 0 << "2-3";
}

// What the dialog shows is what the job gets: the template's output and background, the job's
// background mode, parts and sheets, into a file.
void TestDlgExportPdf::choicesGoToTheJob()
{
    QFETCH(bool, inches);
    QFETCH(bool, pdfx);
    QFETCH(double, bleed);
    QFETCH(bool, marks);
    QFETCH(QString, background);
    QFETCH(int, parts);
    QFETCH(QString, sheets);
    QFETCH(int, bleedTwips);
    QFETCH(QString, sheetsChosen);
    const Template doc = job();
    CDlgExportPdf dialog(doc, inches ? DisplayUnits::Inches : DisplayUnits::Millimeters,
                         "/tmp/out.pdf");
    child<QCheckBox>(dialog, "pdfx")->setChecked(pdfx);
    // A bleed of 0 stands for the box unticked. The amount is then left at what the dialog
    // proposes, and the job must still get 0.
    child<QCheckBox>(dialog, "bleedOn")->setChecked(bleed > 0);
    if (bleed > 0)
        child<QDoubleSpinBox>(dialog, "bleed")->setValue(bleed);
    child<QCheckBox>(dialog, "marks")->setChecked(marks);
    auto *chosen = dialog.findChild<QRadioButton *>(background);
    chosen->setChecked(true);
    // Any one of the three makes the file print-ready, and that rules out the background as an
    // image.
    const bool printReady = pdfx || bleed > 0 || marks;
    // The radio button is checked but disabled when the file is print-ready. From here on the
    // variable holds what the job should get, no longer what was chosen.
    if (background == "backgroundAsImage") {
        QCOMPARE(chosen->isEnabled(), !printReady);
        if (printReady)
            background = "backgroundAsInPdf";
    }
    child<QCheckBox>(dialog, "inParts")->setChecked(parts > 0);
    if (parts > 0)
        child<QSpinBox>(dialog, "partSheets")->setValue(parts);
    // An empty list stands for all sheets, so "" is expected back as "1-4".
    child<QLineEdit>(dialog, "sheetList")->setText(sheets);

    JobRequest request;
    // The request starts with the template unchanged, so the differences checked below come from
    // applyTo().
    request.doc = doc;
    dialog.applyTo(request);
    QCOMPARE(request.file, QStringLiteral("/tmp/out.pdf"));
    // No printer is set: the job goes to the file.
    QVERIFY(!request.printer);
    QCOMPARE(request.doc.output.pdfx, pdfx);
    QCOMPARE(request.doc.output.bleed, bleedTwips);
    QCOMPARE(request.doc.output.marks, marks);
    QCOMPARE(dialog.output(), request.doc.output);
    QCOMPARE(request.doc.printBackground, background != "backgroundNotPrinted");
    QCOMPARE(dialog.printBackground(), request.doc.printBackground);
    // With the background not printed, the mode is still expected to be BackgroundAsInPdf;
    // printBackground alone says that it is left out.
    QCOMPARE(int(request.background),
             int(background == "backgroundAsImage" ? BackgroundAsImage : BackgroundAsInPdf));
    // 0 sheets a part means one file for the whole job.
    QCOMPARE(request.sheetsPerPart, qint64(parts));
    QCOMPARE(request.sheets.toString(), sheetsChosen);
}

void TestDlgExportPdf::templateBleedShown_data()
{
    QTest::addColumn<bool>("inches");
    QTest::addColumn<int>("bleed"); // the template's
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none: 3 mm once turned on") << false << 0 << "3.0 mm" << false;
    // 3 mm / 25.4 = 0.118 inch, shown to three decimals.
    QTest::newRow("none, inches") << true << 0 << "0.118 in" << false;
    QTest::newRow("1/8 inch") << true << 180 << "0.125 in" << true;
    // 171 twips show as 3.0 mm, which would give back 170.
    QTest::newRow("not a whole tenth of a mm") << false << 171 << "3.0 mm" << true;
}

// The template's bleed in the display units; left as shown, its twips stay as they were, so an
// export changes nothing the user did not.
void TestDlgExportPdf::templateBleedShown()
{
    QFETCH(bool, inches);
    QFETCH(int, bleed);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);
    Template doc = job();
    doc.output.bleed = bleed;
    CDlgExportPdf dialog(doc, inches ? DisplayUnits::Inches : DisplayUnits::Millimeters,
                         "/tmp/out.pdf");
    auto *box = child<QDoubleSpinBox>(dialog, "bleed");
    // text() includes the unit, so this checks the rounding and the suffix together.
    QCOMPARE(box->text(), shown);
    QCOMPARE(box->isEnabled(), enabled);
    QCOMPARE(child<QCheckBox>(dialog, "bleedOn")->isChecked(), enabled);
    // Read before anything is touched: 171 must come back as 171 although the box shows 3.0 mm,
    // and 0 stays 0 although the box proposes an amount.
    QCOMPARE(dialog.output().bleed, bleed);
    // Changes something just in the rows without a bleed, where the default now applies. In the
    // others the box is already ticked and the template's twips must stay.
    child<QCheckBox>(dialog, "bleedOn")->setChecked(true);
    QVERIFY(box->isEnabled());
    QCOMPARE(dialog.output().bleed, bleed ? bleed : CDlgExportPdf::kDefaultBleed);
}

void TestDlgExportPdf::fileName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::newRow("pdf added") << "job"
                               << "/work/out/job.pdf";
    // The ending is compared without regard to case, so no second one is added.
    QTest::newRow("ending kept") << "job.PDF"
                                 << "/work/out/job.PDF";
    // Any ending other than pdf counts as part of the name.
    QTest::newRow("another ending: pdf added") << "job.ps"
                                               << "/work/out/job.ps.pdf";
    QTest::newRow("full path") << "/srv/print/job.pdf"
                               << "/srv/print/job.pdf";
    QTest::newRow("spaces trimmed") << "  /srv/job  "
                                    << "/srv/job.pdf";
    // A relative path starts from the folder of the proposed file, not from the working directory.
    QTest::newRow("beside the proposed file") << "sub/job"
                                              << "/work/out/sub/job.pdf";
    // Stays empty, so that a missing name can be told from a real one; it does not turn into
    // "/work/out/.pdf".
    QTest::newRow("nothing") << ""
                             << "";
}

void TestDlgExportPdf::fileName()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    CDlgExportPdf dialog(job(), DisplayUnits::Millimeters, "/work/out/proposed.pdf");
    QCOMPARE(child<QLineEdit>(dialog, "exportFile")->text(),
             QStringLiteral("/work/out/proposed.pdf"));
    child<QLineEdit>(dialog, "exportFile")->setText(typed);
    QCOMPARE(dialog.file(), file);
}

void TestDlgExportPdf::existingFileAsked_data()
{
    QTest::addColumn<QString>("existing"); // a file already in the folder; empty: none
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("answer"); // QMessageBox::StandardButton; 0: nothing asked
    // Answer 0 means that no question may come up at all.
    QTest::newRow("new file") << "" << 0 << 0;
    QTest::newRow("replaced") << "out.pdf" << 0 << int(QMessageBox::Yes);
    QTest::newRow("kept") << "out.pdf" << 0 << int(QMessageBox::No);
    // Four sheets in parts of 2 give two files. The one that exists is the second, so looking at
    // the first alone would not be enough.
    QTest::newRow("a part's file") << "out-0002.pdf" << 2 << int(QMessageBox::No);
    // In parts, out.pdf itself is not written.
    QTest::newRow("the whole name, in parts") << "out.pdf" << 2 << 0;
}

// OK asks before a file of the job is replaced, No the default; kept, the dialog stays open and
// the file as it was.
void TestDlgExportPdf::existingFileAsked()
{
    QFETCH(QString, existing);
    QFETCH(int, parts);
    QFETCH(int, answer);
    // A new folder for each row, so that a file from one row cannot raise the question in another.
    QTemporaryDir dir;
    if (!existing.isEmpty()) {
        // Closed at the end of this block, which puts the bytes on disk before the dialog looks.
        QFile f(dir.filePath(existing));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("before");
    }
    // Given without an ending; the dialog has to look for "out.pdf", the name it would write.
    CDlgExportPdf dialog(job(), DisplayUnits::Millimeters, dir.filePath("out"));
    child<QCheckBox>(dialog, "inParts")->setChecked(parts > 0);
    // A part has at least one sheet. Where parts is 0 the box above is unticked and this number
    // plays no role.
    child<QSpinBox>(dialog, "partSheets")->setValue(std::max(parts, 1));
    QString asked;
    int defaultButton = 0;
    ModalAnswers answers({[&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        asked = box->text();
        // defaultButton() gives the button widget; standardButton() turns it into the enum value
        // compared below.
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::StandardButton(answer))->click();
    }});
    dialog.accept();
    if (answer == 0) {
        QCOMPARE(answers.seen, QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        return;
    }
    QVERIFY2(asked.contains(dir.filePath(existing)) && asked.contains("replace"),
             qPrintable(asked));
    QCOMPARE(defaultButton, int(QMessageBox::No));
    // 0 is the result a dialog has before it is finished, so "kept" must not have closed it.
    QCOMPARE(dialog.result(), answer == QMessageBox::Yes ? int(QDialog::Accepted) : 0);
    QFile f(dir.filePath(existing));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Holds for Yes as well: the dialog just asks, and replacing the file is left to the job.
    QCOMPARE(f.readAll(), QByteArray("before"));
}

void TestDlgExportPdf::refusedWithReason_data()
{
    QTest::addColumn<QString>("file"); // under the temporary folder; "-": none at all
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("focus");
    // "-" is needed because an empty name would be joined to the temporary folder and give the
    // folder's own path.
    QTest::newRow("no file") << "-"
                             << ""
                             << "Choose the file"
                             << "exportFile";
    QTest::newRow("no such folder") << "gone/out"
                                    << ""
                                    << "does not exist"
                                    << "exportFile";
    // The test makes a folder of this name. It already ends in .pdf, so no ending is added and the
    // path meets the folder itself.
    QTest::newRow("a folder") << "sub.pdf"
                              << ""
                              << "is a folder"
                              << "exportFile";
    // The job has 4 sheets, and the message has to name that number.
    QTest::newRow("sheets past the job") << "out"
                                         << "3-9"
                                         << "4"
                                         << "sheetList";
}

// What cannot be exported keeps the dialog open with the reason, at the field to mend.
void TestDlgExportPdf::refusedWithReason()
{
    QFETCH(QString, file);
    QFETCH(QString, sheets);
    QFETCH(QString, said);
    QFETCH(QString, focus);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub.pdf"));
    CDlgExportPdf dialog(job(), DisplayUnits::Millimeters, dir.filePath("proposed.pdf"));
    // Has to be shown: isVisible() below could not tell a refusal from a dialog that was not
    // opened.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<QLineEdit>(dialog, "exportFile")->setText(file == "-" ? QString() : dir.filePath(file));
    child<QLineEdit>(dialog, "sheetList")->setText(sheets);
    QString text;
    {
        ModalAnswers answers({answerMessage(&text)});
        dialog.accept();
    }
    QVERIFY2(text.contains(said), qPrintable(text));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    // The dialog's own focusWidget() names the child that holds its focus even if the window is
    // not the active one, which QApplication::focusWidget() would depend on.
    QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget *>(focus));
}

// The job's own choices (background as an image, parts) are proposed again; numbers only is the
// template's, and says nothing of the mode.
void TestDlgExportPdf::keptForTheNextExport()
{
    QTemporaryDir dir;
    {
        CDlgExportPdf dialog(job(), DisplayUnits::Millimeters, dir.filePath("out.pdf"));
        child<QRadioButton>(dialog, "backgroundAsImage")->setChecked(true);
        child<QCheckBox>(dialog, "inParts")->setChecked(true);
        child<QSpinBox>(dialog, "partSheets")->setValue(250);
        // Accepting stores the choices. No question comes up, as out.pdf does not exist and the
        // dialog does not write it.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    {
        // A second dialog on a fresh template: what it shows can come from the settings alone.
        CDlgExportPdf dialog(job(), DisplayUnits::Millimeters, dir.filePath("out.pdf"));
        QVERIFY(child<QRadioButton>(dialog, "backgroundAsImage")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "inParts")->isChecked());
        QCOMPARE(child<QSpinBox>(dialog, "partSheets")->value(), 250);
        child<QRadioButton>(dialog, "backgroundNotPrinted")->setChecked(true);
        dialog.accept();
    }
    Template numbersOnly = job();
    numbersOnly.printBackground = false;
    // Opens on "not printed" because the template says so, whatever mode was kept from the exports
    // above.
    CDlgExportPdf dialog(numbersOnly, DisplayUnits::Millimeters, dir.filePath("out.pdf"));
    QVERIFY(child<QRadioButton>(dialog, "backgroundNotPrinted")->isChecked());
    child<QRadioButton>(dialog, "backgroundAsInPdf")->setChecked(true);
    JobRequest request;
    dialog.applyTo(request);
    // Choosing a background mode turns printing back on in the job's template, which had it off.
    QVERIFY(request.doc.printBackground);
    // Without a background there is nothing to choose.
    Template plain = newTemplate();
    // This template has no PDF, so the whole group is off.
    CDlgExportPdf noPdf(plain, DisplayUnits::Millimeters, dir.filePath("out.pdf"));
    QVERIFY(!child<QGroupBox>(noPdf, "backgroundGroup")->isEnabled());
}

// A file that is no CMYK output profile is refused, naming it and why; the profile shown stays.
void TestDlgExportPdf::profileRefusedClearly()
{
    QTemporaryDir dir;
    const QString notAProfile = dir.filePath("photo.icc");
    QFile f(notAProfile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a profile");
    // Closed here so that the text is on disk when the dialog reads the file.
    f.close();
    const Template doc = job();
    CDlgExportPdf dialog(doc, DisplayUnits::Millimeters, dir.filePath("out.pdf"));
    const QString shown = child<QLineEdit>(dialog, "outputProfile")->text();
    QVERIFY(!child<QPushButton>(dialog, "chooseProfile")->isEnabled());
    // The profile button is enabled with PDF/X, and click() on a disabled button does nothing, so
    // this must come first.
    child<QCheckBox>(dialog, "pdfx")->setChecked(true);
    QString said;
    {
        // The answers are used in order: the first picks the file in the chooser, the second takes
        // the text of the message that refuses it.
        ModalAnswers answers({[&](QWidget *w) {
                                  auto *files = qobject_cast<QFileDialog *>(w);
                                  QVERIFY(files);
                                  files->selectFile(notAProfile);
                                  static_cast<QDialog *>(files)->accept();
                              },
                              answerMessage(&said)});
        child<QPushButton>(dialog, "chooseProfile")->click();
        QCOMPARE(answers.seen.size(), 2);
    }
    QVERIFY2(said.contains(notAProfile) && said.contains("cannot be the output profile"),
             qPrintable(said));
    QCOMPARE(child<QLineEdit>(dialog, "outputProfile")->text(), shown);
    // A refused file must not reach the settings. They were empty at the start, so the key would
    // show up if it had been saved.
    QVERIFY(!QSettings().contains("output/profile"));

    // Kept from before and unreadable now: said in the dialog, and the setting stays.
    QSettings().setValue("output/profile", notAProfile);
    // The kept profile is looked up when a dialog is built, so a second one is needed to see the
    // new setting.
    CDlgExportPdf again(doc, DisplayUnits::Millimeters, dir.filePath("out.pdf"));
    // isHidden() rather than isVisible(): this dialog is not shown, so its children are not
    // visible either way.
    QVERIFY(!child<QLabel>(again, "profileNote")->isHidden());
    QVERIFY(child<QLabel>(again, "profileNote")->text().contains(notAProfile));
    QCOMPARE(QSettings().value("output/profile").toString(), notAProfile);
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need before they can be built.
QTEST_MAIN(TestDlgExportPdf)
#include "tst_dlgexportpdf.moc"
