/*
 * Checks CPaperList lookups and the page that the New Template dialog hands back. The lookup tests
 * work on hand-made lists or on a loaded printer. Each dialog test builds its own CDlgNewTemplate
 * and finds its widgets by object name, so renaming a widget in the dialog leaves a null pointer
 * here. Values are set or typed first. Where a page is read back, pressOkOn comes before the
 * getters, and an empty string from it is the accepted case. The tests that need a real print
 * queue take its name from the environment and skip when there is none.
 */
#include "dialogs/dlgnewtemplate.h"
#include "dialogs/paperlist.h"
#include "messagebox.h"
#include "model/units.h"
#include "testenv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Sizes are in tenths of a millimetre: 2159 is 215.9 mm, or 8.5 inches. The last value is the
// paper code that the lookups return.
const CPaperList::Paper kLetter{QStringLiteral("Letter"), 2159, 2794, 1};
const CPaperList::Paper kA4{QStringLiteral("A4"), 2100, 2970, 9};
// Its first measure, 431.8 mm, is larger than its second, which is what makes FindPaperByArea pass
// it over.
const CPaperList::Paper kLedger{QStringLiteral("Ledger"), 4318, 2794, 4}; // wider than high

} // namespace

// Qt Test calls each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row, so the two names must stay paired.
class TestNewTemplate : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { setTestApplicationNames(); }
    void findPaperByArea_data();
    void findPaperByArea();
    void printerWithoutPapersKeepsTheList();
    void pdfFilePrinterHasTheStandardSizes();
    void standardPaper_data();
    void standardPaper();
    void sizeFields_data();
    void sizeFields();
    void customPage_data();
    void customPage();
    void fieldsShowThePage();
    void sharedMnemonic();
    void pdfPath();
    void cupsQueue();
    void familiarNames_data();
    void familiarNames();
    void queueDefaultPaper();
};

// Sizes are given in inches, and 0xFFFF is the answer for no match. The rows fix how far an area
// may be off: 8.55 x 11 is 94.05 square inches against Letter's 93.5, about 0.6% more, and still
// matches. 8.6 x 11 is 94.6, about 1.2% more, and must not.
void TestNewTemplate::findPaperByArea_data()
{
    QTest::addColumn<float>("w");
    QTest::addColumn<float>("h");
    QTest::addColumn<int>("code");
    QTest::newRow("Letter exactly") << 8.5f << 11.0f << 1;
    QTest::newRow("8.55 still Letter") << 8.55f << 11.0f << 1;
    QTest::newRow("8.6 matches none") << 8.6f << 11.0f << 0xFFFF;
    // Turning a page leaves its area as it was, so 11 x 8.5 finds Letter as well.
    QTest::newRow("turned Letter") << 11.0f << 8.5f << 1;
    QTest::newRow("A4") << 8.27f << 11.69f << 9;
    // The area equals Ledger's exactly, so only the skipping of papers wider than high can give no
    // match here.
    QTest::newRow("Ledger's area: wider than high is skipped") << 17.0f << 11.0f << 0xFFFF;
}

void TestNewTemplate::findPaperByArea()
{
    QFETCH(float, w);
    QFETCH(float, h);
    QFETCH(int, code);
    CPaperList papers;
    // Ledger comes first, so the search has to go on past a skipped entry to reach Letter and A4.
    papers.setPapers({kLedger, kLetter, kA4});
    QCOMPARE(int(papers.FindPaperByArea(w, h)), code);
    QCOMPARE(int(CPaperList().FindPaperByArea(w, h)), 0xFFFF); // no papers at all
}

// A failed load must return false and leave the earlier papers in place, so a caller does not end
// up with an empty list.
void TestNewTemplate::printerWithoutPapersKeepsTheList()
{
    CPaperList papers;
    papers.setPapers({kLetter});
    QVERIFY(!papers.LoadPaperList(QStringLiteral("No Such Printer")));
    QCOMPARE(papers.papers().size(), size_t(1));
}

void TestNewTemplate::pdfFilePrinterHasTheStandardSizes()
{
    CPaperList papers;
    // The empty name selects printing to a PDF file, which needs no installed printer, so this
    // runs on any machine.
    QVERIFY(papers.LoadPaperList(QString()));
    QVERIFY(papers.supportsCustomSizes() && papers.supportsOrientation());
    QCOMPARE(int(papers.FindPaperByArea(8.5f, 11.0f)), 1);
    QCOMPARE(int(papers.FindPaperByArea(8.27f, 11.69f)), 9);
}

// The twips follow from the size shown, not from the exact paper. A4 is shown as 8.27 inches, and
// 8.27 x 1440 = 11908.8 is expected as 11908. In millimetres, 210 / 25.4 x 1440 = 11905.5 is
// expected as 11906. The same paper therefore differs by a few twips between the units, and the
// rows keep both results.
void TestNewTemplate::standardPaper_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("twipsW");
    QTest::addColumn<int>("twipsH");
    QTest::addColumn<int>("code");
    QTest::newRow("Letter, inches") << false << "Letter"
                                    << "8.50"
                                    << "11.00" << 12240 << 15840 << 1;
    QTest::newRow("Letter, mm") << true << "Letter"
                                << "215.90"
                                << "279.40" << 12240 << 15840 << 1;
    QTest::newRow("A4, inches") << false << "A4"
                                << "8.27"
                                << "11.69" << 11908 << 16833 << 9;
    QTest::newRow("A4, mm") << true << "A4"
                            << "210.00"
                            << "297.00" << 11906 << 16838 << 9;
}

// The sizes shown for a paper, and the twips they give (what the New command stores).
void TestNewTemplate::standardPaper()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, paper);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, twipsW);
    QFETCH(int, twipsH);
    QFETCH(int, code);
    const DisplayUnits units = millimetres ? DisplayUnits::Millimeters : DisplayUnits::Inches;
    CDlgNewTemplate dialog{QString(), units}; // no printers here: Print to PDF file
    auto *papers = dialog.findChild<QComboBox *>("paperList");
    // Matches only the start of the entry, so the test does not depend on any text after the
    // paper's name.
    const int i = papers->findText(paper, Qt::MatchStartsWith);
    QVERIFY(i >= 0);
    papers->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only when the user picks an entry.
    // The test emits it itself so that the dialog reacts as to a real choice.
    emit papers->activated(i);
    QCOMPARE(dialog.findChild<QLineEdit *>("width")->text(), width);
    QCOMPARE(dialog.findChild<QLineEdit *>("height")->text(), height);
    QCOMPARE(pressOkOn(dialog), QString());
    int c = 0;
    float w = 0, h = 0;
    dialog.GetPageSettings(&c, &w, &h);
    QCOMPARE(c, code);
    // GetPageSettings answers in the dialog's own units, so the conversion must use the same units
    // the dialog was built with.
    QCOMPARE(UnitsToTwips(units, w), twipsW);
    QCOMPARE(UnitsToTwips(units, h), twipsH);
    QCOMPARE(dialog.GetPrinterName(), QString());
}

// The message column holds the text expected after OK; an empty one means that the dialog accepts.
// The paper's width must lie between 3 and 40 inches and its height between 5 and 56.
void TestNewTemplate::sizeFields_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("message");
    QTest::newRow("2.5 in too narrow") << false << "2.5"
                                       << "11"
                                       << "Enter a number between 3 and 40.";
    QTest::newRow("empty height") << false << "8.5"
                                  << ""
                                  << "Enter a number.";
    // The text must be a number as a whole: a valid start such as 8.5 is not enough.
    QTest::newRow("letters") << false << "8.5x"
                             << "11"
                             << "Enter a number.";
    QTest::newRow("height 57 in") << false << "8.5"
                                  << "57"
                                  << "Enter a number between 5 and 56.";
    // The bounds are shown in the dialog's units: 3 x 25.4 = 76.2 and 40 x 25.4 = 1016.
    QTest::newRow("70 mm too narrow") << true << "70"
                                      << "200"
                                      << "Enter a number between 76.2 and 1016.";
    // Both values sit on their upper bounds, which shows that the bounds themselves are allowed.
    QTest::newRow("40 x 56 in fits") << false << "40"
                                     << "56"
                                     << "";
    // The page is wider than high, so 2.5 counts as the paper's width. The message therefore names
    // 3 to 40, although the value stands in the height field.
    QTest::newRow("wide page: its height is the paper's width")
        << false << "11"
        << "2.5"
        << "Enter a number between 3 and 40.";
}

void TestNewTemplate::sizeFields()
{
    QFETCH(bool, millimetres);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, message);
    CDlgNewTemplate dialog{QString(),
                           millimetres ? DisplayUnits::Millimeters : DisplayUnits::Inches};
    dialog.findChild<QRadioButton *>("custom")->click();
    // setText is not held back by a validator on the field, so the bad values do reach the check
    // made on OK.
    dialog.findChild<QLineEdit *>("width")->setText(width);
    dialog.findChild<QLineEdit *>("height")->setText(height);
    QCOMPARE(pressOkOn(dialog), message);
    // A message must leave the dialog not accepted, and no message must mean accepted.
    QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
}

// In paperW and paperH the smaller measure comes first, whichever way the page was typed.
// Orientation 1 is portrait and 2 is landscape. For example, 11 x 8.5 typed gives an 8.5 x 11
// paper with orientation 2.
void TestNewTemplate::customPage_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("click"); // the orientation clicked after typing, or none
    QTest::addColumn<float>("paperW");
    QTest::addColumn<float>("paperH");
    QTest::addColumn<int>("orientation");
    QTest::newRow("tall, portrait") << "8.5"
                                    << "11"
                                    << "" << 8.5f << 11.0f << 1;
    QTest::newRow("tall typed, Landscape clicked: the page turns")
        << "8.5"
        << "11"
        << "landscape" << 8.5f << 11.0f << 2;
    QTest::newRow("wide typed: landscape") << "11"
                                           << "8.5"
                                           << "" << 8.5f << 11.0f << 2;
    QTest::newRow("wide typed, Landscape clicked") << "11"
                                                   << "8.5"
                                                   << "landscape" << 8.5f << 11.0f << 2;
    // Portrait turns the typed 11 x 8.5 page upright. The paper is the same as in the row before,
    // and only the orientation changes.
    QTest::newRow("wide typed, Portrait clicked: the page turns")
        << "11"
        << "8.5"
        << "portrait" << 8.5f << 11.0f << 1;
    // A square page has no longer side to decide the orientation, so the button that was clicked
    // does.
    QTest::newRow("square keeps the choice") << "10"
                                             << "10"
                                             << "landscape" << 10.0f << 10.0f << 2;
    // The bounds are the paper's: a wide page's width is the paper's height.
    QTest::newRow("wide up to 56 in") << "56"
                                      << "40"
                                      << "" << 40.0f << 56.0f << 2;
}

// For Custom the typed width and height are the page as the user will see it; the paper comes
// back as held (portrait measures) with the orientation that turns it into that page.
void TestNewTemplate::customPage()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, click);
    QFETCH(float, paperW);
    QFETCH(float, paperH);
    QFETCH(int, orientation);
    CDlgNewTemplate dialog{QString(), DisplayUnits::Inches};
    dialog.findChild<QRadioButton *>("custom")->click();
    // Real key presses make the field emit textEdited, which setText does not. Selecting
    // everything first makes the typed text replace the old value instead of adding to it.
    for (auto [name, text] : {std::pair{"width", width}, std::pair{"height", height}}) {
        auto *field = dialog.findChild<QLineEdit *>(name);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    if (!click.isEmpty())
        dialog.findChild<QRadioButton *>(click)->click();
    // Checked before OK: typing a wide page must already have moved the choice to Landscape
    // without a click.
    QCOMPARE(dialog.findChild<QRadioButton *>("landscape")->isChecked(), orientation == 2);
    QCOMPARE(pressOkOn(dialog), QString());
    // Starts at a value the test does not expect, so a call that leaves it alone cannot pass for
    // Custom, whose code is 0.
    int code = -2;
    float w = 0, h = 0;
    dialog.GetPageSettings(&code, &w, &h);
    QCOMPARE(code, 0);
    QCOMPARE(w, paperW);
    QCOMPARE(h, paperH);
    QCOMPARE(dialog.GetOrientation(), orientation);
}

// The fields show the page: Landscape turns a standard paper there too, Custom starts from
// that page, and Standard again shows the paper, whatever was typed meanwhile.
void TestNewTemplate::fieldsShowThePage()
{
    CDlgNewTemplate dialog{QString(), DisplayUnits::Inches};
    auto *w = dialog.findChild<QLineEdit *>("width");
    auto *h = dialog.findChild<QLineEdit *>("height");
    auto *papers = dialog.findChild<QComboBox *>("paperList");
    const int letter = papers->findText("Letter", Qt::MatchStartsWith);
    papers->setCurrentIndex(letter);
    emit papers->activated(letter);
    dialog.findChild<QRadioButton *>("landscape")->click();
    QCOMPARE(w->text() + " x " + h->text(), QStringLiteral("11.00 x 8.50"));
    dialog.findChild<QRadioButton *>("custom")->click();
    QCOMPARE(w->text() + " x " + h->text(), QStringLiteral("11.00 x 8.50"));
    w->selectAll();
    // This width belongs to the custom page only; going back to Standard must drop it.
    QTest::keyClicks(w, "20");
    dialog.findChild<QRadioButton *>("standard")->click();
    QCOMPARE(w->text() + " x " + h->text(), QStringLiteral("11.00 x 8.50"));
    QCOMPARE(pressOkOn(dialog), QString());
    int code = 0;
    float pw = 0, ph = 0;
    dialog.GetPageSettings(&code, &pw, &ph);
    QCOMPARE(code, 1);
    // The fields read 11.00 x 8.50, yet the paper comes back upright, 8.5 x 11 inches or 12240 x
    // 15840 twips. The turn is carried by the orientation alone.
    QCOMPARE(UnitsToTwips(DisplayUnits::Inches, pw), 12240);
    QCOMPARE(UnitsToTwips(DisplayUnits::Inches, ph), 15840);
    QCOMPARE(dialog.GetOrientation(), 2);
}

// "&Printer:" and "From &PDF:" share Alt+P: each press moves on to the next of them and
// presses nothing; a mnemonic of one control alone still presses it.
void TestNewTemplate::sharedMnemonic()
{
    CDlgNewTemplate dialog{QString(), DisplayUnits::Inches};
    dialog.show();
    // Keyboard focus and mnemonics work only in an active window, so the keys must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *printers = dialog.findChild<QComboBox *>("printerList");
    auto *fromPdf = dialog.findChild<QRadioButton *>("fromPdf");
    auto *standard = dialog.findChild<QRadioButton *>("standard");
    standard->setFocus();
    QTRY_VERIFY(standard->hasFocus());
    // The key goes to whichever widget has the focus at that moment, asked again before each press
    // because the press before moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(printers->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(fromPdf->hasFocus());
    // Reaching the button by the shared key must not choose it, or the dialog would switch to the
    // PDF source.
    QVERIFY(!fromPdf->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(printers->hasFocus());
    // Alt+C belongs to Custom alone, so one press chooses it and with it enables the size fields.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(dialog.findChild<QRadioButton *>("custom")->isChecked());
    QVERIFY(dialog.findChild<QLineEdit *>("width")->isEnabled());
}

// On OK the path must name an existing file that has an extension. One bad path exists without an
// extension, the other has an extension but no file. The accepted file is empty and ends in .txt,
// so neither its content nor the kind of extension is judged here.
void TestNewTemplate::pdfPath()
{
    QTemporaryDir dir;
    QFile noExtension(dir.filePath("form"));
    QVERIFY(noExtension.open(QIODevice::WriteOnly));
    noExtension.close();
    QFile withExtension(dir.filePath("form.txt"));
    QVERIFY(withExtension.open(QIODevice::WriteOnly));
    withExtension.close();
    CDlgNewTemplate dialog{QString(), DisplayUnits::Inches};
    dialog.findChild<QRadioButton *>("fromPdf")->click();
    // Choosing the PDF source swaps which inputs can be used: the paper list goes off and the path
    // field comes on.
    QVERIFY(!dialog.findChild<QWidget *>("paperList")->isEnabled());
    QVERIFY(dialog.findChild<QLineEdit *>("pdfPath")->isEnabled());
    auto *path = dialog.findChild<QLineEdit *>("pdfPath");
    for (const QString &bad : {noExtension.fileName(), dir.filePath("missing.pdf")}) {
        path->setText(bad);
        QCOMPARE(
            pressOkOn(dialog),
            QStringLiteral("The PDF file specified is not a valid PDF pathname.\n\n%1").arg(bad));
    }
    path->setText(withExtension.fileName()); // the import decides what it is
    QCOMPARE(pressOkOn(dialog), QString());
    QCOMPARE(dialog.sizeChoice(), int(CDlgNewTemplate::FromPdf));
    QCOMPARE(dialog.pdfPath(), withExtension.fileName());
}

// Run by the CUPS test against its private queue (SQ_CUPS_PRINTER names it): the queue's papers
// are listed and the chosen one's code is what the template gets.
void TestNewTemplate::cupsQueue()
{
    const QString queue = qEnvironmentVariable("SQ_CUPS_PRINTER");
    if (queue.isEmpty())
        QSKIP("run by the CUPS test");
    CPaperList papers;
    QVERIFY(papers.LoadPaperList(queue));
    QVERIFY(!papers.papers().empty());
    QCOMPARE(int(papers.FindPaperByArea(8.5f, 11.0f)), 1);
    CDlgNewTemplate dialog{queue, DisplayUnits::Inches};
    auto *printers = dialog.findChild<QComboBox *>("printerList");
    QCOMPARE(printers->currentText(), queue);
    auto *list = dialog.findChild<QComboBox *>("paperList");
    // The dialog must offer one entry for each paper loaded for the queue, with none dropped or
    // doubled.
    QCOMPARE(list->count(), int(papers.papers().size()));
    const int a4 = list->findText(QStringLiteral("A4"), Qt::MatchStartsWith);
    QVERIFY(a4 >= 0);
    list->setCurrentIndex(a4);
    emit list->activated(a4);
    QCOMPARE(pressOkOn(dialog), QString());
    int code = 0;
    float w = 0, h = 0;
    dialog.GetPageSettings(&code, &w, &h);
    QCOMPARE(code, 9);
    QCOMPARE(dialog.GetPrinterName(), queue);
}

// Each row gives a paper's name, its key and the text to show. A leading "US" goes, as does what
// follows a slash. A name that is only a size, such as 11x14, gets spaces and its unit. Other
// names stay as they are, even "ANSI A", which is a name of its own when no slash comes before it.
void TestNewTemplate::familiarNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CUPS US Letter") << "US Letter"
                                    << "Letter"
                                    << "Letter";
    QTest::newRow("CUPS US Legal") << "US Legal"
                                   << "Legal"
                                   << "Legal";
    QTest::newRow("Qt Letter / ANSI A") << "Letter / ANSI A"
                                        << "Letter"
                                        << "Letter";
    QTest::newRow("Qt Ledger / ANSI B") << "Ledger / ANSI B"
                                        << "Ledger"
                                        << "Ledger";
    QTest::newRow("bare key 11x14") << "11x14"
                                    << "11x14"
                                    << "11 x 14 in";
    QTest::newRow("bare key 8.5x13") << "8.5x13"
                                     << "8.5x13"
                                     << "8.5 x 13 in";
    QTest::newRow("ANSI A stays") << "ANSI A"
                                  << "AnsiA"
                                  << "ANSI A";
    QTest::newRow("A4 stays") << "A4"
                              << "A4"
                              << "A4";
    QTest::newRow("ISO B5 stays") << "B5 (ISO)"
                                  << "ISOB5"
                                  << "B5 (ISO)";
}

void TestNewTemplate::familiarNames()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QCOMPARE(CPaperList::FamiliarName(name, key), shown);
}

// A queue whose default paper is A4 (print_to_cups.sh sets one up): New Template proposes A4, not
// the first paper of the driver's list, and names the papers as users know them.
void TestNewTemplate::queueDefaultPaper()
{
    const QString queue = qEnvironmentVariable("SQ_CUPS_A4_PRINTER");
    if (queue.isEmpty())
        QSKIP("run by the CUPS test");
    CDlgNewTemplate dialog{queue, DisplayUnits::Inches};
    auto *list = dialog.findChild<QComboBox *>("paperList");
    QVERIFY(list->count() > 1);
    // Index 0 would also be the result of never looking up the default, so the test needs a queue
    // where A4 is further down.
    QVERIFY(list->currentIndex() > 0); // the driver lists A4 after others
    QCOMPARE(list->currentText(), QStringLiteral("A4"));
    QCOMPARE(dialog.findChild<QLineEdit *>("width")->text(), QStringLiteral("8.27"));
    QCOMPARE(dialog.findChild<QLineEdit *>("height")->text(), QStringLiteral("11.69"));
    // findText compares whole entries by default, so "Letter" is not found in "US Letter". This
    // loop and the next together show that the familiar names replace the driver's.
    for (const char *name : {"Letter", "Legal", "11 x 14 in"})
        QVERIFY2(list->findText(QLatin1String(name)) >= 0, name);
    for (const char *name : {"US Letter", "US Legal", "11x14"})
        QVERIFY2(list->findText(QLatin1String(name)) < 0, name);
    QCOMPARE(pressOkOn(dialog), QString());
    int code = 0;
    float w = 0, h = 0;
    dialog.GetPageSettings(&code, &w, &h);
    QCOMPARE(code, 9);
}

QTEST_MAIN(TestNewTemplate)
#include "tst_newtemplate.moc"
