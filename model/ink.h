#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

// The ink a head prints with. Plain: the head's colour as it has always printed (greys in
// DeviceGray, other colours in RGB). Process: a CMYK mix of the press's four inks. Spot: a named
// ink on a plate of its own, with the CMYK mix that stands in for it where that plate is not
// made (a proof, the screen). Values 0-1.
struct Ink
{
    enum class Kind
    {
        Plain,
        Process,
        Spot
    };
    Kind kind = Kind::Plain;
    std::array<double, 4> cmyk{0, 0, 0, 0};
    QString spot;
    // Unset: the default, on for spot inks and black alone, off otherwise.
    std::optional<bool> overprint;

    friend bool operator==(const Ink &, const Ink &) = default;

    bool isBlackOnly() const
    {
        return kind == Kind::Process && cmyk[0] == 0 && cmyk[1] == 0 && cmyk[2] == 0 &&
               cmyk[3] == 1;
    }
    bool overprints() const { return overprint.value_or(kind == Kind::Spot || isBlackOnly()); }
    static Ink processBlack() { return Ink{Kind::Process, {0, 0, 0, 1}, {}, {}}; }
    static Ink numberingRed()
    {
        return Ink{Kind::Spot, {0, 1, 1, 0}, QStringLiteral("Numbering Red"), {}};
    }
};

// How the job is written as a PDF file for a press: PDF/X-4 with an output intent, the template's
// page as the trim box, a bleed around it (the background extends into it) and crop and
// registration marks outside it. Kept in the template's extension block.
struct OutputSettings
{
    bool pdfx = false;
    std::int32_t bleed = 0; // twips on every side of the trim box
    bool marks = false;

    friend bool operator==(const OutputSettings &, const OutputSettings &) = default;
    bool isDefault() const { return *this == OutputSettings{}; }
};
