#include "program_icon.h"

namespace orvanel {

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icon/orvanel-%1.png").arg(size), QSize(size, size));
    return icon;
}

}
