// The number texts decided in whole numbers against the reference path, in both arithmetics:
// - a percentage word they decide gives the reference path's value text, and its millionths the
//   value that reading that text gives, and the range the walk decides on them;
// - a double from 0 to 1 they write gives the reference path's text; the input's bytes pick
//   doubles spread over 0 to 1 and doubles a few units from a tie at the sixth decimal.

#include "fuzz_check.h"
#include "number_text.h"
#include "short_decimals.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

using namespace orvanel;
using orvanel::fuzzing::check;

namespace {

template <typename Real>
QString referenceValueText(const QString& word, QChar separator)
{
    const Real percentage = numberFromTextAs<Real>(word, separator);
    return writeNumberTextOf<Real>(Real(1) - percentage / Real(100), separator).toString();
}

void checkWord(const QByteArray& bytes, QChar separator)
{
    const QString word = QString::fromLatin1(bytes);
    const std::optional<std::int64_t> millionths = complementInMillionths(QStringView(word), separator);
    check(complementInMillionths(QLatin1StringView(bytes), separator) == millionths, "both forms of a word alike", word);
    if (!millionths)
        return;
    const QString text = millionthsText(*millionths, separator).toString();
    check(text == referenceValueText<long double>(word, separator), "the x87 reference path's value text", word);
    check(text == referenceValueText<SoftExtended>(word, separator), "the software reference path's value text", word);
    const long double value = millionthsValue<long double>(*millionths);
    check(value == numberFromTextAs<long double>(text, separator), "the x87 value read back", text);
    check(millionthsValue<SoftExtended>(*millionths) == numberFromTextAs<SoftExtended>(text, separator),
          "the software value read back", text);
    const double stored = static_cast<double>(value);
    check((stored >= 0 && stored <= 1) == (*millionths >= 0 && *millionths <= 1000000), "the range by millionths", text);
}

void checkUnitInterval(double x)
{
    const std::optional<NumberText> decided = unitIntervalText(x, u'.');
    if (!decided)
        return;
    const QString text = decided->toString();
    check(text == writeNumberTextOf<long double>(x, u'.').toString(),
          "the x87 reference path's text of a double", text);
    check(text == writeNumberTextOf<SoftExtended>(SoftExtended(x), u'.').toString(),
          "the software reference path's text of a double", text);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(std::min<std::size_t>(size, 64)));
    for (QChar separator : {QChar(u'.'), QChar(u','), QChar(u'5')})
        checkWord(bytes, separator);
    if (size >= 8) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, 8);
        checkUnitInterval(static_cast<double>(bits >> 11) * 0x1p-53);
        // A few units either side of the tie (k + 1/2) millionths.
        double x = (static_cast<double>(bits % 1000000) + 0.5) / 1e6;
        const int steps = static_cast<int>((bits >> 40) % 64) - 32;
        for (int i = 0; i < std::abs(steps); ++i)
            x = std::nextafter(x, steps < 0 ? 0.0 : 2.0);
        checkUnitInterval(x);
        double raw = 0;
        std::memcpy(&raw, data, 8);
        checkUnitInterval(raw);
    }
    return 0;
}
