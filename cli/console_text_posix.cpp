#include "cli/console_text.h"

#include <QByteArray>

namespace orvanel {

void writeText(std::FILE* stream, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}
