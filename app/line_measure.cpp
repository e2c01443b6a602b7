/*
 * Finds where characters stand in a line by moving a pen that adds each one's advance and its
 * kerning to the one before. Widths are measured on first use and kept in tables, which const
 * methods fill without a lock, so calls must not overlap between threads. measure walks the whole
 * text once, leaving the widest line and, for long lines, a pen at regular marks. x and
 * columnAtOrBefore start from those marks, so measure must run again whenever the text changes.
 */
#include "line_measure.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanel {

namespace {

// Zero is a real width here, so NaN stands for an entry not yet filled; it never equals itself and
// has to be tested with isnan.
constexpr float unmeasured = std::numeric_limits<float>::quiet_NaN();

QString pair(QChar first, QChar second)
{
    const QChar both[] = {first, second};
    return QString(both, 2);
}

}

// Advances are indexed by UTF-16 unit, the two ASCII tables by previous * 128 + current: 'A' (65)
// before 'V' (86) is entry 8406. The entries hold for this font only.
LineMeasure::LineMeasure(const QFont& font, qreal tabStopDistance)
    : metrics(font), tabStop(tabStopDistance), advances(0x10000, unmeasured), asciiKerning(128 * 128, unmeasured),
      asciiSteps(128 * 128, unmeasured)
{
}

qreal LineMeasure::advance(QChar c) const
{
    float& known = advances[c.unicode()];
    // Half a surrogate pair has no width of its own; kerning adds the pair's width at the low
    // half.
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
    // A null previous stands for no neighbour: a line start, a new piece, or the place after a
    // tab.
    if (previous.isNull() || previous.isSurrogate() || c.isSurrogate())
        return 0;
    // The pair's width less the two single widths: 17.5 for a pair of 10 and 9 gives -1.5.
    const auto measurePair = [&] { return metrics.horizontalAdvance(pair(previous, c)) - advance(previous) - advance(c); };
    if (previous.unicode() < 128 && c.unicode() < 128) {
        float& known = asciiKerning[previous.unicode() * 128 + c.unicode()];
        if (std::isnan(known))
            known = static_cast<float>(measurePair());
        return known;
    }
    // The map is shared with the surrogate pairs above; their keys cannot meet these, since
    // surrogates have already returned.
    const quint32 key = (quint32(previous.unicode()) << 16) | c.unicode();
    auto found = otherKerning.constFind(key);
    if (found == otherKerning.constEnd())
        found = otherKerning.insert(key, measurePair());
    return *found;
}

// With stops every 40 pixels, a tab at 39 ends at 40 and one at 40 ends at 80.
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
        // The OR is below 128 only when both units are, which keeps the index inside the table.
        // Row 0 holds steps without kerning.
        float& step = asciiSteps[previous.unicode() * 128 + c.unicode()];
        if (std::isnan(step))
            step = static_cast<float>(kerning(previous, c) + advance(c));
        return x + step;
    }
    return x + kerning(previous, c) + advance(c);
}

// Must move the pen exactly as walk does: marks are made by walk, and positions are continued from
// them by step.
void LineMeasure::step(Pen& pen, QChar c) const
{
    // A new piece of shaping starts with no kerning to the character before (never inside a
    // surrogate pair).
    const QChar previous = pen.run % shapedPiece == 0 && !c.isLowSurrogate() ? QChar() : pen.previous;
    pen.x = after(pen.x, previous, c);
    pen.previous = c;
    // Pieces are counted from the line start or the last tab, so a tab begins a new one.
    pen.run = c == u'\t' ? 0 : pen.run + 1;
}

void LineMeasure::walk(Pen& pen, const QString& part) const
{
    // The loop every line's width takes: ASCII steps straight from their table.
    qreal x = pen.x;
    char16_t last = pen.previous.unicode();
    qsizetype run = pen.run;
    for (const QChar c : part) {
        const char16_t unit = c.unicode();
        if (run % shapedPiece == 0 && !QChar::isLowSurrogate(unit))
            last = 0;
        // A tab's width depends on x, so it has no fixed step and goes through after.
        if ((last | unit) < 128 && unit != u'\t' && last != u'\t') {
            const float step = asciiSteps[last * 128 + unit];
            // An entry still unmeasured falls through to after, which fills it for the next time.
            if (!std::isnan(step)) {
                x += step;
                last = unit;
                ++run;
                continue;
            }
        }
        x = after(x, QChar(last), c);
        last = unit;
        run = unit == u'\t' ? 0 : run + 1;
    }
    pen = {x, QChar(last), run};
}

void LineMeasure::measure(const TextSource& source)
{
    widest = 0;
    marks.clear();
    for (qsizetype line = 0; line < source.lineCount(); ++line) {
        const qsizetype length = source.lineLength(line);
        std::vector<Pen> lineMarks;
        Pen pen;
        // The pen is stored before its part is walked, so mark n belongs to column n * markSpacing
        // and mark 0 is the line start. A surrogate pair cut between two parts still joins, as the
        // pen carries the high half over.
        for (qsizetype from = 0; from < length; from += markSpacing) {
            if (length > longLine)
                lineMarks.push_back(pen);
            walk(pen, source.lineText(line, from, markSpacing));
        }
        widest = std::max(widest, pen.x);
        if (!lineMarks.empty())
            marks.emplace(line, std::move(lineMarks));
    }
}

LineMeasure::Pen LineMeasure::penAtMark(const TextSource& source, qsizetype line, qsizetype column,
                                        qsizetype& markColumn) const
{
    markColumn = 0;
    const auto found = marks.find(line);
    if (found == marks.end())
        return {};
    // The end of a line whose length is a whole number of spacings has no mark of its own:
    // it is summed from the last mark.
    const std::vector<Pen>& lineMarks = found->second;
    // A line of exactly two spacings has marks 0 and 1; its end column asks for 2 and gets 1.
    const std::size_t mark = std::min(static_cast<std::size_t>(column / markSpacing), lineMarks.size() - 1);
    markColumn = qsizetype(mark) * markSpacing;
    Pen pen = lineMarks[mark];
    if (markColumn > 0)
        pen.previous = source.lineText(line, markColumn - 1, 1).front();
    return pen;
}

qreal LineMeasure::x(const TextSource& source, qsizetype line, qsizetype column) const
{
    column = std::clamp<qsizetype>(column, 0, source.lineLength(line));
    qsizetype from = 0;
    Pen pen = penAtMark(source, line, column, from);
    for (const QChar c : source.lineText(line, from, column - from))
        step(pen, c);
    return pen.x;
}

// Without marks only the first markSpacing columns are searched, so longLine must not exceed
// markSpacing.
qsizetype LineMeasure::columnAtOrBefore(const TextSource& source, qsizetype line, qreal x) const
{
    const qsizetype length = source.lineLength(line);
    // The mark at or left of x.
    qsizetype fromColumn = 0;
    if (const auto found = marks.find(line); found != marks.end()) {
        const std::vector<Pen>& lineMarks = found->second;
        // The search needs mark positions that do not decrease along the line.
        const auto next = std::upper_bound(lineMarks.begin(), lineMarks.end(), x,
                                           [](qreal at, const Pen& mark) { return at < mark.x; });
        fromColumn = (next == lineMarks.begin() ? 0 : (next - lineMarks.begin()) - 1) * markSpacing;
    }
    qsizetype column = 0;
    Pen pen = penAtMark(source, line, fromColumn, column);
    for (const QChar c : source.lineText(line, column, markSpacing)) {
        Pen next = pen;
        step(next, c);
        // With characters 10 wide, x = 25 stops at the third, whose right edge is 30, and gives
        // column 2; x = 20 gives 2 as well.
        if (next.x > x)
            return column;
        pen = next;
        ++column;
    }
    return std::min(column, length);
}

}
