#include "dialogs/dlgcustomfont.h"
#include "dialogs/dlgtickets.h"
#include "editor/sequoraview.h"
#include "frame/commandids.h"
#include "frame/fieldreading.h"
#include "frame/leftdialogbar.h"
#include "frame/mainframe.h"
#include "frame/panelids.h"
#include "model/sequoradoc.h"
#include "render/fontmeasurer.h"
#include "render/displaysettings.h"
#include "paintrecorder.h"
#include "testenv.h"
#include "twipstest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>

namespace {

// A main window around a new template with `heads` heads, on the offscreen screen.
struct Window
{
    CSequoraDoc doc;
    DisplaySettings display;
    CMainFrame frame{&doc, display};
    CSequoraView *view = frame.GetEditorView();
    CLeftDialogBar *panel = frame.settingsPanel();

    explicit Window(int heads = 1)
    {
        doc.OnNewDocument();
        const FontMeasurer measurer;
        for (int i = 1; i < heads; ++i)
            doc.AddHead(&measurer);
        frame.resize(1200, 1000);
        frame.show();
        view->OnInitialUpdate();
        QApplication::processEvents(); // the posted selection change
        if (!QTest::qWaitForWindowExposed(&frame))
            qWarning("the window was not shown");
    }
    QLineEdit *box(int id) const { return panel->textBox(id); }
    // Types as the user does: the field's text selected, then the keys.
    void type(int id, const QString &text)
    {
        panel->field(id)->setFocus();
        box(id)->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box(id), Qt::Key_Delete);
        else
            QTest::keyClicks(box(id), text);
        QApplication::processEvents();
    }
    void select(QList<int> heads)
    {
        view->selection().RemoveAll();
        for (int i : heads)
            view->selection().Add(i, doc.GetHeadAt(i));
        frame.OnSelectionChanged();
    }
    int steps() const { return view->undoHistory().GetStepCount(); }
    QList<int> listSelection() const
    {
        QList<int> s;
        for (int i = 0; i < panel->headList()->count(); ++i)
            if (panel->headList()->item(i)->isSelected())
                s << i;
        return s;
    }
};


} // namespace

class TestSettingsPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTestApplicationNames(); }
    void reading_data();
    void reading();
    void numberFields_data();
    void numberFields();
    void followUps_data();
    void followUps();
    void refreshWritesNothingBack();
    void headListFollowsTheSelection();
    void addAndDelete();
    void deleteSixHeadCase();
    void captionsFollowADeletion();
    void masterHeadRules();
    void mixedValuesAndDigits();
    void mixedDigitsByKeyboard_data();
    void mixedDigitsByKeyboard();
    void indeterminateBoxClears();
    void positions_data();
    void positions();
    void unitsRewritePositions();
    void rotation();
    void prefaceAndSuffixEmptied();
    void fieldHelpAndFocus();
    void mnemonicsBelongToThePanelOnlyWhileItHasTheFocus();
    void leavingAFieldRecordsAStep();
    void copyFromTheHeadList();
    void fontRoundTrip();
    void fontAndColourWritten();
    void templateBuiltInThePanelIsSaved();
    void editingKeysBelongToTextFields();
    void arrangeTickets();
    void renumberOffer();
};

void TestSettingsPanel::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("unsignedValue"); // -1: no number
    QTest::addColumn<double>("lenient");
    QTest::newRow("digits") << "123" << qint64(123) << 123.0;
    QTest::newRow("leading blanks") << "  7" << qint64(7) << 7.0;
    QTest::newRow("05") << "05" << qint64(5) << 5.0;
    QTest::newRow("empty") << "" << qint64(-1) << 0.0;
    QTest::newRow("trailing letter") << "12a" << qint64(-1) << 12.0;
    QTest::newRow("beyond 32 bits") << "4294967296" << qint64(-1) << 4294967296.0;
    QTest::newRow("fraction") << "0.7" << qint64(-1) << 0.7;
    QTest::newRow("exponent") << "1e1in" << qint64(-1) << 10.0;
    QTest::newRow("sign") << "-2" << qint64(-1) << -2.0;
    QTest::newRow("no number") << "abc" << qint64(-1) << 0.0;
}

void TestSettingsPanel::reading()
{
    QFETCH(QString, text);
    QFETCH(qint64, unsignedValue);
    QFETCH(double, lenient);
    const std::optional<quint32> u = ReadUnsigned(text);
    QCOMPARE(u ? qint64(*u) : -1, unsignedValue);
    QCOMPARE(ReadLenientDouble(text), lenient);
}

void TestSettingsPanel::numberFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored"); // the document's value afterwards
    QTest::newRow("start 9999998") << int(IDC_START_NUMBER) << "9999998" << true << 9999998;
    QTest::newRow("start 9999999") << int(IDC_START_NUMBER) << "9999999" << false << 999999; // its last good prefix
    QTest::newRow("total 0") << int(IDC_TOTAL_PAGES) << "0" << false << 10;
    QTest::newRow("total empty") << int(IDC_TOTAL_PAGES) << "" << false << 10;
    QTest::newRow("total 9999999") << int(IDC_TOTAL_PAGES) << "9999999" << true << 9999999;
    QTest::newRow("total 05") << int(IDC_TOTAL_PAGES) << "05" << true << 5;
    QTest::newRow("step 0") << int(IDC_STEP) << "0" << true << 0;
    QTest::newRow("copies 0") << int(IDC_COPIES) << "0" << true << 0;
    QTest::newRow("skip 0") << int(IDC_SKIP) << "0" << true << 0;
    QTest::newRow("skip 9999999") << int(IDC_SKIP) << "9999999" << false << 999999;
    QTest::newRow("letters cannot be typed") << int(IDC_COPIES) << "3x" << true << 3;
}

void TestSettingsPanel::numberFields()
{
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    Window w;
    w.type(id, typed);
    QCOMPARE(w.panel->IsFieldInvalid(id), !accepted);
    QCOMPARE(w.box(id)->palette().color(QPalette::Base) == QColor(224, 192, 192), !accepted);
    const QHash<int, std::int32_t> value{{IDC_START_NUMBER, w.doc.m_nStartNumber}, {IDC_TOTAL_PAGES, w.doc.m_nTotalPages},
                                         {IDC_STEP, w.doc.m_nStep}, {IDC_COPIES, w.doc.m_nCopies},
                                         {IDC_SKIP, w.doc.m_nSkip}};
    QCOMPARE(value[id], stored);
    // Pasted text (not typed) with leading blanks is read past them; a letter is rejected.
    w.box(id)->setText(QStringLiteral("  3"));
    QVERIFY(!w.panel->IsFieldInvalid(id));
    w.box(id)->setText(QStringLiteral("3a"));
    QVERIFY(w.panel->IsFieldInvalid(id));
}

void TestSettingsPanel::followUps_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("repaintsAll");
    QTest::newRow("start") << int(IDC_START_NUMBER) << false << true;
    QTest::newRow("total, ascending") << int(IDC_TOTAL_PAGES) << false << false;
    QTest::newRow("total, descending") << int(IDC_TOTAL_PAGES) << true << true;
    QTest::newRow("step, ascending") << int(IDC_STEP) << false << false;
    QTest::newRow("step, descending") << int(IDC_STEP) << true << true;
    QTest::newRow("copies") << int(IDC_COPIES) << false << false;
    QTest::newRow("skip") << int(IDC_SKIP) << true << false;
}

// Every accepted change records one step; the ones the editor shows repaint all heads.
void TestSettingsPanel::followUps()
{
    QFETCH(int, id);
    QFETCH(bool, descending);
    QFETCH(bool, repaintsAll);
    Window w(3);
    if (descending)
        w.panel->radio(IDC_DESCENDING)->click();
    QApplication::processEvents();
    const int before = w.steps();
    PaintRecorder rec;
    w.view->viewport()->installEventFilter(&rec);
    w.type(id, QStringLiteral("7"));
    QApplication::processEvents();
    w.view->viewport()->removeEventFilter(&rec);
    QCOMPARE(w.steps(), before + 1);
    QCOMPARE(rec.painted.contains(w.view->viewport()->rect()), repaintsAll);
}

void TestSettingsPanel::refreshWritesNothingBack()
{
    Window w(2);
    const int before = w.steps();
    w.doc.m_nStartNumber = 42;
    w.doc.m_nTotalPages = 0; // a value the field would reject, from a damaged file
    w.frame.RefreshNumberingFields();
    QCOMPARE(w.box(IDC_START_NUMBER)->text(), QStringLiteral("42"));
    QCOMPARE(w.doc.m_nTotalPages, 0);
    QVERIFY(!w.panel->IsFieldInvalid(IDC_TOTAL_PAGES));
    QCOMPARE(w.steps(), before);
    QCOMPARE(w.panel->headList()->count(), 2);
}

void TestSettingsPanel::headListFollowsTheSelection()
{
    Window w(4);
    QCOMPARE(w.listSelection(), QList<int>({0})); // the master head after New
    // Editor to list: a Ctrl+click.
    QTest::keyClick(w.view, Qt::Key_A, Qt::ControlModifier); // Select All
    QApplication::processEvents();
    QCOMPARE(w.listSelection(), QList<int>({0, 1, 2, 3}));
    // List to editor.
    QListWidget *list = w.panel->headList();
    list->clearSelection();
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    QList<int> selected;
    for (const auto &e : w.view->selection().entries())
        selected << e.nIndex;
    QCOMPARE(selected, QList<int>({1, 3}));
    QVERIFY(w.frame.action(ID_EDIT_DELETE)->isEnabled());
    list->clearSelection();
    QCOMPARE(w.view->selection().GetCount(), 0);
    QVERIFY(!w.box(IDC_XPOS)->isEnabled());
}

void TestSettingsPanel::addAndDelete()
{
    Window w;
    QStringList items;
    auto listed = [&w] {
        QStringList s;
        for (int i = 0; i < w.panel->headList()->count(); ++i)
            s << w.panel->headList()->item(i)->text();
        return s;
    };
    QCOMPARE(listed(), QStringList({"Master Head"}));
    w.panel->button(IDC_ADD)->click();
    QTest::keyClick(w.view, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(listed(), QStringList({"Master Head", "Head 2", "Head 3"}));
    QCOMPARE(w.listSelection(), QList<int>({2}));
    QCOMPARE(w.steps(), 3);
    w.select({1});
    w.panel->button(IDC_DELETE)->click();
    QApplication::processEvents();
    QCOMPARE(listed(), QStringList({"Master Head", "Head 2"}));
    QCOMPARE(w.listSelection(), QList<int>({0}));
    QCOMPARE(w.steps(), 4);
    w.frame.action(ID_EDIT_UNDO)->trigger();
    QApplication::processEvents();
    QCOMPARE(listed(), QStringList({"Master Head", "Head 2", "Head 3"}));
}

// Heads 5, 1 and 2 of six selected in that order and deleted: three are left and the last of them
// (formerly head 4) is selected.
void TestSettingsPanel::deleteSixHeadCase()
{
    Window w(6);
    HEADING *formerFour = w.doc.GetHeadAt(4);
    w.select({5, 1, 2});
    QTest::keyClick(w.view, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(w.doc.GetHeadCount(), 3);
    QCOMPARE(w.doc.GetHeadAt(2), formerFour);
    QCOMPARE(w.listSelection(), QList<int>({2}));
    QCOMPARE(w.view->selection().GetFirstIndex(), 2);
}

// Head 10 of ten, after head 2 is deleted, is captioned "Head 9": the caption box the editor
// hit-tests and saves narrows with it.
void TestSettingsPanel::captionsFollowADeletion()
{
    Window w(10);
    HEADING *formerTen = w.doc.GetHeadAt(9);
    const TwipRect before = formerTen->m_rectCaption;
    w.select({1});
    QTest::keyClick(w.view, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    QCOMPARE(w.doc.GetHeadAt(8), formerTen);
    QCOMPARE(formerTen->m_rectCaption, CaptionRect(8, formerTen->m_rectBox, PageRect(w.doc)));
    QVERIFY(formerTen->m_rectCaption.width() < before.width());
}

void TestSettingsPanel::masterHeadRules()
{
    Window w(2);
    w.select({0, 1});
    QVERIFY(!w.box(IDC_SEED)->isEnabled());
    QVERIFY(!w.frame.action(ID_EDIT_DELETE)->isEnabled());
    QVERIFY(!w.panel->button(IDC_DELETE)->isEnabled());
    QVERIFY(w.panel->button(IDC_FONT)->isEnabled());
    w.select({1});
    QVERIFY(w.box(IDC_SEED)->isEnabled());
    w.type(IDC_SEED, QStringLiteral("250"));
    QCOMPARE(w.doc.GetHeadAt(1)->m_nSeed, 250);
    w.type(IDC_SEED, QStringLiteral("9999999"));
    QCOMPARE(w.doc.GetHeadAt(1)->m_nSeed, 9999999);
}

void TestSettingsPanel::mixedValuesAndDigits()
{
    Window w(3);
    w.doc.GetHeadAt(1)->m_nDigits = 5;
    w.doc.GetHeadAt(2)->m_nDigits = 7;
    w.doc.GetHeadAt(2)->m_nSeed = 9;
    w.select({1, 2});
    CDigitsCombo *digits = w.panel->digits();
    QCOMPARE(digits->currentText(), QStringLiteral("*"));
    QCOMPARE(w.box(IDC_SEED)->text(), QString()); // mixed: empty
    QCOMPARE(w.box(IDC_PREFACE)->text(), QStringLiteral("No.")); // common
    digits->showPopup();
    QCOMPARE(digits->itemText(0), QStringLiteral("1")); // "*" gone before the list opens
    digits->hidePopup();
    const int three = digits->findText(QStringLiteral("3"));
    digits->setCurrentIndex(three);
    emit digits->activated(three);
    QCOMPARE(w.doc.GetHeadAt(1)->m_nDigits, 3);
    QCOMPARE(w.doc.GetHeadAt(2)->m_nDigits, 3);
}

// The list of a mixed digits selection, worked by the keyboard: closed without a choice it shows
// "*" again and changes nothing; a choice sets every selected head.
void TestSettingsPanel::mixedDigitsByKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("digits1");
    QTest::addColumn<int>("digits2");
    QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << "*" << 5 << 7;
    QTest::newRow("Down, Escape") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << "*" << 5 << 7;
    QTest::newRow("Return on the first entry") << QList<int>{Qt::Key_Return} << "1" << 1 << 1;
    QTest::newRow("Down, Return") << QList<int>{Qt::Key_Down, Qt::Key_Return} << "2" << 2 << 2;
}

void TestSettingsPanel::mixedDigitsByKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    QFETCH(int, digits1);
    QFETCH(int, digits2);
    Window w(3);
    w.doc.GetHeadAt(1)->m_nDigits = 5;
    w.doc.GetHeadAt(2)->m_nDigits = 7;
    w.select({1, 2});
    CDigitsCombo *digits = w.panel->digits();
    digits->setFocus();
    QTest::keyClick(digits, Qt::Key_Down, Qt::AltModifier); // opens the list
    QTRY_VERIFY(digits->view()->isVisible());
    for (int key : keys)
        QTest::keyClick(digits->view(), Qt::Key(key));
    QTRY_VERIFY(!digits->view()->isVisible());
    QTRY_COMPARE(digits->currentText(), shown);
    QCOMPARE(w.doc.GetHeadAt(1)->m_nDigits, digits1);
    QCOMPARE(w.doc.GetHeadAt(2)->m_nDigits, digits2);
    QCOMPARE(digits->findText(QStringLiteral("*")) >= 0, shown == QLatin1String("*"));
}

void TestSettingsPanel::indeterminateBoxClears()
{
    Window w(3);
    w.doc.GetHeadAt(2)->m_bSpaceAfterPreface = 0;
    w.select({1, 2});
    QCheckBox *box = w.panel->checkBox(IDC_SPACE_AFTER_PREFACE);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QVERIFY(!box->isTristate());
    QCOMPARE(w.doc.GetHeadAt(1)->m_bSpaceAfterPreface, 0);
    QCOMPARE(w.doc.GetHeadAt(2)->m_bSpaceAfterPreface, 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(w.doc.GetHeadAt(1)->m_bSpaceAfterPreface, 1);
}

void TestSettingsPanel::positions_data()
{
    QTest::addColumn<bool>("millimetres");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("position"); // x, or y, of the head afterwards (on the grid)
    QTest::addColumn<QString>("shown"); // at the next refresh
    // Typed key by key, every accepted prefix moves the heads on the way; the rejected rows are
    // pasted whole.
    QTest::newRow("0.7 in: 1007, snapped to 990") << false << int(IDC_XPOS) << "0.7" << true << 990 << "0.68750";
    QTest::newRow("emptied: 0") << false << int(IDC_XPOS) << "" << true << 0 << "0.00000";
    QTest::newRow("beyond the right edge") << false << int(IDC_XPOS) << "paste:8.4" << false << 360 << "0.25000";
    QTest::newRow("negative") << false << int(IDC_XPOS) << "paste:-1" << false << 360 << "0.25000";
    QTest::newRow("Y 2 in, stored negated") << false << int(IDC_YPOS) << "2" << true << -2880 << "2.00000";
    QTest::newRow("25.4 mm") << true << int(IDC_XPOS) << "25.4" << true << 1440 << "25.400";
}

void TestSettingsPanel::positions()
{
    QFETCH(bool, millimetres);
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, position);
    QFETCH(QString, shown);
    Window w(2);
    if (millimetres)
        w.display.setUnits(DisplayUnits::Millimeters);
    w.select({1}); // at (360, -720)
    if (typed.startsWith("paste:"))
        w.box(id)->setText(typed.mid(6));
    else
        w.type(id, typed);
    QCOMPARE(w.panel->IsFieldInvalid(id), !accepted);
    const TwipPoint p = w.doc.GetHeadAt(1)->m_ptPos;
    QCOMPARE(id == IDC_XPOS ? p.x : p.y, position);
    w.select({1});
    QCOMPARE(w.box(id)->text(), shown);
}

void TestSettingsPanel::unitsRewritePositions()
{
    Window w(2);
    w.doc.GetHeadAt(1)->m_ptPos = {1440, -1440};
    w.select({1});
    QCOMPARE(w.box(IDC_XPOS)->text(), QStringLiteral("1.00000"));
    QComboBox *units = w.frame.unitsCombo();
    units->setCurrentIndex(1);
    emit units->activated(1);
    QTRY_COMPARE(w.box(IDC_XPOS)->text(), QStringLiteral("25.400"));
    QCOMPARE(w.doc.GetHeadAt(1)->m_ptPos.x, 1440);
    // Units changed by anyone else: the box and the fields follow all the same.
    w.display.setUnits(DisplayUnits::Inches);
    QTRY_COMPARE(w.box(IDC_XPOS)->text(), QStringLiteral("1.00000"));
    QCOMPARE(units->currentIndex(), 0);
    QCOMPARE(w.doc.GetHeadAt(1)->m_ptPos.x, 1440);
}

// 360 is refused (pink, heads unchanged); taking its last digit away applies 36.
void TestSettingsPanel::rotation()
{
    Window w(2);
    w.select({1});
    w.type(IDC_ROTATION, QStringLiteral("360"));
    QVERIFY(w.panel->IsFieldInvalid(IDC_ROTATION));
    QCOMPARE(w.doc.GetHeadAt(1)->m_nRotation, 36); // "36" was accepted on the way
    QTest::keyClick(w.box(IDC_ROTATION), Qt::Key_Backspace);
    QTest::keyClick(w.box(IDC_ROTATION), Qt::Key_Backspace);
    QTest::keyClicks(w.box(IDC_ROTATION), QStringLiteral("0"));
    QCOMPARE(w.doc.GetHeadAt(1)->m_nRotation, 30);
    QVERIFY(!w.panel->IsFieldInvalid(IDC_ROTATION));
    QComboBox *rotation = w.panel->combo(IDC_ROTATION);
    emit rotation->activated(2);
    QCOMPARE(w.doc.GetHeadAt(1)->m_nRotation, 180);
}

void TestSettingsPanel::prefaceAndSuffixEmptied()
{
    Window w(2);
    w.select({1});
    w.type(IDC_PREFACE, QStringLiteral("Ticket"));
    QCOMPARE(w.doc.GetHeadAt(1)->m_strPreface, QByteArray("Ticket"));
    w.type(IDC_PREFACE, QString());
    QCOMPARE(w.doc.GetHeadAt(1)->m_strPreface, QByteArray());
    QCOMPARE(w.doc.GetHeadAt(1)->m_bSpaceAfterPreface, 0);
    QVERIFY(!w.panel->checkBox(IDC_SPACE_AFTER_PREFACE)->isEnabled());
    QVERIFY(!w.panel->checkBox(IDC_SPACE_AFTER_PREFACE)->isChecked());
    w.type(IDC_SUFFIX, QStringLiteral("-A"));
    QVERIFY(w.panel->checkBox(IDC_SPACE_BEFORE_SUFFIX)->isEnabled());
    w.type(IDC_SUFFIX, QString());
    QVERIFY(!w.panel->checkBox(IDC_SPACE_BEFORE_SUFFIX)->isEnabled());
}

void TestSettingsPanel::fieldHelpAndFocus()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.view->setFocus();
    QTRY_VERIFY(w.view->hasFocus());
    QTest::keyClick(&w.frame, Qt::Key_F6);
    QTRY_VERIFY(w.box(IDC_START_NUMBER)->hasFocus());
    QVERIFY(w.panel->fieldHelpText().startsWith("The Start Number value starts"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(w.box(IDC_TOTAL_PAGES)->hasFocus());
    QVERIFY(w.panel->fieldHelpText().startsWith("The Total Pages value"));
    // Shift+Tab from the first field goes round to the last enabled one, inside the panel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.panel->isAncestorOf(QApplication::focusWidget()));
    // A button has no description: the last one stays.
    const QString before = w.panel->fieldHelpText();
    w.panel->button(IDC_ADD)->setFocus();
    QCOMPARE(w.panel->fieldHelpText(), before);
    // Hidden, the box keeps its room and still follows the focus.
    const QSize size = w.panel->size();
    w.frame.action(ID_VIEW_FIELD_HELP)->trigger();
    QApplication::processEvents();
    QCOMPARE(w.panel->size(), size);
    w.box(IDC_SKIP)->setFocus();
    QVERIFY(w.panel->fieldHelpText().startsWith("The Skip value"));
    // F6 back to the page, and again into the panel: the field that had the focus.
    QTest::keyClick(&w.frame, Qt::Key_F6);
    QTRY_VERIFY(w.view->hasFocus());
    QTest::keyClick(&w.frame, Qt::Key_F6);
    QTRY_VERIFY(w.box(IDC_SKIP)->hasFocus());
}

void TestSettingsPanel::mnemonicsBelongToThePanelOnlyWhileItHasTheFocus()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.box(IDC_SKIP)->setFocus();
    QTRY_VERIFY(w.box(IDC_SKIP)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(w.box(IDC_START_NUMBER)->hasFocus());
    // Alt+A is the Add button's: a head is added.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(w.doc.GetHeadCount(), 3);
    // Shared letters (X Pos and Suffix) take the focus in turn.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(w.box(IDC_XPOS)->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(w.box(IDC_SUFFIX)->hasFocus());
    // From the page, Alt+S is not the panel's.
    w.view->setFocus();
    QTRY_VERIFY(w.view->hasFocus());
    QTest::keyClick(w.view, Qt::Key_S, Qt::AltModifier);
    QApplication::processEvents();
    QVERIFY(!w.box(IDC_START_NUMBER)->hasFocus());
}

void TestSettingsPanel::leavingAFieldRecordsAStep()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.select({1});
    w.box(IDC_SEED)->setFocus();
    QTRY_VERIFY(w.box(IDC_SEED)->hasFocus());
    const int before = w.steps();
    w.view->setFocus(); // nothing changed: nothing recorded
    QTRY_VERIFY(w.view->hasFocus());
    QCOMPARE(w.steps(), before);
}

void TestSettingsPanel::copyFromTheHeadList()
{
    Window w(2);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.panel->headList()->setFocus();
    QTRY_VERIFY(w.panel->headList()->hasFocus());
    w.frame.action(ID_EDIT_COPY)->trigger();
    QVERIFY(!w.view->clipboardEmpty());
}

// OK without a change gives back the record it started from, byte for byte.
void TestSettingsPanel::fontRoundTrip()
{
    LOGFONT lf = defaultHeadFont();
    lf.lfItalic = 1;
    lf.lfHeight = -14;
    CDlgCustomFont dialog(&lf, 0x0000FF);
    const LOGFONT back = dialog.logFont();
    QCOMPARE(QByteArray(back.lfFaceName), QByteArray("Times New Roman"));
    QCOMPARE(back.lfHeight, -14);
    QCOMPARE(back.lfWeight, 700);
    QCOMPARE(int(back.lfItalic), 1);
    QCOMPARE(std::memcmp(&back, &lf, sizeof lf), 0);
    QCOMPARE(dialog.color(), 0x0000FFu);

    // A face this machine lacks stays in the record.
    LOGFONT absent = lf;
    std::strcpy(absent.lfFaceName, "No Such Face 2026");
    QCOMPARE(QByteArray(CDlgCustomFont(&absent, 0).logFont().lfFaceName), QByteArray("No Such Face 2026"));
}

void TestSettingsPanel::fontAndColourWritten()
{
    Window w(3);
    w.doc.GetHeadAt(2)->m_crText = 0x00FF00; // colours differ: black is offered
    w.select({1, 2});
    QString colourShown;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgCustomFont *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        colourShown = QString::number(dialog->color(), 16);
        dialog->findChild<QCheckBox *>("underline")->setChecked(true);
        dialog->setColor(0xFF0000);
        dialog->accept();
    });
    w.panel->button(IDC_FONT)->click();
    QCOMPARE(colourShown, QStringLiteral("0"));
    for (int i : {1, 2}) {
        QCOMPARE(w.doc.GetHeadAt(i)->m_crText, 0xFF0000u);
        QCOMPARE(int(w.doc.GetHeadAt(i)->m_lf.lfUnderline), 1);
    }
    // A colour picked, then Cancel: nothing changes.
    const int steps = w.steps();
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgCustomFont *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setColor(0x00FFFF);
        dialog->reject();
    });
    w.panel->button(IDC_FONT)->click();
    QCOMPARE(w.doc.GetHeadAt(1)->m_crText, 0xFF0000u);
    QCOMPARE(w.steps(), steps);
}

// A template made from nothing in the window is saved as the panel showed it.
void TestSettingsPanel::templateBuiltInThePanelIsSaved()
{
    Window w;
    w.type(IDC_START_NUMBER, QStringLiteral("100"));
    w.type(IDC_TOTAL_PAGES, QStringLiteral("50"));
    w.panel->radio(IDC_DESCENDING)->click();
    w.type(IDC_COPIES, QStringLiteral("2"));
    w.frame.action(ID_EDIT_ADD)->trigger();
    w.frame.action(ID_EDIT_ADD)->trigger();
    w.type(IDC_SEED, QStringLiteral("1000"));
    w.type(IDC_XPOS, QStringLiteral("3"));
    w.type(IDC_PREFACE, QStringLiteral("Ticket"));
    w.type(IDC_SUFFIX, QStringLiteral("/A"));
    w.select({1});
    w.frame.action(ID_EDIT_DELETE)->trigger();
    QApplication::processEvents();
    w.frame.action(ID_EDIT_UNDO)->trigger(); // the deleted head is back
    QApplication::processEvents();
    QCOMPARE(w.doc.GetHeadCount(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("made.sqt");
    QVERIFY(w.doc.OnSaveDocument(path, nullptr));
    CSequoraDoc back;
    QVERIFY(back.OnOpenDocument(path, nullptr));
    QVERIFY(back.IsEqual(w.doc));
    QCOMPARE(back.m_nStartNumber, 100);
    QCOMPARE(back.m_nTotalPages, 50);
    QCOMPARE(back.m_bAscending, std::uint8_t(0));
    QCOMPARE(back.m_nCopies, 2);
    const HEADING &h = *back.GetHeadAt(2);
    QCOMPARE(h.m_nSeed, 1000);
    QCOMPARE(h.m_ptPos.x, 3 * 1440);
    QCOMPARE(h.m_strPreface, QByteArray("Ticket"));
    QCOMPARE(h.m_strSuffix, QByteArray("/A"));
}

// In a text field Ctrl+A, Ctrl+C and Ctrl+V edit the text; elsewhere they are the Edit commands.
void TestSettingsPanel::editingKeysBelongToTextFields()
{
    Window w(3);
    QVERIFY(QTest::qWaitForWindowActive(&w.frame));
    w.select({1});
    QLineEdit *suffix = w.box(IDC_SUFFIX);
    suffix->setFocus();
    QTRY_VERIFY(suffix->hasFocus());
    QTest::keyClicks(suffix, QStringLiteral("AB"));
    QTest::keyClick(suffix, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(suffix->selectedText(), QStringLiteral("AB"));
    QCOMPARE(w.view->selection().GetCount(), 1); // not Select All
    QTest::keyClick(suffix, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(w.view->clipboardEmpty()); // no heads copied
    QTest::keyClick(suffix, Qt::Key_End);
    QTest::keyClick(suffix, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(suffix->text(), QStringLiteral("ABAB"));
    QCOMPARE(w.doc.GetHeadCount(), 3); // nothing pasted on the page
    // Ctrl+D is no editing key: it adds a head from anywhere.
    QTest::keyClick(suffix, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(w.doc.GetHeadCount(), 4);
}

// One template head over a 2 x 4 ticket sheet becomes a cut-and-stack job of 1000 tickets in one
// dialog, as one undo step, all tickets selected.
void TestSettingsPanel::arrangeTickets()
{
    Window w;
    QString summary;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<CDlgArrangeTickets *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QSpinBox *>("rows")->setValue(2);
        dialog->findChild<QSpinBox *>("columns")->setValue(4);
        dialog->findChild<QLineEdit *>("tickets")->setText("1000");
        summary = dialog->summary();
        dialog->accept();
    });
    const int before = w.steps();
    w.frame.action(ID_EDIT_ARRANGE_TICKETS)->trigger();
    QApplication::processEvents();
    QVERIFY2(summary.contains(QStringLiteral("pile 1: 1\u2013125")) && summary.contains(QStringLiteral("pile 8: 876\u20131000")) &&
                 summary.contains("Last number: 1000."),
             qPrintable(summary));
    QCOMPARE(w.doc.GetHeadCount(), 8);
    QCOMPARE(w.doc.m_nTotalPages, 125);
    QCOMPARE(w.doc.GetHeadAt(7)->m_nSeed, 875);
    QCOMPARE(w.view->selection().GetCount(), 8);
    QCOMPARE(w.listSelection().size(), 8);
    QCOMPARE(w.box(IDC_TOTAL_PAGES)->text(), QStringLiteral("125"));
    QCOMPARE(w.steps(), before + 1);

    // A new Total Pages breaks the piles' runs: the panel offers to renumber them.
    QVERIFY(w.panel->offerText().isEmpty());
    w.box(IDC_TOTAL_PAGES)->setText(QStringLiteral("200"));
    QVERIFY(w.panel->offerText().contains("Renumber the tickets for 200 pages"));
    const int beforeOffer = w.steps();
    w.panel->findChild<QPushButton *>("renumberTickets")->click();
    QCOMPARE(w.doc.GetHeadAt(7)->m_nSeed, 7 * 200);
    QCOMPARE(w.steps(), beforeOffer + 1);
    QVERIFY(w.panel->offerText().isEmpty());

    while (w.frame.action(ID_EDIT_UNDO)->isEnabled())
        w.frame.action(ID_EDIT_UNDO)->trigger();
    QCOMPARE(w.doc.GetHeadCount(), 1);
    QCOMPARE(w.doc.m_nTotalPages, 10);
}

// Cut-and-stack piles of ticket and stub laid out for 125 pages; Total Pages typed key by key.
// The offer names the value in the field at every keystroke, leaves when the seeds fit again,
// shows with field help off, moves nothing in the panel, and is reached by Tab and by Alt+M.
void TestSettingsPanel::renumberOffer()
{
    Window w(16);
    for (int k = 0; k < 16; ++k)
        w.doc.GetHeadAt(k)->m_nSeed = k / 2 * 125;
    w.doc.m_nTotalPages = 125;
    w.frame.RefreshNumberingFields();
    w.display.toggleView(VIEW_FIELD_HELP);
    QWidget *add = w.panel->button(IDC_ADD);
    QWidget *list = w.panel->headList();
    const QRect addAt(add->mapTo(w.panel, QPoint()), add->size());
    const QRect listAt(list->mapTo(w.panel, QPoint()), list->size());
    const QSize panelHint = w.panel->minimumSizeHint();
    auto seeds = [&] {
        QList<int> s;
        for (int k = 0; k < w.doc.GetHeadCount(); ++k)
            s << w.doc.GetHeadAt(k)->m_nSeed;
        return s;
    };
    const QList<int> laidOut = seeds();

    w.type(IDC_TOTAL_PAGES, QString());
    QString typed;
    for (QChar c : QStringLiteral("20000")) {
        typed += c;
        QTest::keyClick(w.box(IDC_TOTAL_PAGES), c.toLatin1());
        QApplication::processEvents();
        QVERIFY2(w.panel->offerText() == QStringLiteral("Renumber the tickets for %1 pages (cut and stack)?").arg(typed),
                 qPrintable(w.panel->offerText()));
    }
    QVERIFY(w.panel->canTakeOffer());
    QVERIFY(w.panel->findChild<QWidget *>("offer")->isVisible());
    QVERIFY(w.panel->findChild<QWidget *>("fieldHelp")->isHidden());
    QCOMPARE(QRect(add->mapTo(w.panel, QPoint()), add->size()), addAt);
    QCOMPARE(QRect(list->mapTo(w.panel, QPoint()), list->size()), listAt);
    QCOMPARE(w.panel->minimumSizeHint(), panelHint);

    // Typed back, the seeds fit again and the offer goes.
    w.type(IDC_TOTAL_PAGES, QStringLiteral("125"));
    QVERIFY2(w.panel->offerText().isEmpty(), qPrintable(w.panel->offerText()));

    // Beyond what the seeds can hold, it says so and offers nothing to press.
    w.type(IDC_TOTAL_PAGES, QStringLiteral("9999999"));
    QVERIFY(w.panel->offerText().contains("cannot be renumbered for 9999999 pages"));
    QVERIFY(!w.panel->canTakeOffer());
    QTest::keyClick(w.box(IDC_TOTAL_PAGES), Qt::Key_M, Qt::AltModifier);
    QApplication::processEvents();
    QCOMPARE(seeds(), laidOut);

    // Tab from the last field reaches the button; Alt+M presses it: one undo step, stubs keep their
    // ticket's seed, and the description box is back.
    w.type(IDC_TOTAL_PAGES, QStringLiteral("200"));
    w.panel->field(IDC_SUFFIX)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.panel->findChild<QWidget *>("renumberTickets"));
    w.panel->field(IDC_TOTAL_PAGES)->setFocus();
    const int before = w.steps();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(w.panel->offerText().isEmpty());
    QList<int> expected;
    for (int k = 0; k < 16; ++k)
        expected << k / 2 * 200;
    QCOMPARE(seeds(), expected);
    QCOMPARE(w.steps(), before + 1);
    QCOMPARE(w.doc.m_nTotalPages, 200);
    QVERIFY(w.panel->findChild<QWidget *>("fieldHelp")->isHidden());
    w.display.toggleView(VIEW_FIELD_HELP);
    QVERIFY(w.panel->findChild<QWidget *>("fieldHelp")->isVisible());
}

QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
