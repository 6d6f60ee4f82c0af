#pragma once

#include "format/sqtcodec.h"
#include "model/template.h"

#include <QtGlobal>

// The template as the file holds it (a warning, and a default template, when it cannot be read).
inline Template readBack(const QString &path)
{
    Template t;
    bool empty = false;
    QString error;
    if (!SqtCodec::readFile(path, &t, &empty, &error))
        qWarning("%s", qPrintable(error));
    return t;
}
