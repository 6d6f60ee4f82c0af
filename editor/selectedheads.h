#pragma once

#include "model/logfont.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

class CSequoraDoc;
class HEADING;

// The heads selected in the editor, in the order they were selected: each entry is a head's
// index in the template's head list and the head itself. Bound to the one document for good;
// it holds no reference to the heads, so whoever removes heads or replaces the document's
// contents empties the selection in the same step. The readers give the value all selected heads
// share, or the "mixed" value (-1, "" or null) when they differ or nothing is selected; the
// writers set every selected head (the caller then refreshes them).
class CSelectedHeads
{
public:
    struct SelectedHead
    {
        int nIndex = 0;
        HEADING *pos = nullptr;
        friend bool operator==(const SelectedHead &, const SelectedHead &) = default;
    };

    explicit CSelectedHeads(const CSequoraDoc *doc);
    virtual ~CSelectedHeads();

    void Add(int nIndex, HEADING *pos);
    void Remove(int nIndex);
    bool IsSelected(int nIndex) const;
    void RemoveAll() { m_entries.clear(); }
    int GetCount() const { return int(m_entries.size()); }
    // Only with a selection that is not empty.
    int GetFirstIndex() const { return m_entries.front().nIndex; }
    const std::vector<SelectedHead> &entries() const { return m_entries; }

    int GetX() const;
    void SetX(int x);
    int GetY() const;
    void SetY(int y);
    int GetSeed() const;
    void SetSeed(int seed);
    int GetRotation() const;
    void SetRotation(int rotation);
    int GetSpaceAfterPreface() const;
    void SetSpaceAfterPreface(int on);
    int GetSpaceBeforeSuffix() const;
    void SetSpaceBeforeSuffix(int on);
    int GetZeroPad() const;
    void SetZeroPad(int on);
    int GetDigits() const;
    void SetDigits(int digits);
    QByteArray GetPreface() const;
    void SetPreface(const QByteArray &text);
    QByteArray GetSuffix() const;
    void SetSuffix(const QByteArray &text);
    // The first selected head's record when all 60 bytes agree, else null.
    const LOGFONT *GetFont() const;
    void SetFont(const LOGFONT &lf);
    // 0x00BBGGRR, or -1.
    std::int64_t GetColor() const;
    void SetColor(std::uint32_t color);
    void GetFontAndColor(const LOGFONT **font, std::int64_t *color) const;
    void SetFontAndColor(const LOGFONT &lf, std::uint32_t color);

    // The largest width and height of the selected heads' boxes, in twips; 0 when none.
    int GetMaxWidth() const;
    int GetMaxHeight() const;

private:
    template <typename T, typename Read>
    T common(Read read, T mixed) const;
    template <typename Write>
    void setAll(Write write);

    const CSequoraDoc *m_pDoc;
    std::vector<SelectedHead> m_entries;
};
