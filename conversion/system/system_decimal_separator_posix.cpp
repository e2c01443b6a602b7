/*
 * Takes the default decimal separator from the system's locale, through decimalSeparatorOf.
 */
#include "conversion/decimal_separator.h"

namespace orvanel {

QChar defaultDecimalSeparator()
{
    return decimalSeparatorOf(QLocale::system());
}

}
