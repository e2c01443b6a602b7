/*
 * Measures a list of pieces and compares bytes with the pieces joined.
 */
#include "files/file_pieces.h"

namespace orvanel {

qsizetype totalSize(std::span<const QByteArrayView> pieces)
{
    qsizetype size = 0;
    for (const QByteArrayView piece : pieces)
        size += piece.size();
    return size;
}

bool sameBytes(QByteArrayView bytes, std::span<const QByteArrayView> pieces)
{
    if (bytes.size() != totalSize(pieces))
        return false;
    // The equal totals keep each slice within the bytes and leave none uncompared at the end.
    qsizetype start = 0;
    for (const QByteArrayView piece : pieces) {
        if (bytes.sliced(start, piece.size()) != piece)
            return false;
        start += piece.size();
    }
    return true;
}

}
