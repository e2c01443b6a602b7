#include "text_rules.h"

#include "conversion/conversion_error.h"
#include "files/system_error_text.h"

#include <algorithm>
#include <climits>
#include <windows.h>

namespace orvanel {

bool isLetterOrDigitUnit(char16_t unit)
{
    return ::IsCharAlphaNumericW(static_cast<WCHAR>(unit)) != 0;
}

// The linguistic comparison in the user's default locale. It passes over characters it
// ignores (a soft hyphen, say), so lines of any length are compared.
bool CaselessLineMatcher::matches(QStringView line) const
{
    // The call takes lengths as int; a line beyond that cannot be handed to it, and no curve
    // file's marker is two thousand million characters long.
    if (line.size() > INT_MAX || text.size() > INT_MAX)
        return false;
    const int result = ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                                        reinterpret_cast<const wchar_t*>(line.utf16()), static_cast<int>(line.size()),
                                        reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<int>(text.size()));
    if (result == 0)
        throw ConversionError(systemReason(static_cast<int>(::GetLastError())));
    return result == CSTR_EQUAL;
}

bool CaselessLineMatcher::matches(QLatin1StringView line) const
{
    widened.resize(line.size());
    std::transform(line.begin(), line.end(), widened.begin(), [](char c) { return char16_t(uchar(c)); });
    return matches(QStringView(widened.constData(), widened.size()));
}

}
