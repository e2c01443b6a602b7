/*
 * Checks how text is cut into lines, how the list stores them, and how lines are found, read and
 * joined. Most tests build a list from one text and compare it line by line through a helper that
 * copies it into a QStringList. Storage is part of the contract: a list stays in eight bits until
 * a character above U+00FF arrives, and the change must not alter lines already held.
 */
#include "conversion/conversion_error.h"
#include "conversion/line_list.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

QStringList linesOf(const LineList& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines.append(list.at(i).toString());
    return lines;
}

TEST(LineListFromText, LineBreaksAndTheNulCut)
{
    struct Row {
        const char* name;
        QString text;
        QStringList lines;
    };
    // A break ends a line rather than starting one, so a single final break adds no empty line,
    // while a second one does. CR LF counts as one break, but LF CR as two.
    const Row rows[] = {
        {"CR LF", u"a\r\nb\r\n"_s, {"a", "b"}},
        {"lone CR", u"a\rb\r"_s, {"a", "b"}},
        {"lone LF", u"a\nb"_s, {"a", "b"}},
        {"mixed breaks give the same lines", u"a\rb\nc\r\nd"_s, {"a", "b", "c", "d"}},
        {"LF CR is two breaks", u"a\n\rb"_s, {"a", "", "b"}},
        {"two final breaks leave an empty last line", u"a\r\n\r\n"_s, {"a", ""}},
        {"only CR LF is one empty line", u"\r\n"_s, {""}},
        {"empty text has no line", QString(), {}},
        {"text ends at the first NUL", QString(u"ab\r\ncd"_s + QChar(0) + u"ef\r\nEND_DATA"_s), {"ab", "cd"}},
        {"NUL first gives no line", QString(QChar(0)) + u"abc"_s, {}},
        {"blanks and tabs stay", u" \ta \t\r\n"_s, {" \ta \t"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(linesOf(LineList::fromText(row.text)), row.lines) << row.name;
}

TEST(LineList, HeldInEightBitsOnlyWhileEveryCharacterFits)
{
    const LineList latin1 = LineList::fromText(u"Gr\u00F6\u00DFe\r\n\u00FF"_s);
    EXPECT_TRUE(latin1.isLatin1());
    EXPECT_EQ(linesOf(latin1), QStringList({u"Gr\u00F6\u00DFe"_s, u"\u00FF"_s}));
    // U+20AC forces the wide form. U+2029, Unicode's paragraph separator, is no line break here
    // and stays inside its line.
    const LineList wide = LineList::fromText(u"a\r\n\u20AC\u2029b"_s);
    EXPECT_FALSE(wide.isLatin1());
    EXPECT_EQ(linesOf(wide), QStringList({u"a"_s, u"\u20AC\u2029b"_s}));
    // The explicit length 10 carries the bytes past the inner NUL into the QByteArray, so that the
    // list itself has to make the cut after "y".
    EXPECT_EQ(linesOf(LineList::fromLatin1(QByteArray("x\r\n\xE9\n\ny\0z", 10))),
              QStringList({u"x"_s, u"\u00E9"_s, u""_s, u"y"_s}));

    // A line that does not fit turns the whole list to UTF-16; the earlier lines stay as they were.
    LineList growing = LineList::fromText(u"first\r\nsecond\r\n"_s);
    growing.append(u"\u0100third");
    growing.append(QLatin1StringView("fourth"));
    EXPECT_FALSE(growing.isLatin1());
    EXPECT_EQ(linesOf(growing), QStringList({u"first"_s, u"second"_s, u"\u0100third"_s, u"fourth"_s}));
}

TEST(LineList, IndexOfFindsTheFirstWholeLineIgnoringCase)
{
    // The near misses matter: "BEGIN_DATA " has a trailing blank, and END_DATA_FORMAT at index 4
    // only starts with END_DATA, so the search must go on to 5.
    LineList list = LineList::fromText(u"x\nbegin_data\nBEGIN_DATA\nBEGIN_DATA \nEND_DATA_FORMAT\nEND_DATA"_s);
    EXPECT_EQ(list.IndexOf(u"BEGIN_DATA"), 1);
    EXPECT_EQ(list.IndexOf(u"END_DATA"), 5);
    EXPECT_EQ(list.IndexOf(u"absent"), -1);
    // Outside ASCII each system has its own rule (text_rules_*_test.cpp).
}

TEST(LineList, ReadingOutsideTheListRaisesTheIndexError)
{
    const LineList list = LineList::fromText(u"one"_s);
    // With one line only index 0 is valid; 1 is the first index past the end.
    for (int index : {-1, 1, 7}) {
        try {
            list.at(index);
            FAIL() << index;
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
    }
    EXPECT_THROW(LineList().at(0), ConversionError);
}

TEST(LineList, AppendAndAppendAllKeepOrder)
{
    LineList list;
    list.append(u"first");
    list.appendAll(LineList::fromText(u"second\r\nthird"_s));
    list.append(u"fourth");
    EXPECT_EQ(linesOf(list), QStringList({"first", "second", "third", "fourth"}));
    EXPECT_EQ(list.joined(u'\n'), u"first\nsecond\nthird\nfourth"_s);
    list.clear();
    EXPECT_TRUE(list.isEmpty());
}

}
}
