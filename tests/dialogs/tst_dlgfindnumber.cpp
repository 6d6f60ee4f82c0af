#include "dialogs/dlgfindnumber.h"
#include "model/ticketlayout.h"
#include "testenv.h"
#include "testguests.h"
#include "testtemplate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestDlgFindNumber : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void findsATicketAsPrinted();
    void findsInTheLargestJob();
    void showsEveryLine();
    void findsByAColumnsValue_data();
    void findsByAColumnsValue();
};

// A raffle's ticket, typed as printed with its check digit, is named by sheet, ticket and place
// on the sheet; a wrong check digit says which it should be; text that is no label says how
// labels look.
void TestDlgFindNumber::findsATicketAsPrinted()
{
    Template doc = newTemplate();
    doc.heads[0].digits = 4;
    doc.heads[0].check = CheckDigit::Luhn;
    TicketLayout layout;
    layout.rows = 4;
    layout.columns = 2;
    layout.across = 6000;
    layout.down = 3600;
    layout.tickets = 1000;
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    CDlgFindNumber dialog(doc);
    auto *number = dialog.findChild<QLineEdit *>("number");
    auto *show = dialog.findChild<QPushButton *>("showInPreview");
    QTest::keyClicks(number, QStringLiteral("No. 05371"));
    QCOMPARE(dialog.resultText(), QStringLiteral("Sheet 37, ticket 5 (row 3, left): No. 05371"));
    QVERIFY(show->isEnabled());
    QCOMPARE(dialog.sheet(), qint64(37));
    number->setText(QStringLiteral("05374"));
    QCOMPARE(dialog.resultText(),
             QStringLiteral("The check digit should be 1: the job prints No. 05371.\n"
                            "Sheet 37, ticket 5 (row 3, left): No. 05371"));
    number->setText(QStringLiteral("Ticket 5"));
    QCOMPARE(
        dialog.resultText(),
        QStringLiteral("\"Ticket 5\" is no number as the heads print them, such as No. 00018."));
    QVERIFY(!show->isEnabled());
    QCOMPARE(dialog.sheet(), qint64(0));
}

// Find Number names each sheet and head that prints the number, as it is typed, in a job of
// 9,999,999 sheets as in any other; one it never prints leaves nothing to show.
void TestDlgFindNumber::findsInTheLargestJob()
{
    Template doc = newTemplate();
    doc.totalPages = 9999999;
    doc.copies = 2;
    doc.heads.append(doc.newHead());
    doc.heads[1].seed = 2500000;
    CDlgFindNumber dialog(doc);
    auto *number = dialog.findChild<QLineEdit *>("number");
    auto *show = dialog.findChild<QPushButton *>("showInPreview");
    QVERIFY(!show->isEnabled());
    QTest::keyClicks(number, QStringLiteral("5000000"));
    QCOMPARE(dialog.resultText(),
             QStringLiteral("Sheets 4999999-5000000 (its copies), Head 2: No. 5000000\n"
                            "Sheets 9999999-10000000 (its copies), Master Head: No. 5000000"));
    QVERIFY(show->isEnabled());
    QCOMPARE(dialog.sheet(), qint64(4999999));
    number->setText(QStringLiteral("20000000"));
    QCOMPARE(dialog.resultText(), QStringLiteral("The job does not print 20000000."));
    QVERIFY(!show->isEnabled());
}

// A number on many heads lists twelve of them and how many more, every line shown whole: the
// window grows for them.
void TestDlgFindNumber::showsEveryLine()
{
    Template doc = newTemplate();
    for (int i = 0; i < 19; ++i)
        doc.heads.append(doc.newHead());
    CDlgFindNumber dialog(doc);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.findChild<QLineEdit *>("number"), QStringLiteral("7"));
    QCoreApplication::sendPostedEvents(); // the layout's request
    const QStringList lines = dialog.resultText().split('\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.first(), QStringLiteral("Sheet 7, Master Head: No. 00007"));
    QCOMPARE(lines.last(), QStringLiteral("… and in 8 more places."));
    auto *result = dialog.findChild<QLabel *>("result");
    QVERIFY(result->height() >= result->heightForWidth(result->width()));
}

void TestDlgFindNumber::findsByAColumnsValue_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("says");
    QTest::addColumn<qint64>("sheet");
    // 8 tickets a sheet, cut and stack: pile 1 holds rows 1-4, pile 2 rows 5-8, ...
    QTest::newRow("a name") << "Column Name"
                            << "guest 6"
                            << "Data row 6: Sheet 2, ticket 2 (row 1, right): A6 00006"
                            << qint64(2);
    QTest::newRow("a seat") << "Column Seat"
                            << "A32"
                            << "Data row 32: Sheet 4, ticket 8 (row 4, right): A32 00032"
                            << qint64(4);
    QTest::newRow("no row holds it") << "Column Name"
                                     << "Guest 99"
                                     << "No row holds \"Guest 99\" in Name." << qint64(0);
    QTest::newRow("a number as before")
        << "Numbers"
        << "6"
        << "Sheet 2, ticket 2 (row 1, right): A6 00006" << qint64(2);
}

// With the data file's rows open, Find Number finds the rows that hold a column's value (whatever
// its case) and names where their numbers print, the labels as printed; the numbers are found as
// before.
void TestDlgFindNumber::findsByAColumnsValue()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, says);
    QFETCH(qint64, sheet);
    QTemporaryDir dir;
    Template doc = newTemplate();
    doc.heads[0].preface = QStringLiteral("{Seat}");
    TicketLayout layout;
    layout.rows = 4;
    layout.columns = 2;
    layout.across = 6000;
    layout.down = 3600;
    layout.tickets = 32;
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    openGuests(doc, writeGuests(dir, QStringLiteral("guests.csv"), 32));
    CDlgFindNumber dialog(doc);
    auto *columns = dialog.findChild<QComboBox *>("column");
    QVERIFY(columns);
    QCOMPARE(columns->count(), 3);
    columns->setCurrentIndex(columns->findText(column));
    QTest::keyClicks(dialog.findChild<QLineEdit *>("number"), value);
    QCOMPARE(dialog.resultText(), says);
    QCOMPARE(dialog.sheet(), sheet);
    QCOMPARE(dialog.findChild<QPushButton *>("showInPreview")->isEnabled(), sheet > 0);
}

QTEST_MAIN(TestDlgFindNumber)
#include "tst_dlgfindnumber.moc"
