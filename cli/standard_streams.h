// The converter's standard input and output as byte streams, for INPUT and OUTPUT "-".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdio>
#include <vector>

namespace orvanel {

// All of standard input; throws "Stream read error" when reading fails.
QByteArray readStandardInput();

// Writes the pieces to standard output one after the other, without joining them first, and
// flushes it; throws "Stream write error" when that fails.
void writeStandardOutput(const std::vector<QByteArrayView>& pieces);

// Bytes pass unchanged: no line-break translation. One body per system (binary_stream_*.cpp).
void makeBinary(std::FILE* stream);

}
