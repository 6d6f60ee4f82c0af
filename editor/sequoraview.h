#pragma once

#include "model/ticketgrid.h"
#include "model/twips.h"
#include "render/coordinates.h"
#include "render/drawingcache.h"
#include "render/sheetpainter.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QImage>

class CEditCtrlZoom;
class DisplaySettings;
class EditorController;
struct Head;
class QComboBox;
class QMenu;
class QPainter;
class SheetDescription;
class QRubberBand;

// The template editor: the page with a quarter-inch margin round it, at 25 to 400 percent,
// scrolled in a scroll area. It shows the editor controller's template through the same drawing
// code that prints, keeps the PDF background rasterised at the screen's resolution while the
// background stays the same, and forwards the mouse and the keys to the controller: a click
// selects, a drag moves, the arrows nudge. Head captions show as the display settings (owned by
// the caller, outliving the view) say.
class CSequoraView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    CSequoraView(EditorController *editor, const DisplaySettings &display,
                 QWidget *parent = nullptr);
    ~CSequoraView() override;

    EditorController *editor() const { return m_editor; }
    // The zoom box of the frame's toolbar; the view takes over its edit.
    void setZoomControls(QComboBox *zoom);
    // The Edit menu, shown as the context menu at the pointer.
    void setContextMenu(QMenu *menu) { m_contextMenu = menu; }

    unsigned zoom() const { return m_zoom; }
    const TwipRect &pageRect() const { return m_page; }
    // Twips → viewport pixels at the current zoom and scroll position.
    ZoomMapping mapping() const;
    QSize scrollExtent() const { return m_scrollExtent; }
    // The first head (in list order) whose box, or caption while captions show, holds the point.
    int hitTestHead(TwipPoint p) const;
    CEditCtrlZoom *zoomEdit() const { return m_zoomEdit; }
    const QImage &screenCache() const { return m_screenCache.image(); }
    int screenCacheBuilds() const { return m_cacheBuilds; }

    // The heads (template indexes) whose text runs over its box with row 1 of the data file
    // filled in: outlined in red on the page.
    QList<int> overrunHeads() const;

    // Arrow-key nudges in twips: none or Shift 1/8 inch, Ctrl 1/16, Ctrl+Shift 1/32.
    static int nudgeDistance(Qt::KeyboardModifiers modifiers);

public slots:
    void OnZoomIn();
    void OnZoomOut();
    void OnSetZoomLevel();
    // Applies a level typed into the zoom box; keepText false also rewrites the box.
    void OnApplyZoomLevel(bool keepText, uint level);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A new template: the page, the background, the scroll position; the page takes the keyboard.
    void templateReset();
    // The page or the background may have changed: what depends on them follows.
    void templateChanged();
    void headsChanged(const QList<int> &indexes, const QList<TwipRect> &before);
    void applyZoom(bool scrollToOrigin);
    void rebuildScreenCache();
    void zoomListFocusReturned(QWidget *now);
    // The screen area of a twips rectangle, in viewport pixels, with room for outlines.
    QRect screenRect(const TwipRect &r) const;
    bool captionsShown() const;
    void paintOverruns(QPainter &painter, const SheetDescription &sheet,
                       const QTransform &pageToDevice) const;
    // A head's box, with its caption while captions show, normalised.
    TwipRect headArea(const Head &head) const;
    void updatePageCursor(QPoint viewportPos);
    void scrollTo(int x, int y);
    void setZoom(unsigned level, bool showInBox = true);
    void updateScrollBars();

    EditorController *m_editor;
    const DisplaySettings &m_display;
    TwipRect m_page;
    unsigned m_zoom = 100;
    QSize m_scrollExtent;
    // A gesture of the left button: dragging heads (the anchor in page twips, where the button
    // went down) or a rubber band (the anchor in viewport pixels).
    bool m_captured = false;
    bool m_band = false;
    TwipPoint m_anchor;
    QPoint m_bandAnchor;
    QRubberBand *m_rubberBand = nullptr;
    QMenu *m_contextMenu = nullptr;
    QComboBox *m_zoomCombo = nullptr;
    CEditCtrlZoom *m_zoomEdit = nullptr;
    DrawingCache m_drawing;    // the background's document, fonts, layouts and captions shown
    SheetRaster m_screenCache; // the page at 100 % and the screen's resolution
    // What the cache shows: the PDF's bytes (shared, so compared by address), page and page size,
    // and the ticket layout that repeats it.
    QByteArray m_cachedPdf;
    int m_cachedPdfPage = 0;
    TwipRect m_cachedPage;
    std::optional<TicketLayout> m_cachedTickets;
    bool m_cachedOwnSize = false;
    int m_cacheBuilds = 0;
    bool m_zoomListClosed = false;
};
