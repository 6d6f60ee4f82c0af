#pragma once

#include "selectedheads.h"

#include "model/twips.h"
#include "render/coordinates.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

class CEditCtrlZoom;
class CSequoraDoc;
class QComboBox;
class QPrinter;

// The template editor: the page with a quarter-inch margin round it, at 25 to 400 percent,
// scrolled in a scroll area. It paints through the same drawing code that prints, keeps the PDF
// background rasterised once per document update at the screen's resolution, and keeps the
// frame's panel in step through its signals (queued, as posted messages).
class CSequoraView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit CSequoraView(CSequoraDoc *doc, QWidget *parent = nullptr);
    ~CSequoraView() override;

    CSequoraDoc *GetDocument() const { return m_pDoc; }
    // The zoom and units boxes of the frame's toolbar; the view takes over the zoom box's edit.
    void setZoomControls(QComboBox *zoom, QComboBox *units);
    void setPrinter(QPrinter *printer) { m_pPrinter = printer; }

    // After every New and Open.
    void OnInitialUpdate();
    // After any change of the template that the whole view must follow.
    void OnUpdate();
    void ApplyZoom(bool scrollToOrigin);

    unsigned zoom() const { return m_nZoom; }
    const TwipRect &pageRect() const { return m_rcPage; }
    // Twips → viewport pixels at the current zoom and scroll position.
    ZoomMapping mapping() const;
    QSize scrollExtent() const { return m_scrollExtent; }
    const CSelectedHeads &selection() const { return m_selection; }
    CEditCtrlZoom *zoomEdit() const { return m_pZoomEdit; }
    const QImage &screenCache() const { return m_screenCache; }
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

signals:
    void viewUpdated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void zoomListFocusReturned(QWidget *now);
    // Says why, when the job has no sheets.
    bool jobHasSheets();
    void setZoom(unsigned level, bool showInBox = true);
    void updateScrollBars();
    void drawPdfBackground(QPainter &painter, const ZoomMapping &m, const QRect &clip);

    CSequoraDoc *m_pDoc;
    QPrinter *m_pPrinter = nullptr;
    TwipRect m_rcPage;
    unsigned m_nZoom = 100;
    QSize m_scrollExtent;
    CSelectedHeads m_selection;
    QComboBox *m_pZoomCombo = nullptr;
    QComboBox *m_pUnitsCombo = nullptr;
    CEditCtrlZoom *m_pZoomEdit = nullptr;
    QImage m_screenCache; // the page at 100 % and the screen's resolution
    int m_nCacheBuilds = 0;
    bool m_bZoomListClosed = false;
};
