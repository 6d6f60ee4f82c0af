// The numbering sequence: which number each head shows, how many sheets a job has and which
// of them stay blank. Computed in 64 bits: the settings' bounds admit products beyond 32 bits.
#include "sequoradoc.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CSequoraDoc", text);
}

} // namespace

qint64 CSequoraDoc::GetHeadValue(qint64 index, const HEADING &head) const
{
    const qint64 s = m_nStartNumber;
    const qint64 d = m_nStep;
    const qint64 e = head.m_nSeed;
    return m_bAscending ? s + d * index + e : s + d * (qint64(m_nTotalPages) - 1 - index) + e;
}

qint64 CSequoraDoc::GetSheetCount() const
{
    // Negative settings can only come from a damaged file; such a job has no sheets. Once they
    // are excluded the product stays below 2^63.
    if (m_nCopies < 0 || m_nSkip < 0 || m_nTotalPages <= 0)
        return 0;
    return (qint64(m_nCopies) + m_nSkip) * m_nTotalPages;
}

QString CSequoraDoc::EmptyJobReason() const
{
    if (m_nCopies < 0 || m_nSkip < 0 || m_nTotalPages < 0)
        return tr("The template's job has no sheets: its numbering settings are damaged (Copies, Skip "
                  "or Total Pages is negative).");
    if (m_nTotalPages == 0)
        return tr("The template's job has no sheets: Total Pages is 0.");
    if (GetSheetCount() == 0)
        return tr("The template's job has no sheets: Copies and Skip are both 0.");
    return {};
}

qint64 CSequoraDoc::SheetIndex(qint64 sheet) const
{
    const qint64 group = qint64(m_nCopies) + m_nSkip;
    if (group >= 2) {
        const qint64 index = (sheet - 1) / group;
        return (sheet - 1) % group >= m_nCopies ? -1 : index;
    }
    return sheet - 1;
}
