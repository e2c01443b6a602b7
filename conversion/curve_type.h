// The mode of the conversion and its names, as the window's mode group, the converter's --mode
// and the plot's caption show them.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace orvanel {

// In the order of the window's mode buttons. Each mode stores a patch as (x, y):
enum class CurveType {
    Standard, // (reference, channel)
    Reflect,  // (reference, 2 * reference - channel)
    Invert,   // (channel, reference)
};

inline constexpr CurveType curveTypes[] = {CurveType::Standard, CurveType::Reflect, CurveType::Invert};

// "Standard", "Reflect", "Invert", in the order of the modes.
QStringList curveTypeNames();

QString curveTypeName(CurveType curveType);

// The curve type a name stands for, letter case ignored; none for any other text.
std::optional<CurveType> curveTypeNamed(QStringView name);

}
