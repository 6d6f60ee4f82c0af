#include "dialogs/dlgfindnumber.h"
#include "model/ticketlayout.h"
#include "testenv.h"
#include "testtemplate.h"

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

QTEST_MAIN(TestDlgFindNumber)
#include "tst_dlgfindnumber.moc"
