#include "pdfdocumentwriter.h"

#include "backgroundform.h"
#include "fontembedder.h"
#include "pagetree.h"
#include "pdftextshaper.h"
#include "pdfwriter.h"

#include <qpdf/QPDF.hh>

PdfDocumentWriter::PdfDocumentWriter(QIODevice *out, QSizeF pageSize, qint64 pageCount)
    : m_pageSize(pageSize), m_pageCount(std::max<qint64>(pageCount, 0)),
      m_writer(std::make_unique<PdfStreamWriter>(out)),
      m_fonts(std::make_unique<FontEmbedder>(*m_writer)),
      m_content(std::make_unique<PdfContentBuilder>(m_fonts.get()))
{
}

PdfDocumentWriter::~PdfDocumentWriter() = default;

bool PdfDocumentWriter::canEmbed(const QFont &font, QString *why)
{
    return FontEmbedder::canEmbed(font, why);
}

bool PdfDocumentWriter::setBackground(const QByteArray &pdf, int page, const QTransform &placement,
                                      QString *why, const QByteArray *pdfxRgbProfile)
{
    auto form = std::make_unique<BackgroundForm>();
    if (pdfxRgbProfile)
        form->setPdfx(*pdfxRgbProfile);
    if (!form->load(pdf, page, why))
        return false;
    form->setPlacement(placement);
    m_form = std::move(form);
    m_background = PdfForm{0};
    return true;
}

bool PdfDocumentWriter::begin(QString *why)
{
    // The form keeps the object numbers it was imported with: the document's own come after.
    m_writer->begin(m_form ? m_form->objectsEnd() : 1);
    if (m_form) {
        m_formObject = m_form->write(*m_writer, why);
        if (!m_formObject)
            return false;
    }
    m_catalog = m_writer->reserve();
    m_tree = std::make_unique<PdfPageTree>(*m_writer, m_pageCount);
    return true;
}

PdfFont PdfDocumentWriter::font(const QFont &font)
{
    return m_fonts->use(font);
}

PdfTextShaper &PdfDocumentWriter::shaper(const QFont &font)
{
    for (const auto &[key, shaper] : m_shapers)
        if (key == font.key())
            return *shaper;
    m_shapers.emplace_back(font.key(), std::make_unique<PdfTextShaper>(*m_fonts, font));
    return *m_shapers.back().second;
}

PdfColor PdfDocumentWriter::separation(const QByteArray &name, const std::array<double, 4> &cmyk)
{
    std::array<double, 4> alternate;
    for (size_t i = 0; i < 4; ++i)
        alternate[i] = PdfSyntax::toDouble(
            std::clamp<PdfSyntax::Fixed>(PdfSyntax::toFixed(cmyk[i]), 0, PdfSyntax::kOne));
    PdfColor color;
    color.m_space = PdfColor::Space::Separation;
    for (size_t i = 0; i < m_separations.size(); ++i) {
        if (m_separations[i].name == name && m_separations[i].cmyk == alternate) {
            color.m_separation = int(i);
            return color;
        }
    }
    m_separations.push_back({name, alternate});
    color.m_separation = int(m_separations.size() - 1);
    return color;
}

PdfGraphicsState PdfDocumentWriter::overprint()
{
    m_overprint = true;
    return PdfGraphicsState{0};
}

void PdfDocumentWriter::addPage(std::string_view data)
{
    if (!m_tree)
        return; // not begun
    const int page = m_writer->reserve();
    m_page.assign("<</Type/Page/Parent ");
    PdfSyntax::appendInteger(m_page, m_tree->parentOfNext());
    m_page += " 0 R";
    if (!data.empty()) {
        const int contents = m_writer->reserve();
        // Written as it is: a sheet's content is small, and compressing it would cost more
        // time than the bytes it saves.
        m_writer->writeStream(contents, {}, QByteArrayView(data.data(), qsizetype(data.size())));
        m_page += "/Contents ";
        PdfSyntax::appendInteger(m_page, contents);
        m_page += " 0 R";
    }
    m_page += ">>";
    m_writer->writePacked(page, QByteArrayView(m_page.data(), qsizetype(m_page.size())));
    m_tree->add(page);
    m_content->clear();
}

void PdfDocumentWriter::setInfo(const QString &title, const QString &creator)
{
    m_title = title;
    m_creator = creator;
}

bool PdfDocumentWriter::finish(QString *why)
{
    if (!m_tree)
        return false; // not begun: there is no file to finish
    std::string inherited = "/MediaBox [0 0 ";
    PdfSyntax::appendNumber(inherited, m_pageSize.width());
    inherited += ' ';
    PdfSyntax::appendNumber(inherited, m_pageSize.height());
    inherited += "] /Resources << /Font << ";
    inherited += m_fonts->write().toStdString();
    inherited += ">> ";
    if (m_formObject) {
        inherited += "/XObject << /X1 ";
        PdfSyntax::appendInteger(inherited, m_formObject);
        inherited += " 0 R >> ";
    }
    // The heads' inks: named only when a head uses them.
    if (const std::string colorSpaces = writeSeparations(); !colorSpaces.empty())
        inherited += "/ColorSpace << " + colorSpaces + ">> ";
    if (m_overprint) {
        const int object = m_writer->reserve();
        m_writer->writeObject(object, "<< /Type /ExtGState /OP true /op true /OPM 1 >>");
        inherited += "/ExtGState << /GS1 ";
        PdfSyntax::appendInteger(inherited, object);
        inherited += " 0 R >> ";
    }
    inherited += "/ProcSet [/PDF /Text /ImageB /ImageC /ImageI] >>";
    m_tree->finish(QByteArray::fromStdString(inherited));
    m_writer->writeObject(m_catalog, "<< /Type /Catalog /Pages " +
                                         QByteArray::number(m_tree->root()) + " 0 R >>");
    int info = 0;
    if (!m_title.isEmpty() || !m_creator.isEmpty()) {
        // Text strings in UTF-16BE with its byte-order mark: any script, as readers show them.
        const auto text = [](const QString &s) {
            QByteArray bytes("\xFE\xFF", 2);
            for (QChar c : s) {
                bytes += char(c.unicode() >> 8);
                bytes += char(c.unicode() & 0xFF);
            }
            std::string out;
            PdfSyntax::appendLiteral(out,
                                     std::string_view(bytes.constData(), size_t(bytes.size())));
            return out;
        };
        std::string dict = "<< /Title " + text(m_title) + " /Creator " + text(m_creator) + " >>";
        info = m_writer->reserve();
        m_writer->writeObject(info, QByteArray::fromStdString(dict));
    }
    return m_writer->finish(m_catalog, why, info);
}

std::string PdfDocumentWriter::writeSeparations()
{
    std::string entries;
    for (size_t i = 0; i < m_separations.size(); ++i) {
        const Separation &s = m_separations[i];
        // The tint's one input scales the alternate from no ink to the ink's own mix.
        std::string space = "[/Separation ";
        PdfSyntax::appendName(space, std::string_view(s.name.constData(), size_t(s.name.size())));
        space += " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [";
        for (size_t c = 0; c < 4; ++c) {
            PdfSyntax::appendNumber(space, s.cmyk[c]);
            space += c < 3 ? " " : "] /N 1 >>]";
        }
        const int object = m_writer->reserve();
        m_writer->writeObject(object, QByteArray::fromStdString(space));
        entries += "/CS";
        PdfSyntax::appendInteger(entries, qint64(i + 1));
        entries += ' ';
        PdfSyntax::appendInteger(entries, object);
        entries += " 0 R ";
    }
    return entries;
}

bool PdfDocumentWriter::failed() const
{
    return m_writer->failed();
}

QString PdfDocumentWriter::errorString() const
{
    return m_writer->errorString();
}

QString PdfDocumentWriter::qpdfVersion()
{
    return QString::fromStdString(QPDF::QPDFVersion());
}
