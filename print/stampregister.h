#pragma once

#include "stampjob.h"

#include "register/numberregister.h"

#include <memory>
#include <optional>

// The stamp's numbers in the number register: the template's series is its Bates series, each
// stamp a job of it. The job's destination lists each output (its canonical path, its numbers,
// what it was made from), one a line. A job whose every output is one of an earlier job's, made
// from the same input, with numbers among those it had then, is a reprint (stamping them again
// replaces the earlier stamp); anything else that meets numbers given before is refused, naming
// the earlier job.
class RegisterStampHook : public StampRegisterHook
{
public:
    RegisterStampHook(NumberRegister &numberRegister, const Template &doc,
                      const QString &templatePath);

    // The register at `location`, as print jobs open it; null without an error when it is none,
    // null with *error when it cannot be opened (the job is then refused: its numbers would go
    // unrecorded).
    static std::unique_ptr<NumberRegister> open(const RegisterLocation &location, QString *error);

    bool reserve(const QList<NumberRun> &numbers, const QList<StampOutput> &outputs,
                 QString *why) override;

    // The destination text of `outputs`, and back; nullopt for a text not of this form (a job
    // of another kind, or of an earlier version).
    static QString destinationText(const QList<StampOutput> &outputs);
    static std::optional<QList<StampOutput>> outputsOf(const QString &destination);
    // Whether `outputs` repeat numbers of `earlier` onto the same files made from the same inputs.
    static bool repeats(const QList<StampOutput> &outputs, const QList<StampOutput> &earlier);
    void finish(bool written) override;

    // After reserve(): whether the job repeats numbers issued to the same files.
    bool isReprint() const { return m_reprint; }
    // A job's end the register could not take now (it is kept in the register's journal).
    QString finishError() const { return m_finishError; }

private:
    NumberRegister &m_register;
    const Template &m_doc;
    QString m_templatePath;
    qint64 m_job = 0;
    QList<NumberRun> m_numbers;
    QString m_destination, m_sheets;
    bool m_reprint = false;
    QString m_finishError;
};
