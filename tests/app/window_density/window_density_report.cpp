// Shows the real window on the windows platform and prints, in device pixels, its client size
// as the system has it and every named control's place (and size, but a label's), then the face
// and weight Qt reports for each control. scripts/check-windows-density runs it at several
// screen densities.
#include "app/tf_press_curves.h"
#include "qt_dialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <windows.h>

namespace {

void print(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
}

void report(orvanel::TfPressCurves& window)
{
    RECT client;
    if (!GetClientRect(reinterpret_cast<HWND>(window.winId()), &client)) {
        std::fprintf(stderr, "GetClientRect failed: %lu\n", GetLastError());
        QApplication::exit(1);
        return;
    }
    const qreal ratio = window.devicePixelRatioF();
    print(QStringLiteral("window %1 %2").arg(client.right - client.left).arg(client.bottom - client.top));
    const auto scaled = [ratio](int length) { return QString::number(std::lround(length * ratio)); };
    // The window's own controls, not the parts Qt makes inside them.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->objectName().isEmpty() || control->isHidden() || control->isWindow())
            continue;
        const QPoint place = control->mapTo(&window, QPoint());
        QStringList line{QStringLiteral("place"), control->objectName(), scaled(place.x()), scaled(place.y())};
        // A label takes the size of its text as the face measures it at this density, which
        // hinting makes a few pixels off the plain product; only its place is designed.
        if (!qobject_cast<QLabel*>(control))
            line << scaled(control->width()) << scaled(control->height());
        print(line.join(u' '));
        const QFontInfo face(control->font());
        print(QStringList{QStringLiteral("face"), control->objectName(), face.family(),
                          face.bold() ? QStringLiteral("bold") : QStringLiteral("regular")}
                  .join(u' '));
    }
    std::fflush(stdout);
    QApplication::exit(0);
}

}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    orvanel::QtDialogs dialogs;
    orvanel::TfPressCurves window(dialogs);
    window.show();
    // Once the system has placed and sized the shown window.
    QTimer::singleShot(500, &window, [&window] { report(window); });
    return application.exec();
}
