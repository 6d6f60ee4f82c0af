/*
 * Checks the German interface from three sides: the texts a started program shows, whether the
 * translation file covers the texts in the sources, and how the locale variables decide if
 * anything is translated. The translators are installed once, into the shared application object,
 * and the window test relies on that step. The completeness test needs no window: it runs lupdate
 * and reads the resulting XML. The locale rules are tested as a table of plain strings.
 */
#include "app/commandline.h"
#include "app/sequoraapp.h"
#include "app/translations.h"
#include "frame/leftdialogbar.h"
#include "frame/mainframe.h"
#include "testenv.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Runs under LANG=de_DE.UTF-8 (tests/app/CMakeLists.txt): the program as a German user starts it.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void germanUnderAGermanLocale();
    void everyTextIsTranslated();
    void cLocaleMeansEnglish_data();
    void cLocaleMeansEnglish();
};

void TestTranslations::initTestCase()
{
    setTestApplicationNames();
    // A failure in initTestCase makes Qt Test skip the test functions, so a run without the German
    // locale stops here instead of failing on each text.
    QCOMPARE(QLocale::system().name(), QStringLiteral("de_DE"));
    QCOMPARE(Translations::install(qApp, {QStringLiteral(SQ_BINARY_DIR "/app/translations")}),
             QStringLiteral("de_DE"));
}

// The menus, the panel's heads and Qt's own buttons speak German.
void TestTranslations::germanUnderAGermanLocale()
{
    // Built after the translators are installed, because tr() looks a text up at the moment it is
    // called.
    CSequoraApp app;
    QVERIFY(app.InitInstance(CommandLine::parse({})));
    QStringList menus;
    for (QAction *menu : app.mainFrame()->menuBar()->actions())
        menus << menu->text();
    // Order, number and mnemonic ampersands all count here, so a menu added to the bar must be
    // added to this list too.
    QCOMPARE(menus, QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"}));
    auto *panel = app.mainFrame()->findChild<CLeftDialogBar *>();
    QVERIFY(panel);
    QListWidget *heads = panel->headList();
    QCOMPARE(heads->count(), 1);
    QCOMPARE(heads->item(0)->text(), QStringLiteral("Hauptzähler"));
    // The status bar's panes hold their longer German texts whole.
    for (const char *name : {"paneSize", "paneOrientation"}) {
        auto *pane = app.mainFrame()->findChild<QLabel *>(name);
        QVERIFY(pane);
        // Measured in the pane's own font against the area inside its frame and margins; a wider
        // text would be cut off.
        QVERIFY2(pane->fontMetrics().horizontalAdvance(pane->text()) <=
                     pane->contentsRect().width(),
                 qPrintable(pane->text()));
    }
    QCOMPARE(app.mainFrame()->findChild<QLabel *>("paneOrientation")->text(),
             QStringLiteral("Hochformat"));
    // Qt's own translations come with it, for its standard dialogs.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

// Every translatable text of the sources is in the German translation, translated: lupdate run
// on a copy finds nothing new and nothing unfinished.
void TestTranslations::everyTextIsTranslated()
{
    QTemporaryDir dir;
    const QString ts = dir.filePath("sequora_de.ts");
    QVERIFY(QFile::copy(QStringLiteral(SQ_SOURCE_DIR "/res/translations/sequora_de.ts"), ts));
    // QFile::copy carries the permissions over, so a read-only source tree would leave a copy that
    // lupdate cannot rewrite.
    QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
    QStringList args;
    // Only these folders are scanned; a new source folder must be added here or its texts go
    // unchecked.
    for (const char *folder : {"app", "frame", "dialogs", "editor", "render", "print", "format",
                               "model", "pdf", "pdfout", "data"})
        args << QStringLiteral(SQ_SOURCE_DIR "/") + folder;
    // Dropping obsolete entries keeps texts that have left the sources out of the count and the
    // result.
    args << "-extensions"
         << "cpp,h"
         << "-no-obsolete"
         << "-locations"
         << "none"
         << "-silent"
         << "-ts" << ts;
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUPDATE_EXE), args);
    // Also false if lupdate cannot be started; the limit is 120 seconds.
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);

    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList missing;
    int messages = 0;
    // Holds the latest source text, so that a translation read after it can be reported by that
    // text.
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message")) {
            ++messages;
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
            // Plural translations keep their text in child elements, which the default mode would
            // treat as an error.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (unfinished || text.trimmed().isEmpty())
                missing << source;
        }
    }
    // A parse error also ends the loop, so a broken file could otherwise pass with its later
    // messages unread.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // An almost empty file would have nothing missing either; at least 401 messages must have been
    // read.
    QVERIFY(messages > 400);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String("\n"))));
}

void TestTranslations::cLocaleMeansEnglish_data()
{
    // The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG: with
    // "", "C" and "de_DE.UTF-8" the answer is C, hence no translation.
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("translates");
    QTest::newRow("German") << ""
                            << ""
                            << "de_DE.UTF-8" << true;
    QTest::newRow("Austrian") << ""
                              << ""
                              << "de_AT.UTF-8" << true;
    QTest::newRow("LC_ALL=C wins") << "C"
                                   << ""
                                   << "de_DE.UTF-8" << false;
    QTest::newRow("LC_ALL=C.UTF-8 wins") << "C.UTF-8"
                                         << "de_DE.UTF-8"
                                         << "" << false;
    QTest::newRow("LC_MESSAGES=C wins over LANG") << ""
                                                  << "C"
                                                  << "de_DE.UTF-8" << false;
    QTest::newRow("LC_MESSAGES=de over LANG=C") << ""
                                                << "de_DE.UTF-8"
                                                << "C" << true;
    QTest::newRow("POSIX") << ""
                           << ""
                           << "POSIX" << false;
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << false;
}

// LANGUAGE (a list such as fr:de) only counts where the locale is not C, as with gettext.
void TestTranslations::cLocaleMeansEnglish()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(bool, translates);
    QCOMPARE(Translations::localeTranslates(lcAll, lcMessages, lang), translates);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
