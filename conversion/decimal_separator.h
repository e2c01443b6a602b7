// The decimal separator of number texts: one UTF-16 character, passed to every reader and writer.
#pragma once

#include <QChar>
#include <QLocale>

namespace orvanel {

// The locale's decimal point when it is exactly one UTF-16 unit, else ".".
QChar decimalSeparatorOf(const QLocale& locale);

// The separator of the user's locale; "." in the C locale.
QChar defaultDecimalSeparator();

}
