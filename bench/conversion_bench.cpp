// The headless conversion in-process, stage by stage, on the generated curve files: open (read,
// decode, split, recognise), build (walk and assemble, Standard and Reflect mode), write (bytes to disk),
// the whole conversion, and the comparison's reading back and measuring. Usage: bench_conversion DATA_FOLDER [Google Benchmark options];
// the folder holds curve-<patches>.txt as bench/make_curve_file.py writes them.

#include "comparison/curve_points.h"
#include "comparison/press_curves_reader.h"
#include "conversion/conversion.h"
#include "conversion/press_curves_file.h"
#include "conversion/user_messages.h"
#include "patch_walk.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

namespace {

using namespace orvanel;

// Stands in for the user's dialogs: a refusal ends the run, so no timing is reported for a
// conversion that did not happen.
class SilentPresenter : public MessagePresenter {
public:
    void showMessage(UserMessage) override { std::fputs("refused\n", stderr); std::abort(); }
};

// Opens a curve file for a benchmark, both as the timed work and as untimed preparation for the
// later stages.
LineList openOrStop(const QString& path)
{
    SilentPresenter presenter;
    std::optional<LineList> lines = openCurveFile(path, presenter);
    // Read without a check, relying on showMessage having ended the program when the file was
    // refused.
    return std::move(*lines);
}

// Builds the text with the same presenter, so here too a refusal aborts before the result is
// dereferenced.
PressCurvesText buildOrStop(const LineList& lines, CurveType curveType)
{
    SilentPresenter presenter;
    return *buildPressCurvesText(lines, curveType, u'.', presenter);
}

// Registers the stages for one file size; nothing is timed yet. The lambdas copy the paths because
// they run from main's RunSpecifiedBenchmarks, after this function has returned. UseRealTime
// measures by the wall clock, so waiting for the disk and work on other threads count, not just
// this thread's processor time.
void registerFor(const QString& curvePath, const QString& outputPath, int patches)
{
    const std::string size = std::to_string(patches);
    benchmark::RegisterBenchmark(("open/" + size).c_str(), [=](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(openOrStop(curvePath));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("build/" + size).c_str(), [=](benchmark::State& state) {
        // Opened before the loop, so only the building is timed; the same lines serve each
        // iteration.
        const LineList lines = openOrStop(curvePath);
        for (auto _ : state)
            benchmark::DoNotOptimize(buildOrStop(lines, CurveType::Standard));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    // Reflect writes each kept channel's mirrored double anew.
    benchmark::RegisterBenchmark(("build reflect/" + size).c_str(), [=](benchmark::State& state) {
        // The same preparation as for the Standard build, so the two figures differ by the mode
        // alone.
        const LineList lines = openOrStop(curvePath);
        for (auto _ : state)
            benchmark::DoNotOptimize(buildOrStop(lines, CurveType::Reflect));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("write/" + size).c_str(), [=](benchmark::State& state) {
        // The text is made once, outside the timing; each iteration writes it to the same output
        // path again.
        const PressCurvesText text = buildOrStop(openOrStop(curvePath), CurveType::Standard);
        for (auto _ : state)
            benchmark::DoNotOptimize(writePressCurvesFile(outputPath, text));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    // Opening, building and writing all happen inside the loop, so the time also includes freeing
    // the intermediate results.
    benchmark::RegisterBenchmark(("conversion/" + size).c_str(), [=](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(
                writePressCurvesFile(outputPath, buildOrStop(openOrStop(curvePath), CurveType::Standard)));
        // Counts the bytes of the curve file read, not of the output, so the rate tells how fast
        // input is converted: 10 iterations on a 5 MB file count as 50 MB.
        state.SetBytesProcessed(state.iterations() * QFile(curvePath).size());
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    // The comparison's own stages: reading a written file back, and measuring the largest
    // changes between the Standard and the Reflect curves of the same patches.
    benchmark::RegisterBenchmark(("read back/" + size).c_str(), [=](benchmark::State& state) {
        // The file's bytes are made in memory beforehand, so reading back is timed without the
        // disk.
        const QByteArray bytes = pressCurvesFileBytes(buildOrStop(openOrStop(curvePath), CurveType::Standard));
        for (auto _ : state)
            benchmark::DoNotOptimize(readPressCurvesFile(bytes, pressCurvesFileToCompare(QStringLiteral("bench"))));
        // Here the rate refers to the bytes of the written form, which are what this stage reads.
        state.SetBytesProcessed(state.iterations() * bytes.size());
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(("largest change/" + size).c_str(), [=](benchmark::State& state) {
        const LineList lines = openOrStop(curvePath);
        // Both sides are prepared from the same lines before the loop: the Standard curves as
        // points, the Reflect curves read from their built lines as the curves in use.
        const CurvePoints standard = curvePointsOf(buildOrStop(lines, CurveType::Standard), CurveType::Standard);
        const PressCurvesText reflect = buildOrStop(lines, CurveType::Reflect);
        const PressCurves inUse = readPressCurvesLines(reflect.lines, QStringLiteral("bench"));
        for (auto _ : state) {
            // The comparison stores its result in the points it is given, so each iteration starts
            // from a fresh copy; that copy is part of the measured time.
            CurvePoints points = standard;
            compareWithCurvesInUse(points, QStringLiteral("bench"), inUse);
            benchmark::DoNotOptimize(points.inUse->changes);
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

}

// Checks the arguments, registers benchmarks for the curve files found in the folder, and runs
// them.
int main(int argc, char** argv)
{
    // Must come before the count is checked: it takes the options it knows out of argv, leaving
    // the program name and the folder. An option it does not know stays and leads to the usage
    // text.
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench_conversion DATA_FOLDER [benchmark options]\n", stderr);
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    for (int patches : {1000, 100000, 1000000}) {
        const QString curve = data.filePath(QStringLiteral("curve-%1.txt").arg(patches));
        // A size whose file was not generated is left out, so a folder with only curve-1000.txt
        // still gives results, with its output going to pressCurves-1000 beside it.
        if (QFile::exists(curve))
            registerFor(curve, data.filePath(QStringLiteral("pressCurves-%1").arg(patches)), patches);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
