// A read-only view of many lines that draws from a text source and lays out only what is on
// screen: the lines in view and, of a long line, the part in view. It looks and behaves as a
// read-only QPlainTextEdit without wrapping: selection with the mouse and the keyboard,
// copying, the standard context menu, and the same face to screen readers.
#pragma once

#include "textview/line_measure.h"
#include "textview/text_position.h"
#include "textview/text_source.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QMenu;

namespace orvanel {

class TextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    const TextSource& source() const { return *shown; }

    bool isReadOnly() const { return true; }
    Qt::TextInteractionFlags textInteractionFlags() const;

    // The whole text, the lines joined by LF.
    QString toPlainText() const;

    TextPosition caret() const { return caretAt; }
    TextPosition anchor() const { return anchorAt; }
    bool hasSelection() const { return anchorAt != caretAt; }
    // Selects from the anchor to the caret (either may come first) and shows the caret.
    void setSelection(TextPosition anchor, TextPosition caret);
    QString selectedText() const;
    QString text(TextPosition from, TextPosition to) const;

    // Offsets into the whole text, as screen readers count: the lines joined by one unit each.
    qsizetype characterCount() const;
    qsizetype offsetOf(TextPosition position) const;
    TextPosition positionAt(qsizetype offset) const;

    // The character's box and the position nearest a point, in the viewport's coordinates.
    QRect characterRect(TextPosition position) const;
    TextPosition positionAtPoint(QPoint point) const;
    // Scrolls as little as needed for the range to come into view.
    void ensureVisible(TextPosition position);

    // The caret's box in the viewport, where the Menu key opens the context menu (a
    // QPlainTextEdit answers in the viewport's coordinates too).
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Copy and Select All, with their shortcuts shown; the caller owns the menu.
    QMenu* createStandardContextMenu(const QPoint& position);

public slots:
    void copy();
    void selectAll();

protected:
    // Shows the source's lines from the top, the caret at the start and nothing selected. Only
    // the box that made the source knows what it holds, so only it sets one.
    void setSource(std::unique_ptr<TextSource> source);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // As a QPlainTextEdit lays out its document: a 4-pixel margin, tab stops every 80 pixels.
    static constexpr int documentMargin = 4;
    static constexpr qreal tabStopDistance = 80;
    static constexpr int cursorWidth = 1;
    static constexpr int horizontalStep = 20;

    // A line laid out from column `from`, its left edge `x` from the line's start.
    struct ShownPart {
        qsizetype from = 0;
        qreal x = 0;
        std::shared_ptr<QTextLayout> layout;
    };
    ShownPart layOut(qsizetype line) const;
    // Long lines laid out whole (right-to-left ones), kept while they are in view.
    mutable std::unordered_map<qsizetype, std::shared_ptr<QTextLayout>> wholeLayouts;
    void drawLine(QPainter& painter, qsizetype line, QPointF origin) const;

    qreal lineTop(qsizetype line) const; // in the viewport
    qreal lineLeft() const;              // the x of every line's start in the viewport
    // The lines of a page of the vertical scroll bar: as in a QPlainTextEdit, the whole lines
    // that fit above the bottom margin with the last line at the bottom.
    int linesInView() const;
    // The whole rows from the given top line down to the viewport's bottom edge: what the
    // caret may move through without the view scrolling, and what a page turns.
    qsizetype rowsInView(qsizetype top) const;
    // The first line in view when the line is the last whole row, scrolled from the top.
    qsizetype topShowingLast(qsizetype line) const;
    // The height of a line's row; rows of a line with a fallback font are taller.
    qreal rowHeight(qsizetype line) const;
    // The line whose row holds the y of the viewport, clamped to the lines.
    qsizetype lineAtY(qreal y) const;
    void measure();
    void updateScrollBars();

    // Moves the caret, keeping the anchor when selecting, and the x that up and down keep
    // when asked; shows the caret.
    void moveCaret(TextPosition to, bool select, bool keepWantedX = false);
    // Selects without scrolling, as a click or a drag does.
    void placeSelection(TextPosition anchor, TextPosition caret);
    void caretMoved(bool selectionChanged);
    bool moveByKey(QKeyEvent* event);
    TextPosition nextPosition(TextPosition from, bool words, bool forward) const;
    bool isRightToLeft(qsizetype line) const;
    // Turns a page and gives the lines the caret moves; the caret is first brought into view
    // when it is to follow.
    qsizetype turnPage(bool forward, bool withCaret = true);
    TextPosition positionAtX(qsizetype line, qreal x) const;
    // Of a long line, where x lies outside the part laid out.
    qsizetype nearestColumn(qsizetype line, qreal x) const;
    qreal columnX(qsizetype line, qsizetype column) const; // from the line's start
    void dragTo(QPoint point);
    // After a double or triple click, a drag extends the selection by words or lines.
    void extendByWords(TextPosition to, qreal x);
    void extendByLines(TextPosition to);
    void dragScrollStep();
    std::pair<TextPosition, TextPosition> wordAround(TextPosition position) const;
    // Puts a selection on the X11 primary selection, for pasting with the middle button.
    void offerPrimarySelection() const;
    void restartCaretBlink();
    // Tells screen readers where the caret is, and what selection or text (replaced) changed.
    void notifyScreenReaders(const TextSource* replaced, bool selectionChanged) const;

    std::shared_ptr<const TextSource> shown; // shared with the selections offered to other programs
    std::unique_ptr<LineMeasure> widths;
    qreal lineHeight = 0; // of a row in the font alone
    TextPosition anchorAt;
    TextPosition caretAt;
    std::optional<qreal> wantedX; // kept while the caret moves up and down
    std::optional<qreal> pageTurnY; // the caret's top in the viewport when a run of page turns began
    mutable std::vector<qsizetype> lineStarts; // offsets of the lines, made when first asked
    void countLines() const; // makes them
    bool caretShown = false;
    bool dragging = false;
    QPoint lastDragPoint;
    // The word of a double click or the line of a triple click, which a drag extends from.
    enum class DragUnit { Characters, Words, Lines };
    DragUnit dragUnit = DragUnit::Characters;
    std::pair<TextPosition, TextPosition> clickedUnit;
    QPoint doubleClickPoint;
    QBasicTimer caretBlink;
    QBasicTimer dragScroll;
    QBasicTimer tripleClick; // runs for a double-click interval after a double click
};

}
