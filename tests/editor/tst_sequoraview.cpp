#include "editor/editctrlzoom.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "editor/zoomlevels.h"
#include "frame/mainframe.h"
#include "messagebox.h"
#include "model/ticketlayout.h"
#include "paintrecorder.h"
#include "render/displaysettings.h"
#include "testenv.h"
#include "testpdf.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// A main window around a new template, on the offscreen screen at 96 dpi.
struct Editor
{
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame{&editor, display};
    CSequoraView *view = frame.GetEditorView();

    explicit Editor(bool landscape = false)
    {
        Template t;
        t.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
        t.heads.append(t.newHead());
        editor.reset(t);
        frame.resize(1200, 1000);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            qWarning("the editor window was not shown");
    }
    const Template &doc() const { return editor.tmpl(); }
    // The master head moved as the position fields move it.
    void moveMaster(TwipPoint to)
    {
        editor.setSelection({0});
        editor.editHeads(EditorController::Run::None, [to](Head &h) { h.pos = to; });
    }
    // A change made outside the editor, as Import PDF makes one.
    void change(const std::function<void(Template &)> &f)
    {
        Template t = editor.tmpl();
        f(t);
        editor.replaceTemplate(t, QStringLiteral("test"));
    }
    QImage shot() const
    {
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void setZoom(unsigned z) { view->OnApplyZoomLevel(false, z); }
};

bool dark(QRgb c)
{
    return qGray(c) < 80;
}
bool white(QRgb c)
{
    return qGray(c) > 245;
}

} // namespace

class TestSequoraView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void pageCorners_data();
    void pageCorners();
    void headAtOneInch();
    void scrollExtent_data();
    void scrollExtent();
    void zoomButtons_data();
    void zoomButtons();
    void zoomBox();
    void zoomField_data();
    void zoomField();
    void zoomFieldEscape();
    void zoomFieldOnlyEnterApplies();
    void wheelScrolls();
    void pdfBackground_data();
    void pdfBackground();
    void repeatedBackgroundFollowsTheLayout();
    void ticketArtworkAtItsOwnSize();
    void masterHeadSelectedAfterUpdate();
    void captionsFollowTheViewFlag();
};

void TestSequoraView::pageCorners_data()
{
    QTest::addColumn<unsigned>("zoom");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("100%") << 100u << QPoint(24, 24);
    QTest::newRow("200%") << 200u << QPoint(24, 24);
    QTest::newRow("50%") << 50u << QPoint(24, 24);
}

// The page's top-left corner is a quarter inch from the scroll area's at every zoom, white
// inside, the black border just outside, the work space beyond.
void TestSequoraView::pageCorners()
{
    QFETCH(unsigned, zoom);
    QFETCH(QPoint, corner);
    Editor e;
    e.moveMaster({4320, -4320}); // keep the corner clear
    e.setZoom(zoom);
    const QImage img = e.shot();
    const QRgb work = e.view->palette().color(QPalette::Dark).rgb();
    // The border's middle lies 35 twips outside the page, at the zoom.
    const int o = int(35.0 * zoom / 100 * 96 / 1440 + 0.5);
    QVERIFY(white(img.pixel(corner + QPoint(2, 2))));
    QVERIFY(dark(img.pixel(corner - QPoint(o + 1, o + 1))));
    QCOMPARE(img.pixel(corner - QPoint(10, 10)), work);
    // The far corner of the letter page: 8.5 × 11 in at the zoom.
    const QPoint far = e.view->mapping().toDevice(TwipPoint{12240, -15840}).toPoint();
    QCOMPARE(far, QPoint(24 + int(816 * zoom / 100), 24 + int(1056 * zoom / 100)));
    if (QRect(QPoint(), img.size()).contains(far + QPoint(12, 12))) {
        QVERIFY(white(img.pixel(far - QPoint(3, 3))));
        QVERIFY(dark(img.pixel(far + QPoint(o, o))));
        QCOMPARE(img.pixel(far + QPoint(12, 12)), work);
    }
}

void TestSequoraView::headAtOneInch()
{
    Editor e;
    e.moveMaster({1440, -1440});
    e.setZoom(200);
    const QImage img = e.shot();
    QRect ink;
    for (int y = 100; y < 400; ++y)
        for (int x = 100; x < 700; ++x)
            if (dark(img.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    // One inch at 200 % from the corner at 24: 216 pixels; the text's cell starts there.
    QVERIFY2(ink.left() >= 216 && ink.left() <= 222, qPrintable(QString::number(ink.left())));
    QVERIFY2(ink.top() >= 216 && ink.top() <= 236, qPrintable(QString::number(ink.top())));
    // "No. 00001" in 21-point Times: about 1773 twips, 236 pixels at 200 %.
    QVERIFY2(qAbs(ink.width() - 236) < 12, qPrintable(QString::number(ink.width())));
}

void TestSequoraView::scrollExtent_data()
{
    QTest::addColumn<unsigned>("zoom");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("extent");
    QTest::newRow("100%") << 100u << false << QSize(864, 1104);
    QTest::newRow("200%") << 200u << false << QSize(1728, 2208);
    QTest::newRow("100% landscape") << 100u << true << QSize(1104, 864);
}

void TestSequoraView::scrollExtent()
{
    QFETCH(unsigned, zoom);
    QFETCH(bool, landscape);
    QFETCH(QSize, extent);
    Editor e(landscape);
    e.setZoom(zoom);
    QCOMPARE(e.view->scrollExtent(), extent);
    const QSize vp = e.view->viewport()->size();
    QCOMPARE(e.view->verticalScrollBar()->maximum(), std::max(0, extent.height() - vp.height()));
}

void TestSequoraView::zoomButtons_data()
{
    QTest::addColumn<unsigned>("from");
    QTest::addColumn<unsigned>("in");
    QTest::addColumn<unsigned>("out");
    QTest::newRow("100") << 100u << 125u << 75u;
    QTest::newRow("110") << 110u << 125u << 100u;
    QTest::newRow("390") << 390u << 400u << 375u;
    QTest::newRow("30") << 30u << 50u << 25u;
    QTest::newRow("400") << 400u << 400u << 375u;
    QTest::newRow("25") << 25u << 50u << 25u;
    QTest::newRow("33") << 33u << 50u << 25u;
}

void TestSequoraView::zoomButtons()
{
    QFETCH(unsigned, from);
    QFETCH(unsigned, in);
    QFETCH(unsigned, out);
    Editor e;
    e.setZoom(from);
    e.view->OnZoomIn();
    QCOMPARE(e.view->zoom(), in);
    QCOMPARE(e.view->zoomEdit()->text(), QString::asprintf("%3u%%", in));
    e.setZoom(from);
    e.view->OnZoomOut();
    QCOMPARE(e.view->zoom(), out);
}

void TestSequoraView::zoomBox()
{
    Editor e;
    QComboBox *box = e.frame.zoomCombo();
    QStringList labels;
    for (int i = 0; i < box->count(); ++i)
        labels << box->itemText(i);
    QCOMPARE(labels, QStringList({" 25%", " 50%", " 75%", "100%", "125%", "150%", "175%", "200%",
                                  "300%", "400%"}));
    QCOMPARE(box->currentText(), QStringLiteral("100%"));
    box->setCurrentIndex(8);
    emit box->activated(8);
    QCOMPARE(e.view->zoom(), 300u);
    QCOMPARE(e.view->scrollExtent(), QSize(2592, 3312));
}

void TestSequoraView::zoomField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<unsigned>("zoom");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    QTest::newRow("33") << "33" << 33u << " 33%" << false;
    QTest::newRow("150%") << "150%" << 150u << "150%" << false;
    QTest::newRow("500") << "500" << 100u << "100%" << true;
    QTest::newRow("10") << "10" << 100u << "100%" << true;
    QTest::newRow("-5") << "-5" << 100u << "100%" << true;
    QTest::newRow("no digits") << "abc" << 100u << "100%" << true;
}

void TestSequoraView::zoomField()
{
    QFETCH(QString, typed);
    QFETCH(unsigned, zoom);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    Editor e;
    CEditCtrlZoom *edit = e.view->zoomEdit();
    QTest::keyClick(&e.frame, Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QString message;
    answerNextMessage(&message);
    QTest::keyClick(edit, Qt::Key_Return);
    if (refused) {
        QCOMPARE(message, QStringLiteral("Please enter a zoom level between 25 and 400."));
        // The field keeps the focus (the box it belongs to stands in for it).
        QTRY_VERIFY(e.frame.focusWidget() == edit || e.frame.focusWidget() == e.frame.zoomCombo());
    } else {
        QTRY_COMPARE(e.view->zoom(), zoom); // applied once the key's handler has returned
        QVERIFY(e.view->hasFocus());
    }
    QCOMPARE(e.view->zoom(), zoom);
    QCOMPARE(edit->text(), shown);
    if (typed == "33") {
        e.view->OnZoomIn();
        QCOMPARE(e.view->zoom(), 50u);
    }
}

void TestSequoraView::zoomFieldEscape()
{
    Editor e;
    CEditCtrlZoom *edit = e.view->zoomEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, "250");
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QStringLiteral("100%"));
    QVERIFY(e.view->hasFocus());
    QCOMPARE(e.view->zoom(), 100u);
}

// Leaving the field without Enter applies nothing, even a text that is one of the box's
// entries; closing the list without a choice gives the page the keyboard back.
void TestSequoraView::zoomFieldOnlyEnterApplies()
{
    Editor e;
    CEditCtrlZoom *edit = e.view->zoomEdit();
    QTest::keyClick(&e.frame, Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, "150%");
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(!edit->hasFocus());
    QCoreApplication::processEvents(); // a queued zoom, if one had been asked for, comes now
    QCOMPARE(e.view->zoom(), 100u);
    QCOMPARE(edit->text(), QStringLiteral("100%")); // the level in force again

    QComboBox *box = e.frame.zoomCombo();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus() || edit->hasFocus());
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
    // The window's focus widget: offscreen, no window is active again once the list is gone.
    QTRY_COMPARE(e.frame.focusWidget(), e.view);
    QCOMPARE(e.view->zoom(), 100u);
}

void TestSequoraView::wheelScrolls()
{
    Editor e;
    e.setZoom(200);
    QScrollBar *bar = e.view->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    const QPoint at(100, 100);
    QWheelEvent down(at, e.view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.view->viewport(), &down);
    QCOMPARE(bar->value(), 120);
    QWheelEvent up(at, e.view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.view->viewport(), &up);
    QCOMPARE(bar->value(), 0);
    // With Ctrl it zooms instead, and scrolls nothing.
    const unsigned zoom = e.view->zoom();
    QWheelEvent zoomIn(at, e.view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.view->viewport(), &zoomIn);
    QVERIFY(e.view->zoom() > zoom);
    QWheelEvent zoomOut(at, e.view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.view->viewport(), &zoomOut);
    QCOMPARE(e.view->zoom(), zoom);
}

void TestSequoraView::pdfBackground_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("image");
    QTest::newRow("letter portrait") << 1 << QSize(816, 1056);
    QTest::newRow("letter landscape") << 2 << QSize(1056, 816);
}

void TestSequoraView::pdfBackground()
{
    QFETCH(int, orientation);
    QFETCH(QSize, image);
    Editor e;
    e.change([orientation](Template &t) {
        t.orientation = orientation == 1 ? Orientation::Portrait : Orientation::Landscape;
        t.pdf = makeTestPdf({{612, 792}});
        t.pdfFileName = QStringLiteral("form.pdf");
    });
    QCOMPARE(e.view->screenCache().size(), image);
    const int builds = e.view->screenCacheBuilds();

    // Zoomed, the same image is stretched: its black corner square (one inch, lower-left) at
    // 50 % is 48 pixels at the page's bottom-left.
    e.setZoom(50);
    QCOMPARE(e.view->screenCacheBuilds(), builds);
    const QImage img = e.shot();
    const QPoint bottomLeft =
        e.view->mapping().toDevice(TwipPoint{0, -image.height() * 15}).toPoint();
    QVERIFY(dark(img.pixel(bottomLeft + QPoint(6, -6))));
    QVERIFY(!dark(img.pixel(bottomLeft + QPoint(6 + 60, -6))));

    // An edit of the heads keeps the background as it was rasterised.
    e.moveMaster({1440, -1440});
    QCOMPARE(e.view->screenCacheBuilds(), builds);

    e.editor.clearPdf();
    QVERIFY(e.view->screenCache().isNull());
    QVERIFY(white(e.shot().pixel(bottomLeft + QPoint(6, -6))));
}

// Arranged to repeat one ticket's artwork, the page shows it on every ticket at once; Undo brings
// the one stretched picture back.
void TestSequoraView::repeatedBackgroundFollowsTheLayout()
{
    Editor e;
    e.change([](Template &t) {
        t.pdf = makeTestPdf({{306, 396}}); // a quarter of Letter, its square at the lower-left
        t.pdfFileName = QStringLiteral("ticket.pdf");
    });
    e.setZoom(50);
    // The square's middle 36 pt in from the lower-left corner of the quarter at row r, column c.
    const auto squareDark = [&e](int r, int c) {
        const TwipPoint p{(c * 306 + 36) * 20, -((r + 1) * 396 - 36) * 20};
        return dark(e.shot().pixel(e.view->mapping().toDevice(p).toPoint()));
    };
    QVERIFY(!squareDark(0, 0)); // stretched over the page, its square is at the page's corner
    TicketLayout layout{2, 2, 6120, 7920, 4, true};
    layout.repeatBackground = true;
    const Template first = e.editor.tmpl();
    e.editor.applyTickets(layout, PlanTickets(first, layout));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            QVERIFY2(squareDark(r, c), qPrintable(QStringLiteral("%1 %2").arg(r).arg(c)));
    e.editor.undo();
    QVERIFY(!squareDark(0, 0));
}

// One ticket's artwork made into a template shows as that one ticket, at its own size in the
// page's top-left corner (as it prints), and on every ticket once arranged to repeat it.
void TestSequoraView::ticketArtworkAtItsOwnSize()
{
    Editor e;
    e.change([](Template &t) {
        t.pdf = makeTestPdf({{216, 144}}); // 3 x 2 in, its square at the lower-left
        t.pdfFileName = QStringLiteral("ticket.pdf");
        t.backgroundAtOwnSize = true;
    });
    e.setZoom(50);
    const auto darkAt = [&e](int xPt, int yPt) { // points from the page's top-left
        const TwipPoint p{xPt * 20, -yPt * 20};
        return dark(e.shot().pixel(e.view->mapping().toDevice(p).toPoint()));
    };
    QVERIFY(darkAt(36, 108));   // the square, 1 in below the ticket's top edge
    QVERIFY(!darkAt(36, 756));  // not stretched down to the page's corner
    QVERIFY(!darkAt(252, 108)); // once: nothing on a second ticket yet
    TicketLayout layout{5, 2, 4320, 2880, 10, true};
    layout.repeatBackground = true;
    const Template first = e.editor.tmpl();
    e.editor.applyTickets(layout, PlanTickets(first, layout));
    QVERIFY(darkAt(252, 108));
    QVERIFY(darkAt(252, 4 * 144 + 108));
    e.editor.clearPdf();
    QVERIFY(!e.editor.tmpl().backgroundAtOwnSize);
}

void TestSequoraView::masterHeadSelectedAfterUpdate()
{
    Editor e;
    e.setZoom(150);
    e.view->verticalScrollBar()->setValue(200);
    Template t;
    t.heads = {t.newHead(), t.newHead()};
    e.editor.reset(t);
    QCOMPARE(e.editor.selection(), QList<int>({0}));
    QVERIFY(!e.doc().heads[0].box.isEmpty()); // measured for the editor
    QVERIFY(e.view->hasFocus());
    QCOMPARE(e.view->zoom(), 150u);                    // the zoom stays
    QCOMPARE(e.view->verticalScrollBar()->value(), 0); // back at the top-left
}

void TestSequoraView::captionsFollowTheViewFlag()
{
    auto redPixels = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                n += qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 80 ? 1 : 0;
        return n;
    };
    Editor e;
    QVERIFY(redPixels(e.shot()) > 20); // "Master Head" in red
    // Turned off in the settings, the caption is repainted away without anything else asking.
    QApplication::processEvents();
    PaintRecorder rec;
    e.view->viewport()->installEventFilter(&rec);
    e.display.toggleView(VIEW_HEAD_CAPTIONS);
    QTRY_VERIFY(rec.painted.intersects(QRect(0, 0, 400, 200)));
    QCOMPARE(redPixels(e.shot()), 0);
}

QTEST_MAIN(TestSequoraView)
#include "tst_sequoraview.moc"
