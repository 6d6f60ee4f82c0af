#include "sequoraview.h"

#include "editctrlzoom.h"
#include "editorcontroller.h"
#include "zoomlevels.h"

#include "model/ticketlayout.h"
#include "render/displaysettings.h"
#include "render/sheetpainter.h"
#include "render/viewflags.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Repainted areas reach 2 pixels beyond the head, for its outline.
constexpr int kRepaintMargin = 2;
// The outline of a head whose text runs over its box.
const QColor kOverrunColor(220, 0, 0);

} // namespace

CSequoraView::CSequoraView(EditorController *editor, const DisplaySettings &display,
                           QWidget *parent)
    : QAbstractScrollArea(parent), m_editor(editor), m_display(display)
{
    setObjectName(QStringLiteral("CSequoraView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true); // the pointing hand over the page
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Dark);
    setFrameShape(QFrame::NoFrame);
    connect(&display, &DisplaySettings::viewFlagsChanged, this, [this](std::uint32_t changed) {
        if (changed & VIEW_HEAD_CAPTIONS)
            viewport()->update();
    });
    connect(editor, &EditorController::templateReset, this, &CSequoraView::templateReset);
    connect(editor, &EditorController::templateChanged, this, &CSequoraView::templateChanged);
    connect(editor, &EditorController::headsChanged, this, &CSequoraView::headsChanged);
    m_page = editor->pageRect();
}

CSequoraView::~CSequoraView() = default;

void CSequoraView::setZoomControls(QComboBox *zoom)
{
    m_zoomCombo = zoom;
    m_zoomEdit = new CEditCtrlZoom(this, zoom);
    zoom->setLineEdit(m_zoomEdit);
    zoom->setInsertPolicy(QComboBox::NoInsert);
    zoom->setCompleter(nullptr); // "10" must stay 10, not complete itself to 100
    // Only Enter applies a typed level: the combo box would otherwise match the text to one of
    // its entries when editing finishes (Tab, a click elsewhere) and apply that.
    disconnect(m_zoomEdit, &QLineEdit::editingFinished, zoom, nullptr);
    zoom->view()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { zoomListFocusReturned(now); });
    connect(zoom, &QComboBox::activated, this, [this](int i) {
        if (i < 0)
            return;
        setZoom(m_zoomCombo->itemData(i).toUInt());
        setFocus();
    });
}

bool CSequoraView::eventFilter(QObject *watched, QEvent *event)
{
    // The zoom box's list closed, with or without a choice: the page has the keyboard again. The
    // focus comes back to the box once the list is gone (at once, or when the window is active
    // again); wherever it goes next decides.
    if (m_zoomCombo && watched == m_zoomCombo->view() && event->type() == QEvent::Hide) {
        m_zoomListClosed = true;
        QMetaObject::invokeMethod(
            this, [this] { zoomListFocusReturned(QApplication::focusWidget()); },
            Qt::QueuedConnection);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CSequoraView::zoomListFocusReturned(QWidget *now)
{
    if (!m_zoomListClosed || !now)
        return;
    m_zoomListClosed = false;
    if (now == m_zoomCombo || now == m_zoomEdit)
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

ZoomMapping CSequoraView::mapping() const
{
    return ZoomMapping(m_zoom, viewport()->logicalDpiX(), viewport()->logicalDpiY(),
                       QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void CSequoraView::templateReset()
{
    templateChanged();
    applyZoom(true);
    // Arrows work at once on a new or opened template.
    setFocus(Qt::OtherFocusReason);
}

void CSequoraView::templateChanged()
{
    const Template &t = m_editor->tmpl();
    const TwipRect page = m_editor->pageRect();
    const bool pageChanged = !(page == m_page);
    m_page = page;
    if (pageChanged || t.pdf.constData() != m_cachedPdf.constData() ||
        t.pdf.size() != m_cachedPdf.size() || t.pdfPage != m_cachedPdfPage ||
        !(m_cachedPage == m_page) || StoredTickets(t) != m_cachedTickets ||
        t.backgroundAtOwnSize != m_cachedOwnSize)
        rebuildScreenCache();
    if (pageChanged)
        applyZoom(false);
    viewport()->update();
}

void CSequoraView::headsChanged(const QList<int> &indexes, const QList<TwipRect> &before)
{
    const QList<Head> &heads = m_editor->tmpl().heads;
    // A filled text may reach past the box it came from: all of the page follows.
    if (m_editor->tmpl().readsFields()) {
        viewport()->update();
        return;
    }
    for (const TwipRect &r : before)
        viewport()->update(screenRect(r));
    for (int i : indexes)
        if (i >= 0 && i < heads.size())
            viewport()->update(screenRect(headArea(heads[i])));
}

QRect CSequoraView::screenRect(const TwipRect &r) const
{
    return mapping().toDevice(r).adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin,
                                          kRepaintMargin);
}

bool CSequoraView::captionsShown() const
{
    return m_display.shows(VIEW_HEAD_CAPTIONS);
}

void CSequoraView::applyZoom(bool scrollToOrigin)
{
    m_scrollExtent = ZoomMapping::ScrollExtent(m_page, m_zoom, viewport()->logicalDpiX(),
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
    if (m_zoom < ZOOM_MAX)
        setZoom(ZoomInFrom(m_zoom));
}

void CSequoraView::OnZoomOut()
{
    if (m_zoom > ZOOM_MIN)
        setZoom(ZoomOutFrom(m_zoom));
}

void CSequoraView::OnSetZoomLevel()
{
    if (m_zoomEdit) {
        m_zoomEdit->setFocus(Qt::ShortcutFocusReason);
        m_zoomEdit->selectAll();
    }
}

void CSequoraView::setZoom(unsigned level, bool showInBox)
{
    m_zoom = level;
    if (showInBox && m_zoomEdit)
        m_zoomEdit->SetZoomText(m_zoom);
    applyZoom(false);
}

void CSequoraView::OnApplyZoomLevel(bool keepText, uint level)
{
    setFocus();
    setZoom(level, !keepText);
}

void CSequoraView::rebuildScreenCache()
{
    m_screenCache.clear();
    const Template &t = m_editor->tmpl();
    m_cachedPdf = t.pdf;
    m_cachedPdfPage = t.pdfPage;
    m_cachedPage = m_page;
    m_cachedTickets = StoredTickets(t);
    m_cachedOwnSize = t.backgroundAtOwnSize;
    const SheetDescription sheet(t, m_drawing);
    if (sheet.background().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The page at 100 % in logical pixels, rasterised at the screen's own density so that a
    // high-dpi screen shows it sharp.
    const double dpr = viewport()->devicePixelRatioF();
    const QSize logical(int(qint64(m_page.width()) * viewport()->logicalDpiX() / TWIPS_PER_INCH),
                        int(qint64(m_page.height()) * viewport()->logicalDpiY() / TWIPS_PER_INCH));
    try {
        m_screenCache.prepareWhole(sheet, (QSizeF(logical) * dpr).toSize(), dpr);
        ++m_cacheBuilds;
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
        const QRectF r =
            m.transform().mapRect(QRectF(m_page.left - grow, m_page.bottom - grow,
                                         m_page.width() + 2 * grow, m_page.height() + 2 * grow));
        return QRect(QPoint(qRound(r.left()), qRound(r.top())),
                     QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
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
    painter.setClipRegion(repaint.intersected(
        m_screenCache.coversPage() ? QRegion(inner).subtracted(page) : QRegion(inner)));
    painter.fillRect(inner, Qt::white);
    painter.setClipping(false);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QTransform pageToDevice = m.transform();
    m_screenCache.draw(painter, pageToDevice, QRectF(clip));
    const Template &t = m_editor->tmpl();
    if (!m_screenCache.isEmpty() && !t.printBackground) {
        // Shown for placing the numbers, faded: it is not printed.
        painter.setClipRegion(repaint.intersected(page));
        painter.fillRect(page, QColor(255, 255, 255, 150));
        painter.setClipping(false);
    }
    // Only the heads that may reach the repainted area are described and drawn.
    const QRectF area = pageToDevice.inverted().mapRect(QRectF(clip));
    const TwipRect visible{std::int32_t(area.left()) - 1, std::int32_t(area.bottom()) + 1,
                           std::int32_t(area.right()) + 1, std::int32_t(area.top()) - 1};
    // A head's text may run past its box once its fields are filled: every head is described.
    const SheetDescription sheet(t, m_drawing, t.readsFields() ? nullptr : &visible);
    PaintHeads(painter, sheet, pageToDevice, 0, &m_drawing);
    paintOverruns(painter, sheet, pageToDevice);
    std::vector<char> selected(size_t(t.heads.size()), 0);
    for (int i : m_editor->selection())
        selected[size_t(i)] = 1;
    PaintHeadMarks(
        painter, sheet, pageToDevice, [&selected](int i) { return selected[size_t(i)] != 0; },
        captionsShown(), m_drawing);
}

QList<int> CSequoraView::overrunHeads() const
{
    const Template &t = m_editor->tmpl();
    QList<int> heads;
    if (!t.readsFields())
        return heads;
    const SheetDescription sheet(t);
    const SheetPlace first = sheet.placeOfIndex(0);
    for (size_t i = 0; i < sheet.heads().size(); ++i)
        if (sheet.runsOver(first, i))
            heads << sheet.heads()[i].head;
    return heads;
}

void CSequoraView::paintOverruns(QPainter &painter, const SheetDescription &sheet,
                                 const QTransform &pageToDevice) const
{
    if (!m_editor->tmpl().readsFields())
        return;
    // Just outside the box, where the selection's dotted outline leaves it visible.
    const SheetPlace first = sheet.placeOfIndex(0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < sheet.heads().size(); ++i) {
        if (!sheet.runsOver(first, i))
            continue;
        const TwipRect &b = sheet.heads()[i].box;
        const QRect r =
            pageToDevice.mapRect(QRectF(b.left, b.bottom, b.width(), b.height())).toRect();
        const QRect o = r.adjusted(-1, -1, 1, 1);
        for (const QRect &strip :
             {QRect(o.left(), o.top(), o.width(), 1), QRect(o.left(), o.bottom(), o.width(), 1),
              QRect(o.left(), o.top(), 1, o.height()), QRect(o.right(), o.top(), 1, o.height())})
            painter.fillRect(strip, kOverrunColor);
    }
    painter.restore();
}

void CSequoraView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CSequoraView::wheelEvent(QWheelEvent *event)
{
    // Ctrl+wheel zooms, as in any viewer.
    if (event->modifiers() & Qt::ControlModifier) {
        const int steps = event->angleDelta().y();
        if (steps > 0)
            OnZoomIn();
        else if (steps < 0)
            OnZoomOut();
        event->accept();
        return;
    }
    // The wheel's delta in pixels; turned away from the user, the page moves down (scrolls up).
    const int delta =
        event->pixelDelta().isNull() ? event->angleDelta().y() : event->pixelDelta().y();
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta);
    event->accept();
}

void CSequoraView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}
