// Without the system's rules of Windows, Unicode's: simple case folding for the line search,
// and the letters and numbers for the word splitter.

#include "conversion/line_list.h"
#include "words.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

TEST(TextRulesPosix, LinesAreEqualUnderSimpleCaseFoldingAlone)
{
    struct Row {
        const char* name;
        QString line;
        QString marker;
        bool equal;
    };
    const Row rows[] = {
        {"the Kelvin sign folds to k", u"CMY\u212A"_s, u"cmyk"_s, true},
        {"the micro sign folds to the Greek mu", u"\u00B5"_s, u"\u039C"_s, true},
        {"long s folds to s", u"\u017Fample"_s, u"SAMPLE"_s, true},
        {"a soft hyphen is a character", u"BEGIN_\u00ADDATA"_s, u"BEGIN_DATA"_s, false},
        {"a control character is a character", u"END_DATA\u0001"_s, u"END_DATA"_s, false},
        {"a zero-width space is a character", u"END_\u200BDATA"_s, u"END_DATA"_s, false},
        {"capital I with a dot has no simple folding", u"BEG\u0130N_DATA"_s, u"BEGIN_DATA"_s, false},
        {"fullwidth letters are other letters", u"\uFF25\uFF2E\uFF24_DATA"_s, u"END_DATA"_s, false},
    };
    for (const Row& row : rows) {
        // Held in 8 bits where it fits, and in UTF-16 after a line that does not.
        EXPECT_EQ(LineList::fromText(u"x\n"_s + row.line).IndexOf(row.marker), row.equal ? 1 : -1) << row.name;
        LineList wide = LineList::fromText(u"\u0100"_s);
        wide.append(row.line);
        EXPECT_EQ(wide.IndexOf(row.marker), row.equal ? 1 : -1) << row.name;
    }
}

TEST(TextRulesPosix, WordCharactersAreUnicodesLettersAndNumbers)
{
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const bool expected = unit == u'.' || QChar(unit).isLetterOrNumber();
        ASSERT_EQ(isWordCharacter(QChar(unit)), expected) << unit;
        if (unit < 256) {
            ASSERT_EQ(isWordCharacter(QLatin1Char(char(unit))), expected) << unit;
        }
    }
}

}
}
