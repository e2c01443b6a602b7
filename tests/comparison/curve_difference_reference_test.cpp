// The largest change checked against an exact reference: generated pairs of press-curves files,
// read back as the comparison reads them, and measured again here in plain rational arithmetic
// at every candidate x, with no sweep and no shortcut.
#include "comparison/change_texts.h"
#include "comparison/curve_difference.h"
#include "comparison/curve_order.h"
#include "comparison/press_curves_reader.h"
#include "conversion/conversion_error.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <span>

namespace orvanel {
namespace {

__extension__ using Wide = __int128;

struct Fraction {
    Wide numerator;
    Wide denominator = 1; // above 0
};

Fraction operator-(const Fraction& a, const Fraction& b)
{
    return {a.numerator * b.denominator - b.numerator * a.denominator, a.denominator * b.denominator};
}

// Without doubling the numerator: an in-use value of 1E20 makes it near the top of 128 bits.
Wide roundHalfAway(const Fraction& value)
{
    const Wide size = value.numerator < 0 ? -value.numerator : value.numerator;
    const Wide remainder = size % value.denominator;
    const Wide rounded = size / value.denominator + (remainder >= value.denominator - remainder ? 1 : 0);
    return value.numerator < 0 ? -rounded : rounded;
}

struct Millionths {
    Wide x;
    Wide y;
};
using Curve = std::vector<Millionths>;

// The meaning of the curve, said again: reversed when written from high x to low, then sorted
// by x with the points at one x in their order.
Curve ordered(Curve curve)
{
    if (curve.size() > 1 && curve.front().x > curve.back().x)
        std::reverse(curve.begin(), curve.end());
    std::stable_sort(curve.begin(), curve.end(), [](Millionths a, Millionths b) { return a.x < b.x; });
    return curve;
}

// The values just before and just after x, found by looking at every piece of the curve.
std::pair<Fraction, Fraction> valuesAt(const Curve& curve, Wide x)
{
    std::optional<Fraction> before;
    std::optional<Fraction> after;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (curve[i].x == x) {
            if (!before)
                before = Fraction{curve[i].y};
            after = Fraction{curve[i].y};
        }
    }
    if (before)
        return {*before, *after};
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const Millionths a = curve[i];
        const Millionths b = curve[i + 1];
        if (a.x < x && x < b.x) {
            const Fraction value{a.y * (b.x - a.x) + (b.y - a.y) * (x - a.x), b.x - a.x};
            return {value, value};
        }
    }
    ADD_FAILURE() << "x outside the curve";
    return {};
}

std::optional<std::pair<Wide, Wide>> referenceChange(const Curve& newFile, const Curve& oldFile)
{
    const Curve newCurve = ordered(newFile);
    const Curve oldCurve = ordered(oldFile);
    if (newCurve.empty() || oldCurve.empty())
        return std::nullopt;
    const Wide low = std::max<Wide>({0, newCurve.front().x, oldCurve.front().x});
    const Wide high = std::min<Wide>({1000000, newCurve.back().x, oldCurve.back().x});
    if (low > high)
        return std::nullopt;
    std::vector<Wide> xs = {low, high};
    for (const Curve* curve : {&newCurve, &oldCurve})
        for (const Millionths& point : *curve)
            if (point.x > low && point.x < high)
                xs.push_back(point.x);
    std::sort(xs.begin(), xs.end());
    std::optional<std::pair<Wide, Wide>> largest;
    for (const Wide x : xs) {
        const auto [newBefore, newAfter] = valuesAt(newCurve, x);
        const auto [oldBefore, oldAfter] = valuesAt(oldCurve, x);
        for (const Fraction& change : {newBefore - oldBefore, newAfter - oldAfter}) {
            const Wide rounded = roundHalfAway(change);
            if (!largest || (rounded < 0 ? -rounded : rounded) > (largest->first < 0 ? -largest->first : largest->first))
                largest = std::pair(rounded, x);
        }
    }
    return largest;
}

struct GeneratorSettings {
    const char* name;
    int pairs;
    int maximumPoints;
    std::int64_t lowest; // the range of x and y, in millionths
    std::int64_t highest;
    enum Order { Ascending, Descending, Shuffled, Repeated } order;
    int decimals; // the values' decimals: fewer make ties and shared x likely
    char separator;
    // What the curves in use hold beyond the range: a point at x = 5E7 or -5E7, never measured
    // itself; or values of 1E13 and 1E20, whose changes lie beyond 64-bit millionths.
    enum Edge { Within, FarPoint, HugeValues } edge;
};

// The curve in use given its edge.
void putEdge(GeneratorSettings::Edge edge, Curve& curve, std::mt19937_64& random)
{
    std::bernoulli_distribution heads;
    if (edge == GeneratorSettings::FarPoint) {
        const Wide farX = 50000000 * Wide(1000000);
        curve.push_back({heads(random) ? farX : -farX, curve.front().y});
    } else if (edge == GeneratorSettings::HugeValues) {
        const Wide millionthsOf1E13 = Wide(10'000'000'000'000) * 1'000'000;
        const Wide millionthsOf1E20 = millionthsOf1E13 * 10'000'000;
        std::uniform_int_distribution<int> kind(0, 3);
        for (Millionths& point : curve) {
            const int chosen = kind(random);
            if (chosen < 2)
                point.y = (chosen == 0 ? millionthsOf1E13 : millionthsOf1E20) * (heads(random) ? 1 : -1);
        }
    }
}

// A value with the given decimals, written as Orvanel writes "0.######".
QByteArray numberWord(Wide millionths, char separator)
{
    const Wide size = millionths < 0 ? -millionths : millionths;
    QByteArray word;
    for (Wide whole = size / 1000000; word.isEmpty() || whole != 0; whole /= 10)
        word.prepend(char('0' + int(whole % 10)));
    QByteArray decimals = QByteArray::number(int(size % 1000000)).rightJustified(6, '0');
    while (decimals.endsWith('0'))
        decimals.chop(1);
    if (!decimals.isEmpty())
        word += separator + decimals;
    return millionths < 0 && word != "0" ? '-' + word : word;
}

Curve generatedCurve(const GeneratorSettings& settings, std::mt19937_64& random)
{
    std::int64_t step = 1;
    for (int i = settings.decimals; i < 6; ++i)
        step *= 10;
    std::uniform_int_distribution<std::int64_t> value(settings.lowest / step, settings.highest / step);
    std::uniform_int_distribution<int> count(1, settings.maximumPoints);
    Curve curve(std::size_t(count(random)));
    for (Millionths& point : curve)
        point = {value(random) * step, value(random) * step};
    switch (settings.order) {
    case GeneratorSettings::Ascending:
        std::sort(curve.begin(), curve.end(), [](Millionths a, Millionths b) { return a.x < b.x; });
        break;
    case GeneratorSettings::Descending:
        std::sort(curve.begin(), curve.end(), [](Millionths a, Millionths b) { return a.x > b.x; });
        break;
    case GeneratorSettings::Repeated:
        for (std::size_t i = 1; i < curve.size(); i += 2)
            curve[i].x = curve[i - 1].x;
        break;
    case GeneratorSettings::Shuffled:
        break;
    }
    return curve;
}

QByteArray pressCurvesFile(const std::array<Curve, 4>& curves, char separator)
{
    static const char* const names[] = {"CYAN", "MAGENTA", "YELLOW", "BLACK"};
    QByteArray file;
    for (int channel = 0; channel < 4; ++channel) {
        file += names[channel] + QByteArray(" 1E+030 1E+030 ") + QByteArray::number(curves[channel].size());
        for (const Millionths& point : curves[channel])
            file += ' ' + numberWord(point.x, separator) + ' ' + numberWord(point.y, separator);
        file += "\r\n";
    }
    return file;
}

// Both files written, read back as the comparison reads them, and each channel measured by the
// sweep and by the reference.
void expectReferenceChanges(const GeneratorSettings& settings, int pair, const std::array<Curve, 4>& newCurves,
                            const std::array<Curve, 4>& oldCurves)
{
    const PressCurves newRead = readPressCurvesFile(pressCurvesFile(newCurves, settings.separator), u"new"_qs);
    const PressCurves oldRead = readPressCurvesFile(pressCurvesFile(oldCurves, settings.separator), u"old"_qs);
    for (int channel = 0; channel < 4; ++channel) {
        const std::optional<LargestChange> found =
            largestChange(curveAlongX(newRead[channel]).points, curveAlongX(oldRead[channel]).points);
        const auto expected = referenceChange(newCurves[channel], oldCurves[channel]);
        ASSERT_EQ(found.has_value(), expected.has_value()) << settings.name << ", pair " << pair;
        if (found) {
            const Wide held = std::clamp<Wide>(expected->first, -largestHeldChange, largestHeldChange);
            ASSERT_EQ(std::pair(found->change, found->x), std::pair(std::int64_t(held), std::int64_t(expected->second)))
                << settings.name << ", pair " << pair << ", channel " << channel;
        }
    }
}

// Pairs of files from each settings' generator: the new curves generated, and the curves in use
// made from each new one by `inUse`.
template <typename InUse>
void expectReferenceOnGeneratedPairs(std::span<const GeneratorSettings> table, std::uint64_t seed, const InUse& inUse)
{
    std::mt19937_64 random(seed);
    for (const GeneratorSettings& settings : table) {
        for (int pair = 0; pair < settings.pairs; ++pair) {
            std::array<Curve, 4> newCurves;
            std::array<Curve, 4> oldCurves;
            for (int channel = 0; channel < 4; ++channel) {
                newCurves[channel] = generatedCurve(settings, random);
                oldCurves[channel] = inUse(newCurves[channel], settings, random);
                putEdge(settings.edge, oldCurves[channel], random);
            }
            ASSERT_NO_FATAL_FAILURE(expectReferenceChanges(settings, pair, newCurves, oldCurves));
        }
    }
}

TEST(CurveDifferenceReference, AgreesWithExactArithmeticOnGeneratedFiles)
{
    using enum GeneratorSettings::Order;
    using enum GeneratorSettings::Edge;
    const GeneratorSettings table[] = {
        {"few points, whole percents, ties likely", 300, 6, 0, 1000000, Shuffled, 2, '.', Within},
        {"ascending, six decimals", 100, 200, 0, 1000000, Ascending, 6, '.', Within},
        {"descending, as Invert writes", 100, 200, 0, 1000000, Descending, 4, ',', Within},
        {"repeated x: steps", 200, 20, 0, 1000000, Repeated, 3, ';', Within},
        {"beyond 0 to 1", 200, 30, -2000000, 3000000, Shuffled, 5, '.', Within},
        {"one or two points", 300, 2, 0, 1000000, Shuffled, 1, 'x', Within},
        {"a point far outside 0 to 1", 200, 30, 0, 1000000, Shuffled, 4, '.', FarPoint},
        {"in-use values of 1E13 and 1E20", 200, 12, 0, 1000000, Shuffled, 2, '.', HugeValues},
    };
    expectReferenceOnGeneratedPairs(table, 20240611, [](const Curve&, const GeneratorSettings& settings, auto& random) {
        return generatedCurve(settings, random);
    });
}

// The usual comparison: the curves in use hold the same x as the new ones, point for point,
// steps and all, and only the values differ.
TEST(CurveDifferenceReference, AgreesWhereBothCurvesShareTheirX)
{
    using enum GeneratorSettings::Order;
    using enum GeneratorSettings::Edge;
    const GeneratorSettings table[] = {
        {"ascending, six decimals", 100, 200, 0, 1000000, Ascending, 6, '.', Within},
        {"descending, ties likely", 200, 20, 0, 1000000, Descending, 2, ',', Within},
        {"repeated x: steps at shared x", 200, 20, 0, 1000000, Repeated, 3, '.', Within},
        {"shuffled, beyond 0 to 1", 200, 30, -2000000, 3000000, Shuffled, 5, '.', Within},
    };
    expectReferenceOnGeneratedPairs(table, 20261217, [](const Curve& newCurve, const GeneratorSettings& settings, auto& random) {
        Curve inUse = newCurve;
        const Curve values = generatedCurve(settings, random);
        for (std::size_t i = 0; i < inUse.size(); ++i)
            inUse[i].y = values[i % values.size()].y;
        return inUse;
    });
}

}
}
