/*
 * Measures the print preview's toolbar with its German texts to see that nothing is cut off or
 * pushed out of a 1024-pixel window. The translator is installed once, before any preview exists.
 * Each row then stores the number of pages shown, opens a preview at the last sheet of a very
 * large job, and compares the laid-out widgets with the width of their texts.
 */
#include "dialogs/printpreview.h"
#include "testenv.h"
#include "testtemplate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTest>
#include <QTranslator>

// The preview's toolbar in German, the longest of its texts, on a screen 1024 pixels wide.
class TestPreviewToolbar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void germanFitsIn1024Pixels_data();
    void germanFitsIn1024Pixels();

private:
    // installTranslator does not take ownership, so the translator is a member and lives as long
    // as the tests do.
    QTranslator m_german;
};

void TestPreviewToolbar::initTestCase()
{
    setTestApplicationNames();
    // Without this check a missing translation file would leave the shorter source texts, and the
    // test would measure those.
    QVERIFY(m_german.load(QStringLiteral(SQ_BINARY_DIR "/app/translations/sequora_de.qm")));
    QCoreApplication::installTranslator(&m_german);
}

void TestPreviewToolbar::germanFitsIn1024Pixels_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("sheets");
    QTest::newRow("one page") << 1 << QStringLiteral("Blatt 9999999 von 9999999");
    // With two pages shown, the last sheet is the second of the pair, so the range starts one
    // sheet earlier.
    QTest::newRow("two pages") << 2 << QStringLiteral("Blätter 9999998–9999999 von 9999999");
}

// Every label and button of the toolbar shows its whole text, and the field its longest number,
// at the last sheets of the largest job.
void TestPreviewToolbar::germanFitsIn1024Pixels()
{
    QFETCH(int, pages);
    QFETCH(QString, sheets);
    // Stored before the preview is built, so that the preview can start with this number of pages.
    QSettings().setValue("Settings/PreviewPages", pages);
    Template doc = newTemplate();
    doc.totalPages = 9999999;
    DeviceGeometry g;
    g.dpiX = g.dpiY = 300;
    // At 300 dots per inch, 2550 x 3300 is a page of 8.5 x 11 inches.
    g.physW = 2550;
    g.physH = 3300;
    CPrintPreview preview(doc, g);
    preview.setCurrentSheet(9999999);
    preview.resize(1024, 740);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // A window cannot shrink below what its layout needs, so a toolbar that is too wide shows up
    // here as a width above 1024.
    QVERIFY2(preview.width() <= 1024, qPrintable(QString::number(preview.width())));
    QCOMPARE(preview.findChild<QLabel *>("sheetLabel")->text(), sheets);
    // Inside the window and above the sheets.
    const int sheetsTop = preview.findChild<QWidget *>("previewScroll")->geometry().top();
    const QRect inside(0, 0, preview.width(), sheetsTop);
    for (auto *label : preview.findChildren<QLabel *>()) {
        if (label->objectName() == QLatin1String("numbersLabel") || label->text().isEmpty())
            continue;
        QString text = label->text();
        // The ampersand marks the mnemonic and is not drawn, so it must not count towards the
        // width.
        text.remove(QLatin1Char('&'));
        QVERIFY2(label->isVisible() &&
                     label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width(),
                 qPrintable(text));
        QVERIFY2(inside.contains(QRect(label->mapTo(&preview, QPoint()), label->size())),
                 qPrintable(text));
    }
    for (auto *button : preview.findChildren<QPushButton *>()) {
        // A button also needs room for its frame and margins, so it is held to its size hint and
        // not to the bare text width.
        QVERIFY2(button->isVisible() && button->width() >= button->sizeHint().width(),
                 qPrintable(button->text()));
        QVERIFY2(inside.contains(QRect(button->mapTo(&preview, QPoint()), button->size())),
                 qPrintable(button->text()));
    }
    auto *field = preview.findChild<QLineEdit *>("sheetField");
    QVERIFY(field->isVisible());
    QVERIFY(inside.contains(QRect(field->mapTo(&preview, QPoint()), field->size())));
    // Eight digits are measured although the largest sheet number has seven, which leaves one
    // digit to spare.
    QVERIFY(field->contentsRect().width() >= field->fontMetrics().horizontalAdvance("99999999"));
}

QTEST_MAIN(TestPreviewToolbar)
#include "tst_previewtoolbar.moc"
