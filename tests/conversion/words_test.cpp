/*
 * Checks how a line is cut into words: letters, digits and periods form them, and everything else
 * separates and is dropped. The rows go through wordsOf, which splits into a list that already
 * holds a word, so a splitter that did not empty the list first would fail. Reading past the last
 * word has to raise an error that names the index.
 */
#include "conversion/conversion_error.h"
#include "words.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

QStringList wordsOf(const QString& line)
{
    WordList words;
    words.append(u"left over from the line before");
    SplitTextIntoWords(line, words);
    QStringList result;
    for (int i = 0; i < words.count(); ++i)
        result.append(words.at(i).toString());
    return result;
}

TEST(SplitTextIntoWords, WordsAreTheRunsOfLettersDigitsAndPeriods)
{
    struct Row {
        QString line;
        QStringList words;
    };
    // A sign or comma is lost, so -3 gives 3 and 1,25 gives two words. Separators in a row give no
    // empty word.
    const Row rows[] = {
        {u"1\t5\t10.00\t0\t0\t100"_s, {"1", "5", "10.00", "0", "0", "100"}},
        {u"12\tA1\t0.5\t-3\t1,25\t1.2E-03"_s, {"12", "A1", "0.5", "3", "1", "25", "1.2E", "03"}},
        {u"x  y\t\tz"_s, {"x", "y", "z"}},
        {u"\t5\t"_s, {"5"}},
        {u"+7%"_s, {"7"}},
        {u".5."_s, {".5."}},
        {u"1.2.3"_s, {"1.2.3"}},
        {u"a_b"_s, {"a", "b"}},
        {u""_s, {}},
        {u" \t \t"_s, {}},
        {u"Größe"_s, {u"Größe"_s}},
        {u"a\U0001F600b"_s, {"a", "b"}}, // each half of a surrogate pair separates
        {u"SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K"_s,
         {"SampleID", "SAMPLE", "NAME", "CMYK", "C", "CMYK", "M", "CMYK", "Y", "CMYK", "K"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(wordsOf(row.line), row.words) << qPrintable(row.line);
}

TEST(WordList, ReadingAMissingWordRaisesTheIndexError)
{
    WordList words;
    SplitTextIntoWords(u"1 2 3", words);
    try {
        words.at(3);
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), u"List index out of bounds (3)"_s);
    }
}

}
}
