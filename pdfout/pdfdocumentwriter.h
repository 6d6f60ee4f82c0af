#pragma once

#include "pdfcontentbuilder.h"

#include <QByteArray>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BackgroundForm;
class FontEmbedder;
class PdfPageTree;
class PdfStreamWriter;
class PdfTextShaper;
class QIODevice;

// How the file is made for a press; all off, the plain file. The page size the writer is given
// is the trim box: a bleed and the marks make the media box larger around it (the pages keep
// their coordinates, the media box reaching below zero), so what the pages draw stays in place.
struct PdfPrintReady
{
    // PDF/X-4: PDF 1.6, the output intent with its profile, XMP metadata, the file's ID, DeviceRGB
    // as ICC-based sRGB.
    bool pdfx = false;
    QByteArray outputProfile;                   // ICC, CMYK output class
    QByteArray rgbProfile;                      // ICC, sRGB
    QString condition, registry, conditionInfo; // the output condition, as the intent names it
    double bleed = 0;                           // points beyond the trim box on every side
    bool marks = false;                         // crop and registration marks outside the bleed
    // The background reaches into the bleed by its form's own content beyond its page (off for
    // a background drawn once on every ticket, whose neighbours it would cover).
    bool backgroundBleeds = true;

    bool isPlain() const { return !pdfx && bleed <= 0 && !marks; }
};

// A PDF file of pages of one size that share their resources (the fonts, one background form),
// written as a stream: each page goes out as soon as its content is built, memory stays small
// however many pages there are. In this order: setBackground() (it may refuse: nothing is
// written then), begin(), for each page content() and addPage(), finish().
class PdfDocumentWriter
{
public:
    // The version of the qpdf library that takes the backgrounds over (for --version).
    static QString qpdfVersion();

    // `pageCount` pages of `pageSize` points are to be written to `out` (not owned).
    PdfDocumentWriter(QIODevice *out, QSizeF pageSize, qint64 pageCount);
    // The document's Title and Creator, written at finish() (before it: any time).
    void setInfo(const QString &title, const QString &creator);
    // Before begin(): the file made for a press.
    void setPrintReady(const PdfPrintReady &settings);
    // What in the background keeps the file from being PDF/X; empty when it conforms (or there
    // is none). Asked after setBackground() with its PDF/X profile.
    QStringList backgroundPdfxProblems() const;
    ~PdfDocumentWriter();

    // Whether text in this font can be written with the font embedded; if not, *why says why.
    static bool canEmbed(const QFont &font, QString *why);

    // Page `page` (1-based) of the PDF file `pdf` as the form background(): the page as shown
    // (turned by its rotation; points, origin at its lower-left corner) mapped by `placement`
    // onto these pages (points, origin at the lower-left). False, with the reason, when the page
    // cannot be taken over as vectors. With `pdfxRgbProfile` (an sRGB ICC profile) the form is
    // made fit for PDF/X-4 where it can be (BackgroundForm::setPdfx()).
    bool setBackground(const QByteArray &pdf, int page, const QTransform &placement, QString *why,
                       const QByteArray *pdfxRgbProfile = nullptr);
    // The form set, for its PDF/X problems and changes; null when there is none.
    const BackgroundForm *backgroundForm() const { return m_form.get(); }
    PdfForm background() const { return m_background; }

    // Writes the file's start and the background; false, with the reason, when that failed.
    bool begin(QString *why);
    // A font for text on the pages; canEmbed() must have accepted it.
    PdfFont font(const QFont &font);
    // Text in any script in this font, as glyphs (one shaper a font, kept by the writer);
    // FontEmbedder::canEmbedGlyphs() must have accepted the faces it takes.
    PdfTextShaper &shaper(const QFont &font);
    // A spot ink's colour: the plate named `name` (UTF-8) at full tint, `cmyk` (0-1) standing in
    // for it where that plate is not made. One Separation colour space for each name and
    // alternate, in the pages' resources.
    PdfColor separation(const QByteArray &name, const std::array<double, 4> &cmyk);
    // The graphics state that overprints: what it paints leaves the other plates as they are
    // (/OPM 1: also the process plates a CMYK colour gives 0). In the pages' resources once
    // asked for.
    PdfGraphicsState overprint();
    // The content of the page being built, empty again after each addPage().
    PdfContentBuilder &content() { return *m_content; }
    // Writes the page with the content built, or blank when there is none.
    void addPage() { addPage(m_content->data()); }
    // Writes the page with `content` (a copy of content() made elsewhere) in place of content().
    void addPage(std::string_view content);
    // Writes the fonts, the page tree, the catalog and the cross-references; false, with the
    // reason, when a write failed.
    bool finish(QString *why);

    // Whether a write failed so far, and why.
    bool failed() const;
    QString errorString() const;

private:
    // The spot inks' colour spaces, written out; their entries of /ColorSpace.
    std::string writeSeparations();

    QSizeF m_pageSize;
    qint64 m_pageCount;
    std::unique_ptr<PdfStreamWriter> m_writer;
    std::unique_ptr<BackgroundForm> m_form;
    PdfForm m_background;
    int m_formObject = 0;
    int m_catalog = 0;
    std::unique_ptr<PdfPageTree> m_tree;
    std::unique_ptr<FontEmbedder> m_fonts;
    std::unique_ptr<PdfContentBuilder> m_content;
    std::vector<std::pair<QString, std::unique_ptr<PdfTextShaper>>> m_shapers;
    struct Separation
    {
        QByteArray name;
        std::array<double, 4> cmyk;
    };
    std::vector<Separation> m_separations;
    bool m_overprint = false;
    std::string m_page; // a page's dictionary, reused
    QString m_title, m_creator;

    void beginPrintReady();
    std::string printReadyColorSpaces() const; // the entries of the pages' /ColorSpace
    int writePdfxMetadata(QByteArray *id);
    PdfPrintReady m_ready;
    std::string m_boxes; // the page's /TrimBox and /BleedBox
    int m_outputProfile = 0, m_rgbProfile = 0, m_marksForm = 0;
    int m_openMarks = 0, m_closeMarks = 0; // streams around a page's content with the marks
};
