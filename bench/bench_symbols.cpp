// The cost of symbols, each figure beside its reference measured in the same run:
// - a symbol on one core (MakeSymbol, as the output makes it) against libzint's own encoding of
//   the same data: for QR codes libzint choosing the mask itself, and with the mask given (the
//   floor of an encoder that leaves the mask to us); for Code 128 its encoding and vector output;
// - a job of SHEETS sheets with 8 heads, exported to PDF, on one core and on two: text heads, and
//   QR and Code 128 heads against the text job plus libzint's own time for its symbols.
// Goals: a QR code at most 25 µs on one core; Code 128 within 1.2 times its reference.
// Usage: bench_symbols [SHEETS]
#include "model/template.h"
#include "print/vectorexport.h"
#include "render/symbol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <zint.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sched.h>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kHeads = 8;
const char kData[] = "https://tickets.example.org/v/{number}";

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// This process on the first `cores` processors it may use.
bool pin(int cores)
{
    cpu_set_t allowed, chosen;
    CPU_ZERO(&chosen);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    int n = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && n < cores; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++n;
        }
    return n == cores && sched_setaffinity(0, sizeof chosen, &chosen) == 0;
}

Template job(HeadKind kind, qint64 sheets)
{
    Template doc;
    doc.totalPages = std::int32_t(sheets);
    for (int i = 0; i < kHeads; ++i) {
        Head h = doc.newHead();
        h.pos = {720 + (i % 2) * 5760, -720 - (i / 2) * 3600};
        h.seed = i * 100000;
        h.kind = kind;
        h.data = QString::fromLatin1(kData);
        doc.heads.append(h);
    }
    return doc;
}

// The data of every symbol of the job, in the order the output makes them.
std::vector<QByteArray> jobData(HeadKind kind, qint64 sheets)
{
    const Template doc = job(kind, sheets);
    std::vector<QByteArray> data;
    for (qint64 sheet = 0; sheet < sheets; ++sheet)
        for (const Head &h : doc.heads)
            data.push_back(h.symbolData(doc.headValue(sheet, h)));
    return data;
}

// The least of three timings of `run` over all of `data`, in µs a symbol.
double perSymbol(const std::vector<QByteArray> &data,
                 const std::function<bool(const QByteArray &)> &run)
{
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        for (const QByteArray &d : data)
            if (!run(d)) {
                std::fprintf(stderr, "cannot encode %s\n", d.constData());
                return 0;
            }
        best = std::min(best, t.nsecsElapsed() / 1e3 / double(data.size()));
    }
    return best;
}

bool libzint(int symbology, const QByteArray &d, int option3, bool vector)
{
    zint_symbol *s = ZBarcode_Create();
    s->symbology = symbology;
    s->input_mode = UNICODE_MODE;
    s->output_options |= BARCODE_QUIET_ZONES;
    s->option_3 = option3;
    if (symbology == BARCODE_CODE128)
        s->height = 36;
    const auto *bytes = reinterpret_cast<const unsigned char *>(d.constData());
    const int rc = vector ? ZBarcode_Encode_and_Buffer_Vector(s, bytes, int(d.size()), 0)
                          : ZBarcode_Encode(s, bytes, int(d.size()));
    ZBarcode_Delete(s);
    return rc < ZINT_ERROR;
}

struct Timing
{
    double wall = 0;
    double cpu = 0;
};

Timing exportJob(const Template &doc, const QString &path)
{
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    QElapsedTimer t;
    const double cpu0 = cpuSeconds();
    t.start();
    QString error;
    if (ExportVectorJob(doc, out, 1, doc.sheetCount(), nullptr, &error, nullptr) != JobResult::Done)
        std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
    return {t.nsecsElapsed() / 1e9, cpuSeconds() - cpu0};
}

// The jobs on `cores` processors, one line each, the symbols' beside the text job plus libzint's
// own time for their symbols (`zintUs` µs a symbol, QR and Code 128) over the cores.
int runJobs(qint64 sheets, int cores, const double zintUs[2])
{
    if (!pin(cores)) {
        std::printf("   (cannot run on %d processors here)\n", cores);
        return 0;
    }
    QThreadPool::globalInstance()->setMaxThreadCount(cores);
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        HeadKind kind;
    } kinds[] = {{"text", HeadKind::Text}, {"QR", HeadKind::Qr}, {"Code 128", HeadKind::Code128}};
    double text = 0;
    for (const auto &k : kinds) {
        const QString path = dir.filePath(QStringLiteral("job.pdf"));
        const Timing t = exportJob(job(k.kind, sheets), path);
        std::printf("   %d core%s, %-8s %6.3f s (%6.3f s of CPU), %7lld KB, peak %ld KiB", cores,
                    cores == 1 ? " " : "s", k.name, t.wall, t.cpu,
                    (long long)QFile(path).size() / 1000, peakKiB());
        if (k.kind == HeadKind::Text) {
            text = t.wall;
            std::printf("\n");
        } else {
            const double reference = text + double(sheets * kHeads) *
                                                zintUs[k.kind == HeadKind::Qr ? 0 : 1] / 1e6 /
                                                cores;
            std::printf("; text + libzint %.3f s, ratio %.2f\n", reference, t.wall / reference);
        }
        std::fflush(stdout);
        QFile::remove(path);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], "--jobs") == 0) {
        const double zintUs[2] = {std::atof(argv[4]), std::atof(argv[5])};
        return runJobs(std::atoll(argv[2]), std::atoi(argv[3]), zintUs);
    }
    const qint64 sheets = argc > 1 ? std::atoll(argv[1]) : 10000;
    cpu_set_t allowed;
    const bool restorable = sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    pin(1);

    const std::vector<QByteArray> qr = jobData(HeadKind::Qr, sheets);
    const double qrAuto =
        perSymbol(qr, [](const QByteArray &d) { return libzint(BARCODE_QRCODE, d, 0, false); });
    const double qrGiven = perSymbol(
        qr, [](const QByteArray &d) { return libzint(BARCODE_QRCODE, d, 1 << 8, false); });
    const double qrOurs = perSymbol(
        qr, [](const QByteArray &d) { return MakeSymbol(HeadKind::Qr, d, true, 0).isValid(); });
    std::printf("QR code, the job's %zu symbols' data, one core (best of 3), µs a symbol:\n",
                qr.size());
    std::printf("   libzint choosing the mask   %6.2f\n", qrAuto);
    std::printf("   libzint, the mask given     %6.2f   (the floor with libzint's encoding)\n",
                qrGiven);
    std::printf(
        "   ours (grid, mask, bars)     %6.2f   %.2f of libzint choosing, %.2f of the floor "
        "(goal: at most 25)\n",
        qrOurs, qrOurs / qrAuto, qrOurs / qrGiven);

    const std::vector<QByteArray> code128 = jobData(HeadKind::Code128, sheets);
    const double c128Zint = perSymbol(
        code128, [](const QByteArray &d) { return libzint(BARCODE_CODE128, d, 0, true); });
    const double c128Ours = perSymbol(code128, [](const QByteArray &d) {
        return MakeSymbol(HeadKind::Code128, d, true, 0).isValid();
    });
    std::printf("Code 128, the same data, one core, µs a symbol:\n");
    std::printf("   libzint, encoding and vector %6.2f\n", c128Zint);
    std::printf("   ours (shapes from the vector) %5.2f   %.2f of libzint\n", c128Ours,
                c128Ours / c128Zint);

    std::printf("%lld sheets × %d heads exported (vector PDF), against the text job plus "
                "libzint's own time for the job's symbols (above) over the cores (goal for QR "
                "on 2 cores: under 1 s at 10,000 sheets):\n",
                (long long)sheets, kHeads);
    std::fflush(stdout);
    if (restorable)
        sched_setaffinity(0, sizeof allowed, &allowed); // the jobs pin themselves
    for (const int cores : {1, 2}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--jobs"), QString::number(sheets), QString::number(cores),
                     QString::number(qrAuto), QString::number(c128Zint)});
        child.waitForFinished(-1);
    }
    return 0;
}
