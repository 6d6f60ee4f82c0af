/*
 * Checks the Windows-1252 conversions both ways, first over all 256 byte values at once and then
 * over short texts, and requires the UTF-8 path to agree with the QString one.
 */
#include "model/cp1252.h"

#include <QTest>

class TestCp1252 : public QObject
{
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void conversions_data();
    void conversions();
};

void TestCp1252::everyByteRoundTrips()
{
    // The values include 0, so appendUtf8 gets an explicit size, and the five bytes the code page
    // leaves unassigned, such as 0x81, which must round-trip too.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    bool ok = false;
    QCOMPARE(Cp1252::fromUnicode(Cp1252::toUnicode(all), &ok), all);
    QVERIFY(ok);
    std::string utf8;
    Cp1252::appendUtf8(utf8, all.constData(), size_t(all.size()));
    QCOMPARE(QString::fromStdString(utf8), Cp1252::toUnicode(all));
}

void TestCp1252::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("encodable");
    QTest::newRow("ascii") << "No. 1" << QByteArray("No. 1") << true;
    QTest::newRow("latin-1") << QString::fromUtf8("N\u00ba \u00e9") << QByteArray("N\xba \xe9")
                             << true;
    QTest::newRow("euro and quotes")
        << QString::fromUtf8("\u20ac \u201cx\u201d") << QByteArray("\x80 \x93x\x94") << true;
    QTest::newRow("not in the code page")
        << QString::fromUtf8("\u4e2d") << QByteArray("?") << false;
}

void TestCp1252::conversions()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, encodable);
    // Starts as the opposite of the expected answer, so a call that leaves it untouched fails.
    bool ok = !encodable;
    QCOMPARE(Cp1252::fromUnicode(text, &ok), bytes);
    QCOMPARE(ok, encodable);
    QCOMPARE(Cp1252::canEncode(text), encodable);
    // A '?' put in for a lost character cannot be turned back.
    if (encodable)
        QCOMPARE(Cp1252::toUnicode(bytes), text);
}

QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
