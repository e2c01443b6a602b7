// The two sources the text boxes draw from: any part of any line, decoded only where asked.
#include "line_list_source.h"
#include "press_curves_source.h"

#include "conversion/ansi_code_page.h"

#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

TEST(PressCurvesSource, GivesAnyPartOfALineAsTheBuildShowsIt)
{
    // The lines are the file's bytes: a separator the code page holds is one byte of its own, one
    // it cannot hold is "?" there; either way the box shows the separator itself, and a "?" chosen
    // as the separator stays one.
    struct Row {
        const char* name;
        QChar separator;
    };
    const Row rows[] = {{"ASCII", u'.'}, {"held by the code page", u'\u00B7'}, {"not held", u'\u066B'},
                         {"a question mark", u'?'}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString s(row.separator);
        const QString longLine = u"BLACK 1E+030 1E+030 9000"_s + (u" 0"_s + s + u"5 0"_s + s + u"25"_s).repeated(1500);
        const QStringList shown{u"CYAN 1E+030 1E+030 2 0"_s + s + u"5 1 1"_s, u""_s, longLine};
        PressCurvesText text;
        text.separator = row.separator;
        for (const QString& line : shown)
            text.lines.append(encodeAnsiCodePage(line));
        const PressCurvesSource source(text);

        ASSERT_EQ(source.lineCount(), shown.size());
        struct Part {
            qsizetype from;
            qsizetype length;
        };
        const Part parts[] = {{0, -1}, {0, 5}, {21, 4}, {22, 100}, {4095, 3}, {8191, 4000}, {12000, -1}, {50000, 10}};
        for (qsizetype line = 0; line < shown.size(); ++line) {
            SCOPED_TRACE(line);
            EXPECT_EQ(source.lineLength(line), shown[line].size());
            for (const Part& part : parts)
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
    EXPECT_EQ(source.lines().at(0).toString(), u"Curve"_s);
}

}
}
