#include "dialogs/dlgtickets.h"
#include "messagebox.h"
#include "model/units.h"
#include "testenv.h"
#include "testpdf.h"
#include "testtemplate.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

// Arrange Tickets on a portrait Letter page whose ticket is a number and its stub, the stub's right
// edge at 6.5 in: rows and columns from the page's shape and the ticket's size, the heads of one
// ticket counted, and a layout that runs off the page warned of while typed and refused by OK.
class TestDlgTickets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void ticketOffThePageRefused();
    void enterKeepsTheDistances_data();
    void enterKeepsTheDistances();
};

void TestDlgTickets::ticketOffThePageRefused()
{
    Template doc = newTemplate();
    Head &ticket = doc.heads[0];
    ticket.pos = {360, -360};
    ticket.box = {360, -360, 1800, -1080};
    Head stub = doc.newHead();
    stub.pos = {7200, -360};
    stub.box = {7200, -360, 9360, -1080};
    doc.heads.append(stub);
    CDlgArrangeTickets dialog(doc, DisplayUnits::Inches);
    // A ticket 6.25 in wide: one column fits beside the page's edge.
    QCOMPARE(dialog.findChild<QSpinBox *>("rows")->value(), 4);
    QCOMPARE(dialog.findChild<QSpinBox *>("columns")->value(), 1);
    QVERIFY2(dialog.summary().contains("One ticket has 2 heads") &&
                 !dialog.summary().contains("Warning"),
             qPrintable(dialog.summary()));

    // A second column runs off the page.
    dialog.findChild<QSpinBox *>("columns")->setValue(2);
    QVERIFY2(dialog.summary().contains("do not fit across the page"), qPrintable(dialog.summary()));
    QString refusal;
    answerNextMessage(&refusal);
    dialog.accept();
    QVERIFY2(refusal.contains("do not fit across the page"), qPrintable(refusal));
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open

    dialog.findChild<QSpinBox *>("columns")->setValue(1);
    dialog.findChild<QLineEdit *>("down")->setText(
        "0.25"); // 0.5 in high: the rows cover each other
    QVERIFY2(dialog.summary().contains("overlap"), qPrintable(dialog.summary()));
    dialog.findChild<QLineEdit *>("down")->setText("2.5");
    QVERIFY2(!dialog.summary().contains("Warning"), qPrintable(dialog.summary()));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.plan().headsPerTicket, 2);
}

void TestDlgTickets::enterKeepsTheDistances_data()
{
    QTest::addColumn<bool>("artwork"); // a 3 x 2 in ticket's artwork as the background
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("down");
    QTest::newRow("distances typed") << false << "1.500"
                                     << "1.250";
    QTest::newRow("the artwork's size, proposed") << true << "3.000"
                                                  << "2.000";
}

// Enter in Rows or Columns (OK from the keyboard) takes the layout as shown: the spin box
// reporting its unchanged value proposes no other distances.
void TestDlgTickets::enterKeepsTheDistances()
{
    QFETCH(bool, artwork);
    QFETCH(QString, across);
    QFETCH(QString, down);
    Template doc = newTemplate();
    doc.heads[0].pos = {360, -360};
    doc.heads[0].box = {360, -360, 1800, -1080};
    if (artwork) {
        doc.pdf = makeTestPdf({{216, 144}});
        doc.backgroundAtOwnSize = true;
    }
    CDlgArrangeTickets dialog(doc, DisplayUnits::Inches);
    auto *acrossField = dialog.findChild<QLineEdit *>("across");
    auto *downField = dialog.findChild<QLineEdit *>("down");
    if (!artwork) {
        acrossField->setText(across);
        downField->setText(down);
    }
    for (const char *name : {"rows", "columns"}) {
        auto *box = dialog.findChild<QSpinBox *>(name);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(acrossField->text(), across);
        QCOMPARE(downField->text(), down);
    }
    QCOMPARE(dialog.ticketLayout().across, UnitsToTwips(DisplayUnits::Inches, across.toFloat()));
}

QTEST_MAIN(TestDlgTickets)
#include "tst_dlgtickets.moc"
