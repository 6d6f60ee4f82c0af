#include "registerrecord.h"

#include "numberruns.h"
#include "processidentity.h"

#include <QCoreApplication>
#include <QCryptographicHash>

void SqlRegister::Record::stamp(const ProcessIdentity &p)
{
    at = RegisterRows::nowText();
    workstation = p.workstation;
    user = p.user;
    pid = p.pid;
    pidStart = p.startTime;
    bootId = p.bootId;
}

QString SqlRegister::Record::computeHash() const
{
    QByteArray c("sequora-register-record-1\n");
    auto add = [&c](const QString &s) {
        const QByteArray u = s.toUtf8();
        c += QByteArray::number(u.size()) + ':' + u + '\n';
    };
    auto num = [&](qint64 v) { add(QString::number(v)); };
    num(id);
    add(series);
    num(seq);
    add(kind);
    num(job);
    add(at);
    add(workstation);
    add(user);
    num(pid);
    add(pidStart);
    add(bootId);
    add(templatePath);
    add(destination);
    add(sheets);
    add(numbers);
    num(reprintOf);
    add(reason);
    add(prevHash);
    return QString::fromLatin1(QCryptographicHash::hash(c, QCryptographicHash::Sha256).toHex());
}

namespace RegisterRows {

QString tr(const char *text)
{
    return QCoreApplication::translate("NumberRegister", text);
}

const QString kRecordColumns = QStringLiteral(
    "id, series, seq, kind, job, at, workstation, user_name, pid, pid_start, boot_id, "
    "template_path, destination, sheets, numbers, reprint_of, reason, prev_hash, hash");

SqlRegister::Record recordFrom(const DbRow &r)
{
    SqlRegister::Record x;
    x.id = r.integer(0);
    x.series = r.text(1);
    x.seq = r.integer(2);
    x.kind = r.text(3);
    x.job = r.integer(4);
    x.at = r.text(5);
    x.workstation = r.text(6);
    x.user = r.text(7);
    x.pid = r.integer(8);
    x.pidStart = r.text(9);
    x.bootId = r.text(10);
    x.templatePath = r.text(11);
    x.destination = r.text(12);
    x.sheets = r.text(13);
    x.numbers = r.text(14);
    x.reprintOf = r.integer(15);
    x.reason = r.text(16);
    x.prevHash = r.text(17);
    x.hash = r.text(18);
    return x;
}

QList<NumberRun> runsOf(const QString &encoded)
{
    return NumberRuns::decode(encoded).value_or(QList<NumberRun>());
}

// The number after `n`; the highest number there is has none, and stays (a job continued from
// it meets it and is refused).
qint64 after(qint64 n)
{
    return n < std::numeric_limits<qint64>::max() ? n + 1 : n;
}

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// "2027-01-02T10:20:30.456Z", as nowText() writes it; by hand, since a list of 100,000 jobs reads
// as many.
QDateTime timeFrom(const QString &t)
{
    auto n = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i)
            v = v * 10 + (t.at(i).unicode() - '0');
        return v;
    };
    if (t.size() == 24 && t.at(4) == QLatin1Char('-') && t.at(10) == QLatin1Char('T') &&
        t.at(23) == QLatin1Char('Z'))
        return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)),
                         QTime(n(11, 2), n(14, 2), n(17, 2), n(20, 3)), Qt::UTC);
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

} // namespace RegisterRows
