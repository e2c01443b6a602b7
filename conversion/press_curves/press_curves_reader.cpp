/*
 * Turns the four lines of a press-curves text into lists of points, or throws on the first thing
 * that does not fit the format. Both entry points first make sure there are exactly four lines,
 * then hand them to one shared path that reads them in channel order. Each line is cut at single
 * blanks, and a word's position decides what it must be: name, fixed word, count or number. One
 * number reader serves all four lines, so its text buffer is used again from word to word.
 */
#include "press_curves_reader.h"

#include "ansi_code_page.h"
#include "conversion_error.h"
#include "number_text.h"

#include <QString>
#include <algorithm>

namespace orvanel {

namespace {

const char* const channelNames[] = {"CYAN", "MAGENTA", "YELLOW", "BLACK"};
// Compared byte for byte, not as a number: "1E+30" has the same value and is still refused.
constexpr QByteArrayView fixedWord("1E+030");
constexpr QByteArrayView utf8ByteOrderMark("\xEF\xBB\xBF");
// The channel's name, the two fixed words and the count come before the pairs.
constexpr int headerWords = 4;

// A word as a message shows it: in the code page, cut where it runs long.
QString shownWord(QByteArrayView word)
{
    // Measured in bytes of the file, before decoding.
    constexpr qsizetype longest = 40;
    const QString text = decodeAnsiCodePage(word.data(), std::min(word.size(), longest));
    return word.size() > longest ? text + QStringLiteral("\u2026") : text;
}

// The index counts from 0 and is the channel's number too; the message counts from 1. The problem
// goes in last, so a percent sign in a quoted word is not taken for a place marker here.
[[noreturn]] void refuse(int lineIndex, const QString& problem)
{
    throw ConversionError(QStringLiteral("Line %1 of the press-curves file %2.").arg(lineIndex + 1).arg(problem));
}

// Reads number words in any of the separators a press-curves file may hold, all taken as one.
class NumberWordReader {
public:
    explicit NumberWordReader(QChar separator)
        : separator(separator), separatorBytes(encodeAnsiCodePage(QStringView(&separator, 1)))
    {
        // Keeps the bytes from being empty, since read() looks at the first of them for nearly
        // every character.
        if (separatorBytes.isEmpty())
            separatorBytes = "?";
    }

    // Rewrites the word with the one separator that readNumberText is told to expect, then parses
    // it: with "." as separator, "0,25" becomes "0.25". Gives nothing for a byte outside ASCII
    // that does not begin the separator, and for text the parser refuses.
    std::optional<double> read(QByteArrayView word)
    {
        text.clear();
        for (qsizetype i = 0; i < word.size(); ++i) {
            const char byte = word[i];
            if (byte == '.' || byte == ',' || byte == '?') {
                text += separator;
            } else if (byte == separatorBytes.front() && word.sliced(i).startsWith(separatorBytes)) {
                text += separator;
                // The loop's own step passes the last byte of the separator, so only the others
                // are skipped here.
                i += separatorBytes.size() - 1;
            } else if (static_cast<unsigned char>(byte) < 0x80) {
                text += QLatin1Char(byte);
            } else {
                return std::nullopt;
            }
        }
        const std::optional<Extended> value = readNumberText(text, separator);
        if (!value)
            return std::nullopt;
        return static_cast<double>(*value);
    }

private:
    QChar separator;
    QByteArray separatorBytes;
    QString text;
};

// Reads one line completely before returning, so a caller never gets part of a list. The channel
// picks the expected name and also the line number in messages.
QList<QPointF> readLine(QByteArrayView line, int channel, NumberWordReader& numbers)
{
    if (line.isEmpty())
        refuse(channel, QStringLiteral("is empty"));
    QList<QPointF> points;
    qint64 count = 0;
    qint64 numbersAfterCount = 0;
    double x = 0;
    int wordIndex = 0;
    qsizetype start = 0;
    // The test is "<=" so that a blank at the end of the line yields one more, empty word, which
    // is refused. Without such a blank, start ends up one past the size and the loop stops.
    while (start <= line.size()) {
        qsizetype end = line.indexOf(' ', start);
        if (end < 0)
            end = line.size();
        const QByteArrayView word = line.sliced(start, end - start);
        start = end + 1;
        ++wordIndex;
        if (word.isEmpty())
            refuse(channel, QStringLiteral("has an empty word %1 (two blanks in a row, or a blank at an end)")
                                .arg(wordIndex));
        if (wordIndex == 1) {
            if (word != QByteArrayView(channelNames[channel]))
                refuse(channel, QStringLiteral("begins with \"%1\", not \"%2\"")
                                    .arg(shownWord(word), QLatin1String(channelNames[channel])));
        } else if (wordIndex < headerWords) {
            if (word != fixedWord)
                refuse(channel, QStringLiteral("has \"%1\" as word %2, not \"1E+030\"").arg(shownWord(word)).arg(wordIndex));
        } else if (wordIndex == headerWords) {
            // Nine digits at most, so the count is no more than 999999999: the conversion cannot
            // overflow, and neither can doubling it below. Signs are refused as well.
            bool digitsOnly = word.size() <= 9;
            for (const char byte : word)
                digitsOnly = digitsOnly && byte >= '0' && byte <= '9';
            if (!digitsOnly)
                refuse(channel, QStringLiteral("has \"%1\" as its point count, which is no count").arg(shownWord(word)));
            count = word.toLongLong();
            // Room for the pairs the rest of the line can hold at most (each takes four bytes or
            // more), not for whatever the count claims.
            points.reserve(qsizetype(std::min<qint64>(count, (line.size() - start) / 4 + 1)));
        } else {
            const std::optional<double> value = numbers.read(word);
            if (!value)
                refuse(channel, QStringLiteral("has \"%1\" as word %2, which is no number").arg(shownWord(word)).arg(wordIndex));
            // Odd numbers wait in x and even ones complete a point: "0.1 0.2 0.3 0.4" gives (0.1,
            // 0.2) and (0.3, 0.4).
            if (++numbersAfterCount % 2 == 1)
                x = *value;
            else
                points.append(QPointF(x, *value));
        }
    }
    // The loop accepts a line that stops early, for instance after the name, so the missing header
    // words are noticed here.
    if (wordIndex < headerWords)
        refuse(channel, QStringLiteral("ends after word %1, before its point count").arg(wordIndex));
    // Compares numbers, not points, so a first half left without its partner is caught too: a
    // count of 3 needs 6 numbers, and 5 or 7 are refused.
    if (numbersAfterCount != 2 * count)
        refuse(channel, QStringLiteral("counts %1 points but holds %2 numbers after the count, not %3")
                            .arg(count)
                            .arg(numbersAfterCount)
                            .arg(2 * count));
    return points;
}

QString linesText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(count);
}

[[noreturn]] void refuseLineCount(qsizetype count)
{
    throw ConversionError(QStringLiteral("The press-curves file holds %1, not the 4 of cyan, magenta, yellow and black.")
                              .arg(linesText(count)));
}

PressCurves readFourLines(const std::array<QByteArrayView, 4>& lines, QChar separator)
{
    NumberWordReader numbers(separator);
    PressCurves curves;
    for (int channel = 0; channel < 4; ++channel)
        curves[channel] = readLine(lines[channel], channel, numbers);
    return curves;
}

}

// The size is checked before the lines are indexed.
PressCurves readPressCurvesLines(const QList<QByteArray>& lines, QChar separator)
{
    if (lines.size() != 4)
        refuseLineCount(lines.size());
    return readFourLines({lines[0], lines[1], lines[2], lines[3]}, separator);
}

// The byte-order mark has to go first, or it would count as part of the first word and the name
// would not match.
PressCurves readPressCurvesFile(QByteArrayView bytes, QChar separator)
{
    if (bytes.startsWith(utf8ByteOrderMark))
        bytes = bytes.sliced(utf8ByteOrderMark.size());
    // A break after the last line ends it; it does not begin another.
    const qsizetype lineCount =
        std::count(bytes.begin(), bytes.end(), '\n') + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
    // Four lines counted this way also guarantee that the loop below finds a start within the
    // bytes for each of them.
    if (lineCount != 4)
        refuseLineCount(lineCount);
    // Views into the bytes: a large file is not copied.
    std::array<QByteArrayView, 4> lines;
    qsizetype start = 0;
    for (QByteArrayView& line : lines) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        line = bytes.sliced(start, end - start);
        // A CR is dropped only in front of an LF. One that ends the file without an LF stays in
        // the last word.
        if (line.endsWith('\r') && end < bytes.size())
            line.chop(1);
        start = end + 1;
    }
    return readFourLines(lines, separator);
}

}
