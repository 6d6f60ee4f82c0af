/*
 * Commits a saved file, or reads its error text before cancelling the write.
 */
#include "savefile.h"

#include <QSaveFile>

bool CommitSaveFile(QSaveFile &file, QString *error)
{
    if (file.flush() && file.error() == QFileDevice::NoError && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
