#include "pdfimport.h"

#include "dialogs/dlgimportpdf.h"
#include "dialogs/paperlist.h"
#include "model/template.h"
#include "model/units.h"
#include "pdf/pdfcontent.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(CPdfImport)
};

void clearPdf(Template &t)
{
    t.pdf.clear();
    t.pdfFileName.clear();
    t.pdfPage = 1;
    t.backgroundAtOwnSize = false;
}

} // namespace

bool CPdfImport::LoadPdf(const QString &path, int p, bool clearOnFailure)
{
    auto fail = [&](const QString &message, bool clear) {
        QMessageBox::warning(m_parent, QApplication::applicationName(), message, QMessageBox::Ok);
        if (clear && clearOnFailure)
            clearPdf(*m_tmpl);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Tr::tr("%1 cannot be opened: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()),
                    false);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(
            Tr::tr("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()),
            false);

    std::shared_ptr<const PdfContent> content;
    try {
        content = PdfContent::open(bytes);
    } catch (const PdfError &e) {
        // A file that is no usable PDF changes nothing: the template keeps its background.
        return fail(QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), e.message()),
                    false);
    }
    double W = 0, H = 0;
    try {
        const PdfPage page(content, p);
        const QSizeF inches = page.displaySizeInches(); // as a viewer shows it, turned
        W = inches.width();
        H = inches.height();
    } catch (const PdfError &e) {
        return fail(e.message(), true);
    }

    // The page against the template, exactly, unless the template is being made from it.
    const bool portrait = m_tmpl->orientation == Orientation::Portrait;
    const float w = float(TwipsToInches(m_tmpl->paper.cx));
    const float h = float(TwipsToInches(m_tmpl->paper.cy));
    bool mismatch = false;
    if (!m_newFromPdf)
        mismatch =
            portrait ? (double(w) != W || double(h) != H) : (double(h) != W || double(w) != H);
    bool takePageSize = m_newFromPdf;
    bool chosenSize = false; // the user asked for the page's size
    int chosen = p;
    if (mismatch || content->pageCount() > 1) {
        CDlgImportPDF dialog(w, h, portrait ? 1 : 2, content, m_units, m_parent);
        dialog.m_bCompareSize = !m_newFromPdf;
        if (dialog.exec() != QDialog::Accepted) {
            if (clearOnFailure)
                clearPdf(*m_tmpl);
            return false;
        }
        chosen = dialog.m_nPage;
        W = dialog.m_fPageWidth;
        H = dialog.m_fPageHeight;
        if (dialog.m_nSizeOption == CDlgImportPDF::UsePageSize) {
            m_tmpl->resetNumbering();
            takePageSize = true;
            chosenSize = true;
        }
    }
    try {
        PdfPage(content, chosen);
    } catch (const PdfError &e) {
        return fail(e.message(), true);
    }
    m_tmpl->pdf = bytes;
    m_tmpl->pdfFileName = QDir::toNativeSeparators(path);
    m_tmpl->pdfPage = chosen;
    // A page that fits twice or more on the printer's paper is one ticket's artwork: a new
    // template is the sheet it is printed on, the artwork repeated by Arrange Tickets.
    const double across = portrait ? w : h, down = portrait ? h : w;
    const bool ticket = (2 * W <= across && H <= down) || (W <= across && 2 * H <= down);
    // Shown, like printed, as the one ticket it is until Arrange Tickets repeats it; an imported
    // page takes the template's page or is fitted to it.
    m_tmpl->backgroundAtOwnSize = m_newFromPdf && ticket && !chosenSize;
    if (takePageSize && !m_tmpl->backgroundAtOwnSize) {
        // The paper is held in portrait terms; a wider page makes a landscape template.
        const bool tall = W <= H;
        m_tmpl->orientation = tall ? Orientation::Portrait : Orientation::Landscape;
        m_tmpl->paper.cx = SaturatedTwips((tall ? W : H) * TWIPS_PER_INCH);
        m_tmpl->paper.cy = SaturatedTwips((tall ? H : W) * TWIPS_PER_INCH);
    }
    return true;
}

void CPdfImport::SelectPaperForPage()
{
    CPaperList papers;
    papers.LoadPaperList(m_tmpl->printerName);
    const std::uint16_t code = papers.FindPaperByArea(float(TwipsToInches(m_tmpl->paper.cx)),
                                                      float(TwipsToInches(m_tmpl->paper.cy)));
    if (code == CPaperList::NO_PAPER) {
        QMessageBox::warning(
            m_parent, QApplication::applicationName(),
            Tr::tr("Warning: The PDF page size is not supported by the selected printer and Print "
                   "Preview will not be rendered accurately.\n\nYou must choose the appropriate "
                   "paper size in the print dialog when printing."),
            QMessageBox::Ok);
        m_tmpl->paperCode = CPaperList::FALLBACK_PAPER_CODE;
    } else {
        m_tmpl->paperCode = code;
    }
}
