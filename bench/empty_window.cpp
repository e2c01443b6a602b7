// The yardstick for the window's start-up: a Qt Widgets program that only shows an empty window,
// and ends once its first frame has been painted.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Ends the program right after the window's first paint.
class QuitAfterFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.show();
    return application.exec();
}
