/*
 * Builds a fixed-size dialog of white labels over a picture, with two links that open outside the
 * program. The constructor makes the labels through whiteLabel() and link(), gives both links one
 * shared LinkOpener and stacks everything in a vertical layout, while paintEvent() draws the
 * picture beneath. A link's visible text is also its target, so changing the text changes what a
 * click opens.
 */
#include "aboutdlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel *whiteLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Without the transparent background a style could fill the label's rectangle and cover the
    // picture.
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

QLabel *link(const QString &url, const char *name, QWidget *parent)
{
    QLabel *label = whiteLabel(url, name, parent);
    // font() gives a copy, so the underline shows only once the copy is set back.
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Opens the link with the desktop's handler when its line is clicked.
class LinkOpener : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto *label = qobject_cast<QLabel *>(watched))
                QDesktopServices::openUrl(QUrl(label->text()));
        // The click is only observed: false lets the label handle the event as well.
        return false;
    }
};

} // namespace

QString CAboutDlg::versionText()
{
    return tr("%1\nProduct Version: %2\nFile Version: %3\n")
        .arg(QStringLiteral(SEQUORA_COPYRIGHT), QStringLiteral(SEQUORA_VERSION),
             QStringLiteral(SEQUORA_FILE_VERSION));
}

QString CAboutDlg::mailLink()
{
    return QStringLiteral("mailto:support@corvane.example");
}

QString CAboutDlg::webLink()
{
    return QStringLiteral("https://corvane.example/sequora-pro");
}

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(tr("About Sequora Pro"));
    setFixedSize(520, 330);

    QLabel *title = whiteLabel(tr("Sequora Pro"), "titleText", this);
    QFont big = title->font();
    big.setPixelSize(32);
    big.setBold(true);
    title->setFont(big);
    // versionText() ends in a newline, which would add an empty line to the label.
    QLabel *version = whiteLabel(versionText().trimmed(), "versionText", this);
    QLabel *address = whiteLabel(tr("Corvane Software\n12 Quay Street, Harbourside\n"
                                    "Telephone +1 555 0100, Fax +1 555 0199"),
                                 "addressText", this);
    // The dialog owns the filter, so it lives as long as the links it watches.
    auto *opener = new LinkOpener(this);
    QLabel *mail = link(mailLink(), "mailLink", this);
    QLabel *web = link(webLink(), "webLink", this);
    mail->installEventFilter(opener);
    web->installEventFilter(opener);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(address);
    layout->addWidget(mail);
    layout->addWidget(web);
    layout->addStretch();
    layout->addWidget(buttons);
}

void CAboutDlg::paintEvent(QPaintEvent *)
{
    // Loaded at the first paint and shared by later ones; a QPixmap needs the running GUI
    // application.
    static const QPixmap picture(QStringLiteral(":/icons/about.png"));
    // Stretched to the whole dialog, whatever the picture's own proportions.
    QPainter(this).drawPixmap(rect(), picture);
}
