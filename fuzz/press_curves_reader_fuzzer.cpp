// Any bytes as a press-curves file to compare with: read or refused with one sentence, never a
// crash; an accepted file's curves give each channel's largest change without a fault. Every word
// the reader takes as a number has the reference path's value, bit for bit, on the first reading (which
// learns the separator) and the next (which knows it).

#include "comparison/curve_difference.h"
#include "comparison/curve_order.h"
#include "comparison/press_curves_reader.h"
#include "conversion/conversion_error.h"
#include "conversion/number_words.h"
#include "fuzz_check.h"
#include "number_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <bit>
#include <cstddef>
#include <cstdint>

using namespace orvanel;
using orvanel::fuzzing::check;

namespace {

// The word read as a number text in extended, its separator taken for a point, rounded to a double.
void checkNumberWord(QByteArrayView word)
{
    NumberWords numbers;
    for (int reading = 0; reading < 2; ++reading) {
        const NumberWords::Reading read = numbers.read(word);
        if (read.outcome != NumberWords::Outcome::Number)
            return;
        QByteArray pointed = word.toByteArray();
        if (!numbers.separatorSeen().isEmpty())
            pointed.replace(numbers.separatorSeen(), ".");
        const QString text = QString::fromLatin1(pointed);
        const std::optional<Extended> full = readNumberText(text, u'.');
        check(full && std::bit_cast<std::uint64_t>(static_cast<double>(*full)) == std::bit_cast<std::uint64_t>(read.value),
              "a number word's value is the reference path's", text);
    }
}

void checkNumberWords(QByteArrayView bytes)
{
    constexpr int mostWords = 64;
    int words = 0;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= bytes.size() && words < mostWords; ++at) {
        if (at == bytes.size() || bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n') {
            if (at > start) {
                checkNumberWord(bytes.sliced(start, at - start));
                ++words;
            }
            start = at + 1;
        }
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    checkNumberWords(bytes);
    PressCurves curves;
    try {
        curves = readPressCurvesFile(bytes, pressCurvesFileToCompare(QStringLiteral("fuzz")));
    } catch (const Error& error) {
        const QString& sentence = error.message();
        check(!sentence.isEmpty() && sentence.endsWith(u'.'), "a refusal is one sentence", sentence);
        return 0;
    }
    for (int channel = 0; channel < channelCount; ++channel) {
        const QList<QPointF> ordered = curveAlongX(curves[channel]).points;
        const QList<QPointF> next = curveAlongX(curves[(channel + 1) % 4]).points;
        const auto largest = largestChange(ordered, next);
        check(!largest || (largest->x >= 0 && largest->x <= 1000000), "a largest change lies at an x within 0 to 1");
        const auto itself = largestChange(ordered, ordered);
        check(!itself || itself->change == 0, "a curve does not change from itself");
    }
    return 0;
}
