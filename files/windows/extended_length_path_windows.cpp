#include "files/system_error_text.h"
#include "windows_text.h"

namespace orvanel {

QString extendedLengthPath(const QString& fileName)
{
    // Made absolute by the system's own rules first ("." and "..", "/", trailing dots and
    // blanks): the extended form takes every name literally.
    const QString path = absolutePath(fileName);
    if (path.startsWith(u"\\\\?\\") || path.startsWith(u"\\\\.\\"))
        return path;
    if (path.startsWith(u"\\\\"))
        return QStringLiteral("\\\\?\\UNC\\") + path.mid(2);
    if (path.size() >= 3 && path[1] == u':' && path[2] == u'\\')
        return QStringLiteral("\\\\?\\") + path;
    return path;
}

}
