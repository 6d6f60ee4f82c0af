#pragma once

#include "logfont.h"
#include "twips.h"

#include <QByteArray>
#include <QtGlobal>
#include <string>

class Archive;
class TextMeasurer;

// One numbering head: where its number stands, how the number becomes text, and the box that
// text covered when it was last measured. Positions and sizes in twips, y up. Strings are
// Windows-1252 bytes. Numbers are 64-bit so that settings beyond the 32-bit range print the
// true value instead of a wrapped one; within that range the text is the same.
class HEADING
{
public:
    HEADING();
    virtual ~HEADING();
    HEADING(const HEADING &) = delete;
    HEADING &operator=(const HEADING &) = delete;

    QByteArray FormatLabel(qint64 value) const;
    // Appends the label to out, without allocating for each number of a long job.
    void FormatLabel(qint64 value, std::string &out) const;
    TwipRect CalcExtent(const TextMeasurer &dc, qint64 value);
    bool IsEqual(const HEADING &other) const;
    void CopyFrom(const HEADING &other);
    void Serialize(Archive &ar);
    // The rotation as measured and drawn: the stored value reduced to 0-359 degrees (a damaged
    // file may hold any value; it is kept as stored).
    int Rotation() const;

    std::int32_t m_nSeed = 0;
    TwipPoint m_ptPos;
    TwipSize m_sizeExtent;
    TwipRect m_rectBox;
    TwipRect m_rectCaption;
    QByteArray m_strPreface = "No.";
    std::int32_t m_bSpaceAfterPreface = 1;
    QByteArray m_strSuffix;
    std::int32_t m_bSpaceBeforeSuffix = 0;
    std::int32_t m_bZeroPad = 1;
    std::int32_t m_nDigits = 5;
    std::int32_t m_nRotation = 0;
    LOGFONT m_lf = defaultHeadFont();
    std::uint32_t m_crText = 0; // 0x00BBGGRR
};
