/*
 * Carries curve and press-curves data through stdin and stdout as raw bytes, turning a failed read
 * or write into a ConversionError.
 */
#include "cli/standard_streams.h"

#include "conversion/conversion_error.h"

namespace orvanel {

QByteArray readStandardInput()
{
    makeBinary(stdin);
    QByteArray bytes;
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(count));
    // fread gives 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(stdin))
        throw ConversionError(QStringLiteral("Stream read error"));
    return bytes;
}

void writeStandardOutput(const std::vector<QByteArrayView>& pieces)
{
    makeBinary(stdout);
    for (const QByteArrayView piece : pieces) {
        const auto size = static_cast<std::size_t>(piece.size());
        if (std::fwrite(piece.data(), 1, size, stdout) != size)
            throw ConversionError(QStringLiteral("Stream write error"));
    }
    // fwrite may only fill the buffer, so a full disk can first show here.
    if (std::fflush(stdout) != 0)
        throw ConversionError(QStringLiteral("Stream write error"));
}

}
