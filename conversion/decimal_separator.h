// The decimal separator of number texts: one UTF-16 character, passed to every reader and writer.
#pragma once

#include <QChar>
#include <QLocale>

namespace orvanel {

// The locale's decimal point when it is exactly one UTF-16 unit, else ".".
QChar decimalSeparatorOf(const QLocale& locale);

// The separator of the user's locale; "." in the C locale.
QChar defaultDecimalSeparator();

// Whether a number reader takes the character as part of the number itself (a digit, a sign or
// an exponent letter): as a separator it would make a written value read back as another one.
inline bool readAsPartOfNumber(QChar character)
{
    return character.isDigit() || character == u'+' || character == u'-' || character == u'E' || character == u'e';
}

}
