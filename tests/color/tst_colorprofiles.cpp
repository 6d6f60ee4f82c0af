/*
 * Tests the press and screen colours of ColorProfiles: the built-in profiles as lcms2 sees them,
 * the screen colour of CMYK inks, and the change to a press's own profile. Fixture profiles are
 * built in memory with lcms2, written to a temporary directory as bytes and handed over by path.
 * The output profile in use is state of the whole process, so the tests share it. The refusal test
 * expects FOGRA39 to be in use when it starts, and the test that takes a press profile puts
 * FOGRA39 back at its end.
 */
#include "color/colorprofiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <lcms2.h>
#include <thread>
#include <vector>

class TestColorProfiles : public QObject
{
    Q_OBJECT

private slots:
    void builtInProfilesAreWhatTheyClaim();
    void cmykLooksAsItPrints_data();
    void cmykLooksAsItPrints();
    void refusesWhatIsNoCmykOutputProfile_data();
    void refusesWhatIsNoCmykOutputProfile();
    void takesAPressProfileAndGoesBack();
    void screenColoursFromManyThreads();
};

namespace {

// Closes the profile at the end of the scope, also when a failed QVERIFY returns early. lcms2
// copies the bytes on opening, so the constructor may be given a temporary QByteArray. The handle
// is null if lcms2 cannot read the bytes.
struct Opened
{
    cmsHPROFILE profile = nullptr;
    explicit Opened(const QByteArray &bytes)
        : profile(cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())))
    {
    }
    ~Opened()
    {
        if (profile)
            cmsCloseProfile(profile);
    }
};

// Returns the path, or an empty string if the file cannot be opened or takes fewer bytes than
// given. The file closes on return, which flushes it before the caller passes the path on.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return f.fileName();
}

// Takes over the handle: p is closed here and must not be used afterwards.
QByteArray profileBytes(cmsHPROFILE p)
{
    cmsUInt32Number size = 0;
    // Without a buffer lcms2 only reports the size it needs; the second call fills a buffer of
    // that size.
    cmsSaveProfileToMem(p, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(p, bytes.data(), &size);
    cmsCloseProfile(p);
    return bytes;
}

} // namespace

// What the output intent embeds: an output-class CMYK profile lcms2 reads, able to convert both
// ways; and sRGB for DefaultRGB.
void TestColorProfiles::builtInProfilesAreWhatTheyClaim()
{
    const Opened cmyk(ColorProfiles::outputProfile());
    QVERIFY(cmyk.profile);
    QCOMPARE(cmsGetDeviceClass(cmyk.profile), cmsSigOutputClass);
    QCOMPARE(cmsGetColorSpace(cmyk.profile), cmsSigCmykData);
    QCOMPARE(cmsChannelsOf(cmsGetColorSpace(cmyk.profile)), cmsUInt32Number(4));
    QCOMPARE(cmsGetPCS(cmyk.profile), cmsSigLabData);
    QVERIFY(cmsIsIntentSupported(cmyk.profile, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT));
    QVERIFY(cmsIsIntentSupported(cmyk.profile, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_INPUT));

    const Opened rgb(ColorProfiles::sRgbProfile());
    QVERIFY(rgb.profile);
    QCOMPARE(cmsGetColorSpace(rgb.profile), cmsSigRgbData);

    // sRGB black into the press's inks stays within FOGRA39's total of 330 %.
    cmsHTRANSFORM toPress = cmsCreateTransform(rgb.profile, TYPE_RGB_DBL, cmyk.profile,
                                               TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    QVERIFY(toPress);
    // lcms2 takes RGB doubles as 0 to 1 but gives CMYK doubles as percentages, so four full inks
    // would total 400.
    const double black[3] = {0, 0, 0};
    double inks[4] = {};
    cmsDoTransform(toPress, black, inks, 1);
    cmsDeleteTransform(toPress);
    const double total = inks[0] + inks[1] + inks[2] + inks[3];
    // One ink gives at most 100, so a total over 250 needs at least three inks: a black of K alone
    // fails.
    QVERIFY2(total <= 331 && total > 250, qPrintable(QString::number(total)));

    const ColorProfiles::Condition c = ColorProfiles::outputCondition();
    QCOMPARE(c.identifier, QStringLiteral("FOGRA39"));
    QCOMPARE(c.registry, QStringLiteral("http://www.color.org"));
    QCOMPARE(c.info, QStringLiteral("Coated FOGRA39 (ISO 12647-2:2004)"));
}

// The inks run from 0 to 1, and a row passes if each screen channel lies within its bounds, both
// included: numbering red must show red 180 to 255, green and blue 0 to 70.
void TestColorProfiles::cmykLooksAsItPrints_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("k");
    QTest::addColumn<QColor>("lowest"); // each channel at least, and at most:
    QTest::addColumn<QColor>("highest");
    QTest::newRow("paper") << 0.0 << 0.0 << 0.0 << 0.0 << QColor(235, 235, 235)
                           << QColor(255, 255, 255);
    // Black ink alone on coated paper is a deep grey, not the screen's black.
    QTest::newRow("black ink") << 0.0 << 0.0 << 0.0 << 1.0 << QColor(20, 20, 20)
                               << QColor(80, 80, 80);
    QTest::newRow("numbering red")
        << 0.0 << 1.0 << 1.0 << 0.0 << QColor(180, 0, 0) << QColor(255, 70, 70);
    QTest::newRow("cyan") << 1.0 << 0.0 << 0.0 << 0.0 << QColor(0, 120, 200)
                          << QColor(60, 190, 255);
}

void TestColorProfiles::cmykLooksAsItPrints()
{
    QFETCH(double, c);
    QFETCH(double, m);
    QFETCH(double, y);
    QFETCH(double, k);
    QFETCH(QColor, lowest);
    QFETCH(QColor, highest);
    const QColor shown = ColorProfiles::cmykToScreen({c, m, y, k});
    const QString got = shown.name();
    QVERIFY2(shown.red() >= lowest.red() && shown.red() <= highest.red(), qPrintable(got));
    QVERIFY2(shown.green() >= lowest.green() && shown.green() <= highest.green(), qPrintable(got));
    QVERIFY2(shown.blue() >= lowest.blue() && shown.blue() <= highest.blue(), qPrintable(got));
    if (c == 0 && m == 0 && y == 0) // paper and black stay neutral
        QVERIFY2(std::abs(shown.red() - shown.blue()) <= 12, qPrintable(got));
}

void TestColorProfiles::refusesWhatIsNoCmykOutputProfile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("sRGB") << ColorProfiles::sRgbProfile() << QStringLiteral("not an output");
    // An sRGB profile relabelled as an output device gets past the class check that stops the
    // plain one, so the colour space is what refuses it. The lambda runs at once.
    QTest::newRow("an RGB printer") << [] {
        cmsHPROFILE p = cmsCreate_sRGBProfile();
        cmsSetDeviceClass(p, cmsSigOutputClass);
        return profileBytes(p);
    }() << QStringLiteral("not a CMYK");
    QTest::newRow("Lab") << profileBytes(cmsCreateLab4Profile(nullptr))
                         << QStringLiteral("not an output");
    QTest::newRow("a text file") << QByteArray("FOGRA39\n") << QStringLiteral("not an ICC");
    // The first 4000 bytes keep the 128-byte ICC header, so the file still looks like a profile
    // and must be refused as damaged, not as no ICC profile.
    QTest::newRow("a profile cut short")
        << ColorProfiles::outputProfile().left(4000) << QStringLiteral("damaged");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("not an ICC");
}

// A profile that is not a CMYK press's is refused with why, and the one in use stays.
void TestColorProfiles::refusesWhatIsNoCmykOutputProfile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = writeFile(dir, QStringLiteral("press.icc"), bytes);
    QVERIFY(!file.isEmpty());
    const QByteArray before = ColorProfiles::outputProfile();
    QString why;
    QVERIFY(!ColorProfiles::setOutputProfile(file, &why));
    QVERIFY2(why.contains(reason) && why.contains(file), qPrintable(why));
    QCOMPARE(ColorProfiles::outputProfile(), before);
    QCOMPARE(ColorProfiles::outputCondition().identifier, QStringLiteral("FOGRA39"));

    QVERIFY(!ColorProfiles::setOutputProfile(dir.filePath(QStringLiteral("none.icc")), &why));
    QVERIFY2(why.contains(QStringLiteral("none.icc")), qPrintable(why));
}

// A press's own profile is taken, named by its description; an empty name goes back to FOGRA39.
void TestColorProfiles::takesAPressProfileAndGoesBack()
{
    const QByteArray fogra = ColorProfiles::outputProfile();
    cmsHPROFILE p = cmsOpenProfileFromMem(fogra.constData(), cmsUInt32Number(fogra.size()));
    QVERIFY(p);
    cmsMLU *text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", "Uncoated Press 7");
    // The profile keeps its own copy of the text, so the original is freed right after.
    cmsWriteTag(p, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    const QByteArray own = profileBytes(p);
    QTemporaryDir dir;
    const QString file = writeFile(dir, QStringLiteral("press.icc"), own);
    QString why;
    QVERIFY2(ColorProfiles::setOutputProfile(file, &why), qPrintable(why));
    QCOMPARE(ColorProfiles::outputProfile(), own);
    QCOMPARE(ColorProfiles::outputCondition().info, QStringLiteral("Uncoated Press 7"));
    QVERIFY(ColorProfiles::outputCondition().registry.isEmpty());
    QVERIFY(ColorProfiles::cmykToScreen({0, 0, 0, 0}).lightness() > 230);

    // The setting outlasts this function, so FOGRA39 is put back for what runs next.
    QVERIFY(ColorProfiles::setOutputProfile(QString(), &why));
    QCOMPARE(ColorProfiles::outputProfile(), fogra);
    QCOMPARE(ColorProfiles::outputCondition().identifier, QStringLiteral("FOGRA39"));
}

// The editor and a job's threads ask at once: each gets what one thread alone gets.
void TestColorProfiles::screenColoursFromManyThreads()
{
    const QColor red = ColorProfiles::cmykToScreen({0, 1, 1, 0});
    const QColor black = ColorProfiles::cmykToScreen({0, 0, 0, 1});
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Neighbouring threads ask for different inks at the same step: at i = 0 thread 0
                // asks for black and thread 1 for red, so a mixed-up result shows as a wrong
                // colour.
                const bool odd = (i + t) % 2;
                if (ColorProfiles::cmykToScreen(odd ? std::array<double, 4>{0, 1, 1, 0}
                                                    : std::array<double, 4>{0, 0, 0, 1}) !=
                    (odd ? red : black))
                    ++wrong;
            }
        });
    // The lambdas hold references to red, black and wrong, so all threads must end before wrong is
    // read and the locals go.
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(wrong.load(), 0);
}

QTEST_GUILESS_MAIN(TestColorProfiles)
#include "tst_colorprofiles.moc"
