// The tooltip of the mode group: shown after the pointer has rested 500 ms on the group or one of
// its buttons, hidden after 2500 ms or when the pointer leaves. No other control shows one.
#pragma once

#include <QString>

class QWidget;

namespace orvanel {

QString modeToolTipText();

// Gives the group the tooltip; its children, having none of their own, show the group's.
void attachModeToolTip(QWidget* group);

inline constexpr int toolTipWakeUpDelay = 500;
inline constexpr int toolTipDisplayTime = 2500;

}
