/*
 * Checks a selection of heads over a document: which heads belong to it, in what order, and how
 * its shared reads and writes behave. A read gives the common value when all selected heads agree;
 * otherwise it gives -1, an empty byte array or a null font, and a write goes to the selected
 * heads alone. Each test builds its own Fixture, whose selection entries point at the heads in the
 * document. A test can therefore change a head directly and expect the next read through the
 * selection to notice.
 */
#include "editor/selectedheads.h"
#include "model/sequoradoc.h"

#include <QTest>
#include <cstring>
#include <stdexcept>

// A template with four heads (no printers, no window) and a selection over it.
struct Fixture
{
    // Must stay declared before sel: members are initialised in this order, and sel is built from
    // the address of doc.
    CSequoraDoc doc;
    CSelectedHeads sel{&doc};
    Fixture()
    {
        for (int i = 0; i < 4; ++i)
            doc.AddHead();
    }
    HEADING *head(int i) { return doc.GetHeadAt(i); }
    void select(std::initializer_list<int> indexes)
    {
        for (int i : indexes)
            sel.Add(i, head(i));
    }
};

class TestSelectedHeads : public QObject
{
    Q_OBJECT
private slots:
    void membership();
    void keepsInsertionOrder();
    void emptySelection();
    void integerReaders_data();
    void integerReaders();
    void textsAreCaseSensitive();
    void fontsCompareAllSixtyBytes();
    void maxExtents();
};

void TestSelectedHeads::membership()
{
    Fixture f;
    f.sel.Add(2, f.head(2));
    // The same index added twice still counts once, so a caller need not ask IsSelected first.
    f.sel.Add(2, f.head(2));
    QCOMPARE(f.sel.GetCount(), 1);
    f.sel.Add(1, f.head(1));
    QCOMPARE(f.sel.GetFirstIndex(), 2); // insertion order
    QVERIFY(f.sel.IsSelected(1));
    QVERIFY(!f.sel.IsSelected(3));
    QVERIFY(!f.sel.IsSelected(99)); // beyond the list: not selected
    f.sel.Remove(3);                // not selected: nothing happens
    QCOMPARE(f.sel.GetCount(), 2);
    f.sel.Remove(2);
    QCOMPARE(f.sel.GetCount(), 1);
    QVERIFY(!f.sel.IsSelected(2));
    f.sel.RemoveAll();
    QCOMPARE(f.sel.GetCount(), 0);
}

void TestSelectedHeads::keepsInsertionOrder()
{
    Fixture f;
    // Neither ascending nor descending, so a selection that sorted its entries in either direction
    // would fail below.
    f.select({3, 0, 2});
    QList<int> seen;
    for (const CSelectedHeads::SelectedHead &e : f.sel.entries()) {
        // The entry must hold the very head the document returns for that index, not a copy.
        QCOMPARE(e.pos, f.head(e.nIndex));
        seen << e.nIndex;
    }
    QCOMPARE(seen, QList<int>({3, 0, 2}));
}

void TestSelectedHeads::emptySelection()
{
    Fixture f;
    // No selection reads the same as a mixed one (-1, empty, null), so these values alone do not
    // tell the two apart. The extents are the exception and give 0.
    QCOMPARE(f.sel.GetX(), -1);
    QCOMPARE(f.sel.GetSeed(), -1);
    QCOMPARE(f.sel.GetDigits(), -1);
    QCOMPARE(f.sel.GetColor(), -1);
    QCOMPARE(f.sel.GetPreface(), QByteArray());
    QCOMPARE(f.sel.GetFont(), nullptr);
    QCOMPARE(f.sel.GetMaxWidth(), 0);
    QCOMPARE(f.sel.GetMaxHeight(), 0);
    f.sel.SetX(900); // changes nothing
    f.sel.SetPreface("A");
    for (int i = 0; i < 4; ++i) {
        QVERIFY(f.head(i)->m_ptPos.x != 900);
        QCOMPARE(f.head(i)->m_strPreface, QByteArray("No."));
    }
}

void TestSelectedHeads::integerReaders_data()
{
    QTest::addColumn<QString>("property");
    for (const char *p : {"x", "y", "seed", "rotation", "spaceAfter", "spaceBefore", "zeroPad", "digits", "color"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

// Mixed reads -1; after writing, every selected head has the value and the common read gives it.
void TestSelectedHeads::integerReaders()
{
    QFETCH(QString, property);
    struct Access
    {
        // Results are 64 bits wide so that -1 can mean mixed beside a full 32-bit colour:
        // 0xFFFFFFFF is 4294967295 here, not -1.
        std::function<std::int64_t(const CSelectedHeads &)> get;
        std::function<void(CSelectedHeads &, int)> set;
        std::function<std::int64_t(const HEADING &)> of;
    };
    // The keys must match the row names in integerReaders_data; a new property needs an entry in
    // both places.
    const QHash<QString, Access> access{
        {"x", {[](auto &s) { return s.GetX(); }, [](auto &s, int v) { s.SetX(v); }, [](auto &h) { return h.m_ptPos.x; }}},
        {"y", {[](auto &s) { return s.GetY(); }, [](auto &s, int v) { s.SetY(v); }, [](auto &h) { return h.m_ptPos.y; }}},
        {"seed", {[](auto &s) { return s.GetSeed(); }, [](auto &s, int v) { s.SetSeed(v); }, [](auto &h) { return h.m_nSeed; }}},
        {"rotation", {[](auto &s) { return s.GetRotation(); }, [](auto &s, int v) { s.SetRotation(v); }, [](auto &h) { return h.m_nRotation; }}},
        {"spaceAfter", {[](auto &s) { return s.GetSpaceAfterPreface(); }, [](auto &s, int v) { s.SetSpaceAfterPreface(v); }, [](auto &h) { return h.m_bSpaceAfterPreface; }}},
        {"spaceBefore", {[](auto &s) { return s.GetSpaceBeforeSuffix(); }, [](auto &s, int v) { s.SetSpaceBeforeSuffix(v); }, [](auto &h) { return h.m_bSpaceBeforeSuffix; }}},
        {"zeroPad", {[](auto &s) { return s.GetZeroPad(); }, [](auto &s, int v) { s.SetZeroPad(v); }, [](auto &h) { return h.m_bZeroPad; }}},
        {"digits", {[](auto &s) { return s.GetDigits(); }, [](auto &s, int v) { s.SetDigits(v); }, [](auto &h) { return h.m_nDigits; }}},
        {"color", {[](auto &s) { return s.GetColor(); }, [](auto &s, int v) { s.SetColor(std::uint32_t(v)); }, [](auto &h) { return std::int64_t(h.m_crText); }}},
    };
    // On a const QHash this operator returns a copy, which the reference keeps alive. A name
    // without an entry would give empty functions, and calling one throws std::bad_function_call.
    const Access &a = access[property];
    Fixture f;
    f.select({1, 3});
    // The flags get 720 as well and must read it back, so their setters may not reduce the number
    // to 0 or 1.
    a.set(f.sel, 720);
    QCOMPARE(a.get(f.sel), 720);
    // Head 3 differs: mixed.
    CSelectedHeads only3(&f.doc);
    only3.Add(3, f.head(3));
    // A second selection over the same document changes head 3 only: head 1 stays at 720, head 3
    // becomes 1440, and f.sel now reads as mixed.
    a.set(only3, 1440);
    QCOMPARE(a.get(f.sel), -1);
    a.set(f.sel, 900);
    QCOMPARE(a.of(*f.head(1)), 900);
    QCOMPARE(a.of(*f.head(3)), 900);
    QVERIFY(a.of(*f.head(2)) != 900); // not selected: untouched
    QCOMPARE(a.get(f.sel), 900);
}

void TestSelectedHeads::textsAreCaseSensitive()
{
    Fixture f;
    f.select({0, 1});
    QCOMPARE(f.sel.GetPreface(), QByteArray("No."));
    // Differs from head 0 in case only, and is changed without telling the selection.
    f.head(1)->m_strPreface = "no.";
    QCOMPARE(f.sel.GetPreface(), QByteArray());
    f.sel.SetSuffix("-A");
    QCOMPARE(f.sel.GetSuffix(), QByteArray("-A"));
    QCOMPARE(f.head(0)->m_strSuffix, QByteArray("-A"));
}

void TestSelectedHeads::fontsCompareAllSixtyBytes()
{
    Fixture f;
    f.select({0, 2});
    // The pointer leads into the first selected head itself, so no copy is made.
    QCOMPARE(f.sel.GetFont(), &f.head(0)->m_lf);
    // As C strings the two face names are still equal; only a comparison of the raw record sees
    // this byte.
    f.head(2)->m_lf.lfFaceName[30] = 'x'; // after the name's terminator
    QCOMPARE(f.sel.GetFont(), nullptr);
    LOGFONT lf = defaultHeadFont();
    std::strcpy(lf.lfFaceName, "Arial");
    f.sel.SetFontAndColor(lf, 0x0000FF);
    const LOGFONT *font = nullptr;
    std::int64_t color = 0;
    f.sel.GetFontAndColor(&font, &color);
    QVERIFY(font && std::memcmp(font, &lf, sizeof lf) == 0);
    QCOMPARE(color, 0x0000FF);
}

void TestSelectedHeads::maxExtents()
{
    Fixture f;
    // The bottoms are negative because y falls going down the page. Width and height are found
    // separately: 1000 comes from head 0, and 900, the size of -900, from head 1.
    f.head(0)->m_rectBox = {0, 0, 1000, -400};
    f.head(1)->m_rectBox = {0, 0, 600, -900};
    f.select({0, 1});
    QCOMPARE(f.sel.GetMaxWidth(), 1000);
    QCOMPARE(f.sel.GetMaxHeight(), 900);
}

QTEST_APPLESS_MAIN(TestSelectedHeads)
#include "tst_selectedheads.moc"
