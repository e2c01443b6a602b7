// Any bytes as a press-curves file to compare with: read or refused with one sentence, never a
// crash; an accepted file's curves give each channel's largest change without a fault.

#include "conversion/conversion_error.h"
#include "conversion/curve_difference.h"
#include "conversion/curve_order.h"
#include "conversion/press_curves_reader.h"
#include "fuzz_check.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace orvanel;
using orvanel::fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    PressCurves curves;
    try {
        curves = readPressCurvesFile(bytes, pressCurvesFileToCompare(QStringLiteral("fuzz")));
    } catch (const Error& error) {
        const QString& sentence = error.message();
        check(!sentence.isEmpty() && sentence.endsWith(u'.'), "a refusal is one sentence", sentence);
        return 0;
    }
    for (int channel = 0; channel < 4; ++channel) {
        const QList<QPointF> ordered = curveAlongX(curves[channel]).points;
        const QList<QPointF> next = curveAlongX(curves[(channel + 1) % 4]).points;
        const auto largest = largestChange(ordered, next);
        check(!largest || (largest->x >= 0 && largest->x <= 1000000), "a largest change lies at an x within 0 to 1");
        const auto itself = largestChange(ordered, ordered);
        check(!itself || itself->change == 0, "a curve does not change from itself");
    }
    return 0;
}
