// The stamp on existing pages: bench_stamp [PAGES] makes a PDF of PAGES pages (10,000 by
// default; Letter, A4 and turned pages, a few kilobytes of text each), or takes FILE.pdf as it
// is, then numbers every page and, in the same run, copies the file with `qpdf in.pdf out.pdf`, the
// floor: time (best of 3), peak memory of each against the file's size.
#include "model/template.h"
#include "print/stampjob.h"
#include "render/fontmeasurer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Pages in the objects a writer would make of a document: a content stream of text each.
QByteArray makeInput(int pages)
{
    QByteArray out = "%PDF-1.4\n";
    QList<qint64> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i) {
        const bool a4 = i % 3 == 1;
        const int rotate = i % 7 == 3 ? 90 : 0;
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
               QByteArray(a4 ? "595 842" : "612 792") + "] /Rotate " + QByteArray::number(rotate) +
               " /Resources << /Font << /F1 3 0 R >> >> /Contents " +
               QByteArray::number(5 + 2 * i) + " 0 R >>");
        QByteArray text = "BT /F1 10 Tf 72 720 Td 12 TL\n";
        for (int line = 0; line < 40; ++line)
            text += "(Clause " + QByteArray::number(line + 1) +
                    ": the parties agree to the terms set out on page " +
                    QByteArray::number(i + 1) + ".) '\n";
        text += "ET";
        object("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text +
               "\nendstream");
    }
    const qint64 xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 off : offsets)
        out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

double peakMb(int who)
{
    rusage u{};
    getrusage(who, &u);
    return u.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A PDF file given instead of a count is stamped as it is (its pages counted as read).
    const QString given = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool file = given.endsWith(QLatin1String(".pdf"));
    int pages = argc > 1 && !file ? given.toInt() : 10000;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.pdf"));
    if (file) {
        if (!QFile::copy(given, in))
            return 1;
    } else {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(makeInput(pages));
    }
    const double inputMb = QFileInfo(in).size() / 1e6;
    QDir(dir.path()).mkdir(QStringLiteral("out"));

    StampRequest request;
    const FontMeasurer measurer;
    request.doc.heads.append(request.doc.newHead(&measurer));
    request.doc.heads[0].preface = QStringLiteral("ACME");
    request.doc.heads[0].digits = 6;
    request.files = {in};
    request.folder = dir.filePath(QStringLiteral("out"));
    request.anchor = StampAnchor::BottomRight;

    const double before = peakMb(RUSAGE_SELF);
    double stampBest = 1e9, qpdfBest = 1e9, qpdfPeak = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const StampOutcome outcome = RunStampJob(request, nullptr);
        if (outcome.result != JobResult::Done) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
            return 1;
        }
        stampBest = std::min(stampBest, t.nsecsElapsed() / 1e9);
        pages = int(outcome.pages);

        // Through time(1): a child's own peak, which getrusage mixes with the parent's at the fork.
        QProcess qpdf;
        t.start();
        qpdf.start(QStringLiteral("/usr/bin/time"),
                   {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("qpdf"), in,
                    dir.filePath(QStringLiteral("copy.pdf"))});
        if (!qpdf.waitForFinished(-1) || qpdf.exitCode() != 0)
            return 1;
        qpdfBest = std::min(qpdfBest, t.nsecsElapsed() / 1e9);
        qpdfPeak = qpdf.readAllStandardError().trimmed().toDouble() / 1024;
    }
    std::printf(
        "stamp %d pages (input %.1f MB): %.2f s against qpdf's copy %.2f s (%.2fx); peak "
        "memory %.0f MB (%.0f MB before the stamp) against qpdf's %.0f MB; output %.1f MB\n",
        pages, inputMb, stampBest, qpdfBest, stampBest / qpdfBest, peakMb(RUSAGE_SELF), before,
        qpdfPeak, QFileInfo(dir.filePath(QStringLiteral("out/in.pdf"))).size() / 1e6);
    return 0;
}
