#include "textview/text_view.h"

#include "textview/text_view_accessible.h"
#include "textview/text_view_selection.h"
#include "textview/text_words.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextLine>
#include <algorithm>
#include <climits>
#include <cmath>

namespace orvanel {

namespace {

// Of a long line, this much on either side of the view is laid out too: glyphs that reach
// into the view from outside it are drawn whole.
constexpr qreal overhang = 64;

class EmptySource : public TextSource {
public:
    qsizetype lineCount() const override { return 0; }
    qsizetype lineLength(qsizetype) const override { return 0; }
    QString lineText(qsizetype, qsizetype, qsizetype) const override { return {}; }
};

}

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent), shown(std::make_unique<EmptySource>())
{
    installTextViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // A page of the bar (Space, a click beside the handle) turns as PageDown does, without the
    // caret, as in a QPlainTextEdit.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub)
            turnPage(action == QAbstractSlider::SliderPageStepAdd, false);
    });
    measure();
}

TextView::~TextView() = default;

Qt::TextInteractionFlags TextView::textInteractionFlags() const
{
    return Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
}

void TextView::setSource(std::unique_ptr<TextSource> source)
{
    const std::shared_ptr<const TextSource> replaced = std::move(shown);
    shown = std::move(source);
    lineStarts.clear();
    anchorAt = caretAt = TextPosition();
    wantedX.reset();
    pageTurnY.reset();
    measure();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    notifyScreenReaders(replaced.get(), false);
}

void TextView::measure()
{
    widths = std::make_unique<LineMeasure>(font(), tabStopDistance);
    wholeLayouts.clear();
    widths->measure(*shown);
    lineHeight = widths->fontRowHeight();
    updateScrollBars();
}

int TextView::linesInView() const
{
    // The whole lines that fit above the bottom margin, counted up from the last as
    // QPlainTextEdit counts them, each row's height in whole pixels.
    const int space = viewport()->height() - documentMargin - 1;
    int used = 0;
    int fitting = 0;
    for (qsizetype line = shown->lineCount() - 1; line >= 0; --line) {
        used += int(widths->rowHeight(line) + (fitting == 0 ? documentMargin : 0));
        if (used > space)
            break;
        ++fitting;
    }
    return fitting;
}

qsizetype TextView::rowsInView(qsizetype top) const
{
    // A row is in view when its bottom is, as a QPlainTextEdit tells whether its caret is;
    // the top margin shows only while the first line is at the top.
    const qreal height = viewport()->height() - (top == 0 ? documentMargin : 0);
    qsizetype rows = 0;
    for (qreal used = 0;; ++rows) {
        used += rowHeight(top + rows);
        if (used > height)
            break;
    }
    return std::max<qsizetype>(1, rows);
}

qreal TextView::rowHeight(qsizetype line) const
{
    // Below the last line, rows of the font's height.
    return line < shown->lineCount() ? widths->rowHeight(line) : lineHeight;
}

qsizetype TextView::lineAtY(qreal y) const
{
    const qsizetype top = verticalScrollBar()->value();
    qsizetype line = top;
    for (qreal lineY = lineTop(top); line > 0 && y < lineY;)
        lineY -= rowHeight(--line);
    for (qreal lineY = lineTop(line); line + 1 < shown->lineCount() && y >= lineY + rowHeight(line);)
        lineY += rowHeight(line++);
    return line;
}

void TextView::updateScrollBars()
{
    const int page = linesInView();
    verticalScrollBar()->setRange(0, int(std::max<qsizetype>(0, shown->lineCount() - page)));
    verticalScrollBar()->setPageStep(std::max(1, page)); // an empty QPlainTextEdit holds one line
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    horizontalScrollBar()->setRange(0, std::max(0, int(widths->widestLine() + 2 * documentMargin) - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(horizontalStep);
}

qreal TextView::lineTop(qsizetype line) const
{
    // The top margin shows only while the first line is at the top.
    const qsizetype top = verticalScrollBar()->value();
    return (top == 0 ? documentMargin : 0) + (line >= top ? widths->rowsHeight(top, line) : -widths->rowsHeight(line, top));
}

qreal TextView::lineLeft() const
{
    return documentMargin - horizontalScrollBar()->value();
}

TextView::ShownPart TextView::layOut(qsizetype line) const
{
    ShownPart part;
    const qsizetype length = shown->lineLength(line);
    qsizetype to = length;
    const bool whole = length > LineMeasure::longLine && widths->laidOutWhole(line);
    if (whole) {
        if (const auto found = wholeLayouts.find(line); found != wholeLayouts.end()) {
            part.layout = found->second;
            return part;
        }
    } else if (length > LineMeasure::longLine) {
        const qreal left = horizontalScrollBar()->value() - documentMargin - overhang;
        const qreal right = left + viewport()->width() + 2 * overhang;
        part.from = widths->columnAtOrBefore(*shown, line, left);
        to = std::min(length, widths->columnAtOrBefore(*shown, line, right) + 1);
        part.x = widths->x(*shown, line, part.from);
    }
    QString text = shown->lineText(line, part.from, to - part.from);
    // One line of the source is one line on screen, whatever separators it holds.
    std::replace_if(text.begin(), text.end(), [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    }, QChar(u' '));
    part.layout = std::make_shared<QTextLayout>(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStopDistance);
    if (part.from > 0) {
        // Tab stops stay where they are from the line's start, not from the part's.
        QList<QTextOption::Tab> stops;
        const qreal firstStop = (std::floor(part.x / tabStopDistance) + 1) * tabStopDistance;
        for (qreal stop = firstStop; stop <= part.x + viewport()->width() + 4 * overhang + tabStopDistance; stop += tabStopDistance)
            stops.append(QTextOption::Tab(stop - part.x, QTextOption::LeftTab));
        option.setTabs(stops);
    }
    part.layout->setTextOption(option);
    part.layout->beginLayout();
    QTextLine textLine = part.layout->createLine();
    textLine.setLeadingIncluded(true);
    textLine.setLineWidth(INT_MAX - 2 * documentMargin);
    textLine.setPosition(QPointF(0, 0));
    part.layout->endLayout();
    if (whole) {
        if (wholeLayouts.size() >= 64)
            wholeLayouts.clear(); // more than a view shows: those in view come back at the next paint
        wholeLayouts.emplace(line, part.layout);
    }
    return part;
}

void TextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setPen(palette().text().color());
    const qreal bottom = event->rect().bottom() + 1;
    for (qsizetype line = verticalScrollBar()->value(); line < shown->lineCount() && lineTop(line) < bottom; ++line) {
        if (lineTop(line) + rowHeight(line) > event->rect().top())
            drawLine(painter, line, QPointF(lineLeft(), lineTop(line)));
    }
}

void TextView::drawLine(QPainter& painter, qsizetype line, QPointF origin) const
{
    const ShownPart part = layOut(line);
    const qsizetype partLength = part.layout->text().size();
    const qsizetype length = shown->lineLength(line);
    const bool reachesEnd = part.from + partLength == length;
    // On the whole line's baseline, whatever the part holds.
    const QPointF position = origin + QPointF(part.x, widths->rowAscent(line) - part.layout->lineAt(0).ascent());

    QList<QTextLayout::FormatRange> selections;
    const TextPosition start = std::min(anchorAt, caretAt);
    const TextPosition end = std::max(anchorAt, caretAt);
    if (hasSelection() && start.line <= line && line <= end.line) {
        // A selection that runs on into the next line takes this line's break with it.
        const qsizetype from = (line == start.line ? start.column : 0) - part.from;
        const qsizetype to = (line == end.line ? end.column : length + 1) - part.from;
        const qsizetype shownFrom = std::max<qsizetype>(from, 0);
        const qsizetype shownTo = std::min<qsizetype>(to, partLength + (reachesEnd ? 1 : 0));
        if (shownTo > shownFrom) {
            QTextLayout::FormatRange range;
            range.start = int(shownFrom);
            range.length = int(shownTo - shownFrom);
            const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
            range.format.setBackground(palette().brush(group, QPalette::Highlight));
            range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
            QStyleOption styleOption;
            styleOption.initFrom(this);
            if (style()->styleHint(QStyle::SH_RichText_FullWidthSelection, &styleOption, this))
                range.format.setProperty(QTextFormat::FullWidthSelection, true);
            selections.append(range);
        }
    }
    part.layout->draw(&painter, position, selections);
    if (caretShown && hasFocus() && caretAt.line == line && caretAt.column >= part.from
        && caretAt.column <= part.from + partLength)
        part.layout->drawCursor(&painter, position, int(caretAt.column - part.from), cursorWidth);
}

qreal TextView::columnX(qsizetype line, qsizetype column) const
{
    const ShownPart part = layOut(line);
    const qsizetype partLength = part.layout->text().size();
    if (column >= part.from && column <= part.from + partLength)
        return part.x + part.layout->lineAt(0).cursorToX(int(column - part.from));
    return widths->x(*shown, line, column);
}

TextPosition TextView::positionAtX(qsizetype line, qreal x) const
{
    const ShownPart part = layOut(line);
    const QTextLine textLine = part.layout->lineAt(0);
    const bool beforePart = part.from > 0 && x < part.x;
    const bool afterPart = part.from + part.layout->text().size() < shown->lineLength(line)
                           && x > part.x + textLine.naturalTextWidth();
    if (beforePart || afterPart)
        return {line, nearestColumn(line, x)};
    return {line, part.from + textLine.xToCursor(x - part.x, QTextLine::CursorBetweenCharacters)};
}

qsizetype TextView::nearestColumn(qsizetype line, qreal x) const
{
    // As QTextLine::xToCursor: the nearer of the two boundaries around x, the left one on a tie.
    const qsizetype before = widths->columnAtOrBefore(*shown, line, x);
    if (before >= shown->lineLength(line))
        return before;
    const qsizetype after = nextBoundary(*shown, line, before, false, true);
    return widths->x(*shown, line, after) - x < x - widths->x(*shown, line, before) ? after : before;
}

TextPosition TextView::positionAtPoint(QPoint point) const
{
    if (shown->lineCount() == 0)
        return {};
    const qsizetype last = shown->lineCount() - 1;
    const qsizetype line = lineAtY(point.y());
    // Below the last line and its bottom margin lies the end of the text.
    if (line == last && point.y() >= lineTop(last) + rowHeight(last) + documentMargin)
        return {last, shown->lineLength(last)};
    // Above the top margin lies the start.
    if (line == 0 && point.y() < lineTop(0) - documentMargin)
        return {};
    return positionAtX(line, point.x() - lineLeft());
}

QRect TextView::characterRect(TextPosition position) const
{
    if (shown->lineCount() == 0)
        return QRect(QPoint(documentMargin, documentMargin), QSize(0, int(lineHeight)));
    const qreal left = columnX(position.line, position.column);
    const qreal right = position.column < shown->lineLength(position.line) ? columnX(position.line, position.column + 1) : left;
    return QRectF(lineLeft() + left, lineTop(position.line), right - left, rowHeight(position.line)).toRect();
}

QVariant TextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query != Qt::ImCursorRectangle)
        return QAbstractScrollArea::inputMethodQuery(query);
    if (shown->lineCount() == 0)
        return QRectF(documentMargin, documentMargin, cursorWidth, lineHeight);
    return QRectF(lineLeft() + columnX(caretAt.line, caretAt.column), lineTop(caretAt.line), cursorWidth, rowHeight(caretAt.line));
}

void TextView::ensureVisible(TextPosition position)
{
    if (shown->lineCount() == 0)
        return;
    const qsizetype top = verticalScrollBar()->value();
    if (position.line < top)
        verticalScrollBar()->setValue(int(position.line));
    else if (position.line >= top + rowsInView(top))
        verticalScrollBar()->setValue(int(position.line < rowsInView(0) ? 0 : topShowingLast(position.line)));
    // Sideways the caret comes to the middle, as in a QPlainTextEdit.
    // The caret's box counts in whole pixels.
    const int x = qRound(lineLeft() + columnX(position.line, position.column));
    if (x < 0 || x + cursorWidth > viewport()->width())
        horizontalScrollBar()->setValue(x + horizontalScrollBar()->value() - viewport()->width() / 2);
}

qsizetype TextView::topShowingLast(qsizetype line) const
{
    // Scrolled, the top margin is gone: whole rows fill the viewport's height.
    qsizetype top = line;
    for (qreal used = rowHeight(line); top > 1 && used + rowHeight(top - 1) <= viewport()->height();)
        used += rowHeight(--top);
    return std::max<qsizetype>(1, top);
}

void TextView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measure();
    viewport()->update();
}

QString TextView::text(TextPosition from, TextPosition to) const
{
    return textBetween(*shown, from, to);
}

QString TextView::selectedText() const
{
    return text(anchorAt, caretAt);
}

QString TextView::toPlainText() const
{
    if (shown->lineCount() == 0)
        return {};
    const qsizetype last = shown->lineCount() - 1;
    return text({0, 0}, {last, shown->lineLength(last)});
}

qsizetype TextView::characterCount() const
{
    const qsizetype count = shown->lineCount();
    if (count == 0)
        return 0;
    return offsetOf({count - 1, shown->lineLength(count - 1)});
}

qsizetype TextView::offsetOf(TextPosition position) const
{
    if (position.line == 0)
        return position.column; // without counting the lines
    countLines();
    if (lineStarts.empty())
        return 0;
    return lineStarts[std::size_t(position.line)] + position.column;
}

void TextView::countLines() const
{
    if (lineStarts.empty()) {
        lineStarts.reserve(std::size_t(shown->lineCount()));
        qsizetype start = 0;
        for (qsizetype line = 0; line < shown->lineCount(); ++line) {
            lineStarts.push_back(start);
            start += shown->lineLength(line) + 1;
        }
    }
}

TextPosition TextView::positionAt(qsizetype offset) const
{
    const qsizetype count = characterCount();
    countLines();
    if (count == 0 && lineStarts.empty())
        return {};
    offset = std::clamp<qsizetype>(offset, 0, count);
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const qsizetype line = (after - lineStarts.begin()) - 1;
    return {line, offset - lineStarts[std::size_t(line)]};
}

void TextView::notifyScreenReaders(const TextSource* replaced, bool selectionChanged) const
{
    if (!QAccessible::isActive())
        return;
    auto* self = const_cast<TextView*>(this);
    if (replaced) {
        // What was removed and what came, each up to where a reader would still read it out
        // of an event: a million lines are thirty million units, which a reader asks the
        // interface for, a part at a time, as it needs them.
        QAccessibleTextUpdateEvent update(self, 0, textStart(*replaced, announcedTextLimit),
                                          textStart(*shown, announcedTextLimit));
        QAccessible::updateAccessibility(&update);
    }
    const int caretOffset = screenReaderOffset(offsetOf(caretAt));
    if (selectionChanged) {
        QAccessibleTextSelectionEvent selection(self, screenReaderOffset(offsetOf(std::min(anchorAt, caretAt))),
                                                screenReaderOffset(offsetOf(std::max(anchorAt, caretAt))));
        selection.setCursorPosition(caretOffset);
        QAccessible::updateAccessibility(&selection);
    }
    QAccessibleTextCursorEvent cursor(self, caretOffset);
    QAccessible::updateAccessibility(&cursor);
}

}
