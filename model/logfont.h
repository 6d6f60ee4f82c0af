#pragma once

#include <cstdint>
#include <cstring>

// The head's font record, laid out byte for byte as the 60-byte ANSI LOGFONT that template
// files store. lfHeight is in points (negative: character height) and is multiplied by 20
// wherever a font is made on a twip surface.
struct LOGFONT
{
    std::int32_t lfHeight;
    std::int32_t lfWidth;
    std::int32_t lfEscapement;
    std::int32_t lfOrientation;
    std::int32_t lfWeight;
    std::uint8_t lfItalic;
    std::uint8_t lfUnderline;
    std::uint8_t lfStrikeOut;
    std::uint8_t lfCharSet;
    std::uint8_t lfOutPrecision;
    std::uint8_t lfClipPrecision;
    std::uint8_t lfQuality;
    std::uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};
static_assert(sizeof(LOGFONT) == 60, "LOGFONT must keep the file layout");

constexpr std::int32_t FW_MEDIUM = 500;
constexpr std::int32_t FW_BOLD = 700;

// The zeroed record with the head's default font: Times New Roman, 21 points, bold.
inline LOGFONT defaultHeadFont()
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -21;
    lf.lfWeight = FW_BOLD;
    lf.lfOutPrecision = 8;      // OUT_OUTLINE_PRECIS
    lf.lfQuality = 2;           // PROOF_QUALITY
    lf.lfPitchAndFamily = 0x12; // VARIABLE_PITCH | FF_ROMAN
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

// The record as a font on a twip surface: the height in points times 20, bounded so that a
// damaged file cannot ask for a font of absurd size, and turned by `rotation` degrees.
LOGFONT TwipLogFont(const LOGFONT &lf, int rotation = 0);
