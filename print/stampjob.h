#pragma once

#include "render/jobprogress.h"

#include "model/sheetselection.h"
#include "model/template.h"

#include <QString>
#include <QStringList>
#include <optional>

// Where the heads stand on each page: the template's page laid on the page as shown from this
// corner or edge, so that a head keeps its distance from it whatever the page's size.
enum class StampAnchor
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// How the pages of the files are numbered.
enum class StampNumbering
{
    AcrossFiles, // on from one file to the next, in the order given
    PerFile,     // from the first number again in each file
    OnePerFile   // every page of a file has the same number, the next file the next
};

// One file a stamp job writes, as the number register keeps it.
struct StampOutput
{
    QString path;             // canonical and absolute: two spellings of one file are one output
    QList<NumberRun> numbers; // the numbers its pages carry
    QString input;            // what it was made from: the inputs' pages and a hash of their bytes
};

// Where the stamp meets the number register (a Bates series per template; a second stamp of the
// same files is a reprint). RunStampJob calls it, when the request has one, with the numbers the
// pages carry once every file has been read and before anything is written, and once the outputs
// are in place or not. The register's job takes this place once the register is in.
class StampRegisterHook
{
public:
    virtual ~StampRegisterHook() = default;
    // Every number the heads print on the pages, and where they go; false refuses the job with
    // *why.
    virtual bool reserve(const QList<NumberRun> &numbers, const QList<StampOutput> &outputs,
                         QString *why) = 0;
    virtual void finish(bool written) = 0;
};

// What to number and where the numbered files go: the stamp on existing PDF files, the second
// kind of job beside a template's sheets.
struct StampRequest
{
    Template doc; // its heads; its Start Number, Step and order number the pages
    QStringList files;
    StampNumbering numbering = StampNumbering::AcrossFiles;
    StampAnchor anchor = StampAnchor::TopLeft;
    bool under = false; // under the page's content instead of over it
    // Each file into `folder`, under its own name or `pattern`'s ({file}, {first}, {last});
    // or all pages into the one file `combined` when it is set.
    QString folder;
    QString pattern;
    QString combined;
    bool allowSigned = false; // a signature the stamp breaks does not refuse the file
    QString templatePath;     // for the print history; empty for a template never saved
    StampRegisterHook *numberRegister = nullptr;
};

struct StampOutcome
{
    JobResult result = JobResult::Failed;
    QString message;         // why it failed; empty after Done and after a cancel
    QStringList signedFiles; // the files refused only for their signatures (ask, then insist)
    QStringList written;     // the files in place, in order
    QStringList notes;       // files qpdf repaired as it read them
    qint64 pages = 0;
    qint64 firstIndex = 0, lastIndex = -1; // the sequence indices given to pages
};

// The anchor's name on the command line ("top-left", "bottom"); nullopt for none.
std::optional<StampAnchor> StampAnchorFromName(const QString &name);
QStringList StampAnchorNames();

// A label with the stamp's own fields: {page} and {pages} of its file, {file} its name.
QString ExpandStampFields(const QString &label, int page, int pages, const QString &file);

// The name an output takes from `pattern`: {file} the input's name without .pdf, {first} and
// {last} the master head's first and last label in it. Empty, with the reason, when the name
// would not be a plain file name in the output folder (a separator, "..", nothing).
QString StampOutputName(const QString &pattern, const QString &file, const QString &first,
                        const QString &last, QString *why);

// Numbers every page of the files as asked, writes the outputs all or none (each beside its
// target first) and reports progress page by page; a cancel leaves nothing.
StampOutcome RunStampJob(const StampRequest &request, PrintProgress *progress);
