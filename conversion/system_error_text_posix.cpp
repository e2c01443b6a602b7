/*
 * Turns file names and error numbers into text for messages. systemReason strips trailing spaces,
 * periods and control characters, so callers can add their own punctuation.
 */
#include "system_error_text.h"

#include <QDir>
#include <cstring>

namespace orvanel {

QString absolutePath(const QString& fileName)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
}

QString systemReason(int errorNumber)
{
    QString reason = QString::fromLocal8Bit(std::strerror(errorNumber));
    while (!reason.isEmpty()
           && (reason.back() == u' ' || reason.back() == u'.' || reason.back().category() == QChar::Other_Control))
        reason.chop(1);
    return reason;
}

}
