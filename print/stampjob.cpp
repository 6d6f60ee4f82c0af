#include "stampjob.h"

#include "pdfheads.h"
#include "pendingfiles.h"
#include "vectorexport.h"

#include "render/drawingcache.h"
#include "render/sheet.h"
#include "render/symbol.h"

#include "pdfout/fontembedder.h"
#include "pdfout/pdfdocumentwriter.h"
#include "pdfout/pdfstamper.h"
#include "pdfout/pdftextshaper.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRawFont>
#include <QSet>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <sys/resource.h>
#include <vector>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(StampJob)
};

const char *const kAnchorNames[] = {"top-left", "top",         "top-right", "left",
                                    "right",    "bottom-left", "bottom",    "bottom-right"};

// How far along the page's width and height (from its bottom-left, y up) the anchor lies.
QPointF anchorPoint(StampAnchor anchor)
{
    switch (anchor) {
    case StampAnchor::TopLeft:
        return {0, 1};
    case StampAnchor::Top:
        return {0.5, 1};
    case StampAnchor::TopRight:
        return {1, 1};
    case StampAnchor::Left:
        return {0, 0.5};
    case StampAnchor::Right:
        return {1, 0.5};
    case StampAnchor::BottomLeft:
        return {0, 0};
    case StampAnchor::Bottom:
        return {0.5, 0};
    case StampAnchor::BottomRight:
        return {1, 0};
    }
    return {0, 1};
}

// The page as shown (points from its bottom-left corner, y up) → the page's user space: the
// crop box turned back by the page's rotation, so that what is drawn stands upright as seen.
QTransform shownToUser(const PdfStamper::Geometry &g)
{
    const QRectF &c = g.crop;
    switch (g.rotation) {
    case 90:
        return QTransform(0, 1, -1, 0, c.right(), c.top());
    case 180:
        return QTransform(-1, 0, 0, -1, c.right(), c.bottom());
    case 270:
        return QTransform(0, -1, 1, 0, c.left(), c.bottom());
    default:
        return QTransform::fromTranslate(c.left(), c.top());
    }
}

// In points: a page's user space may have units larger than a point (/UserUnit).
QSizeF shownSize(const PdfStamper::Geometry &g)
{
    const QSizeF size = g.crop.size() * g.userUnit;
    return g.rotation == 90 || g.rotation == 270 ? size.transposed() : size;
}

// Which heads go as shaped glyphs (text one simple font cannot hold), in `asGlyphs`; why the
// heads cannot be set as text in embedded fonts here, empty when they can. `names` are the
// inputs' names that {file} brings into the heads' texts.
QString headsProblem(const Template &doc, const SheetDescription &sheet, const QString &names,
                     std::vector<bool> *asGlyphs)
{
    PdfHeads::TextFonts fonts = PdfHeads::textFonts(doc, sheet, [&](const Head &source) {
        return (source.preface + source.suffix + source.data).contains(QLatin1String("{file}"))
                   ? names
                   : QString();
    });
    if (fonts.fault == PdfHeads::TextFonts::Missing)
        return fonts.why;
    if (fonts.fault != PdfHeads::TextFonts::None)
        return Tr::tr("The heads cannot be written as text (%1).").arg(fonts.why);
    *asGlyphs = std::move(fonts.asGlyphs);
    if (const QString spot = SpotNameProblem(doc); !spot.isEmpty())
        return spot;
    return SymbolProblem(doc);
}

QString named(const QString &file, const QString &why)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), why);
}

// A file that may not exist yet: its folder's canonical path and its name, so that the name is
// the same before and after the file is first written.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    if (const QString c = info.canonicalFilePath(); !c.isEmpty())
        return c;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// What an input is, for the register: another document under the same name is another input.
// Hashing the bytes costs one read of a file qpdf has just read.
QByteArray inputHash(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result();
}

QString fingerprint(qint64 pages, const QByteArray &hash)
{
    // Not translated: the register compares it with a job's of another language.
    return QStringLiteral("%1 pages #%2")
        .arg(pages)
        .arg(QString::fromLatin1(hash.toHex().left(16)));
}

} // namespace

std::optional<StampAnchor> StampAnchorFromName(const QString &name)
{
    for (int i = 0; i < int(std::size(kAnchorNames)); ++i)
        if (name == QLatin1String(kAnchorNames[i]))
            return StampAnchor(i);
    return std::nullopt;
}

QStringList StampAnchorNames()
{
    QStringList names;
    for (const char *name : kAnchorNames)
        names << QLatin1String(name);
    return names;
}

QString ExpandStampFields(const QString &label, int page, int pages, const QString &file)
{
    // Until the heads' texts have fields of their own, the stamp's three are replaced here.
    if (!label.contains(QLatin1Char('{')))
        return label;
    QString out = label;
    out.replace(QLatin1String("{page}"), QString::number(page));
    out.replace(QLatin1String("{pages}"), QString::number(pages));
    out.replace(QLatin1String("{file}"), file);
    return out;
}

QString StampOutputName(const QString &pattern, const QString &file, const QString &first,
                        const QString &last, QString *why)
{
    QString name = pattern;
    name.replace(QLatin1String("{file}"), file);
    name.replace(QLatin1String("{first}"), first);
    name.replace(QLatin1String("{last}"), last);
    // A name, never a path: nothing may lead out of the output folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0))) {
        if (why)
            *why =
                Tr::tr("The output name \"%1\" is not a file name in the output folder.").arg(name);
        return {};
    }
    return name;
}

namespace {

// The soft limit of open files raised to the hard one (a combined output holds every input open
// until it is written); what it is then, at most what a size_t holds.
size_t raiseOpenFileLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 64;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return size_t(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<size_t>::max()));
}

// Open files a job needs beside its inputs: fonts, the output, the register, the libraries'.
constexpr size_t kOtherOpenFiles = 32;

} // namespace

StampOutcome RunStampJob(const StampRequest &request, PrintProgress *progress)
{
    const size_t openLimit = raiseOpenFileLimit();
    // Separate outputs keep a share of the limit's inputs open, and open the others in turn.
    const size_t keptOpen = std::min<size_t>(openLimit / 4, 64);
    StampOutcome outcome;
    const auto fail = [&outcome](const QString &message) {
        outcome.result = JobResult::Failed;
        outcome.message = message;
        return outcome;
    };
    if (request.files.isEmpty())
        return fail(Tr::tr("There are no PDF files to number."));
    const bool combined = !request.combined.isEmpty();
    if (!combined && !QFileInfo(request.folder).isDir())
        return fail(named(request.folder, Tr::tr("The output folder does not exist.")));
    // A combined output holds every input open until it is written: told before any is read.
    if (combined && size_t(request.files.size()) + kOtherOpenFiles > openLimit)
        return fail(Tr::tr("The system allows %1 files open at once, too few to number %2 files "
                           "into one combined file; number them into separate files, or fewer "
                           "at a time.")
                        .arg(qulonglong(openLimit))
                        .arg(request.files.size()));

    try {
        // Every file is read before anything is written: one that cannot be numbered stops
        // the job while nothing has changed.
        // Each QPDF keeps its file open until it is written: separate outputs close the files
        // past the first few once read and open them again in turn, so that a job of thousands
        // of files stays within the system's limit; a combined one holds them all to the end.
        std::vector<std::unique_ptr<PdfStamper>> stampers;
        std::vector<int> pageCounts;
        std::vector<QByteArray> hashes;
        for (const QString &file : request.files) {
            auto stamper = std::make_unique<PdfStamper>();
            QString why;
            PdfStamper::Refusal refusal = PdfStamper::Refusal::None;
            if (!stamper->open(file, request.allowSigned, &why, &refusal)) {
                if (refusal != PdfStamper::Refusal::Signed)
                    return fail(named(file, why));
                outcome.signedFiles << file;
            }
            outcome.pages += stamper->pageCount();
            pageCounts.push_back(stamper->pageCount());
            if (request.numberRegister)
                hashes.push_back(inputHash(file));
            if (!combined && stampers.size() >= keptOpen)
                stamper.reset();
            stampers.push_back(std::move(stamper));
            if (progress) {
                progress->processEvents();
                if (progress->cancelled())
                    return outcome.result = JobResult::Cancelled, outcome;
            }
        }
        if (!outcome.signedFiles.isEmpty()) {
            QStringList names;
            for (const QString &file : std::as_const(outcome.signedFiles))
                names << QDir::toNativeSeparators(file);
            return fail(Tr::tr("Signed, and numbering their pages breaks the signatures: %1.")
                            .arg(names.join(QStringLiteral(", "))));
        }

        // Each page takes the sequence index it is numbered with.
        const auto indexOf = [&](qint64 before, int fileIndex, int page) -> qint64 {
            switch (request.numbering) {
            case StampNumbering::PerFile:
                return page;
            case StampNumbering::OnePerFile:
                return fileIndex;
            case StampNumbering::AcrossFiles:
                break;
            }
            return before + page;
        };
        qint64 numbers = 0;
        for (size_t f = 0; f < stampers.size(); ++f)
            numbers = request.numbering == StampNumbering::AcrossFiles ? numbers + pageCounts[f]
                      : request.numbering == StampNumbering::PerFile
                          ? std::max<qint64>(numbers, pageCounts[f])
                          : qint64(f) + 1;
        if (numbers > std::numeric_limits<std::int32_t>::max())
            return fail(Tr::tr("The files have more pages than one job can number."));
        outcome.lastIndex = numbers - 1;
        Template doc = request.doc;
        doc.pdf.clear(); // the pages are the background
        doc.pdfFileName.clear();
        doc.copies = 1;
        doc.skip = 0;
        doc.totalPages = std::int32_t(numbers);
        doc.lastNumber.reset();
        DrawingCache drawing;
        const SheetDescription sheet(doc, drawing);
        QString names;
        for (const QString &file : request.files)
            names += QFileInfo(file).completeBaseName();
        std::vector<bool> asGlyphs;
        if (const QString problem = headsProblem(doc, sheet, names, &asGlyphs); !problem.isEmpty())
            return fail(problem);
        const QSizeF templateSize = sheet.pagePoints();
        const QTransform twipsToPoints(1.0 / 20, 0, 0, 1.0 / 20, 0, templateSize.height());
        const QPointF anchor = anchorPoint(request.anchor);
        const std::vector<SheetHead> &heads = sheet.heads();

        // The outputs' names, all known (and checked) before any is written.
        QStringList targets;
        QSet<QString> taken, inputs;
        for (const QString &file : request.files)
            inputs.insert(canonical(file));
        qint64 before = 0;
        for (size_t f = 0; f < stampers.size(); ++f) {
            const QString &file = request.files[qsizetype(f)];
            const QString base = QFileInfo(file).completeBaseName();
            const int pages = pageCounts[f];
            QString name = QFileInfo(file).fileName();
            if (!request.pattern.isEmpty() && !heads.empty()) {
                const auto label = [&](int page) {
                    return ExpandStampFields(
                        QString::fromUtf8(sheet.label(indexOf(before, int(f), page), 0)), page + 1,
                        pages, base);
                };
                QString why;
                name = StampOutputName(request.pattern, base, label(0), label(pages - 1), &why);
                if (name.isEmpty())
                    return fail(why);
            }
            before += pages;
            if (combined)
                continue;
            const QString target = QDir(request.folder).filePath(name);
            const QString key = canonical(target);
            if (taken.contains(key))
                return fail(named(target, Tr::tr("Two files would be written under this name.")));
            if (inputs.contains(key))
                return fail(named(target, Tr::tr("The numbered file would replace its own input; "
                                                 "choose another output folder.")));
            taken.insert(key);
            targets << target;
        }
        if (combined && inputs.contains(canonical(request.combined)))
            return fail(named(request.combined,
                              Tr::tr("The combined file would replace one of its inputs.")));

        // Every number a head prints, before anything is written: a second head's seed puts
        // numbers on the pages that the master head's run does not hold.
        const auto registered = [&](bool written) {
            if (request.numberRegister)
                request.numberRegister->finish(written);
        };
        if (request.numberRegister && !heads.empty()) {
            const QList<NumberRun> runs = NumbersOn(doc, SheetSelection::all(numbers));
            QList<StampOutput> kept;
            if (combined) {
                QCryptographicHash all(QCryptographicHash::Sha256);
                for (const QByteArray &hash : hashes)
                    all.addData(hash);
                kept.append(
                    {canonical(request.combined), runs, fingerprint(outcome.pages, all.result())});
            } else {
                qint64 from = 0;
                for (size_t f = 0; f < stampers.size(); ++f) {
                    const int pages = pageCounts[f];
                    const qint64 first = indexOf(from, int(f), 0);
                    const qint64 last = indexOf(from, int(f), pages - 1);
                    kept.append({canonical(targets[qsizetype(f)]),
                                 NumbersOn(doc, SheetSelection::of({{first + 1, last + 1}})),
                                 fingerprint(pages, hashes[f])});
                    from += pages;
                }
            }
            QString why;
            if (!request.numberRegister->reserve(runs, kept, &why))
                return fail(why);
        }
        struct Finish
        {
            std::function<void(bool)> call;
            bool written = false;
            ~Finish() { call(written); }
        } finish{registered};

        PendingFiles pending;
        std::vector<std::string> labels;
        std::vector<SymbolShape> symbols;
        std::vector<std::string> contents;
        before = 0;
        for (size_t f = 0; f < stampers.size(); ++f) {
            const QString &file = request.files[qsizetype(f)];
            if (!stampers[f]) {
                stampers[f] = std::make_unique<PdfStamper>();
                QString why;
                if (!stampers[f]->open(file, request.allowSigned, &why))
                    return fail(named(file, why));
                if (stampers[f]->pageCount() != pageCounts[f])
                    return fail(named(file, Tr::tr("The file changed while it was numbered.")));
            }
            PdfStamper &stamper = *stampers[f];
            const QString base = QFileInfo(file).completeBaseName();
            const int pages = stamper.pageCount();
            // The heads' content and fonts come from our own writer; its file carries only the
            // fonts, which every page of this file shares.
            QBuffer fontsFile;
            fontsFile.open(QIODevice::WriteOnly);
            PdfDocumentWriter pdf(&fontsFile, templateSize, 1);
            QString why;
            if (!pdf.begin(&why))
                return fail(why);
            const PdfHeads pdfHeads(doc, sheet, pdf, twipsToPoints, asGlyphs);
            contents.assign(size_t(pages), std::string());
            for (int page = 0; page < pages; ++page) {
                const qint64 index = indexOf(before, int(f), page);
                const PdfStamper::Geometry geometry = stamper.geometry(page);
                const QSizeF shown = shownSize(geometry);
                // The template's page laid on the page as shown at the anchor.
                const QTransform place =
                    QTransform::fromTranslate(anchor.x() * (shown.width() - templateSize.width()),
                                              anchor.y() *
                                                  (shown.height() - templateSize.height())) *
                    QTransform::fromScale(1 / geometry.userUnit, 1 / geometry.userUnit) *
                    shownToUser(geometry);
                sheet.labels(index, labels);
                for (std::string &label : labels) {
                    if (label.find('{') == std::string::npos)
                        continue;
                    label = ExpandStampFields(QString::fromStdString(label), page + 1, pages, base)
                                .toStdString();
                }
                symbols.clear();
                for (size_t i = 0; i < heads.size(); ++i) {
                    if (heads[i].kind == HeadKind::Text)
                        continue;
                    symbols.push_back(MakeSymbol(heads[i].kind, sheet.symbolData(index, i),
                                                 heads[i].humanReadable, heads[i].symbolSize));
                    if (sheet.shows(index, i) && !symbols.back().isValid())
                        return fail(sheet.symbolFailure(index, i, symbols.back().error));
                }
                PdfContentBuilder &content = pdf.content();
                content.clear();
                content.save();
                content.concat(place);
                pdfHeads.draw(content, index, labels, symbols.empty() ? nullptr : symbols.data());
                content.restore();
                contents[size_t(page)].assign(content.data());
                if (progress) {
                    // Half a page's share until its file is written, which takes longer.
                    progress->sheetDone(combined ? (before + page + 1) / 2
                                                 : before + (page + 1) / 2,
                                        outcome.pages);
                    progress->processEvents();
                    if (progress->cancelled())
                        return outcome.result = JobResult::Cancelled, outcome;
                }
            }
            pdf.content().clear();
            pdf.addPage();
            if (!pdf.finish(&why) || !stamper.setFonts(fontsFile.data(), &why))
                return fail(named(file, why));
            for (int page = 0; page < pages; ++page)
                if (!stamper.stamp(page, contents[size_t(page)], request.under, &why))
                    return fail(named(
                        file, Tr::tr("Page %1 cannot be numbered (%2).").arg(page + 1).arg(why)));
            if (stamper.repaired())
                outcome.notes << file;
            before += pages;
            if (combined) {
                if (f > 0 && !stampers.front()->append(stamper, &why))
                    return fail(named(file, why));
                continue;
            }
            const QString spool = pending.add(targets[qsizetype(f)], &why);
            if (spool.isEmpty())
                return fail(why);
            bool cancelled = false;
            const auto written = [&, from = before - pages](int percent) {
                if (!progress)
                    return true;
                progress->sheetDone(from + (pages + 1) / 2 + qint64(pages / 2) * percent / 100,
                                    outcome.pages);
                progress->processEvents();
                return !progress->cancelled();
            };
            if (!stamper.write(spool, &why, written, &cancelled)) {
                if (cancelled)
                    return outcome.result = JobResult::Cancelled, outcome;
                return fail(named(file, Tr::tr("It could not be written whole (%1).").arg(why)));
            }
            stampers[f].reset(); // written: its memory goes
        }
        if (combined) {
            QString why;
            const QString spool = pending.add(request.combined, &why);
            if (spool.isEmpty())
                return fail(why);
            bool cancelled = false;
            const auto written = [&](int percent) {
                if (!progress)
                    return true;
                const qint64 total = outcome.pages;
                progress->sheetDone((total + 1) / 2 + total / 2 * percent / 100, total);
                progress->processEvents();
                return !progress->cancelled();
            };
            if (!stampers.front()->write(spool, &why, written, &cancelled)) {
                if (cancelled)
                    return outcome.result = JobResult::Cancelled, outcome;
                return fail(named(request.combined,
                                  Tr::tr("It could not be written whole (%1).").arg(why)));
            }
        }
        QString why;
        if (!pending.commit(&why))
            return fail(why);
        finish.written = true;
        if (combined)
            outcome.written << QFileInfo(request.combined).absoluteFilePath();
        else
            for (const QString &target : std::as_const(targets))
                outcome.written << QFileInfo(target).absoluteFilePath();
    } catch (const std::bad_alloc &) {
        return fail(Tr::tr("Not enough memory to number the files."));
    } catch (const std::exception &e) {
        // qpdf meeting what it cannot repair where no call of ours expected it: nothing is in
        // place yet, the temporary files go with the job.
        return fail(
            Tr::tr("The files could not be numbered (%1).").arg(QString::fromUtf8(e.what())));
    }
    outcome.result = JobResult::Done;
    return outcome;
}
