/*
 * Maps modes to names by position: an enumerator's value indexes curveTypeNames, so reordering
 * either one alone would mislabel modes in both directions of the lookup.
 */
#include "conversion/curve_type.h"

namespace orvanel {

QStringList curveTypeNames()
{
    return {QStringLiteral("Standard"), QStringLiteral("Reflect"), QStringLiteral("Invert")};
}

QString curveTypeName(CurveType curveType)
{
    return curveTypeNames().at(static_cast<int>(curveType));
}

std::optional<CurveType> curveTypeNamed(QStringView name)
{
    for (CurveType curveType : curveTypes) {
        if (name.compare(curveTypeName(curveType), Qt::CaseInsensitive) == 0)
            return curveType;
    }
    return std::nullopt;
}

}
