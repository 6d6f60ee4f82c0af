// Importing a 300-page, 50 MB PDF file and choosing page 150: time from the file's choice to the
// first paint of the page, and the memory it took (peak resident size above the level before).
// Usage: bench_import
#include "app/pdfimport.h"
#include "benchsupport.h"
#include "dialogs/dlgimportpdf.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/mainframe.h"
#include "render/displaysettings.h"
#include "testpdf.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>

namespace {

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long currentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// 300 Letter pages, each with a content stream padded to about 170 KB (as scanned or heavy forms
// are).
QByteArray bigPdf(int pages, int padding)
{
    QList<QByteArray> objects;
    auto object = [&](const QByteArray &body) { objects.append(body); };
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 "
               "0 R >> >> "
               "/Contents " +
               QByteArray::number(5 + 2 * i) + " 0 R >>");
        QByteArray stream = "0 0 0 rg 0 0 72 72 re f BT /F1 24 Tf 100 100 Td (Page " +
                            QByteArray::number(i + 1) + ") Tj ET\n";
        while (stream.size() < padding)
            stream +=
                "% filler of a heavy page, never drawn .........................................\n";
        object("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
               "\nendstream");
    }
    return pdfOfObjects(objects);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pdf"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bigPdf(300, 170000));
    }
    const double mb = QFileInfo(path).size() / 1e6;

    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    showAndWait(frame);
    Template doc;
    doc.heads.append(doc.newHead());
    editor.reset(doc);
    CSequoraView *view = frame.GetEditorView();
    QApplication::processEvents();
    const long before = currentKiB();

    // The page dialog answered as a user would: page 150, OK.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        if (auto *d = qobject_cast<CDlgImportPDF *>(QApplication::activeModalWidget())) {
            d->findChild<QLineEdit *>(QStringLiteral("page"))->setText(QStringLiteral("150"));
            d->accept();
            answer.stop();
        }
    });
    answer.start(0);
    QElapsedTimer t;
    t.start();
    // As the Import PDF command does it: into a copy, which becomes one step of the editor.
    Template imported = editor.tmpl();
    CPdfImport import(&imported, false, display.units(), &frame);
    if (!import.LoadPdf(path, 1))
        return 1;
    editor.replaceTemplate(imported, QStringLiteral("Import PDF"));
    view->viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    const long peak = peakKiB();
    std::printf("import of a %.1f MB, 300-page PDF, page %d: %.0f ms to the first paint; memory "
                "%.1f MB above the level "
                "before (%.2f x the file)\n",
                mb, editor.tmpl().pdfPage, ms, (peak - before) / 1024.0,
                (peak - before) / 1024.0 / mb);
    return 0;
}
