// The text view's answers to the user: the caret and the selection by mouse and keyboard,
// copying and the context menu.
#include "textview/text_view.h"

#include "textview/text_view_selection.h"
#include "textview/text_words.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>

namespace orvanel {

namespace {

enum Step { Character, Word, LineEnd, Line, Page, Document };

struct KeyMove {
    QKeySequence::StandardKey key;
    Step step;
    bool forward;
    bool select;
};

const KeyMove keyMoves[] = {
    {QKeySequence::MoveToNextChar, Character, true, false},
    {QKeySequence::MoveToPreviousChar, Character, false, false},
    {QKeySequence::SelectNextChar, Character, true, true},
    {QKeySequence::SelectPreviousChar, Character, false, true},
    {QKeySequence::MoveToNextWord, Word, true, false},
    {QKeySequence::MoveToPreviousWord, Word, false, false},
    {QKeySequence::SelectNextWord, Word, true, true},
    {QKeySequence::SelectPreviousWord, Word, false, true},
    {QKeySequence::MoveToStartOfLine, LineEnd, false, false},
    {QKeySequence::MoveToEndOfLine, LineEnd, true, false},
    {QKeySequence::SelectStartOfLine, LineEnd, false, true},
    {QKeySequence::SelectEndOfLine, LineEnd, true, true},
    {QKeySequence::MoveToStartOfBlock, LineEnd, false, false},
    {QKeySequence::MoveToEndOfBlock, LineEnd, true, false},
    {QKeySequence::SelectStartOfBlock, LineEnd, false, true},
    {QKeySequence::SelectEndOfBlock, LineEnd, true, true},
    {QKeySequence::MoveToNextLine, Line, true, false},
    {QKeySequence::MoveToPreviousLine, Line, false, false},
    {QKeySequence::SelectNextLine, Line, true, true},
    {QKeySequence::SelectPreviousLine, Line, false, true},
    {QKeySequence::MoveToNextPage, Page, true, false},
    {QKeySequence::MoveToPreviousPage, Page, false, false},
    {QKeySequence::SelectNextPage, Page, true, true},
    {QKeySequence::SelectPreviousPage, Page, false, true},
    {QKeySequence::MoveToStartOfDocument, Document, false, false},
    {QKeySequence::MoveToEndOfDocument, Document, true, false},
    {QKeySequence::SelectStartOfDocument, Document, false, true},
    {QKeySequence::SelectEndOfDocument, Document, true, true},
};

const KeyMove* keyMoveOf(QKeyEvent* event)
{
    for (const KeyMove& move : keyMoves) {
        if (event->matches(move.key))
            return &move;
    }
    return nullptr;
}

// The shortcut beside a context menu entry, where the platform shows them.
QString shortcutText(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    const QKeySequence sequence(key);
    return sequence.isEmpty() ? QString() : u'\t' + sequence.toString(QKeySequence::NativeText);
}

QAction* addMenuEntry(QMenu* menu, const char* text, QKeySequence::StandardKey key, const QString& name,
                      const QString& iconName)
{
    QAction* action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", text) + shortcutText(key));
    action->setObjectName(name);
    const QIcon icon = QIcon::fromTheme(iconName);
    if (!icon.isNull())
        action->setIcon(icon);
    return action;
}

}

void TextView::setSelection(TextPosition anchor, TextPosition caret)
{
    const auto valid = [this](TextPosition position) {
        if (shown->lineCount() == 0)
            return TextPosition();
        position.line = std::clamp<qsizetype>(position.line, 0, shown->lineCount() - 1);
        position.column = std::clamp<qsizetype>(position.column, 0, shown->lineLength(position.line));
        return position;
    };
    const bool selectionChanged = hasSelection() || anchor != caret;
    anchorAt = valid(anchor);
    caretAt = valid(caret);
    wantedX.reset();
    pageTurnY.reset();
    ensureVisible(caretAt);
    caretMoved(selectionChanged);
}

void TextView::moveCaret(TextPosition to, bool select, bool keepWantedX)
{
    const std::optional<qreal> keptX = wantedX;
    const std::optional<qreal> keptPageTurnY = pageTurnY;
    setSelection(select ? anchorAt : to, to);
    if (keepWantedX) {
        wantedX = keptX;
        pageTurnY = keptPageTurnY;
    }
}

void TextView::caretMoved(bool selectionChanged)
{
    restartCaretBlink();
    viewport()->update();
    notifyScreenReaders(nullptr, selectionChanged);
}

void TextView::selectAll()
{
    if (shown->lineCount() == 0)
        return;
    const qsizetype last = shown->lineCount() - 1;
    // The whole text is selected where the view stands: nothing scrolls.
    anchorAt = {0, 0};
    caretAt = {last, shown->lineLength(last)};
    wantedX.reset();
    pageTurnY.reset();
    caretMoved(true);
    offerPrimarySelection();
}

void TextView::copy()
{
    if (hasSelection())
        QGuiApplication::clipboard()->setMimeData(new SelectedTextData(shown, anchorAt, caretAt));
}

void TextView::offerPrimarySelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(new SelectedTextData(shown, anchorAt, caretAt), QClipboard::Selection);
}

QMenu* TextView::createStandardContextMenu(const QPoint&)
{
    auto* menu = new QMenu(this);
    QAction* copyEntry = addMenuEntry(menu, "&Copy", QKeySequence::Copy, QStringLiteral("edit-copy"),
                                      QStringLiteral("edit-copy"));
    copyEntry->setEnabled(hasSelection());
    connect(copyEntry, &QAction::triggered, this, &TextView::copy);
    menu->addSeparator();
    QAction* selectAllEntry = addMenuEntry(menu, "Select All", QKeySequence::SelectAll, QStringLiteral("select-all"),
                                           QStringLiteral("edit-select-all"));
    selectAllEntry->setEnabled(shown->lineCount() > 0);
    connect(selectAllEntry, &QAction::triggered, this, &TextView::selectAll);
    return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The Menu key's event comes to the view at the caret's box, which is in the viewport's
    // coordinates; the menu opens there (a QPlainTextEdit's opens a frame's width off).
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    menu->popup(byKey ? viewport()->mapToGlobal(event->pos()) : event->globalPos());
}

TextPosition TextView::nextPosition(TextPosition from, bool words, bool forward) const
{
    const qsizetype length = shown->lineLength(from.line);
    if (forward && from.column >= length)
        return from.line + 1 < shown->lineCount() ? TextPosition{from.line + 1, 0} : from;
    if (!forward && from.column == 0)
        return from.line > 0 ? TextPosition{from.line - 1, shown->lineLength(from.line - 1)} : from;
    return {from.line, nextBoundary(*shown, from.line, from.column, words, forward)};
}

std::pair<TextPosition, TextPosition> TextView::wordAround(TextPosition position) const
{
    const auto [from, to] = wordAt(*shown, position.line, position.column);
    return {{position.line, from}, {position.line, to}};
}

bool TextView::isRightToLeft(qsizetype line) const
{
    // The line's direction is its first strong character's, as Qt gives a paragraph's.
    constexpr qsizetype piece = 1024;
    for (qsizetype from = 0; from < shown->lineLength(line); from += piece) {
        for (const QChar c : shown->lineText(line, from, piece)) {
            switch (c.direction()) {
            case QChar::DirL:
                return false;
            case QChar::DirR:
            case QChar::DirAL:
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

qsizetype TextView::turnPage(bool forward, bool withCaret)
{
    // As a QPlainTextEdit turns a page: the caret comes into view, the rows of a page are
    // walked from the top row (upward for Page Up), and the caret then moves a line at a time
    // until it is back at the height on screen where the first of a run of page turns found it.
    if (withCaret) {
        ensureVisible(caretAt);
        if (!pageTurnY)
            pageTurnY = lineTop(caretAt.line);
    }
    QScrollBar* bar = verticalScrollBar();
    const qsizetype top = bar->value();
    const qsizetype count = shown->lineCount();
    if (forward) {
        // The first row that does not fit whole becomes the top; the last row, with the bottom
        // margin, fitting whole means the end is in view and the caret goes to the last line.
        const qreal bottom = viewport()->height() - (top == 0 ? documentMargin : 0);
        qreal height = 0;
        qsizetype line = top;
        while (height + rowHeight(line) + (line + 1 == count ? documentMargin : 0) <= bottom) {
            if (line + 1 >= count)
                return count - caretAt.line;
            height += rowHeight(line++);
        }
        bar->setValue(int(line));
    } else {
        if (top == 0)
            return caretAt.line; // the first line is in view already: the caret goes to it
        // Rows above the top, one page of them: the row that crosses the page's top edge is
        // left out, unless it is the only one.
        const qreal page = viewport()->height();
        qreal height = 0;
        qsizetype line = top;
        while (line > 0 && height <= page)
            height += rowHeight(--line);
        if (height > page && line + 1 != top)
            ++line;
        bar->setValue(int(line));
    }
    if (!withCaret)
        return 0;
    qsizetype lines = 0;
    const qsizetype from = caretAt.line;
    if (forward) {
        do
            ++lines;
        while (from + lines < count - 1 && lineTop(from + lines) < *pageTurnY);
    } else {
        do
            ++lines;
        while (from - lines > 0 && lineTop(from - lines) > *pageTurnY);
    }
    return lines;
}

bool TextView::moveByKey(QKeyEvent* event)
{
    const KeyMove* move = keyMoveOf(event);
    if (!move)
        return false;
    if (shown->lineCount() == 0)
        return true;
    TextPosition to = caretAt;
    const qsizetype last = shown->lineCount() - 1;
    // In a right-to-left line, Right goes back in the text and Left on, as a QPlainTextEdit's.
    const bool onward = (move->step == Character || move->step == Word) && isRightToLeft(caretAt.line) ? !move->forward
                                                                                                       : move->forward;
    switch (move->step) {
    case Character:
        to = nextPosition(caretAt, false, onward);
        break;
    case Word:
        to = nextPosition(caretAt, true, onward);
        break;
    case LineEnd:
        to.column = move->forward ? shown->lineLength(caretAt.line) : 0;
        break;
    case Document:
        to = move->forward ? TextPosition{last, shown->lineLength(last)} : TextPosition{0, 0};
        break;
    case Line:
    case Page: {
        if (!wantedX)
            wantedX = columnX(caretAt.line, caretAt.column);
        if (move->step == Line)
            pageTurnY.reset();
        const qsizetype lines = move->step == Line ? 1 : turnPage(move->forward);
        const qsizetype line = std::clamp<qsizetype>(caretAt.line + (move->forward ? lines : -lines), 0, last);
        if (line != caretAt.line)
            moveCaret(positionAtX(line, *wantedX), move->select, true);
        else
            ensureVisible(caretAt);
        return true;
    }
    }
    moveCaret(to, move->select);
    return true;
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (moveByKey(event)) {
        if (keyMoveOf(event)->select)
            offerPrimarySelection();
    } else if (event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // As in any read-only text box: Space turns a page down, Shift+Space up.
        verticalScrollBar()->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                                  : QAbstractSlider::SliderPageStepAdd);
    } else {
        // The rest as any scroll area takes them: Ctrl+Up and Ctrl+Down scroll a line.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool TextView::event(QEvent* event)
{
    // A drag that the window lost on the way ends its running on.
    if (event->type() == QEvent::WindowDeactivate)
        dragScroll.stop();
    // The keys the view answers are its own, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) || keyMoveOf(key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragging = true;
    if (shown->lineCount() == 0)
        return;
    const QPoint point = event->position().toPoint();
    const TextPosition at = positionAtPoint(point);
    // A third click soon after a double click, where it was, selects the line with its break.
    if (tripleClick.isActive() && (point - doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick.stop();
        const bool last = at.line + 1 >= shown->lineCount();
        dragUnit = DragUnit::Lines;
        clickedUnit = {{at.line, 0}, last ? TextPosition{at.line, shown->lineLength(at.line)} : TextPosition{at.line + 1, 0}};
        placeSelection(clickedUnit.first, clickedUnit.second);
        return;
    }
    dragUnit = DragUnit::Characters;
    placeSelection(event->modifiers() & Qt::ShiftModifier ? anchorAt : at, at);
}

void TextView::placeSelection(TextPosition anchor, TextPosition caret)
{
    const bool selectionChanged = hasSelection() || anchor != caret;
    anchorAt = anchor;
    caretAt = caret;
    wantedX.reset();
    pageTurnY.reset();
    caretMoved(selectionChanged);
}

void TextView::dragTo(QPoint point)
{
    lastDragPoint = point;
    const TextPosition at = positionAtPoint(point);
    switch (dragUnit) {
    case DragUnit::Characters:
        placeSelection(anchorAt, at);
        break;
    case DragUnit::Words:
        extendByWords(at, point.x() - lineLeft());
        break;
    case DragUnit::Lines:
        extendByLines(at);
        break;
    }
}

void TextView::extendByWords(TextPosition to, qreal x)
{
    // As a QPlainTextEdit extends the word of a double click: within that word nothing
    // changes; elsewhere the selection runs to whichever end of the word under the pointer
    // is nearer, when the pointer is over that word.
    const auto [wordStart, wordEnd] = clickedUnit;
    if (wordStart <= to && to <= wordEnd) {
        placeSelection(wordStart, wordEnd);
        return;
    }
    const auto [start, end] = wordAround(to);
    if (start == end)
        return;
    const qreal startX = columnX(to.line, start.column);
    const qreal endX = columnX(to.line, end.column);
    if (x < startX || x > endX)
        return;
    placeSelection(to < wordEnd ? wordEnd : wordStart, x - startX < endX - x ? start : end);
}

void TextView::extendByLines(TextPosition to)
{
    const auto [lineStart, lineEnd] = clickedUnit;
    if (lineStart <= to && to <= lineEnd) {
        placeSelection(lineStart, lineEnd);
        return;
    }
    if (to < lineEnd) {
        placeSelection(lineEnd, {to.line, 0});
        return;
    }
    const bool last = to.line + 1 >= shown->lineCount();
    placeSelection(lineStart, last ? TextPosition{to.line, shown->lineLength(to.line)} : TextPosition{to.line + 1, 0});
}

void TextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    dragTo(point);
    // Beyond the view's edge the view runs on while the button is held, as a QPlainTextEdit's.
    if (viewport()->rect().contains(point))
        dragScroll.stop();
    else if (!dragScroll.isActive())
        dragScroll.start(100, this);
}

void TextView::dragScrollStep()
{
    // As a QPlainTextEdit: the caret follows the pointer, then the view moves one step
    // towards it, the sooner the farther the pointer is beyond the edge.
    dragTo(lastDragPoint);
    const QRect visible = viewport()->rect();
    const QPoint point = lastDragPoint;
    const int deltaY = std::max(point.y() - visible.top(), visible.bottom() - point.y()) - visible.height();
    const int deltaX = std::max(point.x() - visible.left(), visible.right() - point.x()) - visible.width();
    int delta = std::max(deltaX, deltaY);
    if (delta < 0)
        return;
    delta = std::max(delta, 7);
    dragScroll.start(4900 / (delta * delta), this);
    if (deltaY > 0)
        verticalScrollBar()->triggerAction(point.y() < visible.center().y() ? QAbstractSlider::SliderSingleStepSub
                                                                            : QAbstractSlider::SliderSingleStepAdd);
    if (deltaX > 0)
        horizontalScrollBar()->triggerAction(point.x() < visible.center().x() ? QAbstractSlider::SliderSingleStepSub
                                                                              : QAbstractSlider::SliderSingleStepAdd);
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    // A drag that ends beyond the edge shows where it ended, as a QPlainTextEdit's.
    if (dragScroll.isActive()) {
        dragScroll.stop();
        ensureVisible(caretAt);
    }
    offerPrimarySelection();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || shown->lineCount() == 0)
        return;
    dragging = true;
    doubleClickPoint = event->position().toPoint();
    tripleClick.start(QApplication::doubleClickInterval(), this);
    clickedUnit = wordAround(positionAtPoint(doubleClickPoint));
    dragUnit = DragUnit::Words;
    placeSelection(clickedUnit.first, clickedUnit.second);
}

void TextView::wheelEvent(QWheelEvent* event)
{
    // A read-only QPlainTextEdit zooms with Ctrl and the wheel, which does nothing to a font
    // sized in pixels; so here too.
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void TextView::restartCaretBlink()
{
    caretShown = hasFocus();
    const int flashTime = QApplication::cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        caretBlink.start(flashTime / 2, this);
    else
        caretBlink.stop();
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartCaretBlink();
    viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    caretBlink.stop();
    caretShown = false;
    viewport()->update();
}

void TextView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == caretBlink.timerId()) {
        caretShown = !caretShown;
        viewport()->update();
    } else if (event->timerId() == dragScroll.timerId()) {
        dragScrollStep();
    } else if (event->timerId() == tripleClick.timerId()) {
        tripleClick.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

}
