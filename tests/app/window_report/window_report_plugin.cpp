// A Qt plugin the process tests load into the unchanged program (QT_QPA_GENERIC_PLUGINS): once
// the window has opened a file or shows a message box, it prints what a user sees on standard
// output and ends the program. It finds the window's controls by their object names only.
#include <QAccessible>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

void print(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// The text a screen reader gets from the box: the whole of what the window holds in it.
QString boxText(QWidget* box)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text interface)");
}

// True when it has printed the window's state.
bool report()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        print(QStringLiteral("box: %1 | %2").arg(box->windowTitle(), box->text()));
        box->done(0);
        return true;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("fPressCurves") || !window->isVisible())
            continue;
        const auto* name = window->findChild<QLabel*>(QStringLiteral("labelDensityFileName"));
        if (!name || name->text().isEmpty())
            return false;
        const auto* build = window->findChild<QPushButton*>(QStringLiteral("buttonBuildWasatchPressCurve"));
        print(QStringLiteral("file name: ") + name->text());
        print(QStringLiteral("build: ") + (build && build->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled")));
        print(QStringLiteral("left box:\n") + boxText(window->findChild<QWidget*>(QStringLiteral("memoG7CGATS"))));
        return true;
    }
    return false;
}

class WindowReportPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_report.json")
public:
    QObject* create(const QString&, const QString&) override
    {
        // Looks again and again (a modal box runs its own loop) until there is something to tell.
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            if (report()) {
                timer->stop();
                QCoreApplication::exit(0);
            }
        });
        timer->start();
        return timer;
    }
};

}

#include "window_report_plugin.moc"
