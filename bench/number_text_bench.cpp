// Reading and writing number texts, per value, beside glibc's strtold and snprintf("%.6Lf") on
// the same values. The values are those of a curve file: percentages with two decimals, and
// the fractions 1 - p/100 that the walk writes.

#include "number_text.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int valueCount = 4096;

// The three lists run in parallel: index i holds the same value as narrow text, as QString and as
// fraction, so the benchmarks compared work on equal input.
struct Values {
    std::vector<std::string> narrowTexts;
    std::vector<QString> texts;
    std::vector<long double> fractions;
};

// Made on the first call and shared from then on. The benchmarks call it before their loops, so
// making the values is not timed.
const Values& values()
{
    static const Values made = [] {
        Values v;
        // A fixed seed, so repeated runs of one build measure the same values.
        std::mt19937_64 random(7);
        // Both ends are included, so the texts range from 0.00 to 100.00.
        std::uniform_int_distribution<int> hundredths(0, 10000);
        char buffer[32];
        for (int i = 0; i < valueCount; ++i) {
            const int p = hundredths(random);
            // Split by whole-number arithmetic, so the decimals are exact: 1234 gives 12.34, and 5
            // gives 0.05 through the padding.
            std::snprintf(buffer, sizeof buffer, "%d.%02d", p / 100, p % 100);
            v.narrowTexts.emplace_back(buffer);
            v.texts.push_back(QString::fromLatin1(buffer));
            // Read back from the text in long double: 12.34 becomes 1 - 0.1234 = 0.8766.
            v.fractions.push_back(1.0L - std::strtold(buffer, nullptr) / 100);
        }
        return v;
    }();
    return made;
}

// Has the name of the function it measures, so the call inside needs its namespace written out.
void readNumberText(benchmark::State& state)
{
    const auto& texts = values().texts;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvanel::readNumberText(texts[i], u'.'));
        // Steps through the values in a circle, from 4095 back to 0, so the branches do not settle
        // on one text.
        i = (i + 1) % texts.size();
    }
    // One value for each iteration, so the report gives values per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(readNumberText);

void strtold(benchmark::State& state)
{
    const auto& texts = values().narrowTexts;
    std::size_t i = 0;
    for (auto _ : state) {
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), &end));
        // The end pointer is kept as a result too, as a real reader would need it to check that
        // the whole text was used.
        benchmark::DoNotOptimize(end);
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(strtold);

// Takes the prepared fractions, between 0 and 1, and includes the cost of creating the returned
// text.
void writeNumberText(benchmark::State& state)
{
    const auto& fractions = values().fractions;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvanel::writeNumberText(fractions[i], u'.'));
        i = (i + 1) % fractions.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(writeNumberText);

void snprintfLf(benchmark::State& state)
{
    const auto& fractions = values().fractions;
    std::size_t i = 0;
    // Ample room: a fraction from 0 to 1 with six decimals takes 8 characters and the closing
    // null.
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.6Lf", fractions[i]));
        // Makes the compiler treat memory as used here, so the characters written to the buffer
        // count as well as the returned length.
        benchmark::ClobberMemory();
        i = (i + 1) % fractions.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(snprintfLf);

}
