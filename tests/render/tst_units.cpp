/*
 * Checks conversion between twips, display units and paper sizes in tenths of a millimetre,
 * through tables of rows. Each row first picks its unit with SetDisplayUnits, because the
 * conversions take no unit argument and read the shared g_nUnits instead.
 */
#include "render/units.h"

#include <QTest>

class TestUnits : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and data row, so the invalid unit left by
    // otherUnitsRefused cannot reach another test.
    void init() { g_nUnits = UNITS_INCHES; }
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
    QTest::addColumn<uint>("units");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("twips");
    QTest::newRow("8.5 in") << uint(UNITS_INCHES) << 8.5f << 12240;
    QTest::newRow("0.125 in") << uint(UNITS_INCHES) << 0.125f << 180;
    // 0.0009 * 1440 is 1.296, which must come out as 1.
    QTest::newRow("truncates") << uint(UNITS_INCHES) << 0.0009f << 1;
    QTest::newRow("215.9 mm") << uint(UNITS_MILLIMETERS) << 215.9f << 12240;
    QTest::newRow("210 mm") << uint(UNITS_MILLIMETERS) << 210.0f << 11906;
    // -10 mm is -566.93 twips and gives -566, while 210 mm is 11905.51 and gives 11906: both fit
    // adding a half, then cutting toward zero.
    QTest::newRow("-10 mm") << uint(UNITS_MILLIMETERS) << -10.0f << -566;
}

void TestUnits::unitsToTwips()
{
    QFETCH(uint, units);
    QFETCH(float, value);
    QFETCH(int, twips);
    QVERIFY(SetDisplayUnits(units));
    QCOMPARE(UnitsToTwips(value), twips);
}

void TestUnits::twipsToUnits_data()
{
    QTest::addColumn<uint>("units");
    QTest::addColumn<int>("twips");
    QTest::addColumn<float>("value");
    QTest::newRow("11 in") << uint(UNITS_INCHES) << 15840 << 11.0f;
    QTest::newRow("1 in in mm") << uint(UNITS_MILLIMETERS) << 1440 << 25.4f;
}

void TestUnits::twipsToUnits()
{
    QFETCH(uint, units);
    QFETCH(int, twips);
    QFETCH(float, value);
    QVERIFY(SetDisplayUnits(units));
    QCOMPARE(TwipsToUnits(twips), value);
}

void TestUnits::paperToUnits_data()
{
    QTest::addColumn<uint>("units");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<float>("value");
    // 2159 tenths are 215.9 mm, and 215.9 / 25.4 is 8.5 inches.
    QTest::newRow("letter width in") << uint(UNITS_INCHES) << 2159 << 8.5f;
    QTest::newRow("A4 width mm") << uint(UNITS_MILLIMETERS) << 2100 << 210.0f;
}

void TestUnits::paperToUnits()
{
    QFETCH(uint, units);
    QFETCH(int, tenths);
    QFETCH(float, value);
    QVERIFY(SetDisplayUnits(units));
    // The column holds int, so a row's value must fit 16 bits to survive the cast.
    QCOMPARE(PaperToUnits(std::int16_t(tenths)), value);
}

void TestUnits::otherUnitsRefused()
{
    QVERIFY(SetDisplayUnits(UNITS_MILLIMETERS));
    QVERIFY(!SetDisplayUnits(5));
    // A refused unit must leave the previous one in force.
    QCOMPARE(g_nUnits, UNITS_MILLIMETERS);
    g_nUnits = 5; // as if it had slipped through: every conversion answers 0
    QCOMPARE(UnitsToTwips(1.0f), 0);
    QCOMPARE(TwipsToUnits(1440), 0.0f);
    QCOMPARE(PaperToUnits(254), 0.0f);
}

QTEST_APPLESS_MAIN(TestUnits)
#include "tst_units.moc"
