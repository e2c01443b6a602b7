/*
 * Words the conversion's errors and puts the closing period on those shown to the user.
 */
#include "conversion/conversion_error.h"

namespace orvanel {

NotANumberTextError::NotANumberTextError(QStringView text)
    : ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text))
{
}

void throwListIndexOutOfBounds(int index)
{
    throw ConversionError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QString unexpectedErrorText(const QString& message)
{
    // Only character codes are compared: "abc" and "12" gain a period, while "abc.", "abc)" and
    // "abc!" stay as they are, since ")" and "!" come before ".".
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString unexpectedErrorText(const std::exception& error)
{
    if (auto known = dynamic_cast<const Error*>(&error))
        return unexpectedErrorText(known->message());
    return unexpectedErrorText(QString::fromLocal8Bit(error.what()));
}

}
