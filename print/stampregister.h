#pragma once

#include "stampjob.h"

#include "register/numberregister.h"

#include <memory>

// The stamp's numbers in the number register: the template's series is its Bates series, each
// stamp a job of it. Numbers issued before to the same files are a reprint (stamping them again
// replaces the earlier stamp); to other files, or numbers voided or still reserved, the job is
// refused, naming the earlier job.
class RegisterStampHook : public StampRegisterHook
{
public:
    RegisterStampHook(NumberRegister &numberRegister, const Template &doc,
                      const QString &templatePath);

    // The register at `location`, as print jobs open it; null without an error when it is none,
    // null with *error when it cannot be opened (the job is then refused: its numbers would go
    // unrecorded).
    static std::unique_ptr<NumberRegister> open(const RegisterLocation &location, QString *error);

    bool reserve(const QList<NumberRun> &numbers, const QStringList &outputs,
                 QString *why) override;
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
