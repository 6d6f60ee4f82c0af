#pragma once

#include "model/template.h"
#include "render/coordinates.h"
#include "render/drawingcache.h"
#include "render/sheetpainter.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class PreviewCanvas;

// The print preview: one or two sheets side by side, paged with Next Page and Prev Page and
// zoomed in two steps. A sheet is drawn only while it is on display, so a job of any length
// opens at once; the background is rasterised once per preview at 96 dpi (times the screen's
// device pixel ratio). exec() returns PrintRequested when the user chose Print....
class CPrintPreview : public QDialog
{
    Q_OBJECT
public:
    enum
    {
        PrintRequested = 2
    };

    CPrintPreview(const Template &doc, const DeviceGeometry &geometry, QWidget *parent = nullptr);
    ~CPrintPreview() override;

    qint64 currentSheet() const { return m_nCurrent; }
    // Shows the sheet (the first of two), kept within the job.
    void setCurrentSheet(qint64 sheet);
    // What the status line says of the sheets shown: their numbers, head by head, and the data
    // file's row beside each number that takes one.
    QString sheetText() const;
    bool fitsWidth() const { return m_fitWidth; }
    int pagesShown() const { return m_nPages; }
    int zoomState() const { return m_nZoomState; }

public slots:
    void nextPage();
    void prevPage();
    void togglePages();
    void zoomIn();
    void zoomOut();
    void fitPage();
    void fitWidth();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PreviewCanvas;
    void refresh();
    // A data file's row as the status line shows it: its values, or why it cannot be read.
    QString rowText(qint64 row) const;

    const Template m_doc; // its own copy: the job as it goes to paper
    DeviceGeometry m_geometry;
    DrawingCache m_drawing;
    SheetDescription m_sheet;
    SheetRaster m_background;
    qint64 m_nSheets;
    qint64 m_nCurrent = 1;
    int m_nPages = 1;
    int m_nZoomState = 0;    // 0 whole sheets, 1 and 2 larger
    bool m_fitWidth = false; // the sheets fill the width rather than the whole view
    PreviewCanvas *m_canvas;
    QScrollArea *m_scroll;
    QLabel *m_sheetLabel;
    QLabel *m_numbersLabel;
    QLineEdit *m_sheetField;
    QPushButton *m_next, *m_prev, *m_pages, *m_zoomIn, *m_zoomOut;
    mutable qint64 m_shownRow = -1;
    mutable QString m_shownRowText;
};
