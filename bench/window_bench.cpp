// The window, offscreen, as the user meets it.
//   bench_window startup              start the program as main.cpp does and end after the
//                                     window's first paint (timed from outside, beside
//                                     bench_empty_window)
//   bench_window open-build CURVE...  show the window, then for each curve file click Open and
//                                     Build through the window's own slots, the dialogs
//                                     answering at once, and print the milliseconds of each
//                                     step, the repaint of both boxes included
#include "error_handling_application.h"
#include "program_icon.h"
#include "qt_dialogs.h"
#include "tf_press_curves.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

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

int openAndBuild(ErrorHandlingApplication& application, int argc, char* argv[])
{
    QTemporaryDir output;
    AnsweringDialogs dialogs;
    dialogs.pressCurvesFile = output.filePath(QStringLiteral("pressCurves"));
    application.setUnexpectedErrorHandler([](const QString& text) {
        std::fprintf(stderr, "bench_window: %s\n", qPrintable(text));
        std::exit(1);
    });
    TfPressCurves fPressCurves(dialogs);
    fPressCurves.show();
    QApplication::processEvents();
    std::printf("file\tlines\topen_ms\tbuild_ms\n");
    for (int i = 2; i < argc; ++i) {
        dialogs.curveFile = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
        QElapsedTimer timer;
        timer.start();
        fPressCurves.buttonCGATS_Open->click();
        fPressCurves.repaint();
        QApplication::processEvents();
        const double openMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        fPressCurves.buttonBuildWasatchPressCurve->click();
        fPressCurves.repaint();
        QApplication::processEvents();
        const double buildMs = timer.nsecsElapsed() / 1e6;
        std::printf("%s\t%lld\t%.1f\t%.1f\n", argv[i],
                    static_cast<long long>(QFileInfo(dialogs.curveFile).size()), openMs, buildMs);
    }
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
    std::fputs("usage: bench_window startup | open-build CURVE_FILE...\n", stderr);
    return 2;
}
