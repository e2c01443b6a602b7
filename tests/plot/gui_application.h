// Fonts need a running application; the plot tests run on the offscreen platform.
#pragma once

#include <QGuiApplication>

namespace orvanel {

inline void ensureGuiApplication()
{
    if (qApp)
        return;
    static int argc = 1;
    static char name[] = "plot_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

}
