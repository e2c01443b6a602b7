// The converter's standard input and output as byte streams, for INPUT and OUTPUT "-".
#pragma once

#include <QByteArray>
#include <cstdio>

namespace orvanel {

// All of standard input; throws "Stream read error" when reading fails.
QByteArray readStandardInput();

// Writes the bytes to standard output and flushes it; throws "Stream write error" when that fails.
void writeStandardOutput(const QByteArray& bytes);

// Bytes pass unchanged: no line-break translation. One body per system (binary_stream_*.cpp).
void makeBinary(std::FILE* stream);

}
