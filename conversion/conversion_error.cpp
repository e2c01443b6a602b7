#include "conversion_error.h"

namespace orvanel {

ConversionError::ConversionError(QString message)
    : text(std::move(message)), utf8(text.toUtf8())
{
}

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
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString unexpectedErrorText(const std::exception& error)
{
    if (auto conversionError = dynamic_cast<const ConversionError*>(&error))
        return unexpectedErrorText(conversionError->message());
    if (auto fileError = dynamic_cast<const FileError*>(&error))
        return unexpectedErrorText(fileError->message());
    return unexpectedErrorText(QString::fromLocal8Bit(error.what()));
}

}
