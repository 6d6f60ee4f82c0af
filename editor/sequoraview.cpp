#include "sequoraview.h"

#include "editctrlzoom.h"
#include "zoomlevels.h"

#include "model/sequoradoc.h"
#include "model/ticketlayout.h"
#include "render/fontmeasurer.h"
#include "dialogs/printcommands.h"
#include "print/printjob.h"
#include "dialogs/printpreview.h"
#include "render/displaysettings.h"
#include "render/sheetpainter.h"
#include "render/viewflags.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QPainter>
#include <QPaintEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

CSequoraView::CSequoraView(CSequoraDoc *doc, const DisplaySettings &display, QWidget *parent)
    : QAbstractScrollArea(parent), m_pDoc(doc), m_display(display), m_selection(doc)
{
    setObjectName(QStringLiteral("CSequoraView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true); // the pointing hand over the page
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Dark);
    setFrameShape(QFrame::NoFrame);
    connect(&display, &DisplaySettings::viewFlagsChanged, this, [this](std::uint32_t changed) {
        if (changed & VIEW_HEAD_CAPTIONS)
            Relayout(false, false);
    });
}

CSequoraView::~CSequoraView() = default;

void CSequoraView::setZoomControls(QComboBox *zoom)
{
    m_pZoomCombo = zoom;
    m_pZoomEdit = new CEditCtrlZoom(this, zoom);
    zoom->setLineEdit(m_pZoomEdit);
    zoom->setInsertPolicy(QComboBox::NoInsert);
    zoom->setCompleter(nullptr); // "10" must stay 10, not complete itself to 100
    // Only Enter applies a typed level: the combo box would otherwise match the text to one of
    // its entries when editing finishes (Tab, a click elsewhere) and apply that.
    disconnect(m_pZoomEdit, &QLineEdit::editingFinished, zoom, nullptr);
    zoom->view()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { zoomListFocusReturned(now); });
    connect(zoom, &QComboBox::activated, this, [this](int i) {
        if (i < 0)
            return;
        setZoom(m_pZoomCombo->itemData(i).toUInt());
        setFocus();
    });
}

bool CSequoraView::eventFilter(QObject *watched, QEvent *event)
{
    // The zoom box's list closed, with or without a choice: the page has the keyboard again. The
    // focus comes back to the box once the list is gone (at once, or when the window is active
    // again); wherever it goes next decides.
    if (m_pZoomCombo && watched == m_pZoomCombo->view() && event->type() == QEvent::Hide) {
        m_bZoomListClosed = true;
        QMetaObject::invokeMethod(this, [this] { zoomListFocusReturned(QApplication::focusWidget()); },
                                  Qt::QueuedConnection);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CSequoraView::zoomListFocusReturned(QWidget *now)
{
    if (!m_bZoomListClosed || !now)
        return;
    m_bZoomListClosed = false;
    if (now == m_pZoomCombo || now == m_pZoomEdit)
        QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

ZoomMapping CSequoraView::mapping() const
{
    return ZoomMapping(m_nZoom, viewport()->logicalDpiX(), viewport()->logicalDpiY(),
                       QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void CSequoraView::OnInitialUpdate()
{
    m_selection.RemoveAll();
    OnUpdate();
    m_undo.Start(*m_pDoc);
    // Arrows work at once on a new or opened template.
    setFocus(Qt::OtherFocusReason);
    emit commandStateChanged();
}

void CSequoraView::OnUpdate(int hint)
{
    m_rcPage = PageRect(*m_pDoc);
    RebuildScreenCache();
    ApplyZoom(true);
    HEADING *master = m_pDoc->GetHeadCount() > 0 ? m_pDoc->GetHeadAt(0) : nullptr;
    if (master && master->m_rectBox == TwipRect())
        master->CalcExtent(FontMeasurer(), m_pDoc->GetHeadValue(0, *master));
    placeCaptions(); // after the master's box: its caption stands by it
    if (master) {
        m_selection.RemoveAll();
        m_selection.Add(0, master);
    }
    emit refreshNumberingFields();
    emit selectionChanged();
    if (hint == 1)
        PushUndo();
    emit viewUpdated();
}

void CSequoraView::ApplyZoom(bool scrollToOrigin)
{
    m_scrollExtent = ZoomMapping::ScrollExtent(m_rcPage, m_nZoom, viewport()->logicalDpiX(),
                                               viewport()->logicalDpiY());
    updateScrollBars();
    if (scrollToOrigin) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    viewport()->update();
}

void CSequoraView::updateScrollBars()
{
    const QSize vp = viewport()->size();
    auto setUp = [](QScrollBar *bar, int total, int visible) {
        bar->setRange(0, std::max(0, total - visible));
        bar->setPageStep(std::max(1, std::min(visible, total / 10)));
        bar->setSingleStep(std::max(1, total / 100));
    };
    setUp(horizontalScrollBar(), m_scrollExtent.width(), vp.width());
    setUp(verticalScrollBar(), m_scrollExtent.height(), vp.height());
}

void CSequoraView::OnZoomIn()
{
    if (m_nZoom < ZOOM_MAX)
        setZoom(ZoomInFrom(m_nZoom));
}

void CSequoraView::OnZoomOut()
{
    if (m_nZoom > ZOOM_MIN)
        setZoom(ZoomOutFrom(m_nZoom));
}

void CSequoraView::OnSetZoomLevel()
{
    if (m_pZoomEdit) {
        m_pZoomEdit->setFocus(Qt::ShortcutFocusReason);
        m_pZoomEdit->selectAll();
    }
}

void CSequoraView::setZoom(unsigned level, bool showInBox)
{
    m_nZoom = level;
    if (showInBox && m_pZoomEdit)
        m_pZoomEdit->SetZoomText(m_nZoom);
    ApplyZoom(false);
}

void CSequoraView::OnApplyZoomLevel(bool keepText, uint level)
{
    setFocus();
    setZoom(level, !keepText);
}

void CSequoraView::FreeScreenCache()
{
    m_screenCache.clear();
}

void CSequoraView::RebuildScreenCache()
{
    FreeScreenCache();
    const SheetDescription sheet(*m_pDoc);
    if (sheet.background().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The page at 100 % in logical pixels, rasterised at the screen's own density so that a
    // high-dpi screen shows it sharp.
    const double dpr = viewport()->devicePixelRatioF();
    const QSize logical(int(qint64(m_rcPage.width()) * viewport()->logicalDpiX() / TWIPS_PER_INCH),
                        int(qint64(m_rcPage.height()) * viewport()->logicalDpiY() / TWIPS_PER_INCH));
    try {
        m_screenCache.prepareWhole(sheet, (QSizeF(logical) * dpr).toSize(), dpr);
        ++m_nCacheBuilds;
    } catch (const PdfError &e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::warning(this, QApplication::applicationName(), e.message(), QMessageBox::Ok);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void CSequoraView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect clip = event->rect();
    const ZoomMapping m = mapping();
    // The page in a black border 35 twips wide, centred 35 twips outside it, on the dark work
    // space; filled as whole pixels, which is what repainting many heads at once spends least on.
    // Each edge at its nearest pixel boundary, the page grown by `grow` twips on every side.
    auto pixels = [&m, this](double grow) {
        const QRectF r = m.transform().mapRect(QRectF(m_rcPage.left - grow, m_rcPage.bottom - grow,
                                                      m_rcPage.width() + 2 * grow, m_rcPage.height() + 2 * grow));
        return QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    };
    const QRect page = pixels(0);
    const QRect inner = pixels(17.5);
    const QRect border = pixels(52.5);
    const QRegion repaint(clip);
    painter.setClipRegion(repaint.subtracted(border));
    painter.fillRect(clip, palette().color(QPalette::Dark));
    painter.setClipRegion(repaint.intersected(QRegion(border).subtracted(inner)));
    painter.fillRect(border, Qt::black);
    // Under the opaque background image only the gap round the page needs whitening.
    painter.setClipRegion(repaint.intersected(m_screenCache.isEmpty() ? QRegion(inner) : QRegion(inner).subtracted(page)));
    painter.fillRect(inner, Qt::white);
    painter.setClipping(false);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QTransform pageToDevice = m.transform();
    m_screenCache.draw(painter, pageToDevice, QRectF(clip));
    // Only the heads that may reach the repainted area are described and drawn.
    const QRectF area = pageToDevice.inverted().mapRect(QRectF(clip));
    const TwipRect visible{std::int32_t(area.left()) - 1, std::int32_t(area.bottom()) + 1,
                           std::int32_t(area.right()) + 1, std::int32_t(area.top()) - 1};
    const SheetDescription sheet(*m_pDoc, &visible);
    PaintHeads(painter, sheet, pageToDevice, 0, true);
    std::vector<char> selected(size_t(m_pDoc->GetHeadCount()), 0);
    for (const CSelectedHeads::SelectedHead &e : m_selection.entries())
        if (e.nIndex >= 0 && size_t(e.nIndex) < selected.size())
            selected[size_t(e.nIndex)] = 1;
    PaintHeadMarks(painter, sheet, pageToDevice, [&selected](int i) { return selected[size_t(i)] != 0; },
                   captionsShown());
}

void CSequoraView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CSequoraView::wheelEvent(QWheelEvent *event)
{
    // The wheel's delta in pixels; turned away from the user, the page moves down (scrolls up).
    const int delta = event->pixelDelta().isNull() ? event->angleDelta().y() : event->pixelDelta().y();
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta);
    event->accept();
}

void CSequoraView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

bool CSequoraView::jobHasSheets()
{
    if (m_pDoc->GetSheetCount() > 0)
        return true;
    QMessageBox::information(window(), QApplication::applicationName(), m_pDoc->EmptyJobReason(), QMessageBox::Ok);
    return false;
}

bool CSequoraView::duplicatesAccepted(const QString &goOnText)
{
    for (;;) {
        switch (AskAboutDuplicates(this, *m_pDoc, goOnText)) {
        case DuplicateAnswer::NoDuplicates:
        case DuplicateAnswer::GoOn:
            return true;
        case DuplicateAnswer::Cancel:
            return false;
        case DuplicateAnswer::Renumber:
            // One undo step; then the check once more, as other heads may still meet.
            if (!RenumberCutAndStack(*m_pDoc))
                return false;
            Relayout(true, true);
            emit refreshNumberingFields();
            emit selectionChanged();
            break;
        }
    }
}

void CSequoraView::OnFilePrint()
{
    if (jobHasSheets() && m_pPrinter && duplicatesAccepted(tr("&Print Anyway")))
        PrintTemplate(this, *m_pDoc, *m_pPrinter, true);
}

void CSequoraView::OnFilePrintDirect()
{
    if (jobHasSheets() && m_pPrinter && duplicatesAccepted(tr("&Print Anyway")))
        PrintTemplate(this, *m_pDoc, *m_pPrinter, false);
}

void CSequoraView::OnFilePrintPreview()
{
    if (!jobHasSheets() || !m_pPrinter || !duplicatesAccepted(tr("&Preview Anyway")))
        return;
    CPrintPreview preview(*m_pDoc, GeometryOf(m_pPrinter->pageLayout(), m_pPrinter->resolution()), window());
    preview.setWindowState(Qt::WindowMaximized);
    // The duplicates were accepted for this job already: printing from the preview asks no more.
    if (preview.exec() == CPrintPreview::PrintRequested)
        PrintTemplate(this, *m_pDoc, *m_pPrinter, true);
}
