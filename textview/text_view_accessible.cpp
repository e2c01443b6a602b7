/*
 * Answers accessibility queries about a TextView by translating between flat int offsets and the
 * view's line and column positions. Incoming offsets pass through positionAt, and positions go
 * back out through offsetOf and screenReaderOffset. For the text around an offset, pieceAt finds
 * the range, the before and after queries step on from it with further pieceAt calls, and piece
 * hands out the offsets and the text. No text or selection is stored here: answers are read from
 * the view when asked. Requests to move the caret or the selection go through the view's
 * setSelection, so they also scroll the caret into view.
 */
#include "textview/text_view_accessible.h"

#include "textview/text_view.h"
#include "textview/text_words.h"

#include <algorithm>
#include <limits>

namespace orvanel {

namespace {

// Qt tries the names of an object's base classes too, so the exact match on TextView also serves
// classes derived from it. The name comes from the object's own class chain, which is what makes
// the downcast valid.
QAccessibleInterface* textViewAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TextView::staticMetaObject.className()) && object && object->isWidgetType())
        return new TextViewAccessible(static_cast<TextView*>(object));
    return nullptr;
}

// Marks that there is no such piece, as distinct from an empty piece, such as {5, 5} at the end of
// a text of 5 units.
constexpr std::pair<int, int> nothing{-1, -1};

// These kinds must be the ones that reach the default case of pieceAt, whose ranges leave out the
// line break; the before and after queries rely on that to step over it.
bool runsByLines(QAccessible::TextBoundaryType boundaryType)
{
    return boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::SentenceBoundary
        || boundaryType == QAccessible::ParagraphBoundary;
}

}

int screenReaderOffset(qsizetype offset)
{
    // The minimum is taken in qsizetype, before narrowing; a cast first could turn a large offset
    // negative.
    return int(std::min<qsizetype>(offset, std::numeric_limits<int>::max()));
}

void installTextViewAccessibility()
{
    // A function-local static runs its initializer once, so repeated calls do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(textViewAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TextViewAccessible::TextViewAccessible(TextView* view) : QAccessibleWidget(view, QAccessible::EditableText)
{
}

TextView* TextViewAccessible::view() const
{
    return static_cast<TextView*>(widget());
}

QAccessible::State TextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TextViewAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(type);
}

void* TextViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // The cast above is needed because the text interface is a second base at its own address;
    // returning plain this as void* would give Qt the wrong pointer.
    return QAccessibleWidget::interface_cast(type);
}

void TextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Index 0 is the only selection there can be. The anchor may lie after the caret, so the two
    // are ordered below to keep start <= end.
    if (selectionIndex != 0 || !view()->hasSelection())
        return;
    *startOffset = screenReaderOffset(view()->offsetOf(std::min(view()->anchor(), view()->caret())));
    *endOffset = screenReaderOffset(view()->offsetOf(std::max(view()->anchor(), view()->caret())));
}

int TextViewAccessible::selectionCount() const
{
    return view()->hasSelection() ? 1 : 0;
}

void TextViewAccessible::addSelection(int startOffset, int endOffset)
{
    // One selection at most: a new one takes the place of the old.
    setSelection(0, startOffset, endOffset);
}

void TextViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        view()->setSelection(view()->caret(), view()->caret());
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The end offset becomes the caret, so a start greater than the end gives a selection with its
    // caret in front.
    if (selectionIndex == 0)
        view()->setSelection(view()->positionAt(startOffset), view()->positionAt(endOffset));
}

int TextViewAccessible::cursorPosition() const
{
    return screenReaderOffset(view()->offsetOf(view()->caret()));
}

void TextViewAccessible::setCursorPosition(int position)
{
    const TextPosition caret = view()->positionAt(position);
    view()->setSelection(caret, caret);
}

QString TextViewAccessible::text(int startOffset, int endOffset) const
{
    return view()->text(view()->positionAt(startOffset), view()->positionAt(endOffset));
}

int TextViewAccessible::characterCount() const
{
    return screenReaderOffset(view()->characterCount());
}

std::pair<int, int> TextViewAccessible::pieceAt(int offset, QAccessible::TextBoundaryType boundaryType) const
{
    const int count = characterCount();
    if (offset < 0 || offset > count)
        return nothing;
    if (boundaryType == QAccessible::NoBoundary || view()->source().lineCount() == 0)
        return {0, count};
    const TextPosition position = view()->positionAt(offset);
    const qsizetype lineStart = offset - position.column;
    const qsizetype lineLength = view()->source().lineLength(position.line);
    const auto within = [lineStart](qsizetype start, qsizetype end) {
        return std::pair(screenReaderOffset(lineStart + start), screenReaderOffset(lineStart + end));
    };
    switch (boundaryType) {
    case QAccessible::CharBoundary: {
        // Tested before the line break: the last line has no break after it, and {count, count +
        // 1} would run past the text.
        if (offset == count)
            return {count, count};
        if (position.column == lineLength)
            return within(lineLength, lineLength + 1); // the line break
        // A whole grapheme, as Qt's text cursor steps over it.
        return within(position.column, nextBoundary(view()->source(), position.line, position.column, false, true));
    }
    case QAccessible::WordBoundary: {
        // The range can be empty where there is no word, which is why the searches before and
        // after skip empty candidates.
        const auto [start, end] = wordAt(view()->source(), position.line, position.column);
        return within(start, end);
    }
    default: // lines, and the sentences and paragraphs of a text without either
        return within(0, lineLength);
    }
}

QString TextViewAccessible::piece(std::pair<int, int> range, int* startOffset, int* endOffset) const
{
    *startOffset = range.first;
    *endOffset = range.second;
    if (range == nothing)
        return {};
    return text(range.first, range.second);
}

QString TextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return piece(pieceAt(offset, boundaryType), startOffset, endOffset);
}

QString TextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    const std::pair<int, int> at = pieceAt(offset, boundaryType);
    // A line's start minus one is the break that ends the line before: in "ab\ncd", {3, 5} leads
    // to offset 2 and so to {0, 2}. An invalid offset has first == -1 and falls to nothing as
    // well.
    if (runsByLines(boundaryType))
        return piece(at.first > 0 ? pieceAt(at.first - 1, boundaryType) : nothing, startOffset, endOffset);
    std::pair<int, int> before = nothing;
    // Walks back to the nearest piece that is not empty and ends no later than the current one
    // starts.
    for (int probe = at.first - 1; at != nothing && probe >= 0; --probe) {
        const std::pair<int, int> candidate = pieceAt(probe, boundaryType);
        if (candidate.second <= at.first && candidate.second > candidate.first) {
            before = candidate;
            break;
        }
        // Jumps to the candidate's start so that a long piece is examined once; the minimum keeps
        // the probe from moving forward again.
        probe = std::min(probe, candidate.first);
    }
    return piece(before, startOffset, endOffset);
}

QString TextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    const std::pair<int, int> at = pieceAt(offset, boundaryType);
    const int count = characterCount();
    // The end of a line is its break's offset, so one more is the next line's start: {0, 2} in
    // "ab\ncd" leads to offset 3. On the last line the end equals count and nothing follows.
    if (runsByLines(boundaryType))
        return piece(at != nothing && at.second < count ? pieceAt(at.second + 1, boundaryType) : nothing, startOffset, endOffset);
    std::pair<int, int> after = nothing;
    // The check against nothing matters here: its end of -1 would otherwise pass the loop's bound.
    for (int probe = at.second; at != nothing && probe < count; ++probe) {
        const std::pair<int, int> candidate = pieceAt(probe, boundaryType);
        if (candidate.first >= at.second && candidate.second > candidate.first) {
            after = candidate;
            break;
        }
        // The increment then lands on the candidate's end. For an empty candidate {p, p} the end
        // minus one is p - 1, and without the maximum the loop would probe p forever.
        probe = std::max(probe, candidate.second - 1);
    }
    return piece(after, startOffset, endOffset);
}

QRect TextViewAccessible::characterRect(int offset) const
{
    // As a QPlainTextEdit gives it: as high as the font, without the leading between lines.
    const QRect box = view()->characterRect(view()->positionAt(offset));
    return QRect(view()->viewport()->mapToGlobal(box.topLeft()), QSize(box.width(), view()->fontMetrics().height()));
}

int TextViewAccessible::offsetAtPoint(const QPoint& point) const
{
    // The view gives the nearest position even for a point off the text, so points outside the
    // viewport are turned away first with -1.
    const QPoint inView = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(inView))
        return -1;
    return screenReaderOffset(view()->offsetOf(view()->positionAtPoint(inView)));
}

void TextViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The end is shown first and the start last, so when the range does not fit in the view, the
    // start is what stays visible.
    view()->ensureVisible(view()->positionAt(endIndex));
    view()->ensureVisible(view()->positionAt(startIndex));
}

QString TextViewAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    // One font and one format for the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    const QFont font = view()->font();
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                          "text-position:baseline;text-align:left;")
        .arg(font.family())
        .arg(font.pointSize())
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

}
