#include "window_system.h"

namespace orvanel {

// Tahoma is a Windows face: the platform's sans-serif stands in, and it runs wider.
WindowFace windowFace()
{
    return {QStringLiteral("Sans Serif"), true};
}

QString fileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Qt reads the locale once per process here: there is nothing to forward.
void forwardSettingsChanges(QWidget*) {}

}
