#include "dialogs/printpreview.h"
#include "model/ticketlayout.h"
#include "testenv.h"
#include "testguests.h"
#include "testpdf.h"
#include "testtemplate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

class TestPrintPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void hugeJobOpensAtOnce();
    void blankSheetsShowBlank();
    void twoPagesAreRemembered();
    void findingASheetOfALongJob();
    void repeatedBackgroundShown();
    void rowsBesideTheNumbers();
};

static DeviceGeometry letterAt(double dpi)
{
    DeviceGeometry g;
    g.dpiX = g.dpiY = dpi;
    g.physW = int(8.5 * dpi);
    g.physH = int(11 * dpi);
    return g;
}

void TestPrintPreview::hugeJobOpensAtOnce()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    Template doc = newTemplate();
    doc.totalPages = 9999999;
    CPrintPreview preview(doc, letterAt(300));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *label = preview.findChild<QLabel *>("sheetLabel");
    QCOMPARE(label->text(), QStringLiteral("Sheet 1 of 9999999"));
    auto *next = preview.findChild<QPushButton *>("nextButton");
    auto *prev = preview.findChild<QPushButton *>("prevButton");
    QVERIFY(!prev->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(preview.currentSheet(), qint64(3));
    QTest::mouseClick(prev, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("Sheet 2 of 9999999"));
    QTest::mouseClick(preview.findChild<QPushButton *>("zoomInButton"), Qt::LeftButton);
    QCOMPARE(preview.zoomState(), 1);
}

void TestPrintPreview::blankSheetsShowBlank()
{
    // Sheet 1 printed over a background, sheet 2 blank (Skip 1).
    QSettings().setValue("Settings/PreviewPages", 2);
    Template doc = newTemplate();
    doc.skip = 1;
    doc.pdf = makeTestPdf({{612, 792}});
    CPrintPreview preview(doc, letterAt(300));
    preview.resize(1000, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QWidget *canvas = preview.findChild<QWidget *>("previewCanvas");
    const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Find the two white sheets along a line through their middle.
    auto darkIn = [&](int x0, int x1) {
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = x0; x < x1; ++x)
                dark += qGray(shot.pixel(x, y)) < 40 ? 1 : 0;
        return dark;
    };
    const int half = shot.width() / 2;
    QVERIFY(darkIn(0, half) > 100); // the square of the background and the number
    QCOMPARE(darkIn(half, shot.width()), 0);
}

void TestPrintPreview::twoPagesAreRemembered()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    Template doc = newTemplate();
    CPrintPreview preview(doc, letterAt(300));
    QCOMPARE(preview.pagesShown(), 1);
    preview.togglePages();
    QCOMPARE(QSettings().value("Settings/PreviewPages").toInt(), 2);
    CPrintPreview again(doc, letterAt(300));
    QCOMPARE(again.pagesShown(), 2);
}

// Home, End, Page Up and Page Down, a sheet typed after Ctrl+G, fit width, Ctrl+wheel, and the
// numbers of the sheet shown in the status line.
void TestPrintPreview::findingASheetOfALongJob()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    Template doc = newTemplate();
    doc.totalPages = 125;
    doc.skip = 1; // every second sheet blank
    doc.heads.append(doc.newHead());
    doc.heads[1].seed = 125;
    CPrintPreview preview(doc, letterAt(300));
    preview.show();
    QVERIFY(QTest::qWaitForWindowActive(&preview));
    auto *numbers = preview.findChild<QLabel *>("numbersLabel");
    QCOMPARE(preview.sheetText(), QStringLiteral("Sheet 1: No. 00001, No. 00126"));
    QTest::keyClick(&preview, Qt::Key_End);
    QCOMPARE(preview.currentSheet(), qint64(250));
    QCOMPARE(preview.sheetText(), QStringLiteral("Sheet 250: blank"));
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentSheet(), qint64(249));
    QVERIFY(numbers->text().contains(QStringLiteral("No. 00125, No. 00250")));
    QTest::keyClick(&preview, Qt::Key_Home);
    QCOMPARE(preview.currentSheet(), qint64(1));
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QCOMPARE(preview.currentSheet(), qint64(2));

    QTest::keyClick(&preview, Qt::Key_G, Qt::ControlModifier);
    auto *field = preview.findChild<QLineEdit *>("sheetField");
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(field, QStringLiteral("73"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(preview.currentSheet(), qint64(73));
    QCOMPARE(preview.sheetText(), QStringLiteral("Sheet 73: No. 00037, No. 00162"));
    QTest::keyClick(&preview, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("100000"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(preview.currentSheet(), qint64(250)); // kept within the job

    // Fit width: the sheet fills the width and the view scrolls down it.
    auto *scroll = preview.findChild<QScrollArea *>("previewScroll");
    QWidget *canvas = preview.findChild<QWidget *>("previewCanvas");
    QTest::mouseClick(preview.findChild<QPushButton *>("fitWidthButton"), Qt::LeftButton);
    QCOMPARE(canvas->width(), scroll->viewport()->width());
    QVERIFY(canvas->height() > scroll->viewport()->height());
    QTest::mouseClick(preview.findChild<QPushButton *>("fitPageButton"), Qt::LeftButton);
    QCOMPARE(canvas->height(), scroll->viewport()->height());
    QWheelEvent wheel(QPointF(10, 10), scroll->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &wheel);
    QCOMPARE(preview.zoomState(), 1);
}

// The preview shows one ticket's artwork on every ticket, as the paper gets it.
void TestPrintPreview::repeatedBackgroundShown()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    Template doc = newTemplate();
    doc.pdf = makeTestPdf({{306, 396}}); // a quarter of Letter, its square at the lower-left
    doc.heads[0].box = {180, -360, 1620, -720};
    TicketLayout layout{2, 2, 6120, 7920, 4, true};
    layout.repeatBackground = true;
    ApplyTickets(doc, layout, PlanTickets(doc, layout));
    CPrintPreview preview(doc, letterAt(300));
    preview.resize(800, 900);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QWidget *canvas = preview.findChild<QWidget *>("previewCanvas");
    const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The sheet's white area, then the four squares at the quarters' lower-left corners.
    QRect sheet;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(255, 255, 255))
                sheet |= QRect(x, y, 1, 1);
    QVERIFY(!sheet.isEmpty());
    for (double fy : {0.5, 1.0})
        for (double fx : {0.0, 0.5}) {
            // 36 pt into the square: 36/612 of the width right, 36/792 of the height up.
            const QPoint p(sheet.left() + int(sheet.width() * (fx + 36.0 / 612)),
                           sheet.top() + int(sheet.height() * (fy - 36.0 / 792)));
            QVERIFY2(qGray(shot.pixel(p)) < 64,
                     qPrintable(QStringLiteral("%1 %2").arg(fx).arg(fy)));
        }
}

// Each number of a sheet comes with the data file's row that goes with it, its label as printed:
// a second head 3 on takes the row 3 further down, a number past the rows takes none (its field
// empty), and a blank sheet has none.
void TestPrintPreview::rowsBesideTheNumbers()
{
    QSettings().setValue("Settings/PreviewPages", 1);
    QTemporaryDir dir;
    Template doc = newTemplate();
    doc.totalPages = 4;
    doc.skip = 1;
    doc.heads.append(doc.newHead());
    doc.heads[1].seed = 3;
    doc.heads[1].preface = QStringLiteral("{Seat}");
    openGuests(doc, writeGuests(dir, QStringLiteral("guests.csv"), 6));
    CPrintPreview preview(doc, letterAt(300));
    QCOMPARE(preview.sheetText(), QStringLiteral("Sheet 1: No. 00001 (row 1: Guest 1 | A1), "
                                                 "A4 00004 (row 4: Guest 4 | A4)"));
    preview.setCurrentSheet(2);
    QCOMPARE(preview.sheetText(), QStringLiteral("Sheet 2: blank"));
    preview.setCurrentSheet(7);
    QCOMPARE(preview.sheetText(),
             QStringLiteral("Sheet 7: No. 00004 (row 4: Guest 4 | A4),  00007"));
    QCOMPARE(preview.findChild<QLabel *>("numbersLabel")->toolTip(), preview.sheetText());
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
