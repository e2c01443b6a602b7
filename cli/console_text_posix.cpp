/*
 * Encodes each text as UTF-8, writes and flushes it at once, and records a failure in a flag
 * nothing clears.
 */
#include "cli/console_text.h"

#include <QByteArray>

namespace orvanel {

namespace {

bool lost = false;

}

void writeText(std::FILE* stream, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    const auto size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stream) != size || std::fflush(stream) != 0)
        lost = true;
}

bool anyTextLost()
{
    return lost;
}

}
