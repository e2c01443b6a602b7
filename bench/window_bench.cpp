// The window, offscreen, as the user meets it.
//   bench_window startup              start the program as main.cpp does and end after the
//                                     window's first paint (timed from outside, beside
//                                     bench_empty_window)
//   bench_window open-build CURVE...  show the window, then for each curve file click Open and
//                                     Build through the window's own slots, the dialogs
//                                     answering at once, and print the milliseconds of each
//                                     step, the repaint of both boxes included
//   bench_window show-curves CURVE    open and build the curve file, then time "Show Curves…":
//                                     the points read from the text and the curves window's
//                                     first paint, then one repaint of it
//   bench_window frames CURVE         open and build the curve file, then time single frames
//                                     with its lines shown: scrolling both boxes, resizing the
//                                     window, selecting with the keyboard; each frame is the
//                                     change and the window's repaint
#include "app/curves_window.h"
#include "app/error_handling_application.h"
#include "app/program_icon.h"
#include "app/tf_press_curves.h"
#include "curve_text_box.h"
#include "qt_dialogs.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using namespace orvanel;

class AnsweringDialogs : public QtDialogs {
public:
    QString curveFile;
    QString pressCurvesFile;
    OpenAnswer askFileToOpen(QWidget*, const QString&, int encodingIndex) override
    {
        return {curveFile, encodingIndex};
    }
    std::optional<QString> askSaveName(QWidget*, const QString&) override { return pressCurvesFile; }
    void showMessage(QWidget*, UserMessage) override
    {
        std::fputs("bench_window: the curve file was refused\n", stderr);
        std::exit(1);
    }
};

class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

int startUp(ErrorHandlingApplication& application)
{
    QtDialogs dialogs;
    TfPressCurves fPressCurves(dialogs);
    QuitAfterFirstPaint quitter;
    fPressCurves.installEventFilter(&quitter);
    fPressCurves.show();
    return application.exec();
}

double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct FrameTime {
    double wall; // milliseconds from the change to the end of the repaint
    double cpu;  // of them, the milliseconds this thread ran: the frame's cost on a busy machine
};

// One change and the window's repaint after it.
FrameTime timedFrame(QWidget& window, const std::function<void()>& change)
{
    QElapsedTimer timer;
    const double cpuStart = threadMilliseconds();
    timer.start();
    change();
    window.repaint();
    QApplication::processEvents();
    return {timer.nsecsElapsed() / 1e6, threadMilliseconds() - cpuStart};
}

double frame(QWidget& window, const std::function<void()>& change)
{
    return timedFrame(window, change).wall;
}

class Window {
public:
    explicit Window(ErrorHandlingApplication& application) : fPressCurves(dialogs)
    {
        dialogs.pressCurvesFile = output.filePath(QStringLiteral("pressCurves"));
        application.setUnexpectedErrorHandler([](const QString& text) {
            std::fprintf(stderr, "bench_window: %s\n", qPrintable(text));
            std::exit(1);
        });
        fPressCurves.show();
        QApplication::processEvents();
    }

    // The milliseconds of Open and of Build, each with the repaint after it.
    std::pair<double, double> openAndBuild(const char* curveFile)
    {
        dialogs.curveFile = QFileInfo(QString::fromLocal8Bit(curveFile)).absoluteFilePath();
        const double openMs = frame(fPressCurves, [this] { fPressCurves.buttonCGATS_Open->click(); });
        const double buildMs = frame(fPressCurves, [this] { fPressCurves.buttonBuildWasatchPressCurve->click(); });
        return {openMs, buildMs};
    }

    QTemporaryDir output;
    AnsweringDialogs dialogs;
    TfPressCurves fPressCurves;
};

int openAndBuild(ErrorHandlingApplication& application, int argc, char* argv[])
{
    Window window(application);
    std::printf("file\tlines\topen_ms\tbuild_ms\n");
    for (int i = 2; i < argc; ++i) {
        const auto [openMs, buildMs] = window.openAndBuild(argv[i]);
        std::printf("%s\t%lld\t%.1f\t%.1f\n", argv[i],
                    static_cast<long long>(QFileInfo(window.dialogs.curveFile).size()), openMs, buildMs);
    }
    return 0;
}

int showCurves(ErrorHandlingApplication& application, const char* curveFile)
{
    Window window(application);
    window.openAndBuild(curveFile);
    QElapsedTimer timer;
    timer.start();
    window.fPressCurves.actionShowCurves->trigger();
    QWidget* curves = window.fPressCurves.curvesWindow();
    curves->repaint();
    QApplication::processEvents();
    const double showMs = timer.nsecsElapsed() / 1e6;
    const double repaintMs = frame(*curves, [] {});
    std::printf("show_ms\trepaint_ms\n%.1f\t%.1f\n", showMs, repaintMs);
    return 0;
}

void pressKey(QWidget* box, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(box, &press);
}

void printFrames(const char* kind, std::vector<FrameTime> times)
{
    const auto medianAndMax = [&](double FrameTime::*part) {
        std::vector<double> values;
        for (const FrameTime& time : times)
            values.push_back(time.*part);
        std::sort(values.begin(), values.end());
        return std::pair(values[values.size() / 2], values.back());
    };
    const auto [wallMedian, wallMax] = medianAndMax(&FrameTime::wall);
    const auto [cpuMedian, cpuMax] = medianAndMax(&FrameTime::cpu);
    std::printf("%s\t%zu\t%.2f\t%.2f\t%.2f\t%.2f\n", kind, times.size(), wallMedian, wallMax, cpuMedian, cpuMax);
}

int frames(ErrorHandlingApplication& application, const char* curveFile)
{
    Window window(application);
    window.openAndBuild(curveFile);
    TfPressCurves& shown = window.fPressCurves;
    constexpr int count = 60;
    std::printf("frames\tcount\tmedian_ms\tmax_ms\tmedian_cpu_ms\tmax_cpu_ms\n");

    std::vector<FrameTime> times;
    for (CurveTextBox* box : {shown.memoG7CGATS, shown.MemoPressCurves}) {
        for (QScrollBar* bar : {box->verticalScrollBar(), box->horizontalScrollBar()}) {
            for (int i = 0; i < count; ++i)
                times.push_back(timedFrame(shown, [&] { bar->setValue(int(qint64(bar->maximum()) * ((i * 37) % count) / (count - 1))); }));
            times.push_back(timedFrame(shown, [&] { bar->setValue(0); }));
        }
    }
    printFrames("scroll", times);

    times.clear();
    for (int i = 0; i < count; ++i)
        times.push_back(timedFrame(shown, [&] { shown.resize(674 + (i * 53) % 600, 337 + (i * 31) % 400); }));
    printFrames("resize", times);

    times.clear();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_PageDown, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Home, Qt::ControlModifier}};
    for (CurveTextBox* box : {shown.memoG7CGATS, shown.MemoPressCurves}) {
        box->setFocus();
        for (int i = 0; i < count / 2; ++i) {
            const auto [key, modifiers] = keys[i % std::size(keys)];
            times.push_back(timedFrame(shown, [&] { pressKey(box, key, modifiers); }));
        }
    }
    printFrames("select", times);
    return 0;
}

}

int main(int argc, char* argv[])
{
    ErrorHandlingApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    QApplication::setWindowIcon(programIcon());
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == u"startup")
        return startUp(application);
    if (mode == u"open-build" && argc > 2)
        return openAndBuild(application, argc, argv);
    if (mode == u"show-curves" && argc == 3)
        return showCurves(application, argv[2]);
    if (mode == u"frames" && argc == 3)
        return frames(application, argv[2]);
    std::fputs("usage: bench_window startup | open-build CURVE_FILE... | show-curves CURVE_FILE | frames CURVE_FILE\n",
               stderr);
    return 2;
}
