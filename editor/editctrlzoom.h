#pragma once

#include <QLineEdit>

class CSequoraView;

// The zoom box's edit field: Enter applies the level typed (25 to 400), Escape gives up the
// edit; both hand the focus back to the view.
class CEditCtrlZoom : public QLineEdit
{
    Q_OBJECT
public:
    explicit CEditCtrlZoom(CSequoraView *view, QWidget *parent = nullptr);

    // Shows a level as "%3u%%" and remembers it as the text to go back to.
    void SetZoomText(unsigned level);
    const QString &lastText() const { return m_strLastText; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void apply();

    CSequoraView *m_pView;
    QString m_strLastText = QStringLiteral("100%");
};
