#include "cli/console_text.h"

#include <QByteArray>
#include <algorithm>
#include <io.h>
#include <windows.h>

namespace orvanel {

namespace {

// Older consoles refuse large writes: the text goes in pieces, a surrogate pair kept whole.
constexpr qsizetype largestPiece = 8192;

bool lost = false;

bool writeToConsole(HANDLE console, QStringView text)
{
    while (!text.isEmpty()) {
        qsizetype piece = std::min(text.size(), largestPiece);
        if (piece < text.size() && text[piece].isLowSurrogate())
            --piece;
        DWORD written = 0;
        if (!::WriteConsoleW(console, text.utf16(), static_cast<DWORD>(piece), &written, nullptr) || written == 0)
            return false;
        text = text.sliced(std::min<qsizetype>(written, text.size()));
    }
    return true;
}

}

void writeText(std::FILE* stream, QStringView text)
{
    // What the runtime holds for the stream goes out first, so that the order is kept.
    if (std::fflush(stream) != 0)
        lost = true;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        if (!writeToConsole(handle, text))
            lost = true;
        return;
    }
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
