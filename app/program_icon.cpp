#include "app/program_icon.h"

#include <QPixmap>

namespace orvanel {

QIcon programIcon()
{
    // Decoded at once as PNG: a file name alone makes Qt load every image format plugin to
    // find a reader, which cost the start-up about 12 ms.
    QIcon icon;
    for (int size : {ORVANEL_ICON_SIZES})
        icon.addPixmap(QPixmap(QStringLiteral(":/icon/orvanel-%1.png").arg(size), "PNG"));
    return icon;
}

}
