#include "data_line_faults.h"

#include "base/visible_text.h"
#include "conversion/conversion_error.h"
#include "words.h"

namespace orvanel {

namespace {

// The line as a sentence quotes it: controls by name, cut where it runs long.
QString shownLine(QStringView line)
{
    constexpr qsizetype longest = 80;
    if (line.size() <= longest)
        return visibleText(line);
    return visibleText(line.first(longest)) + QStringLiteral("\u2026");
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A comma between two digits: a number written with a decimal comma, which splits it in two.
bool hasDecimalComma(QStringView line)
{
    for (qsizetype at = 1; at + 1 < line.size(); ++at)
        if (line[at] == u',' && isDigit(line[at - 1]) && isDigit(line[at + 1]))
            return true;
    return false;
}

QString lineNamed(int lineIndex)
{
    return QStringLiteral("Line %1 of the curve file").arg(lineIndex + 1);
}

[[noreturn]] void refuseColumnCount(int lineIndex, QStringView line, int columns)
{
    QString sentence = QStringLiteral("%1 has %2 columns where its header names %3: \"%4\".")
                           .arg(lineNamed(lineIndex))
                           .arg(columns)
                           .arg(dataLineColumns)
                           .arg(shownLine(line));
    if (hasDecimalComma(line))
        sentence += QStringLiteral(" A decimal comma? It splits a number in two.");
    throw ConversionError(sentence);
}

// A word character directly before the sign, as in 1.2E-03, means that the sign splits a value in
// two rather than making it negative: the sentence quotes both halves.
[[noreturn]] void refuseMinusSign(int lineIndex, QStringView line, QStringView word)
{
    const qsizetype minusAt = word.data() - line.data() - 1;
    qsizetype valueStart = minusAt;
    while (valueStart > 0 && isWordCharacter(line[valueStart - 1]))
        --valueStart;
    const QStringView value = line.sliced(valueStart, word.data() + word.size() - line.data() - valueStart);
    const QString problem = valueStart == minusAt
        ? QStringLiteral("holds a negative value, %1").arg(visibleText(value))
        : QStringLiteral("holds %1, which its minus sign splits in two").arg(visibleText(value));
    throw ConversionError(QStringLiteral("%1 %2: \"%3\".").arg(lineNamed(lineIndex), problem, shownLine(line)));
}

}

void refuseDataLine(int lineIndex, QStringView line)
{
    WordList words;
    SplitTextIntoWords(line, words);
    if (words.count() > dataLineColumns)
        refuseColumnCount(lineIndex, line, words.count());
    for (int k = 1; k < dataLineColumns; ++k) {
        if (followsMinusSign(line, words.at(k)))
            refuseMinusSign(lineIndex, line, words.at(k));
    }
    throw ConversionError(lineNamed(lineIndex) + QStringLiteral(" cannot be a patch."));
}

}
