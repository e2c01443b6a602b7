#include "text_rules.h"

#include <QChar>
#include <algorithm>

namespace orvanel {

// Without the system's classification, Unicode's: the letters and the numbers.
bool isLetterOrDigitUnit(char16_t unit)
{
    return QChar(unit).isLetterOrNumber();
}

// Without the system's comparison, Unicode simple case folding, every other character compared
// as itself. The folding maps each UTF-16 unit (or surrogate pair) to as many units, so a line
// of another length can never be equal: it is passed over without comparing.
bool CaselessLineMatcher::matches(QStringView line) const
{
    return line.size() == text.size() && line.compare(text, Qt::CaseInsensitive) == 0;
}

bool CaselessLineMatcher::matches(QLatin1StringView line) const
{
    if (line.size() != text.size())
        return false;
    // Compared as UTF-16, so that a line folds alike however it is held.
    widened.resize(line.size());
    std::transform(line.begin(), line.end(), widened.begin(), [](char c) { return char16_t(uchar(c)); });
    return matches(QStringView(widened.constData(), widened.size()));
}

}
