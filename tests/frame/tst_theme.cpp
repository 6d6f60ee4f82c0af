#include "dialogs/palettecolors.h"
#include "dialogs/printpreview.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/commandids.h"
#include "frame/leftdialogbar.h"
#include "frame/mainframe.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testpalette.h"
#include "testtemplate.h"

#include <QLineEdit>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QToolBar>

namespace {

QPalette lightPalette()
{
    return QApplication::style()->standardPalette();
}

// The share of the pixels on an icon's outline (opaque, beside a transparent one or the edge)
// that stand out from the window at 3:1, WCAG's level for the parts of a graphic. Measured at the
// 32 pixels it is drawn with: the 16-pixel toolbar shows them averaged, and a fill as light as
// the window is no fault where the outline shows it.
double outlineStandingOut(const QIcon &icon, QIcon::Mode mode, const QColor &window)
{
    const QImage image =
        icon.pixmap(QSize(32, 32), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    const auto opaque = [&image](int x, int y) {
        return image.valid(x, y) && qAlpha(image.pixel(x, y)) >= 128;
    };
    int outline = 0, seen = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(x, y) ||
                (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                continue;
            const QRgb p = image.pixel(x, y);
            const int a = qAlpha(p);
            const auto over = [a](int c, int w) { return (c * a + w * (255 - a)) / 255; };
            const QColor shown(over(qRed(p), window.red()), over(qGreen(p), window.green()),
                               over(qBlue(p), window.blue()));
            ++outline;
            seen += ContrastRatio(shown, window) >= 3 ? 1 : 0;
        }
    }
    return outline ? double(seen) / outline : 0;
}

// A main window around a new template, shown on the offscreen screen.
struct Window
{
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame{&editor, display};

    Window()
    {
        editor.reset(newTemplate());
        frame.resize(1200, 900);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            qWarning("the window was not shown");
    }
    QList<QAction *> toolbarCommands() const
    {
        QList<QAction *> commands;
        for (QAction *a : frame.findChild<QToolBar *>("toolBar")->actions())
            if (!a->icon().isNull())
                commands << a;
        return commands;
    }
};

const QHash<int, QString> kPictures{
    {ID_FILE_NEW, "new"},           {ID_FILE_OPEN, "open"},
    {ID_FILE_SAVE, "save"},         {ID_FILE_PRINT, "print"},
    {ID_EDIT_UNDO, "undo"},         {ID_EDIT_REDO, "redo"},
    {ID_VIEW_SETTINGS, "settings"}, {ID_VIEW_HEAD_CAPTIONS, "captions"},
    {ID_VIEW_ZOOM_IN, "zoomin"},    {ID_VIEW_ZOOM_OUT, "zoomout"},
    {ID_HELP_TOPICS, "help"}};

// The palette the window is made with, and the one it shows: the same, or changed while open.
void addPaletteRows()
{
    QTest::addColumn<QPalette>("made");
    QTest::addColumn<QPalette>("shown");
    QTest::newRow("light") << lightPalette() << lightPalette();
    QTest::newRow("dark") << darkPalette() << darkPalette();
    QTest::newRow("turned dark") << lightPalette() << darkPalette();
    QTest::newRow("turned light") << darkPalette() << lightPalette();
}

} // namespace

// With a dark palette the program's colours follow: the toolbar's pictures and a rejected field
// read on it, and the page stays paper white; a light palette keeps the look the program always
// had. Each holds as well for a palette that changes while the window is open.
class TestTheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void toolbarPicturesStandOut_data();
    void toolbarPicturesStandOut();
    void rejectedFieldReads_data();
    void rejectedFieldReads();
    void pageStaysWhite_data();
    void pageStaysWhite();
};

void TestTheme::toolbarPicturesStandOut_data()
{
    addPaletteRows();
}

void TestTheme::toolbarPicturesStandOut()
{
    QFETCH(QPalette, made);
    QFETCH(QPalette, shown);
    ScopedPalette palette(made);
    Window w;
    setApplicationPalette(shown);
    const QList<QAction *> commands = w.toolbarCommands();
    QCOMPARE(commands.size(), kPictures.size());
    const QColor window = w.frame.palette().color(QPalette::Window);
    QCOMPARE(window, shown.color(QPalette::Window));
    for (QAction *a : commands) {
        const QString picture = kPictures.value(a->data().toInt());
        QVERIFY2(!picture.isEmpty(), qPrintable(a->toolTip()));
        // Undo and Redo show disabled at first: both looks count for them.
        QList<QIcon::Mode> modes{QIcon::Normal};
        if (!a->isEnabled())
            modes << QIcon::Disabled;
        for (QIcon::Mode mode : modes) {
            const double share = outlineStandingOut(a->icon(), mode, window);
            QVERIFY2(share >= 0.5, qPrintable(QStringLiteral("%1 (mode %2): %3% of its outline")
                                                  .arg(picture)
                                                  .arg(mode)
                                                  .arg(qRound(share * 100))));
        }
        if (!IsDarkPalette(shown)) {
            constexpr auto format = QImage::Format_ARGB32_Premultiplied;
            QCOMPARE(a->icon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(format),
                     QImage(QStringLiteral(":/icons/%1.png").arg(picture)).convertToFormat(format));
        }
    }
}

void TestTheme::rejectedFieldReads_data()
{
    addPaletteRows();
}

// Skip rejects 9999999: its field turns pink (dark red on a dark palette), readable either way,
// and once corrected it takes its palette's Base again, also through a later change of palette.
void TestTheme::rejectedFieldReads()
{
    QFETCH(QPalette, made);
    QFETCH(QPalette, shown);
    ScopedPalette palette(made);
    Window w;
    QLineEdit *skip = w.frame.settingsPanel()->skip();
    skip->setFocus();
    skip->selectAll();
    QTest::keyClicks(skip, QStringLiteral("9999999"));
    QVERIFY(w.frame.settingsPanel()->IsFieldInvalid(skip));
    setApplicationPalette(shown);

    const QColor base = skip->palette().color(QPalette::Base);
    const QColor text = skip->palette().color(QPalette::Text);
    QCOMPARE(text, shown.color(QPalette::Text));
    QVERIFY2(ContrastRatio(base, text) >= 4.5, qPrintable(base.name()));
    QVERIFY(ContrastRatio(base, shown.color(QPalette::Base)) >= 1.3); // it shows
    if (IsDarkPalette(shown)) {
        QVERIFY2(base.red() > base.green() + 40 && base.red() > base.blue() + 40 &&
                     base.lightness() < 100,
                 qPrintable(base.name()));
    } else {
        QCOMPARE(base, QColor(224, 192, 192));
    }

    skip->selectAll();
    QTest::keyClicks(skip, QStringLiteral("0"));
    QVERIFY(!w.frame.settingsPanel()->IsFieldInvalid(skip));
    QCOMPARE(skip->palette().color(QPalette::Base), shown.color(QPalette::Base));
    setApplicationPalette(made);
    QCOMPARE(skip->palette().color(QPalette::Base), made.color(QPalette::Base));
    QCOMPARE(skip->palette().color(QPalette::Text), made.color(QPalette::Text));
}

void TestTheme::pageStaysWhite_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
}

// The editor's page and the preview's sheet are paper; round them the work space follows the
// palette.
void TestTheme::pageStaysWhite()
{
    QFETCH(QPalette, palette);
    ScopedPalette scoped(palette);
    Window w;
    CSequoraView *view = w.frame.GetEditorView();
    const QImage page = view->viewport()->grab().toImage();
    // Four inches across, five down: blank paper, clear of the head.
    const QPointF paper = view->mapping().toDevice(TwipPoint{4 * 1440, -5 * 1440});
    QVERIFY(page.rect().contains(paper.toPoint()));
    QCOMPARE(page.pixel(paper.toPoint()), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(2, 2), palette.color(QPalette::Dark).rgb());

    QSettings().setValue("Settings/PreviewPages", 1);
    DeviceGeometry letter;
    letter.dpiX = letter.dpiY = 300;
    letter.physW = 2550;
    letter.physH = 3300;
    CPrintPreview preview(w.editor.tmpl(), letter);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QImage sheet = preview.findChild<QWidget *>("previewCanvas")->grab().toImage();
    // The sheet's top left corner, inside its margin, and the work space round it.
    QCOMPARE(sheet.pixel(24, 24), qRgb(255, 255, 255));
    QCOMPARE(sheet.pixel(4, 4), palette.color(QPalette::Dark).rgb());
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
