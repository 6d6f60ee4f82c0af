#include "editctrlzoom.h"

#include "sequoraview.h"
#include "zoomlevels.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>

CEditCtrlZoom::CEditCtrlZoom(CSequoraView *view, QWidget *parent) : QLineEdit(parent), m_pView(view)
{
    setObjectName(QStringLiteral("zoomEdit"));
    setMaxLength(4);
}

void CEditCtrlZoom::SetZoomText(unsigned level)
{
    m_strLastText = QString::asprintf("%3u%%", level);
    setText(m_strLastText);
    setModified(false);
}

void CEditCtrlZoom::focusInEvent(QFocusEvent *event)
{
    m_strLastText = text();
    QLineEdit::focusInEvent(event);
}

void CEditCtrlZoom::focusOutEvent(QFocusEvent *event)
{
    // Left without Enter, the box shows the level in force again (its own list keeps the text).
    if (isModified() && event->reason() != Qt::PopupFocusReason) {
        setText(m_strLastText);
        setModified(false);
    }
    QLineEdit::focusOutEvent(event);
}

void CEditCtrlZoom::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        apply();
        return;
    case Qt::Key_Escape:
        if (isModified()) {
            setText(m_strLastText);
            setModified(false);
        }
        m_pView->setFocus();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CEditCtrlZoom::apply()
{
    // The leading number, as atol reads it: "150%" is 150, no digits at all is 0; compared
    // unsigned, so a minus sign makes it far too large.
    const QString t = text().trimmed();
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == QLatin1Char('-');
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    qint64 value = 0;
    while (i < t.size() && t[i].isDigit() && value < 100000)
        value = value * 10 + t[i++].digitValue();
    if (negative && value != 0)
        value = -1;

    if (value < qint64(ZOOM_MIN) || value > qint64(ZOOM_MAX)) {
        QMessageBox::information(
            this, QApplication::applicationName(),
            tr("Please enter a zoom level between %1 and %2.").arg(ZOOM_MIN).arg(ZOOM_MAX));
        setText(m_strLastText);
        setModified(false);
        setFocus();
        return;
    }
    // Applied once this handler has returned, as a posted message would be.
    QMetaObject::invokeMethod(m_pView, "OnApplyZoomLevel", Qt::QueuedConnection, Q_ARG(bool, false),
                              Q_ARG(unsigned, unsigned(value)));
}
