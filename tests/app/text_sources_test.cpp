// The two sources the text boxes draw from: any part of any line, decoded only where asked.
#include "line_list_source.h"
#include "press_curves_source.h"

#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

TEST(PressCurvesSource, GivesAnyPartOfALineAsTheWholeLineDecodedWould)
{
    // A separator outside ASCII and a character outside the first plane make the UTF-8 and
    // the UTF-16 positions part ways; a long line is found from its marks.
    const QString arabic = u"CYAN 1E+030 1E+030 2 0\u066B25 0\u066B75"_s;
    const QString longMixed = u"BLACK 1E+030 1E+030 9000"_s + u" 0\u066B5 \U0001D11E 0.25"_s.repeated(1500);
    const QStringList shown{u"CYAN 1E+030 1E+030 2 0.5 0.55 1 1"_s, arabic, u""_s, longMixed};
    PressCurvesText text;
    for (const QString& line : shown)
        text.lines.append(line.toUtf8());
    const PressCurvesSource source(text);

    ASSERT_EQ(source.lineCount(), shown.size());
    struct Part {
        qsizetype from;
        qsizetype length;
    };
    const Part parts[] = {{0, -1}, {0, 5}, {21, 4}, {22, 100}, {4095, 3}, {4096, 1}, {8191, 4000}, {12000, -1}, {50000, 10}};
    for (qsizetype line = 0; line < shown.size(); ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(source.lineLength(line), shown[line].size());
        for (const Part& part : parts) {
            EXPECT_EQ(source.lineText(line, part.from, part.length), shown[line].mid(part.from, part.length))
                << part.from << " " << part.length;
        }
    }
}

TEST(LineListSource, GivesTheLinesOfItsList)
{
    const LineListSource source(LineList::fromText(u"Curve\r\n\r\nSAMPLE_ID\tCMYK_C"_s));
    ASSERT_EQ(source.lineCount(), 3);
    EXPECT_EQ(source.lineLength(1), 0);
    EXPECT_EQ(source.lineText(2, 10, 3), u"CMY"_s);
    EXPECT_EQ(source.lineText(2, 10, 100), u"CMYK_C"_s);
    EXPECT_EQ(source.lines().at(0), u"Curve"_s);
}

}
}
