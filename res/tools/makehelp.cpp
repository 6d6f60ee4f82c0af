// make_help SOURCE.md OUT.pdf: sets the user guide (Markdown) as a PDF file of Letter pages.
//
// A line that holds only an image, `![caption](images/name.png)`, puts that picture (its path
// relative to SOURCE.md) centred on the page with its caption under it, no wider than the text and
// never enlarged. A picture that cannot be read fails the build: a guide with a gap where a
// screenshot belongs must not ship.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>

namespace {

// The layout measures pictures and frame margins in pixels of 96 to the inch (see main), the page
// in the writer's dots.
constexpr qreal kCssDpi = 96;
// Inside the page's margins the text keeps 2 cm off each side, as Qt's own printing does.
constexpr qreal kInnerMarginCm = 2;
// Room a picture leaves on its page for the caption under it, in layout pixels.
constexpr qreal kCaptionRoom = 60;
// Marks a paragraph that must share its page with the first line of the next one.
constexpr int kKeepWithNext = QTextFormat::UserProperty;

void fail(const QString &message)
{
    std::fprintf(stderr, "make_help: %s\n", qPrintable(message));
}

struct Picture
{
    QImage image;
    QString caption; // of its first image line
};

// Every image the Markdown names, read from disk: false, after saying which and why, when one
// cannot be read. Images named other than on a line of their own are checked all the same.
bool readPictures(const QString &markdown, const QDir &base, const QString &sourceName,
                  QHash<QString, Picture> *pictures)
{
    static const QRegularExpression image(
        QStringLiteral(R"(!\[([^\]]*)\]\(\s*<?([^)\s>]+)>?\s*\))"));
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    bool ok = true;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        for (auto it = image.globalMatch(lines[n]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(2);
            if (pictures->contains(name))
                continue;
            QImageReader reader(base.filePath(name));
            const QImage picture = reader.read();
            if (picture.isNull()) {
                fail(QStringLiteral("%1:%2: the image %3 cannot be read: %4")
                         .arg(sourceName)
                         .arg(n + 1)
                         .arg(QDir::toNativeSeparators(base.filePath(name)), reader.errorString()));
                ok = false;
                continue;
            }
            pictures->insert(name, {picture, m.captured(1).trimmed()});
        }
    }
    return ok;
}

// Sizes every picture to the text width at most, centres a picture that stands alone in its
// paragraph and puts its caption under it. False when the document names a picture that was not
// read (a form of image syntax the line scan did not see).
bool placePictures(QTextDocument &doc, const QHash<QString, Picture> &pictures, qreal textWidth,
                   qreal textHeight)
{
    struct Caption
    {
        int position; // end of the picture's paragraph
        QString text;
    };
    QList<Caption> captions;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        int images = 0;
        bool text = false;
        QString caption;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                text = text || !fragment.text().trimmed().isEmpty();
                continue;
            }
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const auto found = pictures.constFind(format.name());
            if (found == pictures.constEnd()) {
                fail(QStringLiteral("the image %1 was not read").arg(format.name()));
                return false;
            }
            // Each image line's own caption, where the Markdown reader keeps it.
            caption = format.hasProperty(QTextFormat::ImageAltText)
                          ? format.stringProperty(QTextFormat::ImageAltText).trimmed()
                          : found->caption;
            // Never enlarged (a screenshot at its screen size), else shrunk whole to fit.
            const QSizeF natural = found->image.deviceIndependentSize();
            const qreal scale =
                std::min({qreal(1), textWidth / natural.width(), textHeight / natural.height()});
            format.setWidth(natural.width() * scale);
            format.setHeight(natural.height() * scale);
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
            ++images;
        }
        if (images == 1 && !text) {
            QTextCursor cursor(block);
            QTextBlockFormat centred = block.blockFormat();
            centred.setAlignment(Qt::AlignHCenter);
            centred.setTopMargin(std::max<qreal>(centred.topMargin(), 6));
            if (!caption.isEmpty()) {
                centred.setProperty(kKeepWithNext, true);
                captions.append({block.position() + block.length() - 1, caption});
            }
            cursor.setBlockFormat(centred);
        }
    }
    // From the last, so that the positions before stay put.
    for (auto it = captions.crbegin(); it != captions.crend(); ++it) {
        QTextCursor cursor(&doc);
        cursor.setPosition(it->position);
        QTextBlockFormat block;
        block.setAlignment(Qt::AlignHCenter);
        block.setTopMargin(2);
        block.setBottomMargin(10);
        QTextCharFormat text;
        text.setFontItalic(true);
        text.setFontPointSize(doc.defaultFont().pointSizeF() - 1);
        cursor.insertBlock(block, text);
        cursor.insertText(it->text);
    }
    return true;
}

// A heading at the foot of a page, or a picture whose caption went over to the next, starts the
// next page instead. Each move shifts what follows, so this goes on until nothing moves.
void keepWithNext(QTextDocument &doc)
{
    const qreal pageHeight = doc.pageSize().height();
    const auto pageOf = [pageHeight](qreal y) { return int(y / pageHeight); };
    for (bool moved = true; moved;) {
        moved = false;
        doc.pageCount(); // lays the whole document out anew
        for (QTextBlock block = doc.begin(); block.isValid() && block.next().isValid();
             block = block.next()) {
            QTextBlockFormat format = block.blockFormat();
            if ((format.headingLevel() == 0 && !format.boolProperty(kKeepWithNext)) ||
                (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            const QTextLayout *next = block.next().layout();
            if (next->lineCount() == 0)
                continue;
            const QTextLine first = next->lineAt(0);
            const qreal nextFoot = next->position().y() + first.y() + first.height();
            if (pageOf(block.layout()->position().y()) == pageOf(nextFoot))
                continue;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            moved = true;
            break;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Picture sizes and margins in pixels of 96 to the inch, whatever the screen says.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help SOURCE.md OUT.pdf\n");
        return 2;
    }
    const QString sourceName = QString::fromLocal8Bit(argv[1]);
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("%1: cannot read").arg(sourceName));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());
    QHash<QString, Picture> pictures;
    if (!readPictures(markdown, QFileInfo(sourceName).absoluteDir(), sourceName, &pictures))
        return 1;

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("%1: cannot write").arg(out.fileName()));
        return 1;
    }
    {
        QPdfWriter writer(&out);
        writer.setTitle(QStringLiteral("Sequora Pro Help"));
        writer.setCreator(QStringLiteral("Sequora Pro"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        const qreal dots = writer.logicalDpiY() / kCssDpi; // writer dots per layout pixel
        const qreal inner = kInnerMarginCm / 2.54 * kCssDpi;
        const QSizeF body(writer.width(), writer.height()); // inside the page's margins

        QTextDocument doc;
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSizeF(11);
        doc.setDefaultFont(font);
        doc.setMarkdown(markdown);
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
            doc.addResource(QTextDocument::ImageResource, QUrl(it.key()), it->image);
        if (!placePictures(doc, pictures, body.width() / dots - 2 * inner,
                           body.height() / dots - 2 * inner - kCaptionRoom))
            return 1;

        // Laid out for the writer, page by page, so that pictures go in without loss (a
        // screenshot's text stays sharp) and every page is numbered at its foot.
        doc.documentLayout()->setPaintDevice(&writer);
        QTextFrameFormat frame = doc.rootFrame()->frameFormat();
        frame.setMargin(inner);
        doc.rootFrame()->setFrameFormat(frame);
        doc.setPageSize(body);
        keepWithNext(doc);

        QPainter painter(&writer);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        const QFontMetricsF metrics(doc.defaultFont(), &writer);
        const QPointF numberAt(body.width() - inner * dots,
                               body.height() - inner * dots + metrics.ascent() + 5 * dots);
        for (int page = 0; page < doc.pageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -page * body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, page * body.height(), body.width(), body.height());
            doc.documentLayout()->draw(&painter, context);
            painter.restore();
            const QString number = QString::number(page + 1);
            painter.setFont(doc.defaultFont());
            painter.drawText(numberAt - QPointF(metrics.horizontalAdvance(number), 0), number);
        }
        if (!painter.end()) {
            fail(QStringLiteral("%1: cannot write").arg(out.fileName()));
            return 1;
        }
    }
    return out.commit() ? 0 : 1;
}
