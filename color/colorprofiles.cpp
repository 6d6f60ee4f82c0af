#include "colorprofiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <lcms2.h>
#include <memory>
#include <mutex>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(ColorProfiles)
};

QByteArray resource(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ProfileCloser
{
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter
{
    void operator()(void *transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

Profile open(const QByteArray &bytes)
{
    return Profile(bytes.isEmpty()
                       ? nullptr
                       : cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())));
}

// Why `bytes` cannot be the output profile of a CMYK press; empty when it can.
QString refusal(const QByteArray &bytes)
{
    const Profile profile = open(bytes);
    if (!profile)
        return Tr::tr("it is not an ICC profile");
    if (cmsGetDeviceClass(profile.get()) != cmsSigOutputClass)
        return Tr::tr("it is not an output (printer) profile");
    if (cmsGetColorSpace(profile.get()) != cmsSigCmykData)
        return Tr::tr("it is not a CMYK profile");
    // A RIP converts into it and a proof out of it: both tables must be there and readable (lcms2
    // reads a profile's header first, its tables only when a transform needs them).
    const Profile lab(cmsCreateLab4Profile(nullptr));
    const Transform in(cmsCreateTransform(lab.get(), TYPE_Lab_DBL, profile.get(), TYPE_CMYK_DBL,
                                          INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    const Transform out(cmsCreateTransform(profile.get(), TYPE_CMYK_DBL, lab.get(), TYPE_Lab_DBL,
                                           INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    if (!in || !out)
        return Tr::tr("it is damaged, or lacks the tables that convert colours to and from it");
    return {};
}

// The process's choice of output profile and the transform to the screen made from it, made
// when first asked for; the editor asks from the GUI thread and a job's threads alike.
struct State
{
    std::mutex mutex;
    QByteArray chosen; // empty: the built-in one
    QString chosenName;
    std::shared_ptr<void> toScreen; // cmsHTRANSFORM, null until asked for
};

State &state()
{
    static State s;
    return s;
}

QByteArray builtIn()
{
    static const QByteArray bytes = resource(QStringLiteral(":/color/fogra39.icc"));
    return bytes;
}

std::shared_ptr<void> screenTransform()
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    if (s.toScreen)
        return s.toScreen;
    const Profile cmyk = open(s.chosen.isEmpty() ? builtIn() : s.chosen);
    const Profile srgb = open(ColorProfiles::sRgbProfile());
    if (!cmyk || !srgb)
        return {};
    // No cache: lcms2's one-pixel cache is the only part of a transform that threads share.
    void *transform = cmsCreateTransform(cmyk.get(), TYPE_CMYK_DBL, srgb.get(), TYPE_RGB_DBL,
                                         INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    if (transform)
        s.toScreen = std::shared_ptr<void>(transform, TransformDeleter());
    return s.toScreen;
}

} // namespace

namespace ColorProfiles {
QByteArray outputProfile()
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    return s.chosen.isEmpty() ? builtIn() : s.chosen;
}

Condition outputCondition()
{
    State &s = state();
    const std::lock_guard lock(s.mutex);
    if (s.chosen.isEmpty())
        return {QStringLiteral("FOGRA39"), QStringLiteral("http://www.color.org"),
                QStringLiteral("Coated FOGRA39 (ISO 12647-2:2004)")};
    // A profile of the user's own (a press's, a paper's): its description names the condition.
    return {QStringLiteral("Custom"), QString(), s.chosenName};
}

bool setOutputProfile(const QString &file, QString *why)
{
    QByteArray bytes;
    QString name;
    if (!file.isEmpty()) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            if (why)
                *why = QStringLiteral("%1: %2").arg(file, in.errorString());
            return false;
        }
        // No profile of a press comes near this; a larger file is not one.
        constexpr qint64 kMostBytes = 64 << 20;
        if (in.size() > kMostBytes) {
            if (why)
                *why =
                    Tr::tr("%1 is not a CMYK output profile: it is not an ICC profile").arg(file);
            return false;
        }
        bytes = in.readAll();
        if (const QString no = refusal(bytes); !no.isEmpty()) {
            if (why)
                *why = Tr::tr("%1 is not a CMYK output profile: %2").arg(file, no);
            return false;
        }
        const Profile profile = open(bytes);
        wchar_t text[256] = {};
        const cmsUInt32Number length = cmsGetProfileInfo(profile.get(), cmsInfoDescription, "en",
                                                         "US", text, sizeof text / sizeof text[0]);
        name = length > 0 ? QString::fromWCharArray(text).trimmed() : QString();
        if (name.isEmpty())
            name = QFileInfo(file).completeBaseName();
    }
    State &s = state();
    const std::lock_guard lock(s.mutex);
    s.chosen = bytes;
    s.chosenName = name;
    s.toScreen.reset();
    return true;
}

QByteArray sRgbProfile()
{
    static const QByteArray bytes = resource(QStringLiteral(":/color/srgb.icc"));
    return bytes;
}

QColor cmykToScreen(const std::array<double, 4> &cmyk)
{
    if (const std::shared_ptr<void> transform = screenTransform()) {
        // lcms2 takes CMYK as doubles in percent.
        const double in[4] = {
            std::clamp(cmyk[0], 0.0, 1.0) * 100, std::clamp(cmyk[1], 0.0, 1.0) * 100,
            std::clamp(cmyk[2], 0.0, 1.0) * 100, std::clamp(cmyk[3], 0.0, 1.0) * 100};
        double out[3] = {};
        cmsDoTransform(transform.get(), in, out, 1);
        return QColor::fromRgbF(float(std::clamp(out[0], 0.0, 1.0)),
                                float(std::clamp(out[1], 0.0, 1.0)),
                                float(std::clamp(out[2], 0.0, 1.0)));
    }
    // No profile to be had: the plain arithmetic.
    auto channel = [&](double v) { return float(std::clamp((1 - v) * (1 - cmyk[3]), 0.0, 1.0)); };
    return QColor::fromRgbF(channel(cmyk[0]), channel(cmyk[1]), channel(cmyk[2]));
}
} // namespace ColorProfiles
