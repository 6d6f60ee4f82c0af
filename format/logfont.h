#pragma once

#include <cstdint>
#include <cstring>

// A head's font record, laid out byte for byte as the 60-byte ANSI LOGFONT that template files
// store. lfHeight is in points (negative: character height).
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

constexpr std::int32_t FW_BOLD = 700;
