#include "comparison/press_curves_reader.h"

#include "base/side_by_side.h"
#include "base/visible_text.h"
#include "conversion/ansi_code_page.h"
#include "conversion/conversion_error.h"
#include "conversion/number_words.h"
#include "conversion/press_curves_format.h"
#include "files/file_access.h"
#include "files/file_error.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

namespace orvanel {

namespace {

constexpr QByteArrayView utf8ByteOrderMark("\xEF\xBB\xBF");

// A word as a message shows it: in the code page, cut where it runs long, controls by name.
QString shownWord(QByteArrayView word)
{
    constexpr qsizetype longest = 40;
    const QString text = visibleText(decodeAnsiCodePage(word.data(), std::min(word.size(), longest)));
    return word.size() > longest ? text + QStringLiteral("\u2026") : text;
}

// The reader's sentences for one file: "Line 2 of the press-curves file to compare with, OLD.txt, ...".
class Refusals {
public:
    explicit Refusals(const QString& whichFile) : whichFile(whichFile) {}

    [[noreturn]] void onLine(int lineIndex, const QString& problem) const
    {
        throw ConversionError(QStringLiteral("Line %1 of %2 %3.").arg(lineIndex + 1).arg(whichFile, problem));
    }
    [[noreturn]] void ofFile(const QString& problem) const
    {
        QString sentence = whichFile + u' ' + problem + u'.';
        sentence[0] = sentence[0].toUpper();
        throw ConversionError(sentence);
    }

private:
    const QString& whichFile;
};

QString namedFile(const QString& kind, const QString& fileName)
{
    return QStringLiteral("%1, %2,").arg(kind, visibleText(fileName));
}

QList<QPointF> readLine(QByteArrayView line, int channel, NumberWords& numbers, const Refusals& refusals)
{
    const auto refuse = [&refusals](int lineIndex, const QString& problem) { refusals.onLine(lineIndex, problem); };
    if (line.isEmpty())
        refuse(channel, QStringLiteral("is empty"));
    QList<QPointF> points;
    QPointF* filling = nullptr;
    qsizetype pointCount = 0;
    qint64 count = 0;
    qint64 numbersAfterCount = 0;
    double x = 0;
    int wordIndex = 0;
    qsizetype start = 0;
    while (start <= line.size()) {
        // A plain search: the words are a few bytes long, too short for a library call to pay.
        const qsizetype end = std::find(line.begin() + start, line.end(), ' ') - line.begin();
        const QByteArrayView word = line.sliced(start, end - start);
        start = end + 1;
        ++wordIndex;
        if (word.isEmpty())
            refuse(channel, QStringLiteral("has an empty word %1 (two blanks in a row, or a blank at an end)")
                                .arg(wordIndex));
        if (wordIndex == 1) {
            if (word != QByteArrayView(channelNameInFile(channel)))
                refuse(channel, QStringLiteral("begins with \"%1\", not \"%2\"")
                                    .arg(shownWord(word), channelNameInFile(channel)));
        } else if (wordIndex < headerWords) {
            if (word != QByteArrayView(fixedHeaderWord))
                refuse(channel, QStringLiteral("has \"%1\" as word %2, not \"%3\"")
                                    .arg(shownWord(word))
                                    .arg(wordIndex)
                                    .arg(fixedHeaderWord));
        } else if (wordIndex == headerWords) {
            bool digitsOnly = word.size() <= 9;
            for (const char byte : word)
                digitsOnly = digitsOnly && byte >= '0' && byte <= '9';
            if (!digitsOnly)
                refuse(channel, QStringLiteral("has \"%1\" as its point count, which is no count").arg(shownWord(word)));
            count = word.toLongLong();
            // Space for the pairs the rest of the line can hold at most (each takes four bytes or
            // more), not for whatever the count claims; filled in place, since an append per
            // point costs more than reading its numbers.
            points.resize(qsizetype(std::min<qint64>(count, (line.size() - start) / 4 + 1)));
            filling = points.data();
        } else {
            const NumberWords::Reading number = numbers.read(word);
            if (number.outcome == NumberWords::Outcome::NoNumber)
                refuse(channel, QStringLiteral("has \"%1\" as word %2, which is no number").arg(shownWord(word)).arg(wordIndex));
            if (number.outcome == NumberWords::Outcome::NotFinite)
                refuse(channel, QStringLiteral("has \"%1\" as word %2, a number too large for any curve")
                                    .arg(shownWord(word))
                                    .arg(wordIndex));
            if (++numbersAfterCount % 2 == 1)
                x = number.value;
            else if (pointCount < points.size())
                filling[pointCount++] = QPointF(x, number.value);
            else
                ++pointCount; // more pairs than counted: refused below
        }
    }
    if (wordIndex < headerWords)
        refuse(channel, QStringLiteral("ends after word %1, before its point count").arg(wordIndex));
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

[[noreturn]] void refuseLineCount(qsizetype count, const Refusals& refusals)
{
    QStringList names;
    for (int channel = 0; channel < channelCount; ++channel)
        names.append(QString(channelNameForOperator(channel)).toLower());
    refusals.ofFile(QStringLiteral("holds %1, not the %2 of %3 and %4")
                        .arg(linesText(count))
                        .arg(channelCount)
                        .arg(names.mid(0, channelCount - 1).join(QStringLiteral(", ")), names.last()));
}

// With its byte-order mark, or without one the first letter's byte beside a NUL: no press-curves
// file begins so, and counting its lines would only mislead.
bool isUtf16(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    const auto isAscii = [](char byte) { return byte > ' ' && byte < 0x7F; };
    return bytes.size() >= 2 && ((bytes[0] == 0 && isAscii(bytes[1])) || (isAscii(bytes[0]) && bytes[1] == 0));
}

bool holdsLoneCarriageReturn(QByteArrayView bytes)
{
    for (qsizetype at = bytes.indexOf('\r'); at >= 0; at = bytes.indexOf('\r', at + 1)) {
        if (at + 1 == bytes.size() || bytes[at + 1] != '\n')
            return true;
    }
    return false;
}

[[noreturn]] void refuseSize(const Refusals& refusals)
{
    refusals.ofFile(QStringLiteral("is larger than %1 MB, which no press-curves file comes near")
                        .arg(largestPressCurvesFile / (1024 * 1024)));
}

PressCurves readFourLinesInTurn(const std::array<QByteArrayView, channelCount>& lines, const Refusals& refusals)
{
    NumberWords numbers;
    PressCurves curves;
    for (int channel = 0; channel < channelCount; ++channel)
        curves[channel] = readLine(lines[channel], channel, numbers, refusals);
    return curves;
}

// Below this many bytes, a thread costs more than it saves.
constexpr qsizetype fewestBytesSideBySide = 1 << 20;

// The lines side by side, each learning its separator on its own. Only a file that all four
// read and on whose separator they agree is taken from there; any other is read again line
// after line, which finds the first fault in the file's order and says it.
PressCurves readFourLines(const std::array<QByteArrayView, channelCount>& lines, const Refusals& refusals)
{
    if (lines[0].size() + lines[1].size() + lines[2].size() + lines[3].size() < fewestBytesSideBySide)
        return readFourLinesInTurn(lines, refusals);
    PressCurves curves;
    std::array<NumberWords, channelCount> numbers;
    std::vector<std::function<void()>> reads;
    for (int channel = 0; channel < channelCount; ++channel)
        reads.push_back([&, channel] { curves[channel] = readLine(lines[channel], channel, numbers[channel], refusals); });
    try {
        runSideBySide(reads);
    } catch (const ConversionError&) {
        return readFourLinesInTurn(lines, refusals);
    }
    QByteArrayView separator;
    for (const NumberWords& line : numbers) {
        if (separator.isEmpty())
            separator = line.separatorSeen();
        else if (!line.separatorSeen().isEmpty() && line.separatorSeen() != separator)
            return readFourLinesInTurn(lines, refusals);
    }
    return curves;
}

}

QString pressCurvesFileToCompare(const QString& fileName)
{
    return namedFile(QStringLiteral("the press-curves file to compare with"), fileName);
}

QString replacedPressCurvesFile(const QString& fileName)
{
    return namedFile(QStringLiteral("the replaced press-curves file"), fileName);
}

PressCurves readPressCurvesLines(const QList<QByteArray>& lines, const QString& whichFile)
{
    const Refusals refusals(whichFile);
    if (lines.size() != channelCount)
        refuseLineCount(lines.size(), refusals);
    return readFourLines({lines[0], lines[1], lines[2], lines[3]}, refusals);
}

PressCurves readPressCurvesFile(QByteArrayView bytes, const QString& whichFile)
{
    const Refusals refusals(whichFile);
    if (bytes.size() > largestPressCurvesFile)
        refuseSize(refusals);
    if (bytes.startsWith(utf8ByteOrderMark))
        bytes = bytes.sliced(utf8ByteOrderMark.size());
    if (isUtf16(bytes))
        refusals.ofFile(QStringLiteral("is UTF-16 text, not the one-byte text of a press-curves file"));
    // A break after the last line ends it; it does not begin another.
    const qsizetype lineCount =
        std::count(bytes.begin(), bytes.end(), '\n') + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
    if (lineCount != channelCount && holdsLoneCarriageReturn(bytes))
        refusals.ofFile(QStringLiteral("ends its lines with CR alone, not with CR LF or LF"));
    if (lineCount != channelCount)
        refuseLineCount(lineCount, refusals);
    // Views into the bytes: a large file is not copied.
    std::array<QByteArrayView, channelCount> lines;
    qsizetype start = 0;
    for (QByteArrayView& line : lines) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        line = bytes.sliced(start, end - start);
        if (line.endsWith('\r') && end < bytes.size())
            line.chop(1);
        start = end + 1;
    }
    return readFourLines(lines, refusals);
}

PressCurves readPressCurvesFileNamed(const QString& fileName, const QString& whichFile)
{
    const Refusals refusals(whichFile);
    // Measured first: a file of gigabytes is refused without being read into memory.
    if (QFileInfo(fileName).size() > largestPressCurvesFile)
        refuseSize(refusals);
    QByteArray bytes;
    try {
        bytes = readWholeFile(fileName);
    } catch (const FileError& error) {
        // The system's words name the file by its whole path, raw: its controls shown by name.
        refusals.ofFile(QStringLiteral("cannot be read: ") + visibleText(error.message()));
    }
    return readPressCurvesFile(bytes, whichFile);
}

std::optional<QByteArray> bytesBeforeReplacing(const QString& fileName)
{
    if (!namesExistingFile(fileName) || QFileInfo(fileName).size() > largestPressCurvesFile)
        return std::nullopt;
    try {
        QByteArray bytes = readWholeFile(fileName);
        // It may have grown since it was measured.
        if (bytes.size() > largestPressCurvesFile)
            return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        // Only the comparison is lost; the save itself reports what it meets.
        return std::nullopt;
    }
}

}
