#pragma once

#include "model/sheetselection.h"
#include "model/template.h"
#include "register/numberregister.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class RegisterJobsModel;

// File > Print History: the number register's record of the template's series, newest job first,
// with its states; reprint a job, void numbers with a reason, the gaps report, export for
// auditors, continue the numbering, rename the series or give the template another. The register
// is opened where the window's setting says (Register... changes it); one that cannot be reached
// is said in the dialog, and only Register... and Close are left.
class CDlgRegister : public QDialog
{
    Q_OBJECT
public:
    // `templatePath` empty for a template never saved.
    CDlgRegister(const Template &tmpl, const QString &templatePath, QWidget *parent = nullptr);
    ~CDlgRegister() override;

    enum class Outcome
    {
        None,
        Reprint,          // print reprintSheets() as a reprint
        ContinueNumbering // set Start Number to nextNumber()
    };
    Outcome outcome() const { return m_outcome; }
    const SheetSelection &reprintSheets() const { return m_reprintSheets; }
    // The template renumbered as the job was, for a job continued from where its series stopped;
    // nullopt when the template prints the job's numbers as it is.
    const std::optional<Template> &reprintTemplate() const { return m_reprintTemplate; }
    qint64 nextNumber() const { return m_next; }
    // The series the template is to take (picked, or renamed); nullopt when it keeps its own.
    const std::optional<SeriesInfo> &series() const { return m_series; }

    // The file an export goes to, and its form (*json true for JSON); QFileDialog unless replaced
    // (the tests answer here).
    using ExportChooser = std::function<QString(QWidget *parent, const QString &start, bool *json)>;
    void setExportChooser(ExportChooser chooser) { m_chooseExport = std::move(chooser); }

    static QString gapText(const RegisterGap &gap);

private:
    void openRegister();
    void fillSeries();
    void showSeries();
    void selectionChanged();
    const RegisterJob *selectedJob() const;
    QString shownId() const;
    bool ownShown() const;
    bool failed(const QString &error);

    void reprint();
    void voidNumbers();
    void showGaps();
    void exportRecords();
    void continueNumbering();
    void renameSeries();
    void useSeries();
    void changeRegister();

    Template m_tmpl;
    QString m_path;
    std::unique_ptr<NumberRegister> m_register;
    QList<SeriesInfo> m_allSeries;
    QString m_ownId; // the template's series: its own id, or the series its file printed as
    ExportChooser m_chooseExport;

    QLabel *m_where;
    QLabel *m_status;
    QComboBox *m_seriesBox;
    QTableView *m_table;
    RegisterJobsModel *m_model;
    QPushButton *m_rename, *m_use, *m_reprint, *m_void, *m_gaps, *m_export, *m_continue;

    Outcome m_outcome = Outcome::None;
    SheetSelection m_reprintSheets;
    std::optional<Template> m_reprintTemplate;
    qint64 m_next = 0;
    std::optional<SeriesInfo> m_series;
};
