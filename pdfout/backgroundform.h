#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <memory>

class PdfStreamWriter;

// A page of a PDF file as a form XObject, to be drawn under every sheet: imported once with qpdf
// and written once; sheets refer to it. The form shows the page's media box, turned by the page's
// rotation, with its lower-left corner at (0, 0) and its natural size in points, mapped by the
// placement onto the pages that draw it.
class BackgroundForm
{
public:
    BackgroundForm();
    ~BackgroundForm();

    // Asks, before load(), for a form fit for a PDF/X-4 file: what the standard forbids in the
    // page is made conforming where that keeps its look (device RGB taken as `rgbProfile`, an
    // ICC profile of three components, sRGB) and named otherwise. Without it the form is the
    // page as it is.
    void setPdfx(const QByteArray &rgbProfile);
    // False, with the reason, when the page cannot be imported: everything the form takes from
    // the file is read and checked here, before anything is written.
    bool load(const QByteArray &pdf, int page, QString *error);
    // Object numbers 3… are the form's own: the writer starts its free numbers after them.
    int objectsEnd() const;
    // Writes the form's objects; returns the form's object number, or 0 with the reason when
    // the file could not be read after all. Its content stays compressed, one copy of one
    // stream in memory at a time.
    int write(PdfStreamWriter &writer, QString *error);
    // After load() with setPdfx(): what keeps the form from conforming (empty: it conforms), and
    // what was changed to make it conform; each a line for the user.
    QStringList pdfxProblems() const { return m_pdfxProblems; }
    QStringList pdfxChanges() const { return m_pdfxChanges; }
    // The object number of the RGB profile's stream among the form's, for the pages to use as
    // well; 0 when the form has none.
    int rgbProfileObject() const { return m_rgbProfileObject; }
    // The form's size in points, as shown (turned).
    QSizeF size() const { return m_size; }
    // Where the page as shown (points, lower-left corner at (0, 0)) goes on the pages that draw
    // it, set before write(); at its natural size where the drawing page's origin is by default.
    void setPlacement(const QTransform &placement) { m_placement = placement; }
    // Lets the form show `points` beyond the page's edges as placed, where its content reaches
    // there: the bleed of a print-ready file. Set before write().
    void setBleed(double points) { m_bleed = points; }

private:
    struct Data;
    std::unique_ptr<Data> d;
    QSizeF m_size;
    QTransform m_turn;      // the media box onto the page as shown
    QTransform m_placement; // the page as shown onto the drawing page
    double m_bleed = 0;
    bool m_pdfx = false;
    QByteArray m_rgbProfile;
    QStringList m_pdfxProblems;
    QStringList m_pdfxChanges;
    int m_rgbProfileObject = 0;
};
