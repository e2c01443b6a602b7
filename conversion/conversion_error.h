// The conversion's failures that are not refusals: ConversionErrors carrying the text the user
// will see. A read or a save that fails arrives as a FileError; both are Errors, the one type the
// conversion's callers catch.
#pragma once

#include "base/error.h"

#include <QString>
#include <QStringView>
#include <exception>

namespace orvanel {

class ConversionError : public Error {
public:
    using Error::Error;
};

// "'%s' is not a valid floating point value": a word that is no number text. A type of its own so
// that the converter can add how to choose another decimal separator.
class NotANumberTextError : public ConversionError {
public:
    explicit NotANumberTextError(QStringView text);
};

// "List index out of bounds (%d)", as reading a line or a word outside its list raises it.
[[noreturn]] void throwListIndexOutOfBounds(int index);

// The text shown for an error that escapes a command: a period is appended
// when the last character's code is above that of ".".
QString unexpectedErrorText(const QString& message);

// The same text for any exception, so that both front ends catch in one place.
QString unexpectedErrorText(const std::exception& error);

}
