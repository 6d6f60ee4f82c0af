#include "preflight.h"

#include "vectorexport.h"

#include "render/symbol.h"

#include "model/template.h"

Preflight::Preflight(const Template &doc)
{
    m_blocking = doc.sheetCount() > 0 ? SymbolProblem(doc) : doc.emptyJobReason();
    if (m_blocking.isEmpty())
        m_blocking = MissingCharacterProblem(doc);
    if (!m_blocking.isEmpty())
        return;
    m_duplicate = FindDuplicateNumber(doc);
    if (m_duplicate)
        m_duplicateMessage = DuplicateMessage(doc, *m_duplicate);
}
