// The pieces a saved file is made of, one after another, as the save is given them.
#pragma once

#include <QByteArrayView>
#include <span>

namespace orvanel {

qsizetype totalSize(std::span<const QByteArrayView> pieces);

// Whether the bytes are exactly the pieces joined.
bool sameBytes(QByteArrayView bytes, std::span<const QByteArrayView> pieces);

}
