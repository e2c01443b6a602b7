// The names of the three modes as the window's mode group shows them, indexed by curve type.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace orvanel {

// "Standard", "Reflect", "Invert".
QStringList curveTypeNames();

// The curve type a name stands for, letter case ignored; none for any other text.
std::optional<int> curveTypeNamed(QStringView name);

}
