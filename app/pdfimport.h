#pragma once

#include "model/units.h"

#include <QString>

struct Template;
class QWidget;

// Bringing a PDF page into the template, with its dialogs and messages over `parent` (the page
// dialog shows sizes in `units`): the Import PDF command and the New Template's "From PDF" share
// LoadPdf. A file that cannot be read (not there, empty, not a PDF, damaged, locked by a password)
// is reported and leaves the template as it was.
class CPdfImport
{
public:
    // `newFromPdf`: the template is being made from the page, which gives its paper.
    CPdfImport(Template *tmpl, bool newFromPdf, DisplayUnits units, QWidget *parent)
        : m_tmpl(tmpl), m_newFromPdf(newFromPdf), m_units(units), m_parent(parent)
    {
    }

    // Page p of the file, with the page dialog when the page's size differs from the template's
    // or the file has several pages. True when the template now shows a page. On Cancel, or a page
    // that cannot be had, the template's PDF is cleared when `clearOnFailure` (the Import command).
    // Taking the page's size resets the numbering.
    bool LoadPdf(const QString &path, int p, bool clearOnFailure = true);
    // The paper code for the template's page size from its printer's papers; the fallback code 5,
    // after a warning, when none has that area.
    void SelectPaperForPage();

private:
    Template *m_tmpl;
    bool m_newFromPdf;
    DisplayUnits m_units;
    QWidget *m_parent;
};
