#!/usr/bin/env python3
"""Runs every benchmark side by side and prints the tables of docs/performance.md.

Usage: run_benchmarks.py BUILD_FOLDER   (scripts/bench builds build-bench/ and calls this)

Times are medians of several runs, taken from outside the process for whole programs (from
the start of the process to its end) and from Google Benchmark for in-process stages. Peak
memory is the process's maximum resident set size.
"""
import json
import os
import pathlib
import platform
import shutil
import statistics
import subprocess
import sys
import time

BENCH = pathlib.Path(__file__).resolve().parent
SIZES = [1000, 100000, 1000000]
WINDOW_SIZES = [10000, 100000, 1000000]
# The window's goals: Open plus Build in milliseconds by lines, and every frame.
OPEN_BUILD_GOALS = {100000: 1000, 1000000: 5000}
FRAME_GOAL_MS = 16


def run_timed(command, **kwargs):
    """Wall seconds and peak resident set size (bytes) of one run of a program."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kwargs)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    stderr = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s\n%s" % (" ".join(map(str, command)), stderr))
    return elapsed, usage.ru_maxrss * 1024


def median_run(command, runs, **kwargs):
    results = [run_timed(command, **kwargs) for _ in range(runs)]
    return statistics.median(r[0] for r in results), max(r[1] for r in results)


def google_benchmark(program, *arguments):
    output = subprocess.run([program, *arguments, "--benchmark_format=json"], check=True,
                            capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(output)["benchmarks"]}


def machine():
    cpu = "unknown"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as info:
        memory = int(info.readline().split()[1]) // 1024
    compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    return "%s, %d cores, %d MB memory, Linux %s, %s" % (
        cpu, os.cpu_count(), memory, platform.release(), compiler)


def make_data(data, sizes):
    data.mkdir(parents=True, exist_ok=True)
    for patches in sizes:
        path = data / ("curve-%d.txt" % patches)
        if not path.exists():
            subprocess.run([sys.executable, BENCH / "make_curve_file.py", str(patches), path], check=True)


def number_texts(bin_dir):
    results = google_benchmark(bin_dir / "bench_number_text", "--benchmark_min_time=0.5")
    ns = {name: b["real_time"] for name, b in results.items()}
    print("\n### Number texts, per value\n")
    print("| operation | Orvanel | glibc | ratio (Orvanel / glibc) |")
    print("|---|---|---|---|")
    print("| read | %.1f ns (readNumberText) | %.1f ns (strtold) | %.2f |"
          % (ns["readNumberText"], ns["strtold"], ns["readNumberText"] / ns["strtold"]))
    print("| write | %.1f ns (writeNumberText) | %.1f ns (snprintf %%.6Lf) | %.2f |"
          % (ns["writeNumberText"], ns["snprintfLf"], ns["writeNumberText"] / ns["snprintfLf"]))


def interleaved_runs(commands, runs):
    """Median wall seconds and peak memory of each command, the commands taking turns so that
    a busy moment of the machine falls on all of them alike."""
    results = [[] for _ in commands]
    for _ in range(runs):
        for command, result in zip(commands, results):
            result.append(run_timed(command))
    return [(statistics.median(r[0] for r in result), max(r[1] for r in result)) for result in results]


def conversion(bin_dir, data):
    stages = google_benchmark(bin_dir / "bench_conversion", str(data), "--benchmark_min_time=0.5")
    print("\n### The headless conversion (Standard mode), whole programs\n")
    print("| patches | file | orvanel-convert | peak memory | memory / file | Python script | Python / Orvanel | cp | Orvanel / cp "
          "| orvanel-convert to /dev/null | Python / that |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    measured = {}
    for patches in SIZES:
        curve = data / ("curve-%d.txt" % patches)
        size = curve.stat().st_size
        runs = 5 if patches >= 1000000 else 11
        # Standard output goes to /dev/null: the conversion without the durable replace of a file.
        (ours, memory), (python, _), (copy, _), (streamed, _) = interleaved_runs(
            [[bin_dir / "orvanel-convert", curve, data / ("out-%d" % patches)],
             [sys.executable, BENCH / "standard_mode.py", curve, data / ("py-%d" % patches)],
             ["cp", curve, data / ("copy-%d" % patches)],
             [bin_dir / "orvanel-convert", curve, "-"]], runs)
        measured[patches] = (ours, memory / size, python / ours)
        print("| %s | %.1f MB | %.3f s | %.1f MB | %.2f | %.3f s | %.1fx | %.4f s | %.1fx | %.3f s | %.1fx |" % (
            format(patches, ","), size / 1e6, ours, memory / 1e6, memory / size, python, python / ours,
            copy, ours / copy, streamed, python / streamed))
    print("\nGrowth: 100,000 / 1,000 patches %.1fx; 1,000,000 / 100,000 patches %.1fx (linear: 100x and 10x)."
          % (measured[100000][0] / measured[1000][0], measured[1000000][0] / measured[100000][0]))
    print("\n### The headless conversion in-process, by stage (Google Benchmark)\n")
    print("| patches | open | build | build (Reflect) | write | whole conversion | compare: read back one file "
          "| compare: largest changes |")
    print("|---|---|---|---|---|---|---|---|")
    for patches in SIZES:
        row = [stages["%s/%d/real_time" % (stage, patches)]["real_time"]
               for stage in ("open", "build", "build reflect", "write", "conversion", "read back", "largest change")]
        print("| %s | %s |" % (format(patches, ","), " | ".join("%.1f ms" % t for t in row)))
    return measured


def plots(bin_dir, data):
    """The converter with --plot, alone and comparing with the press curves of the same size
    (the output of the headless table's runs, so the same number of points on both sides)."""
    print("\n### The plot, whole programs (PNG)\n")
    print("| patches | conversion alone | --plot | peak memory | --plot --compare | peak memory | plot / conversion "
          "| compare / plot |")
    print("|---|---|---|---|---|---|---|---|")
    ratios = {}
    for patches in SIZES:
        curve = data / ("curve-%d.txt" % patches)
        in_use = data / ("out-%d" % patches)
        # The goal's ratio at a million patches: enough turns that a busy moment of a shared
        # machine does not decide it.
        runs = 7
        (alone, _), (plot, plot_memory), (compare, compare_memory) = interleaved_runs(
            [[bin_dir / "orvanel-convert", curve, data / "converted"],
             [bin_dir / "orvanel-convert", "--plot", data / "plot.png", curve, data / "plotted"],
             [bin_dir / "orvanel-convert", "--plot", data / "compared.png", "--compare", in_use, curve,
              data / "compared"]], runs)
        ratios[patches] = (plot / alone, compare / plot)
        print("| %s | %.2f s | %.2f s | %.1f MB | %.2f s | %.1f MB | %.2f | %.2f |" % (
            format(patches, ","), alone, plot, plot_memory / 1e6, compare, compare_memory / 1e6, plot / alone,
            compare / plot))
    plot_ratio, compare_ratio = ratios[1000000]
    print("\n| 1,000,000 patches, one run | measured | goal | |")
    print("|---|---|---|---|")
    print("| --plot --compare / --plot | %.2f | within 1.5 | %s |" % (compare_ratio, "met" if compare_ratio <= 1.5 else "missed"))
    print("| --plot / the conversion alone | %.2f | within 3 | %s |" % (plot_ratio, "met" if plot_ratio <= 3 else "missed"))


def window_memory(bin_dir, data, patches, environment):
    """Peak memory of the window holding both texts of one curve file, beside the window that
    has shown nothing and the empty Qt window, each in a process of its own."""
    curve = data / ("curve-%d.txt" % patches)
    size = curve.stat().st_size
    _, built = median_run([bin_dir / "bench_window", "open-build", curve], 3, env=environment)
    _, started = median_run([bin_dir / "bench_window", "startup"], 3, env=environment)
    _, empty = median_run([bin_dir / "bench_empty_window"], 3, env=environment)
    print("\n| peak memory, %s lines opened and built | window | memory / file | "
          "window started, nothing opened | empty Qt Widgets window | (window - started) / file | goal | |"
          % format(patches, ","))
    print("|---|---|---|---|---|---|---|---|")
    print("| %.1f MB file | %.1f MB | %.2f | %.1f MB | %.1f MB | %.2f | under 3x the file | %s |" % (
        size / 1e6, built / 1e6, built / size, started / 1e6, empty / 1e6, (built - started) / size,
        "whole process: %s; above the started window: %s" % (
            "met" if built < 3 * size else "missed", "met" if built - started < 3 * size else "missed")))


def headless_goals(measured):
    """The headless rows of the project's goals, each beside its goal."""
    _, memory_ratio, python_ratio = measured[1000000]
    growth = measured[1000000][0] / measured[100000][0]
    rows = [("headless, 1,000,000 patches: Python script / orvanel-convert, same run", "%.1fx" % python_ratio,
             "at least 40x", python_ratio >= 40),
            ("peak memory, 1,000,000 patches, orvanel-convert", "%.2fx the file" % memory_ratio,
             "under 3x the file", memory_ratio < 3),
            ("growth, 100,000 to 1,000,000 patches, orvanel-convert", "%.1fx" % growth, "at most 11x",
             growth <= 11)]
    print("\n### Goals (headless)\n")
    print("| | measured | goal | |")
    print("|---|---|---|---|")
    for name, value, goal, met in rows:
        print("| %s | %s | %s | %s |" % (name, value, goal, "met" if met else "missed"))


def window(bin_dir, data):
    if not (bin_dir / "bench_window").exists():
        print("\n### The window\n\nNot measured: the window is not part of this build.")
        return
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    ours, _ = median_run([bin_dir / "bench_window", "startup"], 21, env=environment)
    empty, _ = median_run([bin_dir / "bench_empty_window"], 21, env=environment)
    print("\n### The window (offscreen)\n")
    print("| start-up to the first painted frame | Orvanel | empty Qt Widgets window | ratio |")
    print("|---|---|---|---|")
    print("| process start to exit after the first paint | %.1f ms | %.1f ms | %.2f |"
          % (ours * 1000, empty * 1000, ours / empty))
    output = subprocess.run([bin_dir / "bench_window", "open-build",
                             *[data / ("curve-%d.txt" % n) for n in WINDOW_SIZES]],
                            check=True, capture_output=True, text=True, env=environment).stdout
    print("\n| curve file lines | Open (read, show) | Build (convert, write, show) | Open plus Build | "
          "orvanel-convert, same file | window / converter | goal | |")
    print("|---|---|---|---|---|---|---|---|")
    for patches, line in zip(WINDOW_SIZES, output.splitlines()[1:]):
        _, _, open_ms, build_ms = line.split("\t")
        total = float(open_ms) + float(build_ms)
        # The headless conversion on the same file in the same run: what the window adds to it.
        converter, _ = median_run([bin_dir / "orvanel-convert", data / ("curve-%d.txt" % patches),
                                   data / ("out-%d" % patches)], 3)
        goal = OPEN_BUILD_GOALS.get(patches)
        print("| %s | %s ms | %s ms | %.0f ms | %.0f ms | %.2f | %s | %s |" % (
            format(patches, ","), open_ms, build_ms, total, converter * 1000, total / (converter * 1000),
            "under %d ms" % goal if goal else "", ("met" if total < goal else "missed") if goal else ""))
    shown = max(WINDOW_SIZES)
    window_memory(bin_dir, data, shown, environment)
    print("\n| \"Show Curves…\", lines built | show (points read from the text, first paint) | repaint |")
    print("|---|---|---|")
    for patches in WINDOW_SIZES:
        output = subprocess.run([bin_dir / "bench_window", "show-curves", data / ("curve-%d.txt" % patches)],
                                check=True, capture_output=True, text=True, env=environment).stdout
        show_ms, repaint_ms = output.splitlines()[1].split("\t")
        print("| %s | %s ms | %s ms |" % (format(patches, ","), show_ms, repaint_ms))
    output = subprocess.run([bin_dir / "bench_window", "frames", data / ("curve-%d.txt" % shown)],
                            check=True, capture_output=True, text=True, env=environment).stdout
    print("\n| frames with %s lines shown | frames | median | slowest | processor time: median | slowest | goal | |"
          % format(shown, ","))
    print("|---|---|---|---|---|---|---|---|")
    for line in output.splitlines()[1:]:
        kind, count, median, slowest, cpu_median, cpu_slowest = line.split("\t")
        print("| %s | %s | %s ms | %s ms | %s ms | %s ms | each under %d ms | %s |" % (
            kind, count, median, slowest, cpu_median, cpu_slowest, FRAME_GOAL_MS,
            "met" if float(slowest) < FRAME_GOAL_MS else "missed"))


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    bin_dir = build / "bin"
    data = build / "data"
    make_data(data, sorted(set(SIZES + WINDOW_SIZES)))
    print("Machine: %s" % machine())
    number_texts(bin_dir)
    measured = conversion(bin_dir, data)
    plots(bin_dir, data)
    window(bin_dir, data)
    headless_goals(measured)


if __name__ == "__main__":
    main()
