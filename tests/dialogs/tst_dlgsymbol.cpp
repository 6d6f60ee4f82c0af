#include "dialogs/dlgsymbol.h"
#include "dialogs/palettecolors.h"
#include "testenv.h"
#include "testpalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestDlgSymbol : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void refusesWhatTheSymbologyCannotEncode();
    void rejectedFieldFollowsThePalette();
};

// The data is tried on the first number as it is typed; OK stays refused, with zint's reason,
// until it can be encoded; what was chosen goes to the head.
void TestDlgSymbol::refusesWhatTheSymbologyCannotEncode()
{
    Head head;
    CDlgSymbol dialog(head, 1, DisplayUnits::Millimeters);
    auto *kind = dialog.findChild<QComboBox *>(QStringLiteral("kind"));
    auto *data = dialog.findChild<QLineEdit *>(QStringLiteral("data"));
    auto *size = dialog.findChild<QLineEdit *>(QStringLiteral("size"));
    auto *status = dialog.findChild<QLabel *>(QStringLiteral("status"));
    QVERIFY(kind && data && size && status);
    QVERIFY(!data->isEnabled()); // text: no data
    kind->setCurrentIndex(int(HeadKind::Ean13));
    QVERIFY(data->isEnabled());
    QVERIFY(!status->text().isEmpty()); // "No. 00001" has letters
    const QColor pink(0xE0, 0xC0, 0xC0);
    QCOMPARE(data->palette().color(QPalette::Base), pink);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    data->setText(QStringLiteral("4006381{number}"));
    QVERIFY(status->text().isEmpty());
    QVERIFY(data->palette().color(QPalette::Base) != pink);
    size->setText(QStringLiteral("-3"));
    QVERIFY(!dialog.problem().isEmpty());
    size->setText(QStringLiteral("25.4"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Head chosen = dialog.apply(head);
    QCOMPARE(chosen.kind, HeadKind::Ean13);
    QCOMPARE(chosen.data, QStringLiteral("4006381{number}"));
    QCOMPARE(chosen.symbolSize, 1440);
}

// Open on a rejected field when the theme turns dark: the field takes the dark palette's rejected
// colour, readable, and once corrected its Base, which follows the theme back to light.
void TestDlgSymbol::rejectedFieldFollowsThePalette()
{
    const QPalette light = QApplication::palette();
    ScopedPalette scoped(light);
    Head head;
    head.kind = HeadKind::Ean13;
    CDlgSymbol dialog(head, 1, DisplayUnits::Millimeters);
    dialog.show();
    auto *data = dialog.findChild<QLineEdit *>(QStringLiteral("data"));
    QVERIFY(!dialog.problem().isEmpty());
    QCOMPARE(data->palette().color(QPalette::Base), QColor(224, 192, 192));

    const QPalette dark = darkPalette();
    setApplicationPalette(dark);
    const QColor rejected = data->palette().color(QPalette::Base);
    QCOMPARE(rejected, RejectedFieldBase(dark));
    QVERIFY(ContrastRatio(rejected, data->palette().color(QPalette::Text)) >= 4.5);

    data->setText(QStringLiteral("4006381{number}"));
    QCOMPARE(data->palette().color(QPalette::Base), dark.color(QPalette::Base));
    setApplicationPalette(light);
    QCOMPARE(data->palette().color(QPalette::Base), light.color(QPalette::Base));
}

QTEST_MAIN(TestDlgSymbol)
#include "tst_dlgsymbol.moc"
