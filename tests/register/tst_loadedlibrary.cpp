#include "register/loadedlibrary.h"

#include <QTest>

// A library loaded on first use must say why it cannot serve, never hand out a null function as
// if it could: printing and the PostgreSQL register report that reason.
class TestLoadedLibrary : public QObject
{
    Q_OBJECT
private slots:
    void loads_data();
    void loads();
};

void TestLoadedLibrary::loads_data()
{
    QTest::addColumn<QByteArray>("soname");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("error"); // a part of it; empty: it loads
    QTest::newRow("there") << QByteArray("libz.so.1") << QByteArray("zlibVersion") << QString();
    QTest::newRow("no such function") << QByteArray("libz.so.1") << QByteArray("noSuchFunction")
                                      << QStringLiteral("libz.so.1 lacks noSuchFunction");
    QTest::newRow("no such library") << QByteArray("libnosuchlibrary.so.9")
                                     << QByteArray("zlibVersion")
                                     << QStringLiteral("libnosuchlibrary.so.9");
}

void TestLoadedLibrary::loads()
{
    QFETCH(QByteArray, soname);
    QFETCH(QByteArray, function);
    QFETCH(QString, error);
    LoadedLibrary library(soname.constData());
    const char *(*version)() = nullptr;
    library.get(version, function.constData());
    if (error.isEmpty()) {
        QVERIFY2(library.error().isEmpty(), qPrintable(library.error()));
        QVERIFY(version);
        QVERIFY(QByteArray(version()).startsWith('1'));
    } else {
        QVERIFY(!version);
        QVERIFY2(library.error().contains(error), qPrintable(library.error()));
    }
}

QTEST_GUILESS_MAIN(TestLoadedLibrary)
#include "tst_loadedlibrary.moc"
