#include "base/visible_text.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// What would show as nothing, break the line, steer the terminal or turn the text around is named;
// every other character, of any script, stays as it is.
TEST(VisibleText, NamesWhatWouldNotShow)
{
    struct Case {
        const char* name;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"plain text of any script", u"caf\u00E9 \u65E5\u672C \u05E9\u05DC\u05D5\u05DD \U0001F600"_s,
         u"caf\u00E9 \u65E5\u672C \u05E9\u05DC\u05D5\u05DD \U0001F600"_s},
        {"controls by name", u"a\tb\r\n\0c"_s, u"a<TAB>b<CR><LF><NUL>c"_s},
        {"a terminal's escape sequence", u"\x1B[31mred"_s, u"<0x1B>[31mred"_s},
        {"a C1 control", u"a\u0085b"_s, u"a<0x85>b"_s},
        {"a zero-width space", u"old\u200Bname"_s, u"old<U+200B>name"_s},
        {"a right-to-left override", u"\u202Etxt.exe"_s, u"<U+202E>txt.exe"_s},
        {"a line separator", u"a\u2028b"_s, u"a<U+2028>b"_s},
        {"a format character beyond the first plane", u"a\U000E0001b"_s, u"a<U+E0001>b"_s},
        {"a lone surrogate stays", QString(QChar(0xD800)), QString(QChar(0xD800))},
    };
    for (const Case& row : cases)
        EXPECT_EQ(visibleText(row.text), row.shown) << row.name;
}

}
}
