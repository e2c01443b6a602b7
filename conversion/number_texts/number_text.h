// Number texts: the one way the conversion reads decimal numbers from the curve file and
// writes them into the press-curves file. The decimal separator is always passed in.
#pragma once

#include "extended.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace orvanel {

// Blanks, an optional sign, digits with at most one separator (at least one digit or the
// separator), an optional exponent ("E" or "e", sign, digits taken while below 500), blanks.
// No value when the text has another form or its value overflows the extended range.
template <typename Real>
std::optional<Real> readNumberTextAs(QStringView text, QChar separator);

// As readNumberTextAs, but throws "'%s' is not a valid floating point value".
template <typename Real>
Real numberFromTextAs(QStringView text, QChar separator);

// A written number text, kept inline: the longest is well under 32 characters.
class NumberText {
public:
    QStringView view() const { return QStringView(characters, length); }
    QString toString() const { return view().toString(); }
    void append(char16_t c) { characters[length++] = c; }

private:
    char16_t characters[32];
    qsizetype length = 0;
};

// The pattern "0.######": at most six decimals, rounded on the value's 18 significant
// digits; "0" for any value that rounds to nothing, never "-0"; the general form
// such as 1.5E20 at 10^18 and above.
template <typename Real>
NumberText writeNumberTextOf(Real x, QChar separator);

// The same in the program's extended arithmetic.
inline std::optional<Extended> readNumberText(QStringView text, QChar separator)
{
    return readNumberTextAs<Extended>(text, separator);
}
inline Extended numberFromText(QStringView text, QChar separator)
{
    return numberFromTextAs<Extended>(text, separator);
}
inline NumberText writeNumberText(Extended x, QChar separator)
{
    return writeNumberTextOf<Extended>(x, separator);
}

}
