// The whole headless conversion on arbitrary bytes: decode (or keep the bytes where they are Latin-1
// already, the same lines as decoding gives), split into lines, recognise, walk in each
// mode, assemble the press-curves text and its bytes. A ConversionError is an expected refusal
// of bad input; any other exception, crash, leak or sanitizer report is a finding. A text is built
// only from lines that can be patches: six words at most, no minus sign before a value.

#include "conversion/conversion.h"
#include "conversion/conversion_error.h"
#include "conversion/line_list.h"
#include "conversion/press_curves_format.h"
#include "conversion/press_curves_text.h"
#include "conversion/user_messages.h"
#include "curve_file.h"
#include "fuzz_check.h"
#include "number_text.h"
#include "patch_walk.h"
#include "text_decoding.h"
#include "words.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

using namespace orvanel;
using orvanel::fuzzing::check;
using orvanel::fuzzing::IgnoringPresenter;

namespace {

// What every assembled text must hold, whatever the input: four lines in channel order, each
// the fixed header, a count, and exactly that many pairs of number texts; the same count in all.
void checkPressCurvesText(const PressCurvesText& text, CurveType curveType, QChar separator, int patches)
{
    check(text.lines.size() == channelCount, "four lines");
    QByteArray firstCount;
    for (int channel = 0; channel < channelCount; ++channel) {
        const QList<QByteArray> tokens = text.lines[channel].split(' ');
        check(tokens.size() >= headerWords && QLatin1StringView(tokens[0]) == channelNameInFile(channel)
                  && QLatin1StringView(tokens[1]) == fixedHeaderWord && QLatin1StringView(tokens[2]) == fixedHeaderWord,
              "header tokens", QString::fromUtf8(text.lines[channel].left(80)));
        bool isNumber = false;
        const int count = tokens[3].toInt(&isNumber);
        check(isNumber && count >= 0 && count <= patches && QByteArray::number(count) == tokens[3],
              "count token", QString::fromUtf8(tokens[3]));
        check(tokens.size() == 4 + 2 * count, "count equals the pairs that follow");
        if (channel == 0)
            firstCount = tokens[3];
        check(tokens[3] == firstCount, "one count on every line");
        for (int i = 4; i < tokens.size(); ++i) {
            const QString token = QString::fromUtf8(tokens[i]);
            const auto value = readNumberText(token, separator);
            check(value.has_value(), "every token a number text", token);
            check(token != u"-0", "never -0");
            // The channel value (y, or x in Invert) passed the range test.
            const bool channelValue = (curveType == CurveType::Invert) == (i % 2 == 0);
            if (channelValue)
                check(*value >= 0 && *value <= 1, "kept channel values within 0 to 1", token);
        }
    }
    const QByteArray bytes = pressCurvesFileBytes(text);
    check(bytes.count("\r\n") == 4 && bytes.endsWith("\r\n"), "four CR LF line ends");
}

void checkWalkedLines(const LineList& lines, int patches)
{
    const int end = lines.IndexOf(endMarker);
    WordList words;
    for (int i = end - patches; i < end; ++i) {
        const QString line = lines.at(i).toString();
        SplitTextIntoWords(line, words);
        check(words.count() <= 6, "a walked line has at most six words", line);
        for (int k = 1; k < 6; ++k) {
            const qsizetype start = words.at(k).data() - line.constData();
            check(start == 0 || line[start - 1] != u'-', "no minus sign before a walked value", line);
        }
    }
}

bool throwsOnDecoding(const QByteArray& bytes)
{
    try {
        decodeCurveFileBytes(bytes);
    } catch (const Error&) {
        return true;
    }
    return false;
}

// The lines the loader keeps (the file's bytes where they are Latin-1 already) are those of the
// decoded text.
void checkSameLines(const LineList& lines, const LineList& decoded)
{
    check(lines.count() == decoded.count(), "as many lines as the decoded text");
    for (int i = 0; i < lines.count(); ++i)
        check(lines.at(i).toString() == decoded.at(i).toString(), "the lines of the decoded text",
              decoded.at(i).toString());
}

void walkInEveryMode(const LineList& lines, QChar separator)
{
    IgnoringPresenter presenter;
    const int patches = findNumberOfPatches(lines, presenter);
    for (CurveType curveType : curveTypes) {
        try {
            const auto text = buildPressCurvesText(lines, curveType, separator, presenter);
            check(text.has_value() == (patches > 0), "a text exactly when the lines are accepted");
            if (text) {
                checkPressCurvesText(*text, curveType, separator, patches);
                checkWalkedLines(lines, patches);
            }
        } catch (const Error&) {
        }
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    LineList lines;
    try {
        lines = curveFileLines(bytes);
    } catch (const Error&) {
        check(throwsOnDecoding(bytes), "the lines fail only where decoding fails");
        return 0;
    }
    checkSameLines(lines, LineList::fromText(decodeCurveFileBytes(bytes)));
    if (lines.isEmpty())
        return 0;
    walkInEveryMode(lines, u'.');
    walkInEveryMode(lines, u',');
    return 0;
}
