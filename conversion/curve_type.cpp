#include "conversion/curve_type.h"

namespace orvanel {

QStringList curveTypeNames()
{
    return {QStringLiteral("Standard"), QStringLiteral("Reflect"), QStringLiteral("Invert")};
}

std::optional<int> curveTypeNamed(QStringView name)
{
    const QStringList names = curveTypeNames();
    for (int curveType = 0; curveType < names.size(); ++curveType) {
        if (name.compare(names.at(curveType), Qt::CaseInsensitive) == 0)
            return curveType;
    }
    return std::nullopt;
}

}
