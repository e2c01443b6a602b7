#include "cli/console_text.h"

#include <QByteArray>
#include <algorithm>
#include <io.h>
#include <windows.h>

namespace orvanel {

namespace {

// Older consoles refuse large writes: the text goes in pieces, a surrogate pair kept whole.
constexpr qsizetype largestPiece = 8192;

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
    std::fflush(stream);
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        writeToConsole(handle, text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}
