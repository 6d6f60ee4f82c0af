#pragma once

#include "pdfcontent.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

// Renders bands of one PDF page on a thread of its own, over a document of its own, so that the
// job waiting for a band can stop at once. Poppler checks its abort callback only between the
// operators of the page's own content: a tiling pattern of billions of cells runs inside one of
// them for as long as it takes.
class PdfBandRenderer
{
public:
    // Opens the page's file again; throws PdfError.
    explicit PdfBandRenderer(const PdfPage &page);
    ~PdfBandRenderer();
    PdfBandRenderer(const PdfBandRenderer &) = delete;
    PdfBandRenderer &operator=(const PdfBandRenderer &) = delete;

    // The band as PdfPage::renderBand gives it. While it renders, `stop` is asked every few
    // hundredths of a second; once it says true, a null image. A band left that way ends on its
    // own thread, touching nothing of the caller's, and this renderer renders no more.
    // Throws PdfError.
    QImage render(double dpiX, double dpiY, const QRect &band, const std::function<bool()> &stop);

    // Bands left rendering after their job stopped waiting for them (for the tests).
    static int abandoned();

private:
    struct Job;
    std::shared_ptr<Job> m_job;
};
