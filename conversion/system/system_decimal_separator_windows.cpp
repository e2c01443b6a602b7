#include "conversion/decimal_separator.h"

#include "windows_locale.h"

namespace orvanel {

QChar decimalSeparatorOfLocale(LCID locale)
{
    // Space for one character and its terminating NUL: a longer setting does not fit and fails.
    wchar_t setting[2] = {};
    if (::GetLocaleInfoW(locale, LOCALE_SDECIMAL, setting, 2) == 2)
        return QChar(setting[0]);
    return QChar(u'.');
}

QChar defaultDecimalSeparator()
{
    ::SetThreadLocale(LOCALE_USER_DEFAULT);
    return decimalSeparatorOfLocale(LOCALE_USER_DEFAULT);
}

}
