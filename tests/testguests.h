#pragma once

#include "data/datasource.h"
#include "model/template.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A data file the tests write: "Name,Seat" over `rows` guests, "Guest i" in seat "Ai".
inline QString writeGuests(const QTemporaryDir &dir, const QString &name, int rows)
{
    QByteArray text = "Name,Seat\n";
    for (int i = 1; i <= rows; ++i)
        text += "Guest " + QByteArray::number(i) + ",A" + QByteArray::number(i) + "\n";
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The template with the file as its data file and its rows open, as the window has them.
inline void openGuests(Template &doc, const QString &path)
{
    QString error;
    std::shared_ptr<const DataSource> source = DataSource::open(path, QString(), &error);
    if (!source)
        qFatal("cannot read %s: %s", qPrintable(path), qPrintable(error));
    doc.data = DataFile{path, QString(), source->columns()};
    doc.rows = JobRows{source, 0, source->rowCount()};
}
