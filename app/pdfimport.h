#pragma once

#include "render/units.h"

#include <QString>

class CSequoraDoc;
class QWidget;

// Bringing a PDF page into the template, with its dialogs and messages over `parent` (the page
// dialog shows sizes in `units`): the Import PDF command and the New Template's "From PDF" share
// LoadPdf. A file that cannot be read (not there, empty, not a PDF, damaged, locked by a password)
// is reported and leaves the template as it was.
class CPdfImport
{
public:
    CPdfImport(CSequoraDoc *doc, DisplayUnits units, QWidget *parent)
        : m_pDoc(doc), m_units(units), m_pParent(parent)
    {
    }

    // Page p of the file, with the page dialog when the page's size differs from the template's
    // or the file has several pages. True when the template now shows a page. On Cancel, or a page
    // that cannot be had, the template's PDF is cleared when `clearOnFailure` (the Import command).
    bool LoadPdf(const QString &path, int p, bool clearOnFailure = true);
    // The paper code for the template's page size from its printer's papers; the fallback code 5,
    // after a warning, when none has that area.
    void SelectPaperForPage();

private:
    CSequoraDoc *m_pDoc;
    DisplayUnits m_units;
    QWidget *m_pParent;
};
