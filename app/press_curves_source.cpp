/*
 * Scans each line of UTF-8 once at construction for its length in UTF-16 units and, unless it is
 * ASCII, for marks pairing units with bytes. Later calls use these to decode just the part asked
 * for. Entries of lines and text.lines match by index, so the text must stay as it was scanned.
 */
#include "press_curves_source.h"

#include <algorithm>

namespace orvanel {

namespace {

constexpr qsizetype markSpacing = 4096;

bool isContinuationByte(char byte)
{
    // Such bytes have 10 as their top two bits: in C3 A9 the second is skipped, and the line grows
    // by one unit.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// UTF-16 units of the UTF-8 sequence led by the byte: two for the four-byte ones.
qsizetype unitsLedBy(char byte)
{
    return static_cast<unsigned char>(byte) >= 0xF0 ? 2 : 1;
}

}

PressCurvesSource::PressCurvesSource(PressCurvesText shownText) : text(std::move(shownText))
{
    for (const QByteArray& bytes : text.lines) {
        Line line;
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            line.length = bytes.size();
        } else {
            for (qsizetype byte = 0; byte < bytes.size(); ++byte) {
                if (isContinuationByte(bytes[byte]))
                    continue;
                // True at once for the first character, so a line with any length here has a mark
                // at unit 0.
                if (line.length >= static_cast<qsizetype>(line.marks.size()) * markSpacing)
                    line.marks.push_back({line.length, byte});
                line.length += unitsLedBy(bytes[byte]);
            }
        }
        lines.push_back(std::move(line));
    }
}

qsizetype PressCurvesSource::lineCount() const
{
    return static_cast<qsizetype>(lines.size());
}

qsizetype PressCurvesSource::lineLength(qsizetype line) const
{
    return lines[static_cast<std::size_t>(line)].length;
}

QString PressCurvesSource::lineText(qsizetype line, qsizetype from, qsizetype length) const
{
    const Line& shown = lines[static_cast<std::size_t>(line)];
    const QByteArray& bytes = text.lines[line];
    from = std::clamp<qsizetype>(from, 0, shown.length);
    // A negative length means up to the end of the line.
    if (length < 0 || length > shown.length - from)
        length = shown.length - from;
    if (shown.marks.empty())
        return QString::fromLatin1(bytes.constData() + from, length);
    const auto after = std::upper_bound(shown.marks.begin(), shown.marks.end(), from,
                                        [](qsizetype unit, const Mark& mark) { return unit < mark.unit; });
    // The mark at unit 0 is never past from, so there is one to step back to.
    const Mark& mark = *(after - 1);
    // At most three bytes a unit, and a cut sequence at the end falls outside the part taken.
    const qsizetype units = from - mark.unit + length;
    // From 5000 for 10 units with a mark at 4096 makes 914 units, hence at most 2745 bytes.
    const qsizetype byteCount = std::min(bytes.size() - mark.byte, units * 3 + 3);
    return QString::fromUtf8(bytes.constData() + mark.byte, byteCount).mid(from - mark.unit, length);
}

}
