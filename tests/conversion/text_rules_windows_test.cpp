// The word splitter and the line search follow the system's own rules, asked here directly,
// wherever they part from Unicode's.

#include "conversion/line_list.h"
#include "text_rules.h"
#include "windows_text_rules_cases.h"
#include "words.h"

#include <QStringList>
#include <iostream>

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// Names a UTF-16 unit in messages with at least four digits, so u'a' gives U+0061.
QString hex(char16_t unit)
{
    return QStringLiteral("U+%1").arg(int(unit), 4, 16, QChar(u'0')).toUpper();
}

TEST(TextRulesWindows, EveryUnitOfThePlaneIsClassifiedAsTheSystemDoes)
{
    // The counter is an int because a 16-bit one would wrap to 0 after 0xFFFF and never end the
    // loop.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        // The period belongs to words whatever the system says of it, which keeps a number such as
        // 10.00 in one piece.
        const bool expected = unit == u'.' || testing::systemLetterOrDigit(char16_t(unit));
        ASSERT_EQ(isWordCharacter(QChar(unit)), expected) << qPrintable(hex(char16_t(unit)));
        // The overload for 8-bit characters is separate and must give the same answer for the
        // units it can hold.
        if (unit < 256) {
            ASSERT_EQ(isWordCharacter(QLatin1Char(char(unit))), expected) << qPrintable(hex(char16_t(unit)));
        }
    }

    // The table of where the system and Unicode part, as ranges, for the record.
    const std::vector<char16_t> units = testing::unitsWhereRulesDisagree();
    QStringList ranges;
    for (std::size_t i = 0; i < units.size();) {
        std::size_t last = i;
        const bool systemSays = testing::systemLetterOrDigit(units[i]);
        // A range grows while the next listed unit is the next number and the system gives it the
        // same answer. If 0x0041, 0x0042 and 0x0044 were listed with one answer, they would give
        // U+0041..U+0042 and U+0044.
        while (last + 1 < units.size() && units[last + 1] == units[last] + 1
               && testing::systemLetterOrDigit(units[last + 1]) == systemSays)
            ++last;
        ranges.append(hex(units[i]) + (last > i ? u".."_s + hex(units[last]) : QString())
                      + (systemSays ? u" system only"_s : u" Unicode only"_s));
        i = last + 1;
    }
    std::cout << units.size() << " units where IsCharAlphaNumericW and QChar::isLetterOrNumber disagree, in "
              << ranges.size() << " ranges:\n" << qPrintable(ranges.join(u'\n')) << '\n';
    ::testing::Test::RecordProperty("disagreeing_units", static_cast<int>(units.size()));
}

TEST(TextRulesWindows, WordsSplitWhereTheSystemSeesNoLetterOrDigit)
{
    for (const char16_t unit : testing::unitsWhereRulesDisagree()) {
        if (QChar::isSurrogate(unit) || unit == u'\r' || unit == u'\n' || unit == 0)
            continue;
        const QString line = u"a"_s + QChar(unit) + u"b"_s;
        // With a letter or digit between them, a and b are joined into one word; with anything
        // else they are two.
        const int expected = testing::systemLetterOrDigit(unit) ? 1 : 2;
        WordList words;
        SplitTextIntoWords(line, words);
        EXPECT_EQ(words.count(), expected) << qPrintable(hex(unit));
        if (unit < 256) {
            BasicWordList<QLatin1StringView> narrow;
            // Kept in a variable because the view passed to splitWords only points into these
            // bytes.
            const QByteArray bytes = line.toLatin1();
            splitWords(QLatin1StringView(bytes), narrow);
            EXPECT_EQ(narrow.count(), expected) << qPrintable(hex(unit));
        }
    }
}

TEST(TextRulesWindows, TheLineSearchGivesTheSystemsAnswer)
{
    int departures = 0;
    for (const testing::MarkerCase& row : testing::markerCases()) {
        const bool equal = testing::systemEqualIgnoringCase(row.line, row.marker);
        const bool folded = testing::foldedEqual(row.line, row.marker);
        std::cout << row.name << ": the system says " << (equal ? "equal" : "not equal")
                  << (equal != folded ? ", Unicode folding the other" : "") << '\n';
        // Adds one for each case where the system and Unicode folding differ.
        departures += equal != folded;
        // The system's answer is the expected one, also where folding says otherwise.
        EXPECT_EQ(CaselessLineMatcher(row.marker).matches(row.line), equal) << row.name;
        // Found after a line that is not it, whether the list is held in 8 bits or in UTF-16.
        const LineList list = LineList::fromText(u"Curve3\n"_s + row.line);
        // Curve3 is at index 0, so a match can only be at 1.
        EXPECT_EQ(list.IndexOf(row.marker), equal ? 1 : -1) << row.name;
        // The line break at the end must not open an empty line of its own, or the appended line
        // would be at 2.
        LineList wide = LineList::fromText(u"\u0100\n"_s);
        wide.append(row.line);
        EXPECT_EQ(wide.IndexOf(row.marker), equal ? 1 : -1) << row.name;
    }
    // The table holds cases where the two rules part, or it would show nothing.
    EXPECT_GT(departures, 0);
}

}
}
