#pragma once

#include "model/template.h"
#include "render/drawingcache.h"

#include <QList>
#include <QObject>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <type_traits>

struct TicketLayout;
struct TicketPlan;

// The rules of editing a template, without a widget: it holds the template, the selected heads
// (by index, in the order they were selected), the undo stack, the clipboard and the placement
// rules (a head stays on the page and on the grid), and says what changed. The editor view, the
// settings panel and the main window show it and forward the user's input to it.
//
// Every edit is one undo command; edits of one run (typing into one field until it is left, one
// drag, presses of one arrow key) merge into one step. The template is modified exactly while
// the undo stack is away from its clean state.
class EditorController : public QObject
{
    Q_OBJECT
public:
    // What an edit belongs to: edits of the same kind on the same heads, with no endRun() between
    // them, are one undo step. None is a step of its own.
    enum class Run
    {
        None,
        StartNumber,
        TotalPages,
        Step,
        Copies,
        Skip,
        Seed,
        PositionX,
        PositionY,
        Rotation,
        Preface,
        Suffix,
        NudgeLeft,
        NudgeRight,
        NudgeUp,
        NudgeDown,
        Drag
    };

    // Positions snap to this grid (1/32 inch).
    static constexpr std::int32_t SNAP_GRID = 45;

    explicit EditorController(QObject *parent = nullptr);
    ~EditorController() override;

    const Template &tmpl() const { return m_template; }
    QUndoStack *undoStack() { return &m_undo; }
    // The page in twips: (0, 0) at its top-left, y up.
    TwipRect pageRect() const;

    // New and Open: the template as it comes, its master head measured and every caption placed;
    // nothing to undo, not modified, the master head selected.
    void reset(const Template &tmpl);
    bool isModified() const { return !m_undo.isClean(); }
    void setSaved() { m_undo.setClean(); }
    // Modified without a step to undo (the document layer changed what it could not use).
    void markModified() { m_undo.resetClean(); }
    // A change made outside the editor (Import PDF), as one step.
    void replaceTemplate(const Template &tmpl, const QString &text);
    // The data file's rows the window opened for the template (Template::rows), shown in the
    // heads: no edit, nothing to undo.
    void setRows(const JobRows &rows);
    // The register's series the template issues: which series a file belongs to is not an edit,
    // so Undo and Redo keep it. Modifies the document only when `modify` says so (a series
    // picked by the user, not one named for the file being saved).
    void setSeries(const QString &id, const QString &name, bool modify);

    // The selection.
    const QList<int> &selection() const { return m_selection; }
    bool isSelected(int index) const { return m_selection.contains(index); }
    void setSelection(const QList<int> &indexes);
    void addToSelection(int index);
    void removeFromSelection(int index);
    void selectAll();
    void clearSelection() { setSelection({}); }

    // The value all selected heads share; none when they differ ("mixed") or none is selected.
    template <typename Read>
    auto common(Read read) const
        -> std::optional<std::decay_t<decltype(read(std::declval<const Head &>()))>>;
    // The largest width and height of the selected heads' boxes, in twips; 0 when none.
    std::int32_t maxSelectedWidth() const;
    std::int32_t maxSelectedHeight() const;

    // Numbering settings: run is one of StartNumber to Skip.
    void setNumber(Run field, std::int32_t value);
    void setOrder(NumberOrder order);
    // Changes every selected head, then measures it anew and keeps it on the page and the grid.
    void editHeads(Run run, const std::function<void(Head &)> &change);
    // Moves the selected heads as far as the page and the grid allow (arrow keys: one of the
    // Nudge runs).
    void moveSelection(std::int32_t dx, std::int32_t dy, Run run);
    // A drag of the selected heads: each goes to where it stood when the drag began plus the
    // whole distance, clamped and snapped once, so a head held back by the page's edge comes back
    // under the pointer when the pointer returns. One undo step.
    void beginDrag();
    void dragBy(std::int64_t dx, std::int64_t dy);
    void endDrag();

    void addHead();
    bool canDeleteSelection() const;
    void deleteSelection();
    bool clipboardEmpty() const { return m_clipboard.isEmpty(); }
    void copySelection();
    void paste();
    void clearPdf();
    // Whether the background goes to paper (false: numbers only, for pre-printed stock).
    void setPrintBackground(bool print);
    // The job's PDF file for a press and whether the background prints, as Export PDF sets them:
    // one step.
    void setExportSettings(const OutputSettings &output, bool printBackground);
    // Replaces the heads by the planned tickets, all selected.
    void applyTickets(const TicketLayout &layout, const TicketPlan &plan);
    // Fits the cut-and-stack seeds to Total Pages and Step; false changes nothing.
    bool renumberTickets();
    // One number for each of `rows` rows of the data file: Total Pages and a layout's tickets set
    // from the count (NumberForRows), as one step. Empty, or why not, changing nothing.
    QString numberForRows(qint64 rows);
    // The template's data file (none: it takes none), numbered for its `rows` rows in the same
    // step. Empty, or why not, changing nothing.
    QString setDataFile(const std::optional<DataFile> &data, qint64 rows);

    // The current run is over: the next edit is a step of its own.
    void endRun();
    void undo();
    void redo();

signals:
    // Heads changed in place; `before` holds the boxes (caption included) they covered before,
    // for repainting.
    void headsChanged(const QList<int> &indexes, const QList<TwipRect> &before);
    // The page, the printer, the background or the list of heads changed: everything follows.
    void templateChanged();
    // The numbering settings changed (the heads that show another number come with headsChanged).
    void numberingChanged();
    // After reset(): a new template.
    void templateReset();
    void selectionChanged();
    void modifiedChanged(bool modified);
    void clipboardChanged();

private:
    friend class EditCommand;
    struct Patch;
    Patch capture(const QList<int> &indexes) const;
    Patch captureWhole() const;
    void apply(const Patch &patch);
    // Pushes the change from the template as it is to `after`; nothing when they are the same.
    void commit(Patch after, Run run, const QString &text);
    // Measures the head for the first number of `numbers`, keeps it on the page and the grid and
    // places its caption.
    void settle(const Template &numbers, Head &head, int index) const;
    // The heads that show other numbers after a change of the numbering settings in `after`, and
    // a stored ticket layout renumbered with them.
    void renumber(Patch &after, bool pagesChanged) const;
    // The head moved by (dx, dy) as far as the page allows, snapped to the grid.
    void place(Head &head, int index, std::int64_t dx, std::int64_t dy) const;
    void placeCaption(Head &head, int index) const;
    // The heads whose selection outline comes or goes, with the areas they cover, added once.
    void addOutlines(const QList<int> &heads, QList<int> &touched, QList<TwipRect> &areas) const;
    // Forgets a drag in progress (the heads it moves changed under it).
    void cancelDrag();

    Template m_template;
    QList<int> m_selection;
    QUndoStack m_undo;
    QList<Head> m_clipboard; // survives New and Open
    quint64 m_runSerial = 0;
    QList<int> m_dragHeads;
    QList<TwipPoint> m_dragOrigins;
    mutable DrawingCache m_drawing; // the captions measured
};

template <typename Read>
auto EditorController::common(Read read) const
    -> std::optional<std::decay_t<decltype(read(std::declval<const Head &>()))>>
{
    if (m_selection.isEmpty())
        return std::nullopt;
    auto first = read(m_template.heads[m_selection.front()]);
    for (int i : m_selection)
        if (!(read(m_template.heads[i]) == first))
            return std::nullopt;
    return first;
}
