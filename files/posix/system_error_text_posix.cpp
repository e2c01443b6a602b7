/*
 * Makes names absolute by text alone, so the file need not exist, and trims strerror()'s wording.
 */
#include "files/system_error_text.h"

#include <QDir>
#include <cstring>

namespace orvanel {

QString absolutePath(const QString& fileName)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
}

QString systemReason(int errorNumber)
{
    return withoutTrailingBlanksAndPeriods(QString::fromLocal8Bit(std::strerror(errorNumber)));
}

}
