#pragma once

#include "model/twips.h"

#include <vector>

// The heads selected in the editor, by index into the template's head list, each with the
// position it had when it was selected (the anchor of a drag).
struct SelectedHead
{
    int index = 0;
    TwipPoint pos;
};

class CSelectedHeads
{
public:
    void RemoveAll() { m_heads.clear(); }
    void Add(int index, TwipPoint pos);
    bool IsSelected(int index) const;
    int GetCount() const { return int(m_heads.size()); }
    const std::vector<SelectedHead> &heads() const { return m_heads; }

private:
    std::vector<SelectedHead> m_heads;
};
