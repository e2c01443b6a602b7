// The one error type of the conversion: every failure that is not a refusal
// is thrown as a ConversionError carrying the text the user will see.
#pragma once

#include "file_error.h"

#include <QString>
#include <QStringView>
#include <exception>

namespace orvanel {

class ConversionError : public std::exception {
public:
    explicit ConversionError(QString message);
    const QString& message() const noexcept { return text; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

// "'%s' is not a valid floating point value": a word that is no number text. A type of its own so
// that the converter can add how to choose another decimal separator.
class NotANumberTextError : public ConversionError {
public:
    explicit NotANumberTextError(QStringView text);
};

// "List index out of bounds (%d)", as reading a line or a word outside its list raises it.
[[noreturn]] void throwListIndexOutOfBounds(int index);

// Runs a call into the files room so that a read or a save that fails reaches the road's callers
// as the one error type they catch, with the same text.
template <typename Call>
auto throughFiles(Call&& call) -> decltype(call())
{
    try {
        return call();
    } catch (const FileError& error) {
        throw ConversionError(error.message());
    }
}

// The text shown for an error that escapes a command: a period is appended
// when the last character's code is above that of ".".
QString unexpectedErrorText(const QString& message);

// The same text for any exception, so that both front doors catch in one place.
QString unexpectedErrorText(const std::exception& error);

}
