#include "conversion/number_words.h"

#include "number_text.h"
#include "short_decimals.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvanel {

namespace {

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

bool isExponentMark(char byte)
{
    return byte == 'E' || byte == 'e';
}

// A byte that can belong to a separator: none of the bytes that the form of a number or the
// line itself gives a meaning.
bool canBeSeparator(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code > 0x20 && code != 0x7F && !isDigit(byte) && !isExponentMark(byte) && byte != '+' && byte != '-';
}

// The parts of a word of the form: sign, digits, then separator and digits, then an exponent.
struct WordParts {
    bool negative = false;
    QByteArrayView whole;
    QByteArrayView separator;
    QByteArrayView fraction;
    QByteArrayView exponent; // from the E on
};

qsizetype digitsFrom(QByteArrayView word, qsizetype at)
{
    while (at < word.size() && isDigit(word[at]))
        ++at;
    return at;
}

std::optional<WordParts> partsOf(QByteArrayView word)
{
    WordParts parts;
    qsizetype at = 0;
    if (at < word.size() && (word[at] == '+' || word[at] == '-'))
        parts.negative = word[at++] == '-';
    qsizetype end = digitsFrom(word, at);
    parts.whole = word.sliced(at, end - at);
    if (parts.whole.isEmpty())
        return std::nullopt;
    at = end;
    while (end < word.size() && canBeSeparator(word[end]))
        ++end;
    if (end > at) {
        parts.separator = word.sliced(at, end - at);
        at = end;
        end = digitsFrom(word, at);
        parts.fraction = word.sliced(at, end - at);
        if (parts.fraction.isEmpty())
            return std::nullopt;
        at = end;
    }
    if (at < word.size() && isExponentMark(word[at])) {
        end = at + 1;
        if (end < word.size() && (word[end] == '+' || word[end] == '-'))
            ++end;
        const qsizetype digitsEnd = digitsFrom(word, end);
        if (digitsEnd == end)
            return std::nullopt;
        parts.exponent = word.sliced(at, digitsEnd - at);
        at = digitsEnd;
    }
    if (at != word.size())
        return std::nullopt;
    return parts;
}

// The short words Orvanel writes ("0.######", values well within a billion) give their value
// straight from whole millionths, as the reference path would: the quotient rounded to extended, then
// to a double. A division in double alone rounds once, and differs in the last bit where the
// extended quotient lies on a tie between two doubles. `digits` are the word's digits as one
// integer, `decimals` (0 to 6) of them after the separator.
double valueOfDigits(std::int64_t digits, int decimals, bool negative)
{
    static constexpr std::int64_t toMillionths[] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    const double value = static_cast<double>(millionthsValue<Extended>(digits * toMillionths[decimals]));
    return negative ? -value : value;
}

std::optional<double> shortValue(const WordParts& parts)
{
    if (!parts.exponent.isEmpty() || parts.whole.size() > 9 || parts.fraction.size() > 6)
        return std::nullopt;
    std::int64_t digits = 0;
    for (const char digit : parts.whole)
        digits = digits * 10 + (digit - '0');
    for (const char digit : parts.fraction)
        digits = digits * 10 + (digit - '0');
    return valueOfDigits(digits, int(parts.fraction.size()), parts.negative);
}

std::optional<double> fullValue(const WordParts& parts)
{
    QString text;
    text.reserve(parts.whole.size() + parts.fraction.size() + parts.exponent.size() + 2);
    if (parts.negative)
        text += u'-';
    text += QLatin1StringView(parts.whole);
    if (!parts.fraction.isEmpty())
        text += u'.' + QLatin1StringView(parts.fraction);
    text += QLatin1StringView(parts.exponent);
    const std::optional<Extended> value = readNumberText(text, u'.');
    if (!value)
        return std::nullopt;
    return static_cast<double>(*value);
}

// The words Orvanel writes, read in one pass once the file's separator is known: a minus sign
// or none, one to nine digits, then the separator and one to six digits, and nothing else. Any
// other word takes the reference path, which gives these words the same values.
std::optional<double> plainShortValue(QByteArrayView word, QByteArrayView separator)
{
    const char* at = word.data();
    const char* const end = at + word.size();
    const bool negative = at != end && *at == '-';
    at += negative;
    const char* const wholeEnd = std::min(end, at + 10);
    const char* const wholeStart = at;
    std::int64_t digits = 0;
    for (; at != wholeEnd && isDigit(*at); ++at)
        digits = digits * 10 + (*at - '0');
    if (at == wholeStart || at - wholeStart > 9)
        return std::nullopt;
    int decimals = 0;
    if (at != end) {
        if (separator.isEmpty())
            return std::nullopt;
        for (const char byte : separator) {
            if (at == end || *at != byte)
                return std::nullopt;
            ++at;
        }
        const char* const fractionEnd = std::min(end, at + 7);
        for (; at != fractionEnd && isDigit(*at); ++at, ++decimals)
            digits = digits * 10 + (*at - '0');
        if (decimals == 0 || decimals > 6 || at != end)
            return std::nullopt;
    }
    return valueOfDigits(digits, decimals, negative);
}

NumberWords::Reading readAnyWord(QByteArrayView word, QByteArray& separator)
{
    const std::optional<WordParts> parts = partsOf(word);
    if (!parts)
        return {NumberWords::Outcome::NoNumber, 0};
    if (!parts->separator.isEmpty()) {
        if (separator.isEmpty())
            separator = parts->separator.toByteArray();
        else if (parts->separator != separator)
            return {NumberWords::Outcome::NoNumber, 0};
    }
    std::optional<double> value = shortValue(*parts);
    if (!value)
        value = fullValue(*parts);
    if (!value || !std::isfinite(*value))
        return {NumberWords::Outcome::NotFinite, 0};
    return {NumberWords::Outcome::Number, *value};
}

}

NumberWords::Reading NumberWords::read(QByteArrayView word)
{
    if (const std::optional<double> value = plainShortValue(word, separator))
        return {Outcome::Number, *value};
    return readAnyWord(word, separator);
}

}
