#pragma once

#include "print/jobrequest.h"

#include "model/units.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// File > Export PDF: the job written as a PDF file for a print shop, without the print dialog.
// The file (parts of it named as Print to File names them), PDF/X-4 with its output profile, a
// bleed in the display units, crop and registration marks, how the background goes (or not at
// all), the sheets and the sheets a part. OK asks before an existing file is replaced; the caller
// runs the job.
class CDlgExportPdf : public QDialog
{
    Q_OBJECT
public:
    // `doc` is the job as it prints (its data file read), `file` the file proposed.
    CDlgExportPdf(const Template &doc, DisplayUnits units, const QString &file,
                  QWidget *parent = nullptr);

    // The file as OK takes it: .pdf added where it has no such ending.
    QString file() const;
    // What belongs to the template: its PDF/X, bleed and marks, and whether the background prints.
    OutputSettings output() const;
    bool printBackground() const;
    // The file, the template's output and background, the sheets and the parts into `request`.
    void applyTo(JobRequest &request) const;

    // Takes the output profile the user chose before (QSettings "output/profile") for the jobs
    // from now on; one that can no longer be used leaves the default, and the reason is returned.
    static QString applyStoredProfile();

    // The bleed's bounds, in twips on every side.
    static constexpr std::int32_t kDefaultBleed = 170; // 3 mm
    static constexpr std::int32_t kMostBleed = 1134;   // 20 mm

public slots:
    void accept() override;

private:
    void browseFile();
    void chooseProfile();
    void showProfile();
    void updateControls();
    std::optional<SheetSelection> sheets(QString *error) const;
    qint64 sheetsPerPart() const;

    const Template m_doc;
    const DisplayUnits m_units;
    const QString m_folder; // of the file proposed
    // The bleed the box first showed (the template's, else the default) and its twips.
    double m_shownBleed = 0;
    std::int32_t m_shownTwips = 0;
    std::int32_t m_mostBleed = kMostBleed; // twips
    QLineEdit *m_file;
    QCheckBox *m_pdfx;
    QLineEdit *m_profile;
    QPushButton *m_chooseProfile;
    QLabel *m_profileNote;
    QCheckBox *m_bleedOn;
    QDoubleSpinBox *m_bleed;
    QCheckBox *m_marks;
    QRadioButton *m_asPdf, *m_asImage, *m_notPrinted;
    QLineEdit *m_sheets;
    QCheckBox *m_inParts;
    QSpinBox *m_partSheets;
};
