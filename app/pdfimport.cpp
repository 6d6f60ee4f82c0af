#include "pdfimport.h"

#include "dialogs/dlgimportpdf.h"
#include "dialogs/paperlist.h"
#include "model/cp1252.h"
#include "model/sequoradoc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CPdfImport", text);
}

} // namespace

bool CPdfImport::LoadPdf(const QString &path, int p, bool clearOnFailure)
{
    auto fail = [&](const QString &message, bool clear) {
        QMessageBox::warning(m_pParent, QApplication::applicationName(), message, QMessageBox::Ok);
        if (clear && clearOnFailure)
            m_pDoc->ClearPdf();
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("%1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), file.errorString()), false);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(tr("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()), false);

    std::shared_ptr<const PdfContent> content;
    try {
        content = PdfContent::open(bytes);
    } catch (const PdfError &e) {
        // A file that is no usable PDF changes nothing: the template keeps its background.
        return fail(QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(path), e.message()), false);
    }
    PdfPage page;
    double W = 0, H = 0;
    try {
        page = PdfPage(content, p);
        const QSizeF inches = page.displaySizeInches(); // as a viewer shows it, turned
        W = inches.width();
        H = inches.height();
    } catch (const PdfError &e) {
        return fail(e.message(), true);
    }

    // The page against the template, exactly, unless the template is being made from it.
    const float w = float(m_pDoc->m_nPaperWidth / 1440.0);
    const float h = float(m_pDoc->m_nPaperHeight / 1440.0);
    bool mismatch = false;
    if (!m_pDoc->m_bNewFromPdf)
        mismatch = m_pDoc->m_wOrientation == 1 ? (double(w) != W || double(h) != H)
                                               : (double(h) != W || double(w) != H);
    bool takePageSize = m_pDoc->m_bNewFromPdf != 0;
    int chosen = p;
    if (mismatch || content->pageCount() > 1) {
        CDlgImportPDF dialog(w, h, m_pDoc->m_wOrientation, content, m_units, m_pParent);
        dialog.m_bCompareSize = !m_pDoc->m_bNewFromPdf;
        if (dialog.exec() != QDialog::Accepted) {
            if (clearOnFailure)
                m_pDoc->ClearPdf();
            return false;
        }
        chosen = dialog.m_nPage;
        W = dialog.m_fPageWidth;
        H = dialog.m_fPageHeight;
        if (dialog.m_nSizeOption == CDlgImportPDF::UsePageSize) {
            m_pDoc->ResetNumbering(false);
            takePageSize = true;
        }
    }
    try {
        m_pDoc->SetPdf(content, Cp1252::fromUnicode(QDir::toNativeSeparators(path)), chosen);
    } catch (const PdfError &e) {
        return fail(e.message(), true);
    }
    if (takePageSize) {
        // The paper is held in portrait terms; a wider page makes a landscape template.
        const bool portrait = W <= H;
        m_pDoc->m_wOrientation = portrait ? 1 : 2;
        m_pDoc->m_nPaperWidth = SaturatedTwips((portrait ? W : H) * 1440);
        m_pDoc->m_nPaperHeight = SaturatedTwips((portrait ? H : W) * 1440);
    }
    return m_pDoc->GetPdfPage().IsValid();
}

void CPdfImport::SelectPaperForPage()
{
    CPaperList papers;
    papers.LoadPaperList(Cp1252::toUnicode(m_pDoc->m_strPrinterName));
    const std::uint16_t code =
        papers.FindPaperByArea(float(m_pDoc->m_nPaperWidth / 1440.0), float(m_pDoc->m_nPaperHeight / 1440.0));
    if (code == CPaperList::NO_PAPER) {
        QMessageBox::warning(m_pParent, QApplication::applicationName(),
                             tr("Warning: The PDF page size is not supported by the selected printer and Print "
                                "Preview will not be rendered accurately.\n\nYou must choose the appropriate paper "
                                "size in the print dialog when printing."),
                             QMessageBox::Ok);
        m_pDoc->m_wPaperCode = CPaperList::FALLBACK_PAPER_CODE;
    } else {
        m_pDoc->m_wPaperCode = code;
    }
}
