#include "dialogs/dialogmnemonics.h"
#include "dialogs/printcommands.h"
#include "testenv.h"
#include "testguests.h"
#include "testtemplate.h"
#include "tooloutput.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// The print dialog of the editor's Print, on a printer that writes PDF files.
class TestPrintCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void init() { QSettings().clear(); }
    void templatesPaperWhateverTheJobBefore();
    void optionsShownAsLastLeft();
    void sheetsTabSaysWhatPrints_data();
    void sheetsTabSaysWhatPrints();
    void sheetsTabCountsEachNumberOnce_data();
    void sheetsTabCountsEachNumberOnce();
    void sheetsTabPrintsPartOfTheRows_data();
    void sheetsTabPrintsPartOfTheRows();
    void sheetsTabKeysReachOneControl();

private:
    // Opens the print dialog on `doc`, runs `answer` on it, then presses Print (or Cancel).
    bool print(const Template &doc, const std::function<void(QPrintDialog *)> &answer,
               bool accept = true);

    QTemporaryDir m_dir;
    QPrinter m_printer{QPrinter::HighResolution};
};

bool TestPrintCommands::print(const Template &doc,
                              const std::function<void(QPrintDialog *)> &answer, bool accept)
{
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(m_dir.filePath("out.pdf"));
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        answer(dialog);
        accept ? dialog->accept() : dialog->reject();
    });
    const bool printed = PrintTemplate(nullptr, doc, m_printer, true);
    return shown && printed;
}

// A job before chose A4 and landscape in the dialog: the next one starts from the template's
// Letter, portrait.
void TestPrintCommands::templatesPaperWhateverTheJobBefore()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(QPageLayout::Landscape);
    QPageSize shown;
    QVERIFY(print(
        doc, [&](QPrintDialog *dialog) { shown = dialog->printer()->pageLayout().pageSize(); }));
    QCOMPARE(shown.id(), QPageSize::Letter);
    QCOMPARE(m_printer.pageLayout().pageSize().id(), QPageSize::Letter);
    QCOMPARE(m_printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// Qt's dialog opens with its options hidden; this one opens as the user last left it, in the
// program's settings.
void TestPrintCommands::optionsShownAsLastLeft()
{
    Template doc = newTemplate();
    doc.totalPages = 1;
    const auto options = [](QPrintDialog *dialog) {
        return dialog->findChild<QWidget *>("QPrintSettingsOutput");
    };
    const auto toggle = [](QPrintDialog *dialog) -> QAbstractButton * {
        auto *box = dialog->findChild<QDialogButtonBox *>();
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::ResetRole)
                return button;
        return nullptr;
    };
    QList<bool> seen;
    for (bool press : {false, true, false, true, false}) {
        print(
            doc,
            [&](QPrintDialog *dialog) {
                seen << options(dialog)->isVisible();
                if (press)
                    QTest::mouseClick(toggle(dialog), Qt::LeftButton);
            },
            false);
    }
    // Shown after the first press, and again hidden after the second; Cancel keeps it too.
    QCOMPARE(seen, QList<bool>({false, false, true, true, false}));
    QCOMPARE(QSettings().value("Settings/PrintOptionsShown").toBool(), false);
}

void TestPrintCommands::sheetsTabSaysWhatPrints_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("lastNumber"); // 0: none
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<int>("from"); // the page range, 0: none
    QTest::addColumn<QString>("says");
    // 8 numbers a sheet: 1, 101, ... 701 on sheet 1, then 2, 102, ... (Total Pages 100).
    QTest::newRow("the whole job") << 1 << 0 << 0 << ""
                                   << "" << 0 << "Prints 100 sheets, 800 numbers.";
    QTest::newRow("4 sheets") << 1 << 0 << 0 << "3-6"
                              << "" << 0 << "Prints 4 sheets, 32 numbers.";
    QTest::newRow("1 sheet") << 1 << 0 << 0 << "7"
                             << "" << 0 << "Prints 1 sheet, 8 numbers.";
    QTest::newRow("copies carry the same numbers") << 2 << 0 << 0 << "1-4"
                                                   << "" << 0 << "Prints 4 sheets, 16 numbers.";
    QTest::newRow("blank sheets carry none") << 1 << 1 << 0 << "2-5"
                                             << "" << 0 << "Prints 4 sheets, 16 numbers.";
    QTest::newRow("a blank sheet alone") << 1 << 1 << 0 << "2"
                                         << "" << 0 << "Prints 1 sheet, 0 numbers.";
    QTest::newRow("past Last Number") << 1 << 0 << 250 << "1-4"
                                      << "" << 0 << "Prints 4 sheets, 12 numbers.";
    // 101 and 102 on sheets 1 and 2, 205 on sheet 5.
    QTest::newRow("by numbers") << 1 << 0 << 0 << ""
                                << "101-102, 205" << 0 << "Prints 3 sheets, 24 numbers.";
    QTest::newRow("page range") << 1 << 0 << 0 << ""
                                << "" << 91 << "Prints 10 sheets, 80 numbers.";
    QTest::newRow("a wrong list says why") << 1 << 0 << 0 << "5-x"
                                           << "" << 0 << "";
}

// Before Print, the Sheets tab says how many sheets and numbers go, as the lists are typed.
void TestPrintCommands::sheetsTabSaysWhatPrints()
{
    QFETCH(int, copies);
    QFETCH(int, skip);
    QFETCH(int, lastNumber);
    QFETCH(QString, sheets);
    QFETCH(QString, numbers);
    QFETCH(int, from);
    QFETCH(QString, says);
    Template doc = newTemplate();
    doc.totalPages = 100;
    doc.copies = copies;
    doc.skip = skip;
    doc.startNumber = 1;
    for (int k = 1; k < 8; ++k) {
        doc.heads.append(doc.newHead());
        doc.heads.last().seed = k * 100;
    }
    // A symbol of a ticket's own number adds no number.
    doc.heads.append(doc.newHead());
    doc.heads.last().seed = 100;
    if (lastNumber)
        doc.lastNumber = lastNumber;
    QString said, before;
    print(
        doc,
        [&](QPrintDialog *dialog) {
            auto *summary = dialog->findChild<QLabel *>("sheetsSummary");
            before = summary->text();
            QTest::keyClicks(dialog->findChild<QLineEdit *>("sheetList"), sheets);
            QTest::keyClicks(dialog->findChild<QLineEdit *>("numberList"), numbers);
            if (from) {
                dialog->findChild<QRadioButton *>("printRange")->setChecked(true);
                dialog->findChild<QSpinBox *>("from")->setValue(from);
                dialog->findChild<QSpinBox *>("to")->setValue(100);
            }
            said = summary->text();
        },
        false);
    QCOMPARE(before, QStringLiteral("Prints %1 sheets, %2 numbers.")
                         .arg(doc.sheetCount())
                         .arg(lastNumber ? 250 : 800));
    if (says.isEmpty())
        QVERIFY2(!said.startsWith("Prints") && !said.isEmpty(), qPrintable(said));
    else
        QCOMPARE(said, says);
}

void TestPrintCommands::sheetsTabCountsEachNumberOnce_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("seed"); // of a second head
    QTest::addColumn<QString>("says");
    // 1-100 and 51-150: the numbers both heads print count once.
    QTest::newRow("heads whose numbers overlap") << 1 << 50 << "Prints 100 sheets, 150 numbers.";
    // Every sheet prints 1 and 51.
    QTest::newRow("step 0") << 0 << 50 << "Prints 100 sheets, 2 numbers.";
}

void TestPrintCommands::sheetsTabCountsEachNumberOnce()
{
    QFETCH(int, step);
    QFETCH(int, seed);
    QFETCH(QString, says);
    Template doc = newTemplate();
    doc.totalPages = 100;
    doc.startNumber = 1;
    doc.step = step;
    doc.heads.append(doc.newHead());
    doc.heads.last().seed = seed;
    QString said;
    print(
        doc,
        [&](QPrintDialog *dialog) { said = dialog->findChild<QLabel *>("sheetsSummary")->text(); },
        false);
    QCOMPARE(said, says);
}

void TestPrintCommands::sheetsTabPrintsPartOfTheRows_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("numbers"); // the text printed; empty: nothing printed
    QTest::newRow("rows 3 to 5") << "3-5"
                                 << ""
                                 << "Prints rows 3 to 5 with their numbers, 3 rows."
                                 << "Guest 3 00003 Guest 4 00004 Guest 5 00005";
    QTest::newRow("one row") << "10"
                             << ""
                             << "Prints row 10 with its number."
                             << "Guest 10 00010";
    QTest::newRow("past the rows") << "8-12"
                                   << ""
                                   << "The data file has 10 rows."
                                   << "";
    QTest::newRow("backwards") << "5-3"
                               << ""
                               << "Give the rows as a first and a last row, such as 20-40."
                               << "";
    QTest::newRow("rows and sheets") << "3-5"
                                     << "1"
                                     << "Give rows or sheets, not both."
                                     << "";
}

// A template with a data file of 10 rows: the Sheets tab prints part of them, each row with the
// number it has in the whole job, and says what it prints as it is typed.
void TestPrintCommands::sheetsTabPrintsPartOfTheRows()
{
    QFETCH(QString, rows);
    QFETCH(QString, sheets);
    QFETCH(QString, says);
    QFETCH(QString, numbers);
    QTemporaryDir dir;
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Name}");
    openGuests(doc, writeGuests(dir, QStringLiteral("guests.csv"), 10));
    QString said;
    const bool printed = print(
        doc,
        [&](QPrintDialog *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>("rowList"), rows);
            QTest::keyClicks(dialog->findChild<QLineEdit *>("sheetList"), sheets);
            said = dialog->findChild<QLabel *>("sheetsSummary")->text();
        },
        !numbers.isEmpty());
    QCOMPARE(said, says);
    QCOMPARE(printed, !numbers.isEmpty());
    if (printed) {
        QFile out(m_dir.filePath("out.pdf"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(toolOutputOnBytes("pdftotext", {}, out.readAll(), {"-"}).simplified(),
                 numbers.toUtf8());
    }
}

// On the Sheets tab of a job with a data file, each wrapped text shows whole, and each Alt+letter
// of the tab reaches one control of the whole print dialog (Qt's own buttons too).
void TestPrintCommands::sheetsTabKeysReachOneControl()
{
    QTemporaryDir dir;
    Template doc = newTemplate();
    openGuests(doc, writeGuests(dir, QStringLiteral("keys.csv"), 3));
    QSettings().setValue("Settings/PrintOptionsShown", true);
    QStringList shared;
    print(
        doc,
        [&](QPrintDialog *dialog) {
            auto *tab = dialog->findChild<QWidget *>("sheetsTab");
            for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>())
                if (tabs->indexOf(tab) >= 0)
                    tabs->setCurrentWidget(tab);
            QVERIFY(tab->isVisible());
            QCoreApplication::sendPostedEvents(); // the layouts' requests
            // Every wrapped text shows all of its lines.
            for (const QLabel *label : tab->findChildren<QLabel *>())
                if (label->wordWrap() && label->height() < label->heightForWidth(label->width()))
                    shared << QStringLiteral("cut: ") + label->text();
            for (const QLabel *label : tab->findChildren<QLabel *>()) {
                const QChar key = CDialogMnemonics::mnemonicOf(label->text());
                if (!key.isNull() && CDialogMnemonics::targets(dialog, key).size() != 1)
                    shared << label->text();
            }
        },
        false);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(", ")));
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
