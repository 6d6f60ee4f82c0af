/*
 * Takes settings through an INI file and back, for the display settings and for the recent files.
 * The display case seeds a file, reads it into a DisplaySettings, writes that back and checks the
 * stored keys against the same expected values. The recent files case writes one list, reads it
 * into a second and then shortens that one.
 */
#include "app/appsettings.h"
#include "app/recentfilelist.h"
#include "render/displaysettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Each case works on its own settings file in a temporary folder.
class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void readAndWriteBack_data();
    void readAndWriteBack();
    void recentFiles();

private:
    QTemporaryDir m_dir;
};

void TestAppSettings::readAndWriteBack_data()
{
    QTest::addColumn<QVariant>("storedUnits");
    QTest::addColumn<QVariant>("storedView");
    QTest::addColumn<uint>("units");
    QTest::addColumn<uint>("view");
    // An invalid QVariant leaves the key out of the file, so this row fixes the values used when
    // nothing is stored.
    QTest::newRow("first start") << QVariant() << QVariant() << 32809u << 28u;
    QTest::newRow("captions off") << QVariant() << QVariant(20) << 32809u << 20u;
    QTest::newRow("millimetres") << QVariant(32810) << QVariant(28) << 32810u << 28u;
    QTest::newRow("bad units ignored") << QVariant(5) << QVariant(28) << 32809u << 28u;
    // 1052 is 1024 + 28: the extra bit must survive reading and writing, not be masked off.
    QTest::newRow("unknown view bits kept") << QVariant() << QVariant(1052) << 32809u << 1052u;
}

void TestAppSettings::readAndWriteBack()
{
    QFETCH(QVariant, storedUnits);
    QFETCH(QVariant, storedView);
    QFETCH(uint, units);
    QFETCH(uint, view);

    const QString file = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".conf");
    {
        QSettings s(file, QSettings::IniFormat);
        if (storedUnits.isValid())
            s.setValue("Settings/Units", storedUnits);
        if (storedView.isValid())
            s.setValue("Settings/View", storedView);
    }
    QSettings s(file, QSettings::IniFormat);
    DisplaySettings display;
    AppSettings::read(s, display);
    QCOMPARE(std::uint32_t(display.units()), units);
    QCOMPARE(display.viewFlags(), view);
    AppSettings::write(s, display);
    s.sync();
    QCOMPARE(s.value("Settings/Units").toUInt(), units);
    QCOMPARE(s.value("Settings/View").toUInt(), view);
}

void TestAppSettings::recentFiles()
{
    const QString file = m_dir.filePath("recent.conf");
    RecentFileList list;
    for (const char *name :
         {"/t/a.sqt", "/t/b.sqt", "/t/c.sqt", "/t/d.sqt", "/t/e.sqt", "/t/c.sqt"})
        list.add(QString::fromLatin1(name));
    // The list holds four, newest first. Adding e pushes out a and leaves e, d, c, b; adding c
    // again moves it to the front instead of listing it twice.
    const QStringList expected{"/t/c.sqt", "/t/e.sqt", "/t/d.sqt", "/t/b.sqt"};
    QCOMPARE(list.files(), expected);
    {
        QSettings s(file, QSettings::IniFormat);
        list.write(s);
        QCOMPARE(s.value("Recent File List/File1").toString(), QStringLiteral("/t/c.sqt"));
        QCOMPARE(s.value("Recent File List/File4").toString(), QStringLiteral("/t/b.sqt"));
    }
    RecentFileList back;
    QSettings s(file, QSettings::IniFormat);
    back.read(s);
    QCOMPARE(back.files(), expected);
    back.remove("/t/e.sqt");
    back.write(s);
    // Three files are left, so write() has to delete the File4 key that the earlier write stored.
    QVERIFY(!s.contains("Recent File List/File4"));
}

QTEST_APPLESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
