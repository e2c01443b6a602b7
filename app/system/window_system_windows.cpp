#include "window_system.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <windows.h>

namespace orvanel {

WindowFace windowFace()
{
    return {QStringLiteral("Tahoma"), false};
}

// The text after the last "\" or ":"; "/" too, which the system takes as "\" and Qt writes.
QString fileNamePart(const QString& path)
{
    qsizetype last = -1;
    for (QChar separator : {u'\\', u':', u'/'})
        last = std::max(last, path.lastIndexOf(separator));
    return path.mid(last + 1);
}

namespace {

// A changed setting (WM_SETTINGCHANGE) and a re-created taskbar both make the window read the
// user's locale again; Qt itself tells widgets of neither.
class SettingsChangeForwarder : public QAbstractNativeEventFilter {
public:
    explicit SettingsChangeForwarder(QWidget* window)
        : window(window), taskbarCreated(::RegisterWindowMessageW(L"TaskbarCreated"))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG" || !window)
            return false;
        const UINT kind = static_cast<const MSG*>(message)->message;
        if (kind == WM_SETTINGCHANGE || (taskbarCreated != 0 && kind == taskbarCreated))
            QCoreApplication::postEvent(window, new QEvent(QEvent::LocaleChange));
        return false;
    }

private:
    QPointer<QWidget> window;
    const UINT taskbarCreated;
};

}

void forwardSettingsChanges(QWidget* window)
{
    auto* forwarder = new SettingsChangeForwarder(window);
    QCoreApplication::instance()->installNativeEventFilter(forwarder);
    QObject::connect(window, &QObject::destroyed, [forwarder] {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(forwarder);
        delete forwarder;
    });
}

}
