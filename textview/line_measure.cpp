#include "textview/line_measure.h"

#include <QRawFont>
#include <QTextLayout>
#include <QTextLine>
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

// The single line of the text as a QPlainTextEdit lays it out.
QTextLine laidOutLine(QTextLayout& layout)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    layout.endLayout();
    return line;
}

}

LineMeasure::LineMeasure(const QFont& font, qreal tabStopDistance)
    : font(font), ownFont(QRawFont::fromFont(font)), metrics(font), tabStop(tabStopDistance), advances(0x10000, unmeasured),
      asciiKerning(128 * 128, unmeasured), asciiSteps(128 * 128, unmeasured)
{
    QTextLayout probe(QString(), font);
    const QTextLine line = laidOutLine(probe);
    plain = {line.ascent(), line.descent(), line.leading()};
    plainRow = std::max<qreal>(1, heightOf(plain)); // a row of no height would never fill a view
}

qreal LineMeasure::heightOf(Vertical v) const
{
    // As QTextLine::height() sums its metrics, and the plain-text layout adds a negative leading.
    return std::ceil(v.ascent + v.descent + std::max<qreal>(0, v.leading)) + (v.leading < 0 ? std::ceil(v.leading) : 0);
}

LineMeasure::Vertical LineMeasure::joined(Vertical a, Vertical b)
{
    // As a QTextLine joins the runs it holds: the leading is what reaches above the highest ascent.
    const qreal ascent = std::max(a.ascent, b.ascent);
    return {ascent, std::max(a.descent, b.descent), std::max(a.ascent + a.leading, b.ascent + b.leading) - ascent};
}

bool LineMeasure::ownFontHas(char32_t c) const
{
    return c < 128 || ownFont.supportsCharacter(c);
}

LineMeasure::Vertical LineMeasure::verticalIn(char32_t first, char32_t c) const
{
    const quint64 key = (quint64(first) << 32) | c;
    auto found = verticals.constFind(key);
    if (found == verticals.constEnd()) {
        // Laid out after the run's first character, the character brings the font Qt picks for
        // that script and any fallback font that draws it.
        QString probe = first == 0 ? QString() : QString::fromUcs4(&first, 1);
        probe += QString::fromUcs4(&c, 1);
        QTextLayout layout(probe, font);
        const QTextLine line = laidOutLine(layout);
        found = verticals.insert(key, {line.ascent(), line.descent(), line.leading()});
    }
    return *found;
}

LineMeasure::Vertical LineMeasure::verticalOfLine(const TextSource& source, qsizetype line) const
{
    // Qt lays a line out in runs of one script, each in the font it picks for that script, with
    // fallback fonts for what that font lacks; the row holds all the runs and nothing else, so
    // a line all in a script the font lacks takes only the fonts of that script. Digits, spaces
    // and the like join the run they follow (at the line's start, the first run with a script),
    // and a combining mark its base's run.
    Vertical row;
    QChar::Script script = QChar::Script_Common;
    char32_t first = 0;                 // the character that gave the run its script
    bool runInOwnFont = true;           // the font has that script: the run is in the font itself
    std::vector<char32_t> beforeScript; // the line's first characters, until a script comes
    bool inOwnFont = false;             // some of the line is drawn in the font itself
    const auto bring = [&](char32_t c) {
        if (runInOwnFont && ownFontHas(c))
            inOwnFont = true;
        else
            row = joined(row, verticalIn(first, c));
    };
    const auto take = [&](char32_t c) {
        // ASCII, most of any line, without a look-up: its letters are Latin, the rest common.
        const QChar::Script own = c >= 128              ? QChar::script(c)
                                  : QChar::isLetter(c) ? QChar::Script_Latin
                                                       : QChar::Script_Common;
        if (own > QChar::Script_Common && own != script && (script <= QChar::Script_Common || !QChar::isMark(c))) {
            script = own;
            first = c;
            runInOwnFont = ownFontHas(c);
            for (const char32_t waiting : beforeScript)
                bring(waiting);
            beforeScript.clear();
        }
        if (first != 0)
            bring(c);
        else if (std::find(beforeScript.begin(), beforeScript.end(), c) == beforeScript.end())
            beforeScript.push_back(c);
    };
    const qsizetype length = source.lineLength(line);
    char16_t high = 0; // a high surrogate waiting for its low half, maybe in the next piece
    for (qsizetype from = 0; from < length; from += markSpacing) {
        for (const QChar unit : source.lineText(line, from, markSpacing)) {
            if (high != 0 && unit.isLowSurrogate()) {
                take(QChar::surrogateToUcs4(high, unit.unicode()));
                high = 0;
                continue;
            }
            if (high != 0)
                take(high);
            high = unit.isHighSurrogate() ? unit.unicode() : 0;
            if (high == 0)
                take(unit.unicode());
        }
    }
    if (high != 0)
        take(high);
    for (const char32_t waiting : beforeScript)
        bring(waiting);
    return inOwnFont ? joined(row, plain) : row;
}

auto LineMeasure::otherRowFrom(qsizetype line) const
{
    return std::lower_bound(otherRows.begin(), otherRows.end(), line,
                            [](const OtherRow& row, qsizetype at) { return row.line < at; });
}

qreal LineMeasure::rowAscent(qsizetype line) const
{
    const auto found = otherRowFrom(line);
    return found != otherRows.end() && found->line == line ? found->ascent : plain.ascent;
}

bool LineMeasure::holdsRightToLeft(const TextSource& source, qsizetype line)
{
    const qsizetype length = source.lineLength(line);
    for (qsizetype from = 0; from < length; from += markSpacing) {
        for (const QChar c : source.lineText(line, from, markSpacing)) {
            switch (c.direction()) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

qreal LineMeasure::rowHeight(qsizetype line) const
{
    const auto found = otherRowFrom(line);
    return found != otherRows.end() && found->line == line ? found->height : plainRow;
}

qreal LineMeasure::rowsHeight(qsizetype from, qsizetype to) const
{
    const auto extraBefore = [this](qsizetype line) {
        const auto found = otherRowFrom(line);
        if (found == otherRows.end())
            return otherRows.empty() ? 0 : otherRows.back().extraBefore + otherRows.back().height - plainRow;
        return found->extraBefore;
    };
    return (to - from) * plainRow + extraBefore(to) - extraBefore(from);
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

void LineMeasure::step(Pen& pen, QChar c) const
{
    // A new piece of shaping starts with no kerning to the character before (never inside a
    // surrogate pair).
    const QChar previous = pen.run % shapedPiece == 0 && !c.isLowSurrogate() ? QChar() : pen.previous;
    pen.x = after(pen.x, previous, c);
    pen.previous = c;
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
        if ((last | unit) < 128 && unit != u'\t' && last != u'\t') {
            const float step = asciiSteps[last * 128 + unit];
            if (!std::isnan(step)) {
                x += step;
                last = unit;
                ++run;
                continue;
            }
        }
        x = after(x, QChar(last), c);
        sawOther = sawOther || unit >= 128;
        last = unit;
        run = unit == u'\t' ? 0 : run + 1;
    }
    pen = {x, QChar(last), run};
}

void LineMeasure::measure(const TextSource& source)
{
    widest = 0;
    marks.clear();
    otherRows.clear();
    wholeLines.clear();
    qreal extra = 0;
    for (qsizetype line = 0; line < source.lineCount(); ++line) {
        const qsizetype length = source.lineLength(line);
        std::vector<Pen> lineMarks;
        Pen pen;
        sawOther = false;
        for (qsizetype from = 0; from < length; from += markSpacing) {
            if (length > longLine)
                lineMarks.push_back(pen);
            walk(pen, source.lineText(line, from, markSpacing));
        }
        widest = std::max(widest, pen.x);
        if (!lineMarks.empty())
            marks.emplace(line, std::move(lineMarks));
        if (sawOther) {
            const Vertical vertical = verticalOfLine(source, line);
            const qreal height = heightOf(vertical);
            if (height != plainRow || vertical.ascent != plain.ascent) {
                otherRows.push_back({line, height, vertical.ascent, extra});
                extra += height - plainRow;
            }
            if (length > longLine && holdsRightToLeft(source, line))
                wholeLines.push_back(line);
        }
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

qsizetype LineMeasure::columnAtOrBefore(const TextSource& source, qsizetype line, qreal x) const
{
    const qsizetype length = source.lineLength(line);
    // The mark at or left of x.
    qsizetype fromColumn = 0;
    if (const auto found = marks.find(line); found != marks.end()) {
        const std::vector<Pen>& lineMarks = found->second;
        const auto next = std::upper_bound(lineMarks.begin(), lineMarks.end(), x,
                                           [](qreal at, const Pen& mark) { return at < mark.x; });
        fromColumn = (next == lineMarks.begin() ? 0 : (next - lineMarks.begin()) - 1) * markSpacing;
    }
    qsizetype column = 0;
    Pen pen = penAtMark(source, line, fromColumn, column);
    for (const QChar c : source.lineText(line, column, markSpacing)) {
        Pen next = pen;
        step(next, c);
        if (next.x > x)
            return column;
        pen = next;
        ++column;
    }
    return std::min(column, length);
}

}
