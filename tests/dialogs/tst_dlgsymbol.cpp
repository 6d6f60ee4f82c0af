/*
 * Drives the symbol dialog through its named child widgets, as a user would, and checks what it
 * shows, refuses and hands back. Each test builds a Head, opens a CDlgSymbol on it for number 1,
 * changes the kind or the data, then reads the status label, problem() or the field's palette. The
 * texts expected for the refused symbologies come from a table of rows, and one test runs over
 * them. The last test also switches the application's palette while the dialog is open.
 */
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
    // Qt Test calls initTestCase once, ahead of the tests, so the names are set before a dialog is
    // built.
    void initTestCase() { setTestApplicationNames(); }
    void refusesWhatTheSymbologyCannotEncode();
    // Qt Test finds this table by name, the test's own name plus _data, so the two have to be
    // renamed together.
    void saysWhatTheSymbologyTakes_data();
    void saysWhatTheSymbologyTakes();
    void sizeShowsItsUnit();
    void rejectedFieldFollowsThePalette();
};

// The data is tried on the first number as it is typed; OK stays refused, with the reason,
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
    // The enum's value serves as the combo box index, so the entries must stand in the order of
    // HeadKind.
    kind->setCurrentIndex(int(HeadKind::Ean13));
    QVERIFY(data->isEnabled());
    QVERIFY(!status->text().isEmpty()); // "No. 00001" has letters
    const QColor pink(0xE0, 0xC0, 0xC0);
    QCOMPARE(data->palette().color(QPalette::Base), pink);
    // Rejected is also the result of a QDialog that has not been closed, so this shows that
    // accept() did not go through.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Number 1 is written 00001, so this gives 400638100001: 7 typed digits and 5 from the number,
    // the 12 that EAN-13 takes before its check digit.
    data->setText(QStringLiteral("4006381{number}"));
    QVERIFY(status->text().isEmpty());
    QVERIFY(data->palette().color(QPalette::Base) != pink);
    // The data is valid by now, so a problem reported here can come only from the size.
    size->setText(QStringLiteral("-3"));
    QVERIFY(!dialog.problem().isEmpty());
    size->setText(QStringLiteral("25.4"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Head chosen = dialog.apply(head);
    QCOMPARE(chosen.kind, HeadKind::Ean13);
    QCOMPARE(chosen.data, QStringLiteral("4006381{number}"));
    // Sizes are kept in twips, 1440 to the inch, and the 25.4 mm typed above are one inch.
    QCOMPARE(chosen.symbolSize, 1440);
}

// The macro specialises a template, so it stands outside the class and ahead of the first use of
// HeadKind as a test column.
Q_DECLARE_METATYPE(HeadKind)

void TestDlgSymbol::saysWhatTheSymbologyTakes_data()
{
    QTest::addColumn<HeadKind>("kind");
    QTest::addColumn<QString>("preface");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("status");
    // Only %1 is replaced by arg(); the braces of {label} and {number} reach the expected text as
    // they are, since the dialog offers them as placeholders to type.
    const QString code128 = QStringLiteral("Code 128 takes up to 60 letters, digits and signs of "
                                           "Latin-1 (120 digits alone), e.g. %1.\n");
    // The euro sign is not in Latin-1, while the label "No. 00001" is, so {label} can be the
    // example.
    QTest::newRow("Code 128") << HeadKind::Code128 << "No." << QStringLiteral("\u20ac {number}")
                              << code128.arg("{label}") +
                                     QStringLiteral(
                                         "For number 1 the data gives \"\u20ac 00001\".");
    // A label Code 128 cannot take is no example.
    QTest::newRow("Code 128, label beyond Latin-1")
        << HeadKind::Code128 << QStringLiteral("\u2116") << "{label}"
        << code128.arg("{number}") +
               QStringLiteral("For number 1 the data gives \"\u2116 00001\".");
    QTest::newRow("Code 39") << HeadKind::Code39 << "No."
                             << "{label}*"
                             << "Code 39 takes up to 85 letters, digits, blanks and - . $ / + %, "
                                "e.g. {label}.\nFor number 1 the data gives \"No. 00001*\".";
    // The label's letters and full stop are refused here, which leaves the bare number as the
    // example.
    QTest::newRow("Interleaved 2 of 5")
        << HeadKind::Interleaved2of5 << "No."
        << "{label}"
        << "Interleaved 2 of 5 takes up to 90 digits, e.g. {number}.\n"
           "For number 1 the data gives \"No. 00001\".";
    QTest::newRow("EAN-13") << HeadKind::Ean13 << "No."
                            << "{label}"
                            << "EAN-13 takes 12 digits (its check digit is added), e.g. "
                               "2000000{number}.\nFor number 1 the data gives \"No. 00001\".";
    // The text must be letters: 3000 digits would be within the 7089 allowed, but 3000 letters
    // exceed 2953. The same holds for the two rows below. Data this long is reported by its length
    // instead of being quoted.
    QTest::newRow("QR Code") << HeadKind::Qr << "No." << QString(3000, 'x')
                             << "QR Code takes any text up to 2953 characters (7089 digits "
                                "alone), e.g. {label}.\nFor number 1 the data gives 3000 "
                                "characters.";
    QTest::newRow("Data Matrix") << HeadKind::DataMatrix << "No." << QString(2400, 'x')
                                 << "Data Matrix takes any text up to 2335 characters (3116 "
                                    "digits alone), e.g. {label}.\nFor number 1 the data gives "
                                    "2400 characters.";
    QTest::newRow("PDF417") << HeadKind::Pdf417 << "No." << QString(1800, 'x')
                            << "PDF417 takes any text up to 1725 characters (2528 digits alone), "
                               "e.g. {label}.\nFor number 1 the data gives 1800 characters.";
}

// A refused symbol says what its symbology takes, with data that gives it, and what the data
// gave; never libzint's error number.
void TestDlgSymbol::saysWhatTheSymbologyTakes()
{
    QFETCH(HeadKind, kind);
    QFETCH(QString, preface);
    QFETCH(QString, data);
    QFETCH(QString, status);
    Head head;
    head.preface = preface;
    head.data = data;
    // Opened on a text head, as the panel's button opens it, then the kind chosen.
    CDlgSymbol dialog(head, 1, DisplayUnits::Millimeters);
    dialog.show();
    // Heights are compared below, and they mean something only once the window is shown and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QComboBox *>(QStringLiteral("kind"))->setCurrentIndex(int(kind));
    // Choosing the kind changes the status text, and the layout makes room for it only when its
    // posted event is delivered. Without this the heights below could be those from before the
    // change.
    QCoreApplication::sendPostedEvents(); // the layout's request
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("status"));
    QCOMPARE(label->text(), status);
    // Its lines are shown whole, and the fields above keep their height.
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    for (auto *field : dialog.findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field))
            QVERIFY2(field->height() >= field->sizeHint().height(),
                     qPrintable(field->objectName()));
    // The example given is taken.
    QString example =
        status.section(QStringLiteral("e.g. "), 1).section(QStringLiteral(".\n"), 0, 0);
    // The example is cut from the expected status, between "e.g. " and the full stop that ends the
    // line, such as 2000000{number} for EAN-13. Typing it back proves that the advice works with
    // this row's preface.
    dialog.findChild<QLineEdit *>(QStringLiteral("data"))->setText(example);
    QCOMPARE(dialog.problem(), QString());
}

// The size is typed in the display units, which stand beside it.
void TestDlgSymbol::sizeShowsItsUnit()
{
    Head head;
    head.kind = HeadKind::Qr;
    // 1440 twips are one inch, so the same stored size must read 25.4 in millimetres and 1 in
    // inches.
    head.symbolSize = 1440;
    CDlgSymbol mm(head, 1, DisplayUnits::Millimeters);
    QCOMPARE(mm.findChild<QLineEdit *>(QStringLiteral("size"))->text(), QStringLiteral("25.4"));
    QCOMPARE(mm.findChild<QLabel *>(QStringLiteral("sizeUnit"))->text(), QStringLiteral("mm"));
    CDlgSymbol inches(head, 1, DisplayUnits::Inches);
    QCOMPARE(inches.findChild<QLineEdit *>(QStringLiteral("size"))->text(), QStringLiteral("1"));
    QCOMPARE(inches.findChild<QLabel *>(QStringLiteral("sizeUnit"))->text(), QStringLiteral("in"));
}

// Open on a rejected field when the theme turns dark: the field takes the dark palette's rejected
// colour, readable, and once corrected its Base, which follows the theme back to light.
void TestDlgSymbol::rejectedFieldFollowsThePalette()
{
    // Copied before the palette is changed, as it is both the expected colour and the palette to
    // go back to at the end.
    const QPalette light = QApplication::palette();
    ScopedPalette scoped(light);
    Head head;
    head.kind = HeadKind::Ean13;
    CDlgSymbol dialog(head, 1, DisplayUnits::Millimeters);
    dialog.show();
    auto *data = dialog.findChild<QLineEdit *>(QStringLiteral("data"));
    // The head's own data is refused for EAN-13, so the field is marked from the start with
    // nothing typed.
    QVERIFY(!dialog.problem().isEmpty());
    QCOMPARE(data->palette().color(QPalette::Base), QColor(224, 192, 192));

    const QPalette dark = darkPalette();
    setApplicationPalette(dark);
    const QColor rejected = data->palette().color(QPalette::Base);
    QCOMPARE(rejected, RejectedFieldBase(dark));
    // Both colours are read from the field itself, so the pair compared is the one it is drawn
    // with.
    QVERIFY(ContrastRatio(rejected, data->palette().color(QPalette::Text)) >= 4.5);

    data->setText(QStringLiteral("4006381{number}"));
    QCOMPARE(data->palette().color(QPalette::Base), dark.color(QPalette::Base));
    // A Base colour fixed on the field when it was corrected would pass the check above but stay
    // dark here.
    setApplicationPalette(light);
    QCOMPARE(data->palette().color(QPalette::Base), light.color(QPalette::Base));
}

QTEST_MAIN(TestDlgSymbol)
#include "tst_dlgsymbol.moc"
