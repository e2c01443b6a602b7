/*
 * Pins the curve type names to their display spelling and order, and checks that looking a name up
 * ignores letter case but gives no value for unknown, empty or blank-padded text.
 */
#include "conversion/curve_type.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

TEST(CurveTypeNames, NamesAsTheWindowShowsThemInAnyLetterCase)
{
    EXPECT_EQ(curveTypeNames(), (QStringList{u"Standard"_s, u"Reflect"_s, u"Invert"_s}));
    struct Row {
        QString name;
        std::optional<CurveType> curveType;
    };
    const Row rows[] = {
        {u"Standard"_s, CurveType::Standard}, {u"reflect"_s, CurveType::Reflect}, {u"INVERT"_s, CurveType::Invert},
        {u"sideways"_s, std::nullopt},        {u"Standard "_s, std::nullopt},     {QString(), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(curveTypeNamed(row.name), row.curveType) << qPrintable(row.name);
}

}
}
