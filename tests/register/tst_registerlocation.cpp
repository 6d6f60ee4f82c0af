#include "register/numberregister.h"
#include "register/registerlocation.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

class TestRegisterLocation : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void resolve_data();
    void resolve();
};

void TestRegisterLocation::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown"); // displayName(); empty: the default file's
    QTest::newRow("none") << "none" << int(RegisterLocation::None) << "none";
    QTest::newRow("NONE") << " NONE " << int(RegisterLocation::None) << "none";
    QTest::newRow("empty: the default") << "" << int(RegisterLocation::Sqlite) << "";
    QTest::newRow("a file") << "/srv/books/register.sqlite" << int(RegisterLocation::Sqlite)
                            << "/srv/books/register.sqlite";
    QTest::newRow("a server") << "postgresql://shop-server/sequora"
                              << int(RegisterLocation::Postgres)
                              << "postgresql://shop-server/sequora";
    QTest::newRow("postgres://") << "postgres://shop/sequora" << int(RegisterLocation::Postgres)
                                 << "postgres://shop/sequora";
    QTest::newRow("user and password")
        << "postgresql://clerk:s3cr%40t@shop:5433/sequora?sslmode=require"
        << int(RegisterLocation::Postgres)
        << "postgresql://clerk@shop:5433/sequora?sslmode=require";
    QTest::newRow("password in the query, first")
        << "postgresql:///sequora?password=s3cret&host=/run/pg" << int(RegisterLocation::Postgres)
        << "postgresql:///sequora?host=/run/pg";
    QTest::newRow("password in the query, last")
        << "postgresql://shop/sequora?user=clerk&password=s3cret" << int(RegisterLocation::Postgres)
        << "postgresql://shop/sequora?user=clerk";
    QTest::newRow("password alone")
        << "postgresql://shop/sequora?password=s3cret" << int(RegisterLocation::Postgres)
        << "postgresql://shop/sequora";
    // libpq's reading: the user info runs to the first '@' before a '/'.
    QTest::newRow("password with ?")
        << "postgresql://clerk:s3cr?t@shop/sequora?sslmode=require"
        << int(RegisterLocation::Postgres) << "postgresql://clerk@shop/sequora?sslmode=require";
    QTest::newRow("password with #")
        << "postgresql://clerk:s3cr#t@shop/sequora" << int(RegisterLocation::Postgres)
        << "postgresql://clerk@shop/sequora";
    QTest::newRow("password key in another case")
        << "postgresql://shop/sequora?sslmode=require&PassWord=s3cret"
        << int(RegisterLocation::Postgres) << "postgresql://shop/sequora?sslmode=require";
    QTest::newRow("password key %-escaped")
        << "postgresql://shop/sequora?p%61ssword=s3cret&user=clerk"
        << int(RegisterLocation::Postgres) << "postgresql://shop/sequora?user=clerk";
    // Mistyped: refused, not a file of that name.
    QTest::newRow("scheme mistyped") << "postgresq://clerk:s3cret@shop/sequora"
                                     << int(RegisterLocation::Invalid) << "postgresq://…";
    QTest::newRow("another scheme")
        << "mysql://shop/sequora" << int(RegisterLocation::Invalid) << "mysql://…";
    QTest::newRow("key=value") << "host=shop dbname=sequora password=s3cret"
                               << int(RegisterLocation::Invalid) << "a key=value connection string";
}

void TestRegisterLocation::parse()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    const RegisterLocation l = RegisterLocation::parse(text);
    QCOMPARE(int(l.kind), kind);
    if (shown.isEmpty()) {
        QCOMPARE(l.target, RegisterLocation::defaultLocation().target);
        QCOMPARE(l.target, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                               QStringLiteral("/register.sqlite"));
        return;
    }
    QCOMPARE(l.displayName(), shown);
    QVERIFY(!l.displayName().contains(QStringLiteral("s3cr")));
    QCOMPARE(l.problem().isEmpty(), l.kind != RegisterLocation::Invalid);
    if (l.kind == RegisterLocation::Invalid) {
        QString error;
        QVERIFY(!NumberRegister::open(l, &error));
        QVERIFY2(error.contains(QStringLiteral("postgresql://")), qPrintable(error));
        QVERIFY(!error.contains(QStringLiteral("s3cr")));
    }
}

void TestRegisterLocation::resolve_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected"); // displayName(); empty: the default
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << "";
    QTest::newRow("the setting") << ""
                                 << ""
                                 << "/a.sqlite"
                                 << "/a.sqlite";
    QTest::newRow("the environment over the setting") << ""
                                                      << "none"
                                                      << "/a.sqlite"
                                                      << "none";
    QTest::newRow("the command line over both") << "/c.sqlite"
                                                << "none"
                                                << "/a.sqlite"
                                                << "/c.sqlite";
}

void TestRegisterLocation::resolve()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, environment);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    qputenv("SEQUORA_REGISTER", environment.toUtf8());
    const RegisterLocation l = RegisterLocation::resolve(commandLine, setting);
    qunsetenv("SEQUORA_REGISTER");
    QCOMPARE(l.displayName(),
             expected.isEmpty() ? RegisterLocation::defaultLocation().displayName() : expected);
}

QTEST_GUILESS_MAIN(TestRegisterLocation)
#include "tst_registerlocation.moc"
