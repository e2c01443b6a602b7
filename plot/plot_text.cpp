/*
 * Turns a plot's facts into lines of text that fit a given width. captionLines gathers the texts
 * in reading order, groups the channels' figures as the width allows, then passes each text
 * through wrappedLines, so one text can become several lines. firstLines takes lines already
 * broken and cuts them to a count. Widths are measured with the font and device, so both steps
 * need the same ones.
 */
#include "plot/plot_text.h"

#include "comparison/change_texts.h"
#include "conversion/curve_type.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace orvanel {

namespace {

QString modeAndPatches(const CurvePoints& points)
{
    return QStringLiteral("%1 mode, %2 of %3 patches kept")
        .arg(curveTypeName(points.curveType))
        .arg(points.kept)
        .arg(points.total);
}

// The four channels' figures on one line where it is wide enough, else two a line, else one.
QStringList changeLines(const QStringList& changes, const QFontMetricsF& metrics, double width)
{
    // With four figures, 4 a line gives one line and 2 a line gives two. A line that others follow
    // gets its comma before it is measured, and one line too wide rejects the whole grouping.
    for (const qsizetype perLine : {4, 2}) {
        QStringList lines;
        bool fits = true;
        for (qsizetype first = 0; first < changes.size(); first += perLine) {
            QString line = changes.mid(first, perLine).join(QStringLiteral(", "));
            if (first + perLine < changes.size())
                line += u',';
            fits = fits && metrics.horizontalAdvance(line) <= width;
            lines.append(line);
        }
        if (fits)
            return lines;
    }
    return changes;
}

}

QStringList wrappedLines(const QString& text, const QFont& font, const QPaintDevice* device, double width)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Set before the text is read: the width decides how many characters this line takes and
        // so where the next one starts. The minimum of 1 keeps it positive.
        line.setLineWidth(std::max(1.0, width));
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QStringList captionLines(const QFont& font, const QPaintDevice* device, double width, const CurvePoints& points)
{
    QStringList texts = {modeAndPatches(points)};
    const QStringList comparison = comparisonLines(points);
    // Five lines are taken as one leading line and four figures to group; any other number passes
    // through as it is.
    if (comparison.size() == 5) {
        texts.append(comparison.first());
        texts += changeLines(comparison.mid(1), QFontMetricsF(font, device), width);
    } else {
        texts += comparison;
    }
    texts += notMonotonicLines(points);
    QStringList lines;
    for (const QString& text : texts)
        lines += wrappedLines(text, font, device, width);
    return lines;
}

QStringList firstLines(const QStringList& lines, qsizetype count, const QFont& font, const QPaintDevice* device,
                       double width)
{
    if (lines.size() <= count)
        return lines;
    // The last line kept is edited below, so there has to be one.
    if (count <= 0)
        return {};
    QStringList kept = lines.first(count);
    const QString ellipsis = QStringLiteral(" \u2026");
    const QFontMetricsF metrics(font, device);
    const double space = width - metrics.horizontalAdvance(ellipsis);
    kept.last() = metrics.elidedText(kept.last(), Qt::ElideRight, space) + ellipsis;
    return kept;
}

}
