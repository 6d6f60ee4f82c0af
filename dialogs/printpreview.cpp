/*
 * Shows the sheets of a print job on screen, scaled down from the printer's own pixels. The
 * constructor copies the template, builds the sheet description from that copy, wires the buttons
 * and shortcuts and rasterises the background. The paging and zoom controls then change a small
 * shared state (first sheet shown, sheets side by side, zoom step, fit mode) and call refresh(),
 * which brings buttons, labels and canvas into line with it. The canvas reads the same state
 * through its pointer to the dialog: layoutFor() fixes scale and size, and paintEvent() draws by
 * them. An event filter on the scroll area's viewport adds Ctrl+wheel zoom and refits the sheets
 * on a resize.
 */
#include "printpreview.h"

#include "flowlayout.h"

#include "data/datasource.h"
#include "model/template.h"
#include "render/sheetpainter.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr int kGap = 16; // pixels round and between the sheets
} // namespace

// Paints the sheets on display, scaled from printer pixels.
class PreviewCanvas : public QWidget
{
public:
    explicit PreviewCanvas(CPrintPreview *preview) : QWidget(preview), m_preview(preview)
    {
        setObjectName(QStringLiteral("previewCanvas"));
        // Qt then does not erase the widget before painting, so paintEvent() has to cover the
        // whole of it; its first fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Widget pixels per printer pixel: the sheets fit the viewport, then larger when zoomed.
    double scale(QSize viewport) const
    {
        const DeviceGeometry &g = m_preview->m_geometry;
        const int n = m_preview->m_nPages;
        // The gaps are taken off before the width is shared out. Two sheets 4260 printer pixels
        // wide in a 900 pixel viewport: (900 - 3 * 16) / (2 * 4260) = 0.1. A width of 0 counts as
        // 1, so the division holds.
        const double across =
            double(viewport.width() - kGap * (n + 1)) / (n * std::max(g.physW, 1));
        // Fitting the page takes the smaller of the two scales, so the whole sheet shows. Fitting
        // the width leaves the height out, and a tall sheet is scrolled.
        const double fit =
            m_preview->m_fitWidth
                ? across
                : std::min(across, double(viewport.height() - 2 * kGap) / std::max(g.physH, 1));
        // A viewport smaller than the gaps gives a negative fit; the floor of 0.01 keeps the
        // sheets' scale positive. The zoom steps 0, 1 and 2 multiply the fit by 1, 2 and 3, so 0.1
        // becomes 0.2, then 0.3.
        return std::max(fit, 0.01) * (1 + m_preview->m_nZoomState);
    }

    // Slots count from 0 at the left. With sheets 400 pixels wide, slot 0 starts at 16 and slot 1
    // at 16 + 400 + 16 = 432. It uses the stored m_scale, so layoutFor() must have run for the
    // current state.
    QRect sheetRect(int slot) const
    {
        const DeviceGeometry &g = m_preview->m_geometry;
        const double s = m_scale;
        const int w = int(g.physW * s), h = int(g.physH * s);
        return QRect(kGap + slot * (w + kGap), kGap, w, h);
    }

    // Sets m_scale first, since sheetRect() reads it. The canvas is never smaller than the
    // viewport, so the dark ground fills the view, and it outgrows the viewport only when the last
    // sheet does, which is when there is something to scroll.
    void layoutFor(QSize viewport)
    {
        m_scale = scale(viewport);
        const QRect last = sheetRect(m_preview->m_nPages - 1);
        resize(std::max(viewport.width(), last.right() + kGap),
               std::max(viewport.height(), last.bottom() + kGap));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        const DeviceGeometry &g = m_preview->m_geometry;
        for (int slot = 0; slot < m_preview->m_nPages; ++slot) {
            const qint64 sheet = m_preview->m_nCurrent + slot;
            // Two slots may be open for a job of one sheet, and a job of none still has m_nCurrent
            // at 1: the slots past the end stay dark.
            if (sheet > m_preview->m_nSheets)
                break;
            const QRect r = sheetRect(slot);
            p.fillRect(r.translated(3, 3), QColor(64, 64, 64));
            p.fillRect(r, Qt::white);
            p.save();
            // Keeps whatever the template places beyond the sheet's edge out of the gap and the
            // neighbouring sheet; the restore below lifts the clip before the next slot's shadow
            // is drawn.
            p.setClipRect(r);
            // The printer's pixels (origin at its printable area) scaled into the slot.
            const QTransform toSlot = QTransform::fromTranslate(g.offX, g.offY) *
                                      QTransform::fromScale(m_scale, m_scale) *
                                      QTransform::fromTranslate(r.left(), r.top());
            // QTransform products apply from left to right: page to printer pixels, then the
            // printable area's offset, the scale and the slot's corner. With an offset of 100, a
            // scale of 0.1 and a slot at 16, printer pixel 0 lands at 100 * 0.1 + 16 = 26.
            PaintSheet(p, m_preview->m_sheet, g.pageTransform() * toSlot, sheet,
                       &m_preview->m_background);
            p.restore();
        }
    }

private:
    CPrintPreview *m_preview;
    double m_scale = 0.1;
};

// m_sheet is built on the members m_doc and m_drawing, not on the `doc` argument, so both have to
// stay declared before it in the class: members are initialised in the order of their declaration.
CPrintPreview::CPrintPreview(const Template &doc, const DeviceGeometry &geometry, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_geometry(geometry), m_sheet(m_doc, m_drawing),
      m_nSheets(doc.sheetCount())
{
    setObjectName(QStringLiteral("CPrintPreview"));
    setWindowTitle(tr("Print Preview - %1").arg(QApplication::applicationName()));
    // Any stored value other than 2 is taken as one sheet, so m_nPages is 1 or 2 from the start.
    m_nPages = QSettings().value(QStringLiteral("Settings/PreviewPages"), 1).toInt() == 2 ? 2 : 1;

    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default otherwise, and Enter typed in the sheet field
        // would also click one of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *print = button(tr("&Print..."), "printButton");
    m_next = button(tr("&Next Page"), "nextButton");
    m_prev = button(tr("Pre&v Page"), "prevButton");
    m_pages = button(QString(), "pagesButton");
    m_zoomIn = button(tr("Zoom &In"), "zoomInButton");
    m_zoomOut = button(tr("Zoom &Out"), "zoomOutButton");
    QPushButton *fitPage = button(tr("&Fit Page"), "fitPageButton");
    QPushButton *fitWidth = button(tr("Fit &Width"), "fitWidthButton");
    QPushButton *close = button(tr("&Close"), "closeButton");
    m_sheetLabel = new QLabel(this);
    m_sheetLabel->setObjectName(QStringLiteral("sheetLabel"));
    // Ctrl+G: straight to a sheet, typed.
    m_sheetField = new QLineEdit(this);
    m_sheetField->setObjectName(QStringLiteral("sheetField"));
    // Fifteen digits at most always fit a qint64, so the conversion on Enter cannot overflow.
    // Empty text is valid too, and the Enter handler then moves nowhere.
    m_sheetField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), this));
    m_sheetField->setMaximumWidth(fontMetrics().averageCharWidth() * 12);
    m_sheetField->setToolTip(tr("Go to sheet (Ctrl+G)"));
    auto *sheetFieldLabel = new QLabel(tr("&Go to:"), this);
    sheetFieldLabel->setBuddy(m_sheetField);
    m_numbersLabel = new QLabel(this);
    m_numbersLabel->setObjectName(QStringLiteral("numbersLabel"));
    m_numbersLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The buttons keep their texts whole in any language: where the row runs out (German at
    // 1024 pixels), the rest goes on a second row. "Go to:", its field and the sheet count stay
    // together.
    auto *bar = new FlowLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b :
         {print, m_next, m_prev, m_pages, m_zoomIn, m_zoomOut, fitPage, fitWidth, close})
        bar->addWidget(b);
    auto *navigation = new QWidget(this);
    navigation->setObjectName(QStringLiteral("sheetNavigation"));
    auto *navigationRow = new QHBoxLayout(navigation);
    navigationRow->setContentsMargins(0, 0, 0, 0);
    navigationRow->addWidget(sheetFieldLabel);
    navigationRow->addWidget(m_sheetField);
    navigationRow->addWidget(m_sheetLabel);
    bar->addWidget(navigation);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("previewScroll"));
    m_canvas = new PreviewCanvas(this);
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    // Comes after m_canvas is set, because eventFilter() passes the viewport's resizes straight to
    // the canvas.
    m_scroll->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_numbersLabel);

    // PrintRequested is 2, apart from QDialog's Rejected (0) and Accepted (1), so the caller can
    // tell it from a plain close.
    connect(print, &QPushButton::clicked, this, [this] { done(PrintRequested); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_next, &QPushButton::clicked, this, &CPrintPreview::nextPage);
    connect(m_prev, &QPushButton::clicked, this, &CPrintPreview::prevPage);
    connect(m_pages, &QPushButton::clicked, this, &CPrintPreview::togglePages);
    connect(m_zoomIn, &QPushButton::clicked, this, &CPrintPreview::zoomIn);
    connect(m_zoomOut, &QPushButton::clicked, this, &CPrintPreview::zoomOut);
    connect(fitPage, &QPushButton::clicked, this, &CPrintPreview::fitPage);
    connect(fitWidth, &QPushButton::clicked, this, &CPrintPreview::fitWidth);
    connect(m_sheetField, &QLineEdit::returnPressed, this, [this] {
        if (!m_sheetField->text().isEmpty())
            setCurrentSheet(m_sheetField->text().toLongLong());
        m_sheetField->clear();
        m_scroll->setFocus();
    });
    // The keys of a long job: its ends and a page at a time, wherever the focus is.
    const auto key = [this](QKeySequence sequence, auto slot) {
        auto *shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    // These may ask for sheets outside the job, as setCurrentSheet() clamps them. In a job of 10
    // with two shown, End asks for 10 and gets 9, so sheets 9 and 10 are on display; Page Down
    // from there asks for 11 and stays at 9.
    key(QKeySequence(Qt::Key_Home), [this] { setCurrentSheet(1); });
    key(QKeySequence(Qt::Key_End), [this] { setCurrentSheet(m_nSheets); });
    key(QKeySequence(Qt::Key_PageDown), [this] { setCurrentSheet(m_nCurrent + m_nPages); });
    key(QKeySequence(Qt::Key_PageUp), [this] { setCurrentSheet(m_nCurrent - m_nPages); });
    key(QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        m_sheetField->setFocus(Qt::ShortcutFocusReason);
        m_sheetField->selectAll();
    });

    // The one rasterisation of this preview.
    struct ErrorBox : PrintProgress
    {
        QWidget *parent;
        void reportError(const QString &message) override
        {
            QMessageBox::warning(parent, QApplication::applicationName(), message, QMessageBox::Ok);
        }
    } errors;
    errors.parent = this;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_background.prepareForPreview(m_sheet, &errors, devicePixelRatioF());
    QApplication::restoreOverrideCursor();

    resize(900, 700);
    // Comes last: it needs all the widgets, gives the pages button its first text, and measures
    // the numbers line against the width just set.
    refresh();
}

CPrintPreview::~CPrintPreview() = default;

void CPrintPreview::setCurrentSheet(qint64 sheet)
{
    // The upper limit keeps the second slot filled. The lower one is applied last, so it wins when
    // the limit falls below 1: one sheet with two slots gives 1 - 2 + 1 = 0, and the result is 1.
    m_nCurrent = std::max<qint64>(1, std::min(sheet, m_nSheets - m_nPages + 1));
    refresh();
}

void CPrintPreview::fitPage()
{
    m_fitWidth = false;
    m_nZoomState = 0;
    refresh();
}

void CPrintPreview::fitWidth()
{
    m_fitWidth = true;
    m_nZoomState = 0;
    refresh();
}

QString CPrintPreview::sheetText() const
{
    QStringList parts;
    // Stops at the job's end as paintEvent() does, so the text names just the sheets that are
    // drawn.
    for (qint64 sheet = m_nCurrent; sheet < m_nCurrent + m_nPages && sheet <= m_nSheets; ++sheet) {
        // A negative index marks a sheet without tickets; it is named as blank and its heads are
        // not asked for values.
        const qint64 index = m_doc.sheetIndex(sheet);
        if (index < 0) {
            parts << tr("Sheet %1: blank").arg(sheet);
            continue;
        }
        QStringList labels;
        const SheetPlace place = m_sheet.place(sheet);
        // The position i also picks the head's label from m_sheet below, so the loop has to follow
        // the order of m_doc.heads.
        for (qsizetype i = 0; i < m_doc.heads.size(); ++i) {
            const Head &head = m_doc.heads[i];
            const qint64 value = m_doc.headValue(index, head);
            if (!m_doc.prints(value)) {
                labels << tr("(blank)");
                continue;
            }
            // As printed, fields filled; the data file's row beside the number it goes with.
            const QString label = m_doc.readsFields()
                                      ? QString::fromUtf8(m_sheet.label(place, size_t(i)))
                                      : head.label(value);
            // Rows count from 0 here and from 1 on screen: row 4 is shown as row 5. A negative row
            // means that the number takes none, and the label stands alone.
            const qint64 row = m_doc.dataRow(index, head);
            labels << (row < 0 ? label
                               : tr("%1 (row %2: %3)").arg(label).arg(row + 1).arg(rowText(row)));
        }
        parts << tr("Sheet %1: %2").arg(sheet).arg(labels.join(QLatin1String(", ")));
    }
    return parts.join(QLatin1String("; "));
}

QString CPrintPreview::rowText(qint64 row) const
{
    // The heads of one ticket ask for the same row: read once.
    if (row != m_shownRow) {
        QString error;
        const std::optional<QStringList> values = m_doc.rows.source->row(row, &error);
        m_shownRow = row;
        m_shownRowText = values ? values->join(QLatin1String(" | ")) : error;
    }
    return m_shownRowText;
}

void CPrintPreview::nextPage()
{
    // Moves by one sheet even with two on display, so 1-2 is followed by 2-3; Page Down moves by
    // as many as are shown. At the end of the job nothing changes.
    if (m_nCurrent + m_nPages <= m_nSheets)
        m_nCurrent += 1;
    refresh();
}

void CPrintPreview::prevPage()
{
    if (m_nCurrent > 1)
        m_nCurrent -= 1;
    refresh();
}

void CPrintPreview::togglePages()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    QSettings().setValue(QStringLiteral("Settings/PreviewPages"), m_nPages);
    // Two sheets may no longer fit from the current one: at sheet 10 of 10, switching to two steps
    // back to 9. Going back to one keeps the left sheet.
    m_nCurrent = std::max<qint64>(1, std::min(m_nCurrent, m_nSheets - m_nPages + 1));
    refresh();
}

void CPrintPreview::zoomIn()
{
    m_nZoomState = std::min(m_nZoomState + 1, 2);
    refresh();
}

void CPrintPreview::zoomOut()
{
    m_nZoomState = std::max(m_nZoomState - 1, 0);
    refresh();
}

bool CPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+wheel zooms, as in any viewer.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel &&
        (static_cast<QWheelEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta > 0)
            zoomIn();
        else if (delta < 0)
            zoomOut();
        // Consumed even when the vertical delta is 0, so that a wheel turn with Ctrl held never
        // scrolls the view as well.
        return true;
    }
    // The sheets fit the viewport, so they follow its size.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        m_canvas->layoutFor(m_scroll->viewport()->size());
    return QDialog::eventFilter(watched, event);
}

// Called after each change of page, zoom or fit. The enabled states repeat the limits that
// nextPage(), prevPage(), zoomIn() and zoomOut() keep, so a change to one of those limits has to
// be made here too.
void CPrintPreview::refresh()
{
    m_next->setEnabled(m_nCurrent + m_nPages <= m_nSheets);
    m_prev->setEnabled(m_nCurrent > 1);
    m_pages->setText(m_nPages == 1 ? tr("&Two Page") : tr("&One Page"));
    m_zoomIn->setEnabled(m_nZoomState < 2);
    m_zoomOut->setEnabled(m_nZoomState > 0);
    // The case of none comes first, as m_nCurrent is 1 even then. A pair is named only when a
    // second sheet exists; one sheet in the two-page view reads "Sheet 1 of 1".
    if (m_nSheets <= 0)
        m_sheetLabel->setText(tr("No sheets"));
    else if (m_nPages == 2 && m_nCurrent < m_nSheets)
        m_sheetLabel->setText(
            tr("Sheets %1-%2 of %3").arg(m_nCurrent).arg(m_nCurrent + 1).arg(m_nSheets));
    else
        m_sheetLabel->setText(tr("Sheet %1 of %2").arg(m_nCurrent).arg(m_nSheets));
    // A job of many heads lists them all; the line shows what fits, the tip holds the rest.
    const QString numbers = sheetText();
    m_numbersLabel->setText(
        fontMetrics().elidedText(numbers, Qt::ElideRight, std::max(width() - 24, 200)));
    m_numbersLabel->setToolTip(numbers);
    // Recomputes the scale from the new state and schedules the repaint; without it the canvas
    // would go on showing the previous sheets.
    m_canvas->layoutFor(m_scroll->viewport()->size());
}
