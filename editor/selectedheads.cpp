/*
 * Reads and changes the attributes of several heads at once, working directly on the document's
 * heads through the pointers kept in the selection. Most getters hand common a small lambda naming
 * the field, and the setters hand one to setAll, so the rules for mixed values and empty
 * selections sit in those two templates; fonts are compared separately. Setters touch only the
 * fields concerned: they recompute no box, repaint nothing and push no undo step. Stored pointers
 * are followed unchecked, so entries must be gone before their heads are.
 */
#include "selectedheads.h"

#include "model/sequoradoc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

CSelectedHeads::CSelectedHeads(const CSequoraDoc *doc) : m_pDoc(doc) {}

CSelectedHeads::~CSelectedHeads() = default;

void CSelectedHeads::Add(int nIndex, HEADING *pos)
{
    // Index and pointer are compared together, so adding the same pair again changes neither the
    // count nor the order.
    const SelectedHead entry{nIndex, pos};
    if (std::find(m_entries.begin(), m_entries.end(), entry) == m_entries.end())
        m_entries.push_back(entry);
}

void CSelectedHeads::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_pDoc->GetHeadCount())
        return;
    const HEADING *head = m_pDoc->GetHeadAt(nIndex);
    // An entry goes only if its pointer is still the head the document has at that index; one
    // whose head has since moved to another index stays. The remaining entries keep their order,
    // so removing the first makes the next one answer GetFirstIndex.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const SelectedHead &e) { return e.nIndex == nIndex && e.pos == head; }),
                    m_entries.end());
}

bool CSelectedHeads::IsSelected(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_pDoc->GetHeadCount())
        return false;
    // The pointer is checked as well, so a different head that has taken over a selected index
    // doesn't count as selected.
    const HEADING *head = m_pDoc->GetHeadAt(nIndex);
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const SelectedHead &e) { return e.nIndex == nIndex && e.pos == head; });
}

template <typename T, typename Read>
T CSelectedHeads::common(Read read, T mixed) const
{
    if (m_entries.empty())
        return mixed;
    // The first head sets the value to match: x positions 720, 720 and 1440 stop at the third and
    // give mixed, while a single head gives its own value.
    const auto first = read(*m_entries.front().pos);
    for (const SelectedHead &e : m_entries)
        if (!(read(*e.pos) == first))
            return mixed;
    return first;
}

template <typename Write>
void CSelectedHeads::setAll(Write write)
{
    for (const SelectedHead &e : m_entries)
        write(*e.pos);
}

int CSelectedHeads::GetX() const
{
    return common([](const HEADING &h) { return h.m_ptPos.x; }, -1);
}

void CSelectedHeads::SetX(int x)
{
    // m_rectBox is left alone, which lets UpdateHeadRect still find the old screen area to repaint
    // before it calculates the new extent.
    setAll([x](HEADING &h) { h.m_ptPos.x = x; });
}

int CSelectedHeads::GetY() const
{
    return common([](const HEADING &h) { return h.m_ptPos.y; }, -1);
}

void CSelectedHeads::SetY(int y)
{
    setAll([y](HEADING &h) { h.m_ptPos.y = y; });
}

int CSelectedHeads::GetSeed() const
{
    return common([](const HEADING &h) { return h.m_nSeed; }, -1);
}

void CSelectedHeads::SetSeed(int seed)
{
    setAll([seed](HEADING &h) { h.m_nSeed = seed; });
}

int CSelectedHeads::GetRotation() const
{
    return common([](const HEADING &h) { return h.m_nRotation; }, -1);
}

void CSelectedHeads::SetRotation(int rotation)
{
    setAll([rotation](HEADING &h) { h.m_nRotation = rotation; });
}

int CSelectedHeads::GetSpaceAfterPreface() const
{
    return common([](const HEADING &h) { return h.m_bSpaceAfterPreface; }, -1);
}

void CSelectedHeads::SetSpaceAfterPreface(int on)
{
    setAll([on](HEADING &h) { h.m_bSpaceAfterPreface = on; });
}

int CSelectedHeads::GetSpaceBeforeSuffix() const
{
    return common([](const HEADING &h) { return h.m_bSpaceBeforeSuffix; }, -1);
}

void CSelectedHeads::SetSpaceBeforeSuffix(int on)
{
    setAll([on](HEADING &h) { h.m_bSpaceBeforeSuffix = on; });
}

int CSelectedHeads::GetZeroPad() const
{
    return common([](const HEADING &h) { return h.m_bZeroPad; }, -1);
}

void CSelectedHeads::SetZeroPad(int on)
{
    setAll([on](HEADING &h) { h.m_bZeroPad = on; });
}

int CSelectedHeads::GetDigits() const
{
    return common([](const HEADING &h) { return h.m_nDigits; }, -1);
}

void CSelectedHeads::SetDigits(int digits)
{
    setAll([digits](HEADING &h) { h.m_nDigits = digits; });
}

QByteArray CSelectedHeads::GetPreface() const
{
    return common([](const HEADING &h) { return h.m_strPreface; }, QByteArray());
}

void CSelectedHeads::SetPreface(const QByteArray &text)
{
    setAll([&text](HEADING &h) { h.m_strPreface = text; });
}

QByteArray CSelectedHeads::GetSuffix() const
{
    return common([](const HEADING &h) { return h.m_strSuffix; }, QByteArray());
}

void CSelectedHeads::SetSuffix(const QByteArray &text)
{
    setAll([&text](HEADING &h) { h.m_strSuffix = text; });
}

const LOGFONT *CSelectedHeads::GetFont() const
{
    if (m_entries.empty())
        return nullptr;
    const LOGFONT &first = m_entries.front().pos->m_lf;
    // The comparison is bytewise, so even a difference that doesn't show in the drawn text makes
    // the fonts mixed.
    for (const SelectedHead &e : m_entries)
        if (std::memcmp(&e.pos->m_lf, &first, sizeof first) != 0)
            return nullptr;
    // This points into the first head itself, so a later SetFont changes what the caller sees, and
    // the pointer lasts no longer than that head.
    return &first;
}

void CSelectedHeads::SetFont(const LOGFONT &lf)
{
    setAll([&lf](HEADING &h) { h.m_lf = lf; });
}

std::int64_t CSelectedHeads::GetColor() const
{
    // Widened to 64 bits so that -1 can't coincide with a 32-bit colour value.
    return common([](const HEADING &h) { return std::int64_t(h.m_crText); }, std::int64_t(-1));
}

void CSelectedHeads::SetColor(std::uint32_t color)
{
    setAll([color](HEADING &h) { h.m_crText = color; });
}

// Both pointers must be valid. Font and colour are judged separately: heads with one font but two
// colours give a font and -1.
void CSelectedHeads::GetFontAndColor(const LOGFONT **font, std::int64_t *color) const
{
    *font = GetFont();
    *color = GetColor();
}

void CSelectedHeads::SetFontAndColor(const LOGFONT &lf, std::uint32_t color)
{
    SetFont(lf);
    SetColor(color);
}

int CSelectedHeads::GetMaxWidth() const
{
    int most = 0;
    for (const SelectedHead &e : m_entries)
        most = std::max(most, e.pos->m_rectBox.width());
    return most;
}

// Found independently of GetMaxWidth, so the two results may come from different heads.
int CSelectedHeads::GetMaxHeight() const
{
    int most = 0;
    for (const SelectedHead &e : m_entries)
        most = std::max(most, e.pos->m_rectBox.height());
    return most;
}
