// Any bytes as a press-curves file to compare with: read or refused with one sentence, never a
// crash; an accepted file's curves give each channel's largest change without a fault.

#include "conversion_error.h"
#include "curve_difference.h"
#include "fuzz_check.h"
#include "press_curves_reader.h"

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace orvanel;
using orvanel::fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    for (const QChar separator : {QChar(u'.'), QChar(u','), QChar(u'\u00B7')}) {
        PressCurves curves;
        try {
            curves = readPressCurvesFile(bytes, separator);
        } catch (const ConversionError& error) {
            const QString& sentence = error.message();
            check(!sentence.isEmpty() && sentence.endsWith(u'.'), "a refusal is one sentence", sentence);
            continue;
        }
        for (int channel = 0; channel < 4; ++channel) {
            const auto largest = largestDifference(curves[channel], curves[(channel + 1) % 4]);
            check(!largest || (!std::isnan(largest->difference) && largest->difference >= 0
                               && largest->x >= 0 && largest->x <= 1),
                  "a largest change is a difference at an x within 0 to 1");
            const auto itself = largestDifference(curves[channel], curves[channel]);
            check(!itself || itself->difference == 0,
                  "a curve does not change from itself");
        }
    }
    return 0;
}
