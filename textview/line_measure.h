// Widths of the lines of a text source in one font, without laying out a whole long line:
// each character's advance and each pair's kerning are measured once and summed, with tab
// stops counted from the line's start as Qt counts them. Qt shapes a run of text (between tabs)
// in pieces of at most shapedPiece units, with no kerning across a cut; so here too. A long line
// keeps the position of every markSpacing-th column, so that any column's position is summed
// from the mark before it. A line with a character the font lacks takes the row of the fonts
// that draw its runs of one script, as a QTextLine does; every other line has the font's own.
#pragma once

#include "textview/text_source.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace orvanel {

class LineMeasure {
public:
    // Lines longer than this are laid out only in the part that is on screen.
    static constexpr qsizetype longLine = 1024;
    static constexpr qsizetype markSpacing = 4096;
    static constexpr qsizetype shapedPiece = 4096;

    LineMeasure(const QFont& font, qreal tabStopDistance);

    // Measures every line of the source: the widest line, and the marks of the long ones.
    void measure(const TextSource& source);
    qreal widestLine() const { return widest; }

    // The left edge of the column, from the line's start; the width of the line at its end.
    qreal x(const TextSource& source, qsizetype line, qsizetype column) const;
    // The last column whose left edge is at or left of x.
    qsizetype columnAtOrBefore(const TextSource& source, qsizetype line, qreal x) const;

    // The height of the line's row, as a QPlainTextEdit gives it (leading included).
    qreal rowHeight(qsizetype line) const;
    // The heights of the rows [from, to) together.
    qreal rowsHeight(qsizetype from, qsizetype to) const;
    qreal fontRowHeight() const { return plainRow; }
    // Where the row's baseline lies below its top: a part of a long line laid out alone may
    // lack the characters that make the whole line's row taller.
    qreal rowAscent(qsizetype line) const;
    // Whether the line is long and holds right-to-left text: its order on screen comes from
    // the whole line, so it is laid out whole.
    bool laidOutWhole(qsizetype line) const { return std::binary_search(wholeLines.begin(), wholeLines.end(), line); }

private:
    // Where the sum stands after a column: its x, the character before it, and the units
    // since the line's start or its last tab.
    struct Pen {
        qreal x = 0;
        QChar previous;
        qsizetype run = 0;
    };
    // Moves the pen over one character.
    void step(Pen& pen, QChar c) const;
    // The pen at the column's mark (the line's start for a short line), its character before
    // read from the source.
    Pen penAtMark(const TextSource& source, qsizetype line, qsizetype column, qsizetype& markColumn) const;

    qreal advance(QChar c) const;
    qreal kerning(QChar previous, QChar c) const;
    // The position after the character, set at x after the previous one.
    qreal after(qreal x, QChar previous, QChar c) const;
    // Moves the pen over the part.
    void walk(Pen& pen, const QString& part) const;

    // A line's ascent, descent and leading: the greatest of the fonts that draw it.
    struct Vertical {
        qreal ascent = 0;
        qreal descent = 0;
        qreal leading = 0;
    };
    static Vertical joined(Vertical a, Vertical b);
    bool ownFontHas(char32_t c) const;
    // What the character brings to a run that the given character began (none: a run of
    // characters common to all scripts).
    Vertical verticalIn(char32_t first, char32_t c) const;
    qreal heightOf(Vertical v) const;
    // The row of a line with characters beyond ASCII.
    Vertical verticalOfLine(const TextSource& source, qsizetype line) const;
    // The first of the rows that differ from the font's at or after the line.
    auto otherRowFrom(qsizetype line) const;
    static bool holdsRightToLeft(const TextSource& source, qsizetype line);

    QFont font;
    QRawFont ownFont; // the font without its fallbacks
    QFontMetricsF metrics;
    qreal tabStop;
    qreal widest = 0;
    std::unordered_map<qsizetype, std::vector<Pen>> marks; // by line: the pen at column k * markSpacing

    mutable std::vector<float> advances;     // by UTF-16 unit; NaN until measured
    mutable std::vector<float> asciiKerning; // by pair of ASCII characters; NaN until measured
    mutable QHash<quint32, qreal> otherKerning;
    mutable std::vector<float> asciiSteps;   // kerning and advance, by pair of ASCII characters
    mutable bool sawOther = false;           // a character beyond ASCII since the flag was cleared

    Vertical plain; // the font's own
    qreal plainRow = 0;
    mutable QHash<quint64, Vertical> verticals; // by the run's first character and the character
    // The lines whose row differs from the font's, in order, with the sum of the differences of
    // those before each, so that the height of any run of rows is two look-ups.
    struct OtherRow {
        qsizetype line;
        qreal height;
        qreal ascent;
        qreal extraBefore;
    };
    std::vector<OtherRow> otherRows;
    std::vector<qsizetype> wholeLines; // in order
};

}
