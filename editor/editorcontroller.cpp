#include "editorcontroller.h"

#include "model/ticketlayout.h"
#include "render/coordinates.h"
#include "render/fontmeasurer.h"
#include "render/sheetpainter.h"

#include <QUndoCommand>
#include <algorithm>
#include <numeric>

namespace {

// Rounds to the grid as the placement always has: truncating remainders, 23 and up round away.
std::int64_t snapLeft(std::int64_t v)
{
    const std::int64_t rem = v % EditorController::SNAP_GRID;
    return v - rem + (rem >= 23 ? EditorController::SNAP_GRID : 0);
}

std::int64_t snapTop(std::int64_t v)
{
    const std::int64_t q = -(v % EditorController::SNAP_GRID);
    return v + q - (q >= 23 ? EditorController::SNAP_GRID : 0);
}

TwipRect normalised(const TwipRect &r)
{
    return {std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
            std::min(r.top, r.bottom)};
}

// What a head covers on screen at most: its box and its caption.
TwipRect covered(const Head &head)
{
    const TwipRect a = normalised(head.box), b = normalised(head.caption);
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The settings of a template without its heads: what a step keeps of them.
Template settingsOf(const Template &t)
{
    Template s = t;
    // Not clear(): on a list shared with the template that allocates a buffer of its capacity.
    s.heads = QList<Head>();
    return s;
}

// The PDF is shared by the template and every step: bytes at one address are the same file,
// and a long file is not compared byte by byte on every keystroke.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The settings of two templates (heads left out) alike.
bool sameSettings(const Template &a, const Template &b)
{
    if (!sameBytes(a.pdf, b.pdf))
        return false;
    Template x = settingsOf(a), y = settingsOf(b);
    x.pdf = y.pdf = QByteArray();
    return x == y;
}

} // namespace

// One side of an undo step: the settings, and either the heads at some indexes or the whole
// list; and the selection to show with it. Unchanged heads stay out, so a step that moves one
// head of many costs one head.
struct EditorController::Patch
{
    Template settings; // without heads
    bool whole = false;
    QList<int> indexes;
    QList<Head> heads;
    QList<int> selection;

    friend bool operator==(const Patch &a, const Patch &b)
    {
        return sameSettings(a.settings, b.settings) && a.whole == b.whole &&
               a.indexes == b.indexes && a.heads == b.heads;
    }
};

class EditCommand : public QUndoCommand
{
public:
    EditCommand(EditorController *editor, EditorController::Patch before,
                EditorController::Patch after, EditorController::Run run, quint64 serial,
                const QString &text)
        : QUndoCommand(text), m_editor(editor), m_before(std::move(before)),
          m_after(std::move(after)), m_run(run), m_serial(serial)
    {
    }

    int id() const override { return m_run == EditorController::Run::None ? -1 : int(m_run); }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *o = static_cast<const EditCommand *>(other);
        if (o->m_serial != m_serial || o->m_run != m_run || o->m_after.whole != m_after.whole)
            return false;
        if (m_after.whole) {
            m_after = o->m_after;
        } else {
            // The heads the later edit touched first keep their state from before it; those only
            // the earlier edit touched keep their state after it.
            for (qsizetype k = 0; k < o->m_before.indexes.size(); ++k) {
                if (!m_before.indexes.contains(o->m_before.indexes[k])) {
                    m_before.indexes.append(o->m_before.indexes[k]);
                    m_before.heads.append(o->m_before.heads[k]);
                }
            }
            EditorController::Patch after = o->m_after;
            for (qsizetype k = 0; k < m_after.indexes.size(); ++k) {
                if (!after.indexes.contains(m_after.indexes[k])) {
                    after.indexes.append(m_after.indexes[k]);
                    after.heads.append(m_after.heads[k]);
                }
            }
            m_after = std::move(after);
        }
        // Typed back to where the run began: no step at all.
        setObsolete(sameState(m_before, m_after));
        return true;
    }

    void undo() override { m_editor->apply(m_before); }

    // Whether two sides of a step leave the template the same (their heads in any order).
    static bool sameState(const EditorController::Patch &a, const EditorController::Patch &b)
    {
        if (!sameSettings(a.settings, b.settings) || a.whole != b.whole)
            return false;
        if (a.whole)
            return a.heads == b.heads;
        for (qsizetype k = 0; k < a.indexes.size(); ++k) {
            const qsizetype j = b.indexes.indexOf(a.indexes[k]);
            if (j < 0 || !(b.heads[j] == a.heads[k]))
                return false;
        }
        return a.indexes.size() == b.indexes.size();
    }
    void redo() override { m_editor->apply(m_after); }

private:
    EditorController *m_editor;
    EditorController::Patch m_before;
    EditorController::Patch m_after;
    EditorController::Run m_run;
    quint64 m_serial;
};

EditorController::EditorController(QObject *parent) : QObject(parent)
{
    m_template.heads.append(m_template.newHead());
    m_selection = {0};
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

EditorController::~EditorController()
{
    // The commands point back here.
    m_undo.clear();
}

TwipRect EditorController::pageRect() const
{
    return PageRect(m_template);
}

void EditorController::reset(const Template &tmpl)
{
    cancelDrag();
    m_undo.clear();
    m_template = tmpl;
    if (m_template.heads.isEmpty())
        m_template.heads.append(m_template.newHead());
    Head &master = m_template.heads.front();
    if (master.box == TwipRect())
        master.measure(FontMeasurer(), m_template.headValue(0, master));
    for (int i = 0; i < m_template.heads.size(); ++i)
        placeCaption(m_template.heads[i], i);
    m_selection = {0};
    ++m_runSerial;
    // clear() made the stack clean, and said so when the template was modified.
    emit templateReset();
    emit selectionChanged();
}

void EditorController::setRows(const JobRows &rows)
{
    if (m_template.rows == rows)
        return;
    m_template.rows = rows;
    // Every head that takes a column shows another text.
    emit templateChanged();
}

void EditorController::replaceTemplate(const Template &tmpl, const QString &text)
{
    Patch after = captureWhole();
    after.settings = settingsOf(tmpl);
    after.heads = tmpl.heads;
    if (after.heads.isEmpty())
        after.heads.append(tmpl.newHead());
    for (int i = 0; i < after.heads.size(); ++i) {
        // A head made new with the template (a master for a new page size) is measured here.
        if (after.heads[i].box == TwipRect())
            after.heads[i].measure(FontMeasurer(), tmpl.headValue(0, after.heads[i]));
        after.heads[i].caption = CaptionRect(i, after.heads[i].box, PageRect(tmpl), &m_drawing);
    }
    after.selection = {0};
    commit(std::move(after), Run::None, text);
}

void EditorController::setSeries(const QString &id, const QString &name, bool modify)
{
    if (m_template.seriesId == id && m_template.seriesName == name)
        return;
    m_template.seriesId = id;
    m_template.seriesName = name;
    if (modify)
        markModified();
    emit templateChanged();
}

// The selection.

void EditorController::setSelection(const QList<int> &indexes)
{
    QList<int> valid;
    for (int i : indexes)
        if (i >= 0 && i < m_template.heads.size() && !valid.contains(i))
            valid.append(i);
    endRun();
    // Tab during a drag: the drag was of the heads selected when it began.
    if (!m_dragHeads.isEmpty() && valid != m_dragHeads)
        cancelDrag();
    if (valid == m_selection)
        return;
    const QList<int> was = m_selection;
    m_selection = valid;
    QList<int> touched;
    QList<TwipRect> areas;
    addOutlines(was + valid, touched, areas);
    emit headsChanged(touched, areas);
    emit selectionChanged();
}

void EditorController::addToSelection(int index)
{
    if (!isSelected(index))
        setSelection(QList<int>(m_selection) << index);
}

void EditorController::removeFromSelection(int index)
{
    QList<int> rest = m_selection;
    rest.removeAll(index);
    setSelection(rest);
}

void EditorController::selectAll()
{
    QList<int> all(m_template.heads.size());
    std::iota(all.begin(), all.end(), 0);
    setSelection(all);
}

std::int32_t EditorController::maxSelectedWidth() const
{
    std::int32_t most = 0;
    for (int i : m_selection)
        most = std::max(most, m_template.heads[i].box.width());
    return most;
}

std::int32_t EditorController::maxSelectedHeight() const
{
    std::int32_t most = 0;
    for (int i : m_selection)
        most = std::max(most, m_template.heads[i].box.height());
    return most;
}

// Steps.

EditorController::Patch EditorController::capture(const QList<int> &indexes) const
{
    Patch p;
    p.settings = settingsOf(m_template);
    p.indexes = indexes;
    p.heads.reserve(indexes.size());
    for (int i : indexes)
        p.heads.append(m_template.heads[i]);
    p.selection = m_selection;
    return p;
}

EditorController::Patch EditorController::captureWhole() const
{
    Patch p;
    p.settings = settingsOf(m_template);
    p.whole = true;
    p.heads = m_template.heads;
    p.selection = m_selection;
    return p;
}

void EditorController::commit(Patch after, Run run, const QString &text)
{
    Patch before = after.whole ? captureWhole() : capture(after.indexes);
    if (before == after) {
        if (after.selection != m_selection)
            setSelection(after.selection);
        return;
    }
    m_undo.push(new EditCommand(this, std::move(before), std::move(after), run, m_runSerial, text));
}

void EditorController::apply(const Patch &patch)
{
    const bool settingsChanged = !sameSettings(m_template, patch.settings);
    const Template &t = m_template, &p = patch.settings;
    const bool pageChanged = t.pageSetup() != p.pageSetup() || !sameBytes(t.pdf, p.pdf) ||
                             t.pdfPage != p.pdfPage || t.pdfFileName != p.pdfFileName ||
                             t.printBackground != p.printBackground;
    const bool selectionChanged = patch.selection != m_selection;
    const QList<int> wasSelected = m_selection;
    QList<Head> heads = std::move(m_template.heads);
    QString seriesId = std::move(m_template.seriesId),
            seriesName = std::move(m_template.seriesName);
    m_template = patch.settings;
    m_template.seriesId = std::move(seriesId);
    m_template.seriesName = std::move(seriesName);
    QList<TwipRect> before;
    if (patch.whole) {
        heads = patch.heads;
    } else {
        for (qsizetype k = 0; k < patch.indexes.size(); ++k) {
            Head &head = heads[patch.indexes[k]];
            before.append(covered(head));
            head = patch.heads[k];
        }
    }
    m_template.heads = std::move(heads);
    m_selection.clear();
    for (int i : patch.selection)
        if (i < m_template.heads.size())
            m_selection.append(i);
    // A drag cannot go on over a list of heads it did not start on.
    if (patch.whole)
        cancelDrag();
    if (patch.whole || pageChanged) {
        emit templateChanged();
    } else {
        // The heads the step changed, and those whose selection outline comes or goes.
        QList<int> touched = patch.indexes;
        if (selectionChanged)
            addOutlines(wasSelected + m_selection, touched, before);
        if (!touched.isEmpty())
            emit headsChanged(touched, before);
    }
    if (!patch.whole && !pageChanged && settingsChanged)
        emit numberingChanged();
    if (selectionChanged || patch.whole)
        emit this->selectionChanged();
}

void EditorController::addOutlines(const QList<int> &heads, QList<int> &touched,
                                   QList<TwipRect> &areas) const
{
    for (int i : heads) {
        if (i < m_template.heads.size() && !touched.contains(i)) {
            touched.append(i);
            areas.append(covered(m_template.heads[i]));
        }
    }
}

void EditorController::cancelDrag()
{
    m_dragHeads.clear();
    m_dragOrigins.clear();
}

void EditorController::endRun()
{
    ++m_runSerial;
}

void EditorController::undo()
{
    endRun();
    cancelDrag();
    m_undo.undo();
}

void EditorController::redo()
{
    endRun();
    cancelDrag();
    m_undo.redo();
}

// Placement.

void EditorController::placeCaption(Head &head, int index) const
{
    head.caption = CaptionRect(index, head.box, pageRect(), &m_drawing);
}

void EditorController::place(Head &head, int index, std::int64_t dx, std::int64_t dy) const
{
    const TwipRect box = head.box;
    const TwipRect page = pageRect();
    const std::int64_t width = std::int64_t(box.right) - box.left;
    const std::int64_t height = std::int64_t(box.bottom) - box.top; // negative
    const std::int64_t pageW = std::int64_t(page.right) - page.left;
    const std::int64_t pageD = std::int64_t(page.bottom) - page.top;
    std::int64_t nl = std::int64_t(box.left) + dx;
    std::int64_t nt = std::int64_t(box.top) + dy;
    // In this order: a box wider or taller than the page ends at its right or bottom edge.
    if (nl < 0)
        nl = 0;
    if (nt > 0)
        nt = 0;
    if (nl + width > pageW)
        nl = pageW - width;
    if (nt + height < pageD)
        nt = pageD - height;
    if (head.align == Alignment::Left) {
        nl = snapLeft(nl);
        nt = snapTop(nt);
    } else {
        // A centred or right-aligned box lies anywhere about its position: the position snaps,
        // so that a change of alignment or of the label's width leaves it where it was. Kept on
        // the page, it may stay off the grid.
        const std::int64_t x = head.pos.x + (nl - box.left);
        const std::int64_t y = head.pos.y + (nt - box.top);
        const std::int64_t sl = nl + snapLeft(x) - x;
        const std::int64_t st = nt + snapTop(y) - y;
        if (sl >= 0 && sl + width <= pageW)
            nl = sl;
        if (st <= 0 && st + height >= pageD)
            nt = st;
    }
    const std::int64_t ddx = SaturatedTwips(nl - box.left);
    const std::int64_t ddy = SaturatedTwips(nt - box.top);
    head.pos = {SaturatedTwips(head.pos.x + ddx), SaturatedTwips(head.pos.y + ddy)};
    head.box = {SaturatedTwips(box.left + ddx), SaturatedTwips(box.top + ddy),
                SaturatedTwips(box.right + ddx), SaturatedTwips(box.bottom + ddy)};
    placeCaption(head, index);
}

void EditorController::settle(const Template &numbers, Head &head, int index) const
{
    head.measure(FontMeasurer(), numbers.headValue(0, head));
    place(head, index, 0, 0);
}

// Edits.

void EditorController::setNumber(Run field, std::int32_t value)
{
    Patch after = capture({});
    Template &s = after.settings;
    switch (field) {
    case Run::StartNumber:
        s.startNumber = value;
        break;
    case Run::TotalPages:
        s.totalPages = value;
        break;
    case Run::Step:
        s.step = value;
        break;
    case Run::Copies:
        s.copies = value;
        break;
    case Run::Skip:
        s.skip = value;
        break;
    default:
        return;
    }
    renumber(after, field == Run::TotalPages);
    commit(std::move(after), field, tr("Change Numbering"));
}

void EditorController::setOrder(NumberOrder order)
{
    Patch after = capture({});
    after.settings.order = order;
    renumber(after, false);
    commit(std::move(after), Run::None, tr("Change Order"));
}

void EditorController::renumber(Patch &after, bool pagesChanged) const
{
    // A stored ticket layout follows in the same step: its seeds, count and last number.
    Template whole = after.settings;
    whole.heads = m_template.heads;
    if (FollowStoredTickets(whole, pagesChanged)) {
        after.settings.tickets = whole.tickets;
        after.settings.lastNumber = whole.lastNumber;
    } else {
        // A count the numbers can no longer be held to: every place prints rather than numbers
        // going missing.
        after.settings.lastNumber.reset();
    }
    // The editor shows the first sheet's numbers: the heads that show another number are
    // measured anew.
    for (int i = 0; i < m_template.heads.size(); ++i) {
        const Head &head = m_template.heads[i];
        const Head &renumbered = whole.heads[i];
        if (renumbered == head &&
            after.settings.headValue(0, head) == m_template.headValue(0, head))
            continue;
        Head changed = renumbered;
        settle(after.settings, changed, i);
        after.indexes.append(i);
        after.heads.append(changed);
    }
}

void EditorController::editHeads(Run run, const std::function<void(Head &)> &change)
{
    if (m_selection.isEmpty())
        return;
    Patch after = capture(m_selection);
    for (qsizetype k = 0; k < after.heads.size(); ++k) {
        Head &head = after.heads[k];
        change(head);
        settle(m_template, head, after.indexes[k]);
    }
    commit(std::move(after), run, tr("Change Heads"));
}

void EditorController::moveSelection(std::int32_t dx, std::int32_t dy, Run run)
{
    if (m_selection.isEmpty())
        return;
    Patch after = capture(m_selection);
    for (qsizetype k = 0; k < after.heads.size(); ++k)
        place(after.heads[k], after.indexes[k], dx, dy);
    commit(std::move(after), run, tr("Move Heads"));
}

void EditorController::beginDrag()
{
    endRun();
    m_dragHeads = m_selection;
    m_dragOrigins.clear();
    for (int i : m_dragHeads)
        m_dragOrigins.append({m_template.heads[i].box.left, m_template.heads[i].box.top});
}

void EditorController::dragBy(std::int64_t dx, std::int64_t dy)
{
    if (m_dragHeads.isEmpty())
        return;
    for (int i : std::as_const(m_dragHeads)) {
        if (i >= m_template.heads.size()) {
            cancelDrag();
            return;
        }
    }
    Patch after = capture(m_dragHeads);
    for (qsizetype k = 0; k < after.heads.size(); ++k) {
        Head &head = after.heads[k];
        place(head, after.indexes[k], m_dragOrigins[k].x + dx - head.box.left,
              m_dragOrigins[k].y + dy - head.box.top);
    }
    commit(std::move(after), Run::Drag, tr("Move Heads"));
}

void EditorController::endDrag()
{
    cancelDrag();
    endRun();
}

void EditorController::addHead()
{
    Patch after = captureWhole();
    Template numbers = m_template;
    Head head = numbers.newHead();
    const int index = int(after.heads.size());
    settle(m_template, head, index);
    after.heads.append(head);
    after.selection = {index};
    commit(std::move(after), Run::None, tr("Add Head"));
}

bool EditorController::canDeleteSelection() const
{
    return !m_selection.isEmpty() && !isSelected(0);
}

void EditorController::deleteSelection()
{
    if (!canDeleteSelection())
        return;
    Patch after = captureWhole();
    const int first = m_selection.front();
    QList<int> doomed = m_selection;
    // From the highest index down, so the indexes still to come stay right.
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    for (int i : doomed)
        after.heads.removeAt(i);
    // A deleted head renumbers the captions of the heads after it.
    for (int i = 0; i < after.heads.size(); ++i)
        placeCaption(after.heads[i], i);
    after.selection = {std::min(first - 1, int(after.heads.size()) - 1)};
    commit(std::move(after), Run::None, tr("Delete Heads"));
}

void EditorController::copySelection()
{
    if (m_selection.isEmpty())
        return;
    m_clipboard.clear();
    for (int i : m_selection)
        m_clipboard.append(m_template.heads[i]);
    emit clipboardChanged();
}

void EditorController::paste()
{
    if (m_clipboard.isEmpty())
        return;
    Patch after = captureWhole();
    after.selection.clear();
    for (Head &source : m_clipboard) {
        // The clipboard keeps the shifted copy, so pastes of one copy cascade.
        source.pos.x = SaturatedTwips(std::int64_t(source.pos.x) + 4 * SNAP_GRID);
        source.pos.y = SaturatedTwips(std::int64_t(source.pos.y) - 8 * SNAP_GRID);
        Head head = source;
        const int index = int(after.heads.size());
        settle(m_template, head, index);
        after.heads.append(head);
        after.selection.append(index);
    }
    commit(std::move(after), Run::None, tr("Paste"));
}

void EditorController::clearPdf()
{
    if (!m_template.hasPdf())
        return;
    // The file goes too, so that a template saved now carries no PDF; the undo stack keeps it.
    Patch after = capture({});
    after.settings.pdf.clear();
    after.settings.pdfFileName.clear();
    after.settings.pdfPage = 1;
    after.settings.backgroundAtOwnSize = false;
    commit(std::move(after), Run::None, tr("Clear PDF"));
}

void EditorController::setPrintBackground(bool print)
{
    Patch after = capture({});
    after.settings.printBackground = print;
    commit(std::move(after), Run::None, print ? tr("Print the Background") : tr("Numbers Only"));
}

void EditorController::setExportSettings(const OutputSettings &output, bool printBackground)
{
    Patch after = capture({});
    after.settings.output = output;
    after.settings.printBackground = printBackground;
    commit(std::move(after), Run::None, tr("PDF Export Settings"));
}

void EditorController::applyTickets(const TicketLayout &layout, const TicketPlan &plan)
{
    // Arranged again, the tickets are made from the first ticket of the layout before.
    Template tickets = FirstTicket(m_template);
    ApplyTickets(tickets, layout, plan);
    Patch after = captureWhole();
    after.settings = settingsOf(tickets);
    after.heads = tickets.heads;
    // Measured, pulled onto the page and the grid; all selected, so that a font change after it
    // applies to all.
    after.selection.clear();
    for (int i = 0; i < after.heads.size(); ++i) {
        settle(tickets, after.heads[i], i);
        after.selection.append(i);
    }
    commit(std::move(after), Run::None, tr("Arrange Tickets"));
}

bool EditorController::renumberTickets()
{
    Template renumbered = m_template;
    if (!RenumberCutAndStack(renumbered))
        return false;
    Patch after = capture({});
    for (int i = 0; i < renumbered.heads.size(); ++i) {
        if (renumbered.heads[i] == m_template.heads[i])
            continue;
        Head head = renumbered.heads[i];
        settle(renumbered, head, i);
        after.indexes.append(i);
        after.heads.append(head);
    }
    commit(std::move(after), Run::None, tr("Renumber Tickets"));
    return true;
}

QString EditorController::numberForRows(qint64 rows)
{
    return setDataFile(m_template.data, rows);
}

QString EditorController::setDataFile(const std::optional<DataFile> &data, qint64 rows)
{
    Template numbered = m_template;
    numbered.data = data;
    if (data) {
        if (const QString problem = NumberForRows(numbered, 0, rows, rows); !problem.isEmpty())
            return problem;
    }
    Patch after = capture({});
    after.settings = settingsOf(numbered);
    // The heads that show another number are measured anew, as a change of Total Pages does.
    for (int i = 0; i < numbered.heads.size(); ++i) {
        const Head &head = m_template.heads[i];
        if (numbered.heads[i] == head &&
            numbered.headValue(0, head) == m_template.headValue(0, head))
            continue;
        Head changed = numbered.heads[i];
        settle(numbered, changed, i);
        after.indexes.append(i);
        after.heads.append(changed);
    }
    commit(std::move(after), Run::None,
           data == m_template.data ? tr("Number for the Data File") : tr("Data File"));
    return {};
}
