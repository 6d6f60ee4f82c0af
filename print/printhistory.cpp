#include "printhistory.h"

#include <QStandardPaths>

namespace PrintHistory {

QString fileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/history.tsv");
}

} // namespace PrintHistory
