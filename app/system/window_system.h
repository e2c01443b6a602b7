// What the window takes from the system it runs on. One body per system, chosen by the build.
#pragma once

#include <QString>

class QWidget;

namespace orvanel {

// The window's face, 11 pixels high, and whether the bold captions must be narrowed to fit the
// designed button widths (a face that runs wider than the designed one).
struct WindowFace {
    QString family;
    bool narrowBoldCaptions;
};
WindowFace windowFace();

// The file name part of a full path as the system writes paths.
QString fileNamePart(const QString& path);

// Sends the window a QEvent::LocaleChange whenever the system announces changed settings, where
// Qt does not do so itself.
void forwardSettingsChanges(QWidget* window);

}
