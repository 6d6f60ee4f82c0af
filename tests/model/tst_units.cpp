/*
 * Checks conversions between twips, tenths of a millimeter and the two display units, along with
 * the lookup that turns a stored number into a unit. Qt Test pairs each `_data` slot with the test
 * of the same name and runs that test once per row, so column names and types must match the
 * QFETCH calls.
 */
#include "model/units.h"

#include <QTest>

// Lets QTest keep the enum in a data column, which stores values as QVariant.
Q_DECLARE_METATYPE(DisplayUnits)

class TestUnits : public QObject
{
    Q_OBJECT
private slots:
    void unitsToTwips_data();
    void unitsToTwips();
    void twipsToUnits_data();
    void twipsToUnits();
    void paperToUnits_data();
    void paperToUnits();
    void otherUnitsRefused();
};

void TestUnits::unitsToTwips_data()
{
    QTest::addColumn<DisplayUnits>("units");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("twips");
    QTest::newRow("8.5 in") << DisplayUnits::Inches << 8.5f << 12240;
    QTest::newRow("0.125 in") << DisplayUnits::Inches << 0.125f << 180;
    QTest::newRow("truncates") << DisplayUnits::Inches << 0.0009f << 1;
    QTest::newRow("215.9 mm") << DisplayUnits::Millimeters << 215.9f << 12240;
    // The exact result is 210 / 25.4 * 1440 = 11905.51, yet 11906 is expected, so plain truncation
    // fails here.
    QTest::newRow("210 mm") << DisplayUnits::Millimeters << 210.0f << 11906;
    // The exact result is -566.93, so rounding to nearest would give -567 and fail.
    QTest::newRow("-10 mm") << DisplayUnits::Millimeters << -10.0f << -566;
}

void TestUnits::unitsToTwips()
{
    QFETCH(DisplayUnits, units);
    QFETCH(float, value);
    QFETCH(int, twips);
    QCOMPARE(UnitsToTwips(units, value), twips);
}

void TestUnits::twipsToUnits_data()
{
    QTest::addColumn<DisplayUnits>("units");
    QTest::addColumn<int>("twips");
    QTest::addColumn<float>("value");
    QTest::newRow("11 in") << DisplayUnits::Inches << 15840 << 11.0f;
    QTest::newRow("1 in in mm") << DisplayUnits::Millimeters << 1440 << 25.4f;
}

void TestUnits::twipsToUnits()
{
    QFETCH(DisplayUnits, units);
    QFETCH(int, twips);
    QFETCH(float, value);
    // QCOMPARE on floats allows a small relative error, unlike the exact int comparison in
    // unitsToTwips.
    QCOMPARE(TwipsToUnits(units, twips), value);
}

void TestUnits::paperToUnits_data()
{
    QTest::addColumn<DisplayUnits>("units");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<float>("value");
    // 2159 tenths are 215.9 mm, and 215.9 / 25.4 = 8.5.
    QTest::newRow("letter width in") << DisplayUnits::Inches << 2159 << 8.5f;
    QTest::newRow("A4 width mm") << DisplayUnits::Millimeters << 2100 << 210.0f;
}

void TestUnits::paperToUnits()
{
    QFETCH(DisplayUnits, units);
    QFETCH(int, tenths);
    QFETCH(float, value);
    // Narrowed from the int column, so rows must stay within 32767.
    QCOMPARE(PaperToUnits(units, std::int16_t(tenths)), value);
}

// The stored values name the units; any other value names none.
void TestUnits::otherUnitsRefused()
{
    QCOMPARE(DisplayUnitsFromValue(32809), std::optional(DisplayUnits::Inches));
    QCOMPARE(DisplayUnitsFromValue(32810), std::optional(DisplayUnits::Millimeters));
    QVERIFY(!DisplayUnitsFromValue(5));
    QVERIFY(!DisplayUnitsFromValue(0));
    const auto other = DisplayUnits(5); // as if it had slipped through: every conversion answers 0
    QCOMPARE(UnitsToTwips(other, 1.0f), 0);
    QCOMPARE(TwipsToUnits(other, 1440), 0.0f);
    QCOMPARE(PaperToUnits(other, 254), 0.0f);
}

QTEST_APPLESS_MAIN(TestUnits)
#include "tst_units.moc"
