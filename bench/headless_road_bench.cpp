// The headless road in-process, stage by stage, on the generated curve files: open (read,
// decode, split, recognise), build (walk and assemble, Standard mode), write (bytes to disk),
// and the whole road. Usage: bench_headless_road DATA_FOLDER [Google Benchmark options];
// the folder holds curve-<patches>.txt as bench/make_curve_file.py writes them.

#include "conversion_road.h"
#include "patch_walk.h"
#include "press_curves_file.h"
#include "user_messages.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

using namespace orvanel;

// Ends the process on a refusal, which keeps a failed stage from showing up as a fast one.
class SilentPresenter : public MessagePresenter {
public:
    void showMessage(UserMessage) override { std::fputs("refused\n", stderr); std::abort(); }
};

// Gives the opened lines by value, moved out of the optional; the dereference counts on a refusal
// having aborted in the presenter.
LineList openOrStop(const QString& path)
{
    SilentPresenter presenter;
    std::optional<LineList> lines = openCurveFile(path, presenter);
    return std::move(*lines);
}

// Each call uses a presenter of its own, so the benchmarks share no state through it.
PressCurvesText buildOrStop(const LineList& lines, int curveType)
{
    SilentPresenter presenter;
    return *buildPressCurvesText(lines, curveType, u'.', presenter);
}

// Only registers; the bodies run later from main, which is why they capture the paths by value.
// Times are wall-clock times in milliseconds, so disk waits are included.
void registerFor(const QString& curvePath, const QString& outputPath, int patches)
{
    const std::string size = std::to_string(patches);
    benchmark::RegisterBenchmark(("open/" + size).c_str(), [=](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(openOrStop(curvePath));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("build/" + size).c_str(), [=](benchmark::State& state) {
        // Preparation outside the loop: opening has its own benchmark and must not count towards
        // building.
        const LineList lines = openOrStop(curvePath);
        for (auto _ : state)
            benchmark::DoNotOptimize(buildOrStop(lines, CurveType::Standard));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("write/" + size).c_str(), [=](benchmark::State& state) {
        // Opening and building happen once, before timing starts, leaving the write as the
        // measured work.
        const PressCurvesText text = buildOrStop(openOrStop(curvePath), CurveType::Standard);
        for (auto _ : state)
            writePressCurvesFile(outputPath, text);
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    // Runs the three stages in a chain in each iteration, for comparison with the sum of their
    // separate times.
    benchmark::RegisterBenchmark(("road/" + size).c_str(), [=](benchmark::State& state) {
        for (auto _ : state)
            writePressCurvesFile(outputPath, buildOrStop(openOrStop(curvePath), CurveType::Standard));
        // The rate is based on the input file's size, whatever the size of the output.
        state.SetBytesProcessed(state.iterations() * QFile(curvePath).size());
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

}

int main(int argc, char** argv)
{
    // Removes the benchmark options from argv first, so the check below sees only the folder.
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench_headless_road DATA_FOLDER [benchmark options]\n", stderr);
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    for (int patches : {1000, 100000, 1000000}) {
        const QString curve = data.filePath(QStringLiteral("curve-%1.txt").arg(patches));
        // Missing sizes are passed over without a message; when none of the files exists, no
        // benchmark is registered.
        if (QFile::exists(curve))
            registerFor(curve, data.filePath(QStringLiteral("pressCurves-%1").arg(patches)), patches);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
