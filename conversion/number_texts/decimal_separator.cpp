/*
 * Reduces a locale's decimal point to one QChar, '.' if its length differs.
 */
#include "conversion/decimal_separator.h"

#include <QString>

namespace orvanel {

QChar decimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point.front() : QChar(u'.');
}

}
