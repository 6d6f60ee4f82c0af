#include "selectedheads.h"

#include <algorithm>

void CSelectedHeads::Add(int index, TwipPoint pos)
{
    if (!IsSelected(index))
        m_heads.push_back({index, pos});
}

bool CSelectedHeads::IsSelected(int index) const
{
    return std::any_of(m_heads.begin(), m_heads.end(), [index](const SelectedHead &h) { return h.index == index; });
}
