#pragma once

#include "selectedheads.h"
#include "undohistory.h"

#include "model/twips.h"
#include "render/coordinates.h"
#include "render/sheetpainter.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <memory>

class CEditCtrlZoom;
class CSequoraDoc;
class DisplaySettings;
class HEADING;
class QComboBox;
class QMenu;
class QPrinter;
class QRubberBand;

// The template editor: the page with a quarter-inch margin round it, at 25 to 400 percent,
// scrolled in a scroll area. It paints through the same drawing code that prints and keeps the
// PDF background rasterised once per document update at the screen's resolution. Heads are
// selected, dragged and nudged here; every change goes through the placement operations
// (headplacement.cpp), which keep heads on the page and the grid, repaint only what moved and
// record undo steps. Mouse, keys and the Edit commands are in viewediting.cpp. Head captions show
// as the display settings (owned by the caller, outliving the view) say, and follow their changes.
class CSequoraView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    CSequoraView(CSequoraDoc *doc, const DisplaySettings &display, QWidget *parent = nullptr);
    ~CSequoraView() override;

    CSequoraDoc *GetDocument() const { return m_pDoc; }
    // The zoom box of the frame's toolbar; the view takes over its edit.
    void setZoomControls(QComboBox *zoom);
    void setPrinter(QPrinter *printer) { m_pPrinter = printer; }

    // After every New and Open.
    void OnInitialUpdate();
    // After any change of the template that the whole view must follow; hint 1 (a PDF import)
    // also records an undo step.
    void OnUpdate(int hint = 0);
    void ApplyZoom(bool scrollToOrigin);

    unsigned zoom() const { return m_nZoom; }
    const TwipRect &pageRect() const { return m_rcPage; }
    // Twips → viewport pixels at the current zoom and scroll position.
    ZoomMapping mapping() const;
    QSize scrollExtent() const { return m_scrollExtent; }
    CSelectedHeads &selection() { return m_selection; }
    const CUndoHistory &undoHistory() const { return m_undo; }
    bool clipboardEmpty() const { return m_clipboard.empty(); }
    // The Edit menu, shown as the context menu at the pointer.
    void setContextMenu(QMenu *menu) { m_pContextMenu = menu; }

    // Placement (twips): move as far as the page and the 45-twip grid allow, re-measure, repaint
    // the old and new screen areas of each head, and record undo steps where asked.
    static constexpr std::int32_t SNAP_GRID = 45;
    void MoveHead(int index, int dx, int dy);
    void MoveSelection(int dx, int dy);
    void UpdateHeadRect(int index, bool bPushUndo);
    void RefreshSelection(bool bPushUndo);
    void ClearSelection(bool bNotifyFrame);
    void Relayout(bool bRecalcAll, bool bPushUndo);
    void PushUndo();
    // The first head (in list order) whose box, or caption while captions show, holds the point.
    int HitTestHead(TwipPoint p) const;
    CEditCtrlZoom *zoomEdit() const { return m_pZoomEdit; }
    const QImage &screenCache() const { return m_screenCache.image(); }
    int screenCacheBuilds() const { return m_nCacheBuilds; }

public slots:
    void OnZoomIn();
    void OnZoomOut();
    void OnSetZoomLevel();
    // Applies a level typed into the zoom box; keepText false also rewrites the box.
    void OnApplyZoomLevel(bool keepText, uint level);
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void RebuildScreenCache();
    void FreeScreenCache();
    void OnEditUndo();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditClearPdf();

signals:
    void viewUpdated();
    // The selection, the clipboard, the undo history or the background changed: the commands'
    // enabled state follows.
    void commandStateChanged();
    // To the frame's panel. The first two are connected queued, as posted messages: the panel
    // reads the selection once the view's handler is done.
    void selectionChanged();
    void refreshPositionFields();
    void refreshNumberingFields();
    void deselectHeadList();
    void headListItemAdded(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void zoomListFocusReturned(QWidget *now);
    // The screen area of a twips rectangle, in viewport pixels.
    QRect screenRect(const TwipRect &r) const;
    bool captionsShown() const;
    // A head's box, with its caption while captions show, normalised.
    TwipRect headArea(const HEADING &head) const;
    // Every head's caption box, from its box and index (they change with both).
    void placeCaptions();
    void selectSingle(int index);
    // Moves the dragged heads to where the whole distance from the button press takes them.
    void dragSelectionTo(TwipPoint q);
    void updatePageCursor(QPoint viewportPos);
    void scrollTo(int x, int y);
    // Says why, when the job has no sheets.
    bool jobHasSheets();
    // A job that prints a number on two sheet sets goes on only when the user says so (or had the
    // tickets renumbered); goOnText names the button that goes on.
    bool duplicatesAccepted(const QString &goOnText);
    void setZoom(unsigned level, bool showInBox = true);
    void updateScrollBars();

    CSequoraDoc *m_pDoc;
    const DisplaySettings &m_display;
    QPrinter *m_pPrinter = nullptr;
    TwipRect m_rcPage;
    unsigned m_nZoom = 100;
    QSize m_scrollExtent;
    CSelectedHeads m_selection;
    CUndoHistory m_undo;
    std::vector<std::unique_ptr<HEADING>> m_clipboard; // survives New and Open
    QRect m_rcLastScreen;
    // A gesture of the left button: dragging heads (the anchor in page twips, where the button
    // went down, and each selected head's box corner then) or a rubber band (the anchor in
    // viewport pixels).
    bool m_bCaptured = false;
    bool m_bBand = false;
    TwipPoint m_ptAnchor;
    QHash<const HEADING *, TwipPoint> m_dragOrigins;
    QPoint m_ptBandAnchor;
    QRubberBand *m_pBand = nullptr;
    QMenu *m_pContextMenu = nullptr;
    QComboBox *m_pZoomCombo = nullptr;
    CEditCtrlZoom *m_pZoomEdit = nullptr;
    SheetRaster m_screenCache; // the page at 100 % and the screen's resolution
    int m_nCacheBuilds = 0;
    bool m_bZoomListClosed = false;
};
