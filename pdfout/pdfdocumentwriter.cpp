/*
 * Assembles a PDF file as a stream, each object written as soon as it is known. begin() starts the
 * file, writes the background and the print-ready objects and creates the page tree; addPage()
 * writes a page and joins it to the tree; finish() writes the shared resources into the tree's
 * root, from which the pages inherit them, then the catalog and the Info dictionary. The
 * background and print-ready settings are read in begin() and must be set before it. Fonts, spot
 * inks and overprint are only recorded when asked for, and content names them by number until
 * finish() defines those names. A null m_tree means not begun.
 */
#include "pdfdocumentwriter.h"

#include "backgroundform.h"
#include "fontembedder.h"
#include "pagetree.h"
#include "pdftextshaper.h"
#include "pdfwriter.h"
#include "printmarks.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QUuid>
#include <mutex>
#include <qpdf/QPDF.hh>

namespace {

// A text string in UTF-16BE with its byte-order mark: any script, as readers show them.
std::string textString(const QString &s)
{
    // The length is given because these are raw bytes, not text. Each QChar is one UTF-16 code
    // unit, high byte first: U+00E9 becomes 00 E9, and a character beyond U+FFFF goes as its two
    // surrogates.
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : s) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    std::string out;
    PdfSyntax::appendLiteral(out, std::string_view(bytes.constData(), size_t(bytes.size())));
    return out;
}

// Corners in PDF order, lower left then upper right. Each number is followed by a blank, and the
// last blank is overwritten by the closing bracket.
void appendBox(std::string &out, const char *key, double x0, double y0, double x1, double y1)
{
    out += key;
    out += " [";
    for (const double v : {x0, y0, x1, y1}) {
        PdfSyntax::appendNumber(out, v);
        out += ' ';
    }
    out.back() = ']';
}

QString xmlEscaped(const QString &s)
{
    // Escapes the angle brackets, the ampersand and the double quote, but not the single quote:
    // enough for element text, which is where the XMP puts these strings, but not for an attribute
    // in single quotes.
    return s.toHtmlEscaped();
}

// "+01'00'" in the Info dictionary, "+01:00" in XMP: the same instant in both.
QString zone(const QDateTime &t, const char *separator, const char *end)
{
    // Minutes from UTC. The sign comes from the whole offset, since the hours alone can lose it:
    // -30 gives hours 00 and minutes 30, and must still read -00'30'.
    const int offset = t.offsetFromUtc() / 60;
    return QStringLiteral("%1%2%3%4%5")
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(separator))
        .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(end));
}

// A CMYK profile's quarter of a megabyte took longer to compress than a short job to write: it
// is compressed fast, once for the process (the window's jobs, a job in parts), and written as
// that.
QByteArray deflatedProfile(const QByteArray &profile)
{
    // Shared by every writer in the process, hence the lock. Only the last profile is kept,
    // compared by content, so jobs alternating between two profiles compress each time. The result
    // is returned as a QByteArray of its own, which stays valid when another thread replaces the
    // cached one.
    static std::mutex mutex;
    static QByteArray source, deflated;
    const std::lock_guard lock(mutex);
    if (profile != source || deflated.isEmpty()) {
        // qCompress's zlib stream after its four bytes of length.
        deflated = qCompress(profile, 1).mid(4);
        source = profile;
    }
    return deflated;
}

// A string in ASCII as it is, for names and dates that checkers read as bytes; others as text.
std::string asciiOrText(const QString &s)
{
    // One character outside printable ASCII, a control character included, sends the whole string
    // as UTF-16. What passes is below 0x7F, so toLatin1() loses nothing.
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return textString(s);
    std::string out;
    const QByteArray bytes = s.toLatin1();
    PdfSyntax::appendLiteral(out, std::string_view(bytes.constData(), size_t(bytes.size())));
    return out;
}

} // namespace

// The embedder keeps a reference to the stream writer, and the content builder a pointer to the
// embedder. Members are initialised in the order the class declares them, so it must declare the
// writer, the fonts and the content in this order. A negative page count is taken as 0.
PdfDocumentWriter::PdfDocumentWriter(QIODevice *out, QSizeF pageSize, qint64 pageCount)
    : m_pageSize(pageSize), m_pageCount(std::max<qint64>(pageCount, 0)),
      m_writer(std::make_unique<PdfStreamWriter>(out)),
      m_fonts(std::make_unique<FontEmbedder>(*m_writer)),
      m_content(std::make_unique<PdfContentBuilder>(m_fonts.get()))
{
}

// Defaulted here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
PdfDocumentWriter::~PdfDocumentWriter() = default;

bool PdfDocumentWriter::canEmbed(const QFont &font, QString *why)
{
    return FontEmbedder::canEmbed(font, why);
}

// Loads into a new form and takes it over only on success, so a failed load leaves an earlier
// background in place. The handle's id 0 is drawn as /X1, the name finish() gives the form in the
// resources.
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
    m_writer->begin(m_form ? m_form->objectsEnd() : 1, m_ready.pdfx ? "1.6" : "1.5");
    if (m_form) {
        // The bleed has to be known before the form is written, since write() puts it into the
        // file.
        if (m_ready.bleed > 0 && m_ready.backgroundBleeds)
            m_form->setBleed(m_ready.bleed);
        m_formObject = m_form->write(*m_writer, why);
        if (!m_formObject)
            return false;
    }
    // Reserved now and written in finish(), when the tree's root and the metadata are known. The
    // tree is made only after the form was written: had that failed, m_tree would stay null and
    // addPage() and finish() would do nothing.
    m_catalog = m_writer->reserve();
    m_tree = std::make_unique<PdfPageTree>(*m_writer, m_pageCount);
    beginPrintReady();
    return true;
}

void PdfDocumentWriter::setPrintReady(const PdfPrintReady &settings)
{
    m_ready = settings;
    // A negative bleed counts as none, so the boxes never shrink inside the trim.
    m_ready.bleed = std::max(0.0, settings.bleed);
}

QStringList PdfDocumentWriter::backgroundPdfxProblems() const
{
    return m_form ? m_form->pdfxProblems() : QStringList();
}

void PdfDocumentWriter::beginPrintReady()
{
    if (m_ready.isPlain())
        return;
    // The trim's lower left corner stays the origin and the other boxes reach into negative
    // coordinates, so content is placed the same with or without bleed. A page of 200 by 100 with
    // a bleed of 10 has the trim box 0 0 200 100 and the bleed box -10 -10 210 110. addPage()
    // copies m_boxes into every page.
    const double w = m_pageSize.width(), h = m_pageSize.height(), b = m_ready.bleed;
    m_boxes.clear();
    appendBox(m_boxes, "/TrimBox", 0, 0, w, h);
    if (b > 0)
        appendBox(m_boxes, "/BleedBox", -b, -b, w + b, h + b);
    if (m_ready.pdfx) {
        m_outputProfile = m_writer->reserve();
        const QByteArray profile = deflatedProfile(m_ready.outputProfile);
        // The data is deflated already, so the filter is named here and the stream written as it
        // is; writeDeflated() below takes plain data. /N is the number of colour components: 4 for
        // CMYK, 3 for RGB.
        m_writer->writeStream(m_outputProfile, "/N 4/Filter/FlateDecode", profile);
        // One sRGB profile in the file: the background's, made fit for PDF/X, when it has one.
        m_rgbProfile = m_form ? m_form->rgbProfileObject() : 0;
        if (!m_rgbProfile) {
            m_rgbProfile = m_writer->reserve();
            m_writer->writeDeflated(m_rgbProfile, "/N 3/Alternate/DeviceRGB", m_ready.rgbProfile);
        }
    }
    if (m_ready.marks) {
        // The same margin as the media box in finish(), bleed plus room for marks. If one changes
        // without the other, the form's /BBox clips marks or no longer matches the sheet.
        const double m = b + PrintMarks::kRoom;
        std::string entries = "/Type/XObject/Subtype/Form";
        appendBox(entries, "/BBox", -m, -m, w + m, h + m);
        entries += "/Resources<</ColorSpace<</CS0 ";
        entries += PrintMarks::kRegistration;
        entries += ">>>>";
        m_marksForm = m_writer->reserve();
        const std::string marks = PrintMarks::content(m_pageSize, b);
        m_writer->writeDeflated(m_marksForm,
                                QByteArrayView(entries.data(), qsizetype(entries.size())),
                                QByteArrayView(marks.data(), qsizetype(marks.size())));
        // The page's content goes between these two, its graphics state shut in: the marks
        // come last, over anything the background draws beyond the bleed.
        m_openMarks = m_writer->reserve();
        m_writer->writeStream(m_openMarks, {}, "q\n");
        m_closeMarks = m_writer->reserve();
        // The leading newline keeps Q apart from the page's last operator. /XM is the name
        // finish() gives the marks form.
        m_writer->writeStream(m_closeMarks, {}, "\nQ\n/XM Do\n");
    }
}

std::string PdfDocumentWriter::printReadyColorSpaces() const
{
    std::string out;
    if (m_rgbProfile) {
        // What the heads draw in DeviceRGB is sRGB: no device colour left without a profile.
        out += " /DefaultRGB [/ICCBased ";
        PdfSyntax::appendInteger(out, m_rgbProfile);
        out += " 0 R]";
    }
    return out;
}

PdfFont PdfDocumentWriter::font(const QFont &font)
{
    return m_fonts->use(font);
}

// One shaper for each font key, made on first use. It is held through a pointer, so a reference
// handed out earlier stays valid when m_shapers grows.
PdfTextShaper &PdfDocumentWriter::shaper(const QFont &font)
{
    for (const auto &[key, shaper] : m_shapers)
        if (key == font.key())
            return *shaper;
    m_shapers.emplace_back(font.key(), std::make_unique<PdfTextShaper>(*m_fonts, font));
    return *m_shapers.back().second;
}

// The mix is clamped to 0-1 and rounded to fixed point before it is compared, so values that would
// be written alike share one colour space. The same name with another mix gets its own. Index 0 is
// painted as /CS1, which writeSeparations() defines by position: entries must not be removed or
// reordered.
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

// There is one such state in the document: id 0, which content writes as /GS1. The flag makes
// finish() write its object, so this must be called before then.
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
    // Has to precede m_tree->add() below: the page names its parent by a number reserved here,
    // before that node is written.
    PdfSyntax::appendInteger(m_page, m_tree->parentOfNext());
    m_page += " 0 R";
    m_page += m_boxes;
    // 0 stands for no content, as no PDF object in use has that number.
    int contents = 0;
    if (!data.empty()) {
        contents = m_writer->reserve();
        // Written as it is: a sheet's content is small, and compressing it would cost more
        // time than the bytes it saves.
        m_writer->writeStream(contents, {}, QByteArrayView(data.data(), qsizetype(data.size())));
    }
    if (m_marksForm) {
        // A blank sheet has its marks too: it is cut with the others.
        m_page += "/Contents [";
        // The order matters: the opening q, the page's content, then Q and the marks. With streams
        // 12 and 13 around content 40 this gives [12 0 R 40 0 R 13 0 R], and for a blank sheet [12
        // 0 R 13 0 R].
        for (const int stream : {m_openMarks, contents, m_closeMarks}) {
            if (!stream)
                continue;
            PdfSyntax::appendInteger(m_page, stream);
            m_page += " 0 R ";
        }
        m_page.back() = ']';
    } else if (contents) {
        m_page += "/Contents ";
        PdfSyntax::appendInteger(m_page, contents);
        m_page += " 0 R";
    }
    m_page += ">>";
    m_writer->writePacked(page, QByteArrayView(m_page.data(), qsizetype(m_page.size())));
    m_tree->add(page);
    // Cleared last, because `data` may be a view of this builder's own buffer.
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
    std::string inherited = "/MediaBox [";
    if (m_ready.isPlain()) {
        inherited += "0 0 ";
        PdfSyntax::appendNumber(inherited, m_pageSize.width());
        inherited += ' ';
        PdfSyntax::appendNumber(inherited, m_pageSize.height());
        inherited += ']';
    } else {
        // The trim box, the bleed around it and the room for the marks.
        const double m = m_ready.bleed + (m_ready.marks ? PrintMarks::kRoom : 0);
        inherited.clear();
        appendBox(inherited, "/MediaBox", -m, -m, m_pageSize.width() + m, m_pageSize.height() + m);
    }
    inherited += " /Resources << /Font << ";
    // Fonts are written only now, since their subsets depend on the characters noted across all
    // pages.
    inherited += m_fonts->write().toStdString();
    inherited += ">> ";
    if (m_formObject || m_marksForm) {
        inherited += "/XObject <<";
        if (m_formObject) {
            inherited += " /X1 ";
            PdfSyntax::appendInteger(inherited, m_formObject);
            inherited += " 0 R";
        }
        if (m_marksForm) {
            inherited += " /XM ";
            PdfSyntax::appendInteger(inherited, m_marksForm);
            inherited += " 0 R";
        }
        inherited += " >> ";
    }
    // One colour space dictionary for every page: the heads' inks (named only when a head uses
    // them) and what print-ready output adds.
    if (const std::string colorSpaces = writeSeparations() + printReadyColorSpaces();
        !colorSpaces.empty())
        inherited += "/ColorSpace << " + colorSpaces + ">> ";
    if (m_overprint) {
        const int object = m_writer->reserve();
        // /OP covers strokes and /op fills. With /OPM 1 a DeviceCMYK component of 0 leaves the ink
        // beneath as it is instead of knocking it out.
        m_writer->writeObject(object, "<< /Type /ExtGState /OP true /op true /OPM 1 >>");
        inherited += "/ExtGState << /GS1 ";
        PdfSyntax::appendInteger(inherited, object);
        inherited += " 0 R >> ";
    }
    inherited += "/ProcSet [/PDF /Text /ImageB /ImageC /ImageI] >>";
    // The root carries the resources for every page, so it can be written only once each of them
    // has its object number.
    m_tree->finish(QByteArray::fromStdString(inherited));
    int info = 0;
    QByteArray trailer;
    // Each branch writes the reserved catalog exactly once; the PDF/X one does it inside
    // writePdfxMetadata(). Without a title and a creator the plain file has no Info dictionary,
    // and info stays 0.
    if (m_ready.pdfx) {
        QByteArray id;
        info = writePdfxMetadata(&id);
        trailer = "/ID[<" + id.toHex() + "><" + id.toHex() + ">]";
    } else {
        m_writer->writeObject(m_catalog, "<< /Type /Catalog /Pages " +
                                             QByteArray::number(m_tree->root()) + " 0 R >>");
        if (!m_title.isEmpty() || !m_creator.isEmpty()) {
            std::string dict =
                "<< /Title " + textString(m_title) + " /Creator " + textString(m_creator) + " >>";
            info = m_writer->reserve();
            m_writer->writeObject(info, QByteArray::fromStdString(dict));
        }
    }
    return m_writer->finish(m_catalog, why, info, trailer);
}

// Writes the XMP, the catalog with its output intent and the Info dictionary, and returns the last
// one's number. `id` must not be null: it receives the 16 bytes of the UUID that the XMP names
// too, which finish() puts into the trailer in hex.
int PdfDocumentWriter::writePdfxMetadata(QByteArray *id)
{
    // One instant, to the second, in the Info dictionary and the XMP alike: a checker compares
    // them.
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const QString infoDate =
        now.toString(QStringLiteral("'D:'yyyyMMddHHmmss")) + zone(now, "'", "'");
    const QString xmpDate =
        now.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + zone(now, ":", "");
    const QUuid document = QUuid::createUuid();
    *id = document.toRfc4122();
    const QString uuid = QStringLiteral("uuid:") + document.toString(QUuid::WithoutBraces);
    // Only the producer falls back to a built-in name; an empty creator stays empty in the XMP and
    // in the Info dictionary.
    const QString producer = m_creator.isEmpty() ? QStringLiteral("Sequora Pro") : m_creator;

    // All five values go into one arg() call, which replaces the markers in a single pass: a title
    // that itself contains %2 is left as typed. Chained calls would substitute into it.
    const QString xmp =
        QStringLiteral(
            "<?xpacket begin=\"\xFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "<rdf:Description rdf:about=\"\"\n"
            " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
            " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
            " xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\"\n"
            " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"\n"
            " xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\">\n"
            "<dc:format>application/pdf</dc:format>\n"
            "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
            "<xmp:CreateDate>%2</xmp:CreateDate>\n"
            "<xmp:ModifyDate>%2</xmp:ModifyDate>\n"
            "<xmp:MetadataDate>%2</xmp:MetadataDate>\n"
            "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
            "<xmpMM:DocumentID>%4</xmpMM:DocumentID>\n"
            "<xmpMM:InstanceID>%4</xmpMM:InstanceID>\n"
            "<xmpMM:VersionID>1</xmpMM:VersionID>\n"
            "<xmpMM:RenditionClass>default</xmpMM:RenditionClass>\n"
            "<pdf:Producer>%5</pdf:Producer>\n"
            "<pdf:Trapped>False</pdf:Trapped>\n"
            "<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>\n"
            "</rdf:Description>\n"
            "</rdf:RDF>\n"
            "</x:xmpmeta>\n"
            "<?xpacket end=\"w\"?>")
            .arg(xmlEscaped(m_title), xmpDate, xmlEscaped(m_creator), uuid, xmlEscaped(producer));
    const int metadata = m_writer->reserve();
    // Plain, so that a tool that knows no PDF still finds it.
    m_writer->writeStream(metadata, "/Type/Metadata/Subtype/XML", xmp.toUtf8());

    // The condition is written even when empty, while the registry and the info are left out if
    // they are. The profile is the object beginPrintReady() wrote for PDF/X.
    std::string intent = "<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier ";
    intent += asciiOrText(m_ready.condition);
    if (!m_ready.registry.isEmpty())
        intent += " /RegistryName " + asciiOrText(m_ready.registry);
    if (!m_ready.conditionInfo.isEmpty())
        intent += " /Info " + asciiOrText(m_ready.conditionInfo);
    intent += " /DestOutputProfile ";
    PdfSyntax::appendInteger(intent, m_outputProfile);
    intent += " 0 R >>";
    std::string catalog = "<< /Type /Catalog /Pages ";
    PdfSyntax::appendInteger(catalog, m_tree->root());
    catalog += " 0 R /Metadata ";
    PdfSyntax::appendInteger(catalog, metadata);
    catalog += " 0 R /OutputIntents [" + intent + "] >>";
    m_writer->writeObject(m_catalog, QByteArray::fromStdString(catalog));

    const std::string date = asciiOrText(infoDate);
    std::string dict = "<< /Title " + asciiOrText(m_title) + " /Creator " + asciiOrText(m_creator) +
                       " /Producer " + asciiOrText(producer) + " /CreationDate " + date +
                       " /ModDate " + date + " /Trapped /False >>";
    const int info = m_writer->reserve();
    m_writer->writeObject(info, QByteArray::fromStdString(dict));
    return info;
}

// Writes one object for each ink and returns the entries that name them. The function is linear
// (/N 1): for a mix of 0 0.5 1 0, a tint of 0.5 gives 0 0.25 0.5 0. Content paints at a tint of 1,
// the full mix.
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
        // The position plus one, the same sum setFillColor() uses when it writes the name; the two
        // must change together.
        PdfSyntax::appendInteger(entries, qint64(i + 1));
        entries += ' ';
        PdfSyntax::appendInteger(entries, object);
        entries += " 0 R ";
    }
    return entries;
}

// addPage() reports nothing itself, so a caller who wants to stop a long job at a failed write has
// to ask here between pages.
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
