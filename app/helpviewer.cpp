/*
 * Finds the user guide and shows it, in the desktop's own PDF program or in a dialog that holds
 * each page as a picture. ShowHelpTopics gets the path from UserGuidePath, asks desktopOpensPdf,
 * and falls back to HelpViewer also when openUrl reports failure. HelpViewer reads and draws the
 * whole file in its constructor, and a PdfError thrown there ends up in a message box.
 */
#include "helpviewer.h"

#include "pdf/pdfcontent.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Whether the desktop has a program for PDF files: xdg-open alone succeeds even without one.
bool desktopOpensPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // With xdg-mime missing, not starting or not done within 3 seconds, the answer is yes, and the
    // result of openUrl decides.
    if (query.isEmpty())
        return true;
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                    QStringLiteral("application/pdf")});
    if (!p.waitForFinished(3000))
        return true;
    return !p.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

HelpViewer::HelpViewer(const QString &pdfPath, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Sequora Pro Help"));
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        throw PdfError(file.errorString());
    const auto content = PdfContent::open(file.readAll());
    m_nPages = content->pageCount();

    auto *pages = new QWidget;
    auto *column = new QVBoxLayout(pages);
    const double dpr = devicePixelRatioF();
    for (int n = 1; n <= m_nPages; ++n) {
        const PdfPage page(content, n);
        // At a pixel ratio of 2 the page is drawn at 192 dots per inch; setDevicePixelRatio then
        // keeps it at its 96-dpi size on screen, sharp instead of enlarged.
        QImage image = page.render(page.pixelSize(96 * dpr, 96 * dpr));
        image.setDevicePixelRatio(dpr);
        auto *label = new QLabel(pages);
        label->setPixmap(QPixmap::fromImage(image));
        column->addWidget(label, 0, Qt::AlignHCenter);
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(pages);
    scroll->setBackgroundRole(QPalette::Dark);
    (new QVBoxLayout(this))->addWidget(scroll);
    // A page's width, and no taller than the screen it opens on.
    QSize size(880, 900);
    // With 1366 x 768 available, 880 x 900 becomes 880 x 691.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
}

QString UserGuidePath(const QString &moduleDir)
{
    const QString name = QStringLiteral("SQ2ProHelp.pdf");
    // moduleDir must end with a slash, since the name is joined straight onto it. The copy beside
    // the program wins when both exist.
    for (const QString &path :
         {moduleDir + name,
          QDir::cleanPath(moduleDir + QStringLiteral(SQ_DATA_FROM_BIN "/doc/sequora/") + name)})
        if (QFile::exists(path))
            return path;
    return {};
}

void ShowHelpTopics(const QString &moduleDir, QWidget *parent)
{
    const QString path = UserGuidePath(moduleDir);
    if (path.isEmpty()) {
        QMessageBox::warning(parent, QApplication::applicationName(),
                             HelpViewer::tr("The user guide SQ2ProHelp.pdf is not installed."),
                             QMessageBox::Ok);
        return;
    }
    if (desktopOpensPdf() && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    try {
        // If the constructor throws, C++ frees the unfinished dialog; once shown, it deletes
        // itself on closing.
        auto *viewer = new HelpViewer(path, parent);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
    } catch (const PdfError &e) {
        QMessageBox::warning(parent, QApplication::applicationName(), e.message(), QMessageBox::Ok);
    }
}
