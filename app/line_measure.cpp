#include "line_measure.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanel {

namespace {

constexpr float unmeasured = std::numeric_limits<float>::quiet_NaN();

QString pair(QChar first, QChar second)
{
    const QChar both[] = {first, second};
    return QString(both, 2);
}

}

LineMeasure::LineMeasure(const QFont& font, qreal tabStopDistance)
    : metrics(font), tabStop(tabStopDistance), advances(0x10000, unmeasured), asciiKerning(128 * 128, unmeasured),
      asciiSteps(128 * 128, unmeasured)
{
}

qreal LineMeasure::advance(QChar c) const
{
    float& known = advances[c.unicode()];
    if (std::isnan(known))
        known = c.isSurrogate() ? 0.0f : static_cast<float>(metrics.horizontalAdvance(c));
    return known;
}

qreal LineMeasure::kerning(QChar previous, QChar c) const
{
    if (previous.isHighSurrogate() && c.isLowSurrogate()) {
        // The pair is one character: its whole advance is counted here.
        const quint32 key = (quint32(previous.unicode()) << 16) | c.unicode();
        auto found = otherKerning.constFind(key);
        if (found == otherKerning.constEnd())
            found = otherKerning.insert(key, metrics.horizontalAdvance(pair(previous, c)));
        return *found;
    }
    if (previous.isNull() || previous.isSurrogate() || c.isSurrogate())
        return 0;
    const auto measurePair = [&] { return metrics.horizontalAdvance(pair(previous, c)) - advance(previous) - advance(c); };
    if (previous.unicode() < 128 && c.unicode() < 128) {
        float& known = asciiKerning[previous.unicode() * 128 + c.unicode()];
        if (std::isnan(known))
            known = static_cast<float>(measurePair());
        return known;
    }
    const quint32 key = (quint32(previous.unicode()) << 16) | c.unicode();
    auto found = otherKerning.constFind(key);
    if (found == otherKerning.constEnd())
        found = otherKerning.insert(key, measurePair());
    return *found;
}

qreal LineMeasure::after(qreal x, QChar previous, QChar c) const
{
    // A tab runs to the next stop strictly right of where it starts.
    if (c == u'\t')
        return (std::floor(x / tabStop) + 1) * tabStop;
    if (previous == u'\t')
        previous = QChar();
    // Between ASCII characters, the usual case, the step is one number from a table: the
    // advances and kernings are whole 64ths of a pixel, which a float holds exactly.
    if ((previous.unicode() | c.unicode()) < 128) {
        float& step = asciiSteps[previous.unicode() * 128 + c.unicode()];
        if (std::isnan(step))
            step = static_cast<float>(kerning(previous, c) + advance(c));
        return x + step;
    }
    return x + kerning(previous, c) + advance(c);
}

qreal LineMeasure::walk(qreal x, QChar& previous, const QString& part) const
{
    // The loop every line's width takes: ASCII steps straight from their table.
    char16_t last = previous.unicode();
    for (const QChar c : part) {
        const char16_t unit = c.unicode();
        if ((last | unit) < 128 && unit != u'\t' && last != u'\t') {
            const float step = asciiSteps[last * 128 + unit];
            if (!std::isnan(step)) {
                x += step;
                last = unit;
                continue;
            }
        }
        x = after(x, QChar(last), c);
        last = unit;
    }
    previous = QChar(last);
    return x;
}

void LineMeasure::measure(const TextSource& source)
{
    widest = 0;
    marks.clear();
    for (qsizetype line = 0; line < source.lineCount(); ++line) {
        const qsizetype length = source.lineLength(line);
        std::vector<qreal> lineMarks;
        qreal x = 0;
        QChar previous;
        for (qsizetype from = 0; from < length; from += markSpacing) {
            if (length > longLine)
                lineMarks.push_back(x);
            x = walk(x, previous, source.lineText(line, from, markSpacing));
        }
        widest = std::max(widest, x);
        if (!lineMarks.empty())
            marks.emplace(line, std::move(lineMarks));
    }
}

qreal LineMeasure::x(const TextSource& source, qsizetype line, qsizetype column) const
{
    column = std::clamp<qsizetype>(column, 0, source.lineLength(line));
    qsizetype from = 0;
    qreal x = 0;
    if (const auto found = marks.find(line); found != marks.end()) {
        const qsizetype mark = column / markSpacing;
        from = mark * markSpacing;
        x = found->second[static_cast<std::size_t>(mark)];
    }
    // The character before the mark, for its kerning with the first one after it.
    const qsizetype start = from > 0 ? from - 1 : 0;
    const QString part = source.lineText(line, start, column - start);
    QChar previous;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (start + i >= from)
            x = after(x, previous, part[i]);
        previous = part[i];
    }
    return x;
}

qsizetype LineMeasure::columnAtOrBefore(const TextSource& source, qsizetype line, qreal x) const
{
    const qsizetype length = source.lineLength(line);
    qsizetype from = 0;
    qreal position = 0;
    if (const auto found = marks.find(line); found != marks.end()) {
        const std::vector<qreal>& lineMarks = found->second;
        const auto next = std::upper_bound(lineMarks.begin(), lineMarks.end(), x);
        const auto mark = next == lineMarks.begin() ? lineMarks.begin() : next - 1;
        from = (mark - lineMarks.begin()) * markSpacing;
        position = *mark;
    }
    const qsizetype start = from > 0 ? from - 1 : 0;
    const QString part = source.lineText(line, start, from - start + markSpacing);
    QChar previous;
    qsizetype column = from;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (start + i >= from) {
            const qreal next = after(position, previous, part[i]);
            if (next > x)
                return column;
            position = next;
            ++column;
        }
        previous = part[i];
    }
    return std::min(column, length);
}

}
