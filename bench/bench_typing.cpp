// Typing a 7-digit Start Number, in descending order, into a template of 500 heads: every
// keystroke re-measures and repaints every head. Time per keystroke until the view has repainted.
// Usage: bench_typing
#include "benchsupport.h"
#include "editor/editorcontroller.h"
#include "editor/sequoraview.h"
#include "frame/leftdialogbar.h"
#include "frame/mainframe.h"
#include "render/displaysettings.h"
#include "render/fontmeasurer.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    EditorController editor;
    DisplaySettings display;
    CMainFrame frame(&editor, display);
    showAndWait(frame);
    Template doc;
    const FontMeasurer measurer;
    doc.heads.append(doc.newHead(&measurer));
    for (int i = 1; i < 500; ++i) {
        Head h = doc.newHead(&measurer);
        h.pos = {45 * (4 + (i % 20) * 12), -45 * (8 + (i / 20) * 12)};
        h.seed = i * 100;
        h.font.height = -10;
        doc.heads.append(h);
    }
    editor.reset(doc);
    CLeftDialogBar *panel = frame.settingsPanel();
    panel->descending()->click();
    QLineEdit *start = panel->startNumber();
    start->setFocus();
    QApplication::processEvents();

    const int rounds = 10;
    QElapsedTimer t;
    qint64 total = 0;
    int keys = 0;
    for (int r = 0; r < rounds; ++r) {
        start->selectAll();
        for (const char c : QByteArray("1234567")) {
            t.start();
            QTest::keyClick(start, c);
            QApplication::processEvents(); // the repaint the change asked for
            total += t.nsecsElapsed();
            ++keys;
        }
    }
    std::printf("typing a Start Number into 500 heads (descending): %.2f ms per keystroke, repaint "
                "included\n",
                total / 1e6 / keys);
    return 0;
}
