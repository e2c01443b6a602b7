// The text view's answers to the user: the caret and the selection by mouse and keyboard,
// copying and the context menu.
#include "text_view.h"

#include "text_words.h"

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

// The distance of a move. The direction is kept apart in KeyMove, so LineEnd and Document stand
// for either end.
enum Step { Character, Word, LineEnd, Line, Page, Document };

struct KeyMove {
    QKeySequence::StandardKey key;
    Step step;
    bool forward;
    bool select;
};

// Both moveByKey and event read this table, so a key added here is also kept from the window's
// shortcuts. The first match wins. Start and end of block act as start and end of line.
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

// Words and characters are found in this much of the line around the caret.
constexpr qsizetype boundaryWindow = 256;

// The shortcut beside a context menu entry, where the platform shows them.
QString shortcutText(QKeySequence::StandardKey key)
{
    // Without this test the entries would show shortcuts on platforms whose menus leave them out.
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
        || !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return {};
    const QKeySequence sequence(key);
    // QMenu puts the text after a tab in its shortcut column. It is display text and binds no key;
    // keyPressEvent does the work.
    return sequence.isEmpty() ? QString() : u'\t' + sequence.toString(QKeySequence::NativeText);
}

QAction* addMenuEntry(QMenu* menu, const char* text, QKeySequence::StandardKey key, const QString& name)
{
    // The texts are looked up in the context of Qt's own text controls, so Qt's translations apply
    // to them and the source strings must match Qt's exactly.
    QAction* action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", text) + shortcutText(key));
    action->setObjectName(name);
    // The name doubles as the icon's name in the theme. A theme without it leaves the entry with
    // no icon.
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
    return action;
}

}

// The common path for caret moves, except selectAll. It brings both ends into the text, forgets
// the wanted x and scrolls to the caret; a caller that needs the x afterwards must restore it, as
// moveCaret does.
void TextView::setSelection(TextPosition anchor, TextPosition caret)
{
    const auto valid = [this](TextPosition position) {
        // With no lines the upper bound below would be -1, under the lower bound, which std::clamp
        // does not allow.
        if (shown->lineCount() == 0)
            return TextPosition();
        // The line is settled first because the column's limit depends on it. In a text of 10
        // lines whose last has 3 characters, {12, 5} becomes {9, 3}.
        position.line = std::clamp<qsizetype>(position.line, 0, shown->lineCount() - 1);
        position.column = std::clamp<qsizetype>(position.column, 0, shown->lineLength(position.line));
        return position;
    };
    // Taken before the ends are overwritten: dropping an old selection counts as a change just as
    // making a new one does.
    const bool selectionChanged = hasSelection() || anchor != caret;
    anchorAt = valid(anchor);
    caretAt = valid(caret);
    wantedX.reset();
    ensureVisible(caretAt);
    caretMoved(selectionChanged);
}

// Extending keeps the anchor where it is; otherwise the anchor joins the caret and the selection
// collapses.
void TextView::moveCaret(TextPosition to, bool select, bool keepWantedX)
{
    // Saved first because setSelection clears it. Losing it would make the caret drift sideways on
    // a run of Up or Down through short lines.
    const std::optional<qreal> keptX = wantedX;
    setSelection(select ? anchorAt : to, to);
    if (keepWantedX)
        wantedX = keptX;
}

void TextView::caretMoved(bool selectionChanged)
{
    // Restarting makes a focused caret visible at once, rather than leaving it in the dark half of
    // its blink while it moves.
    restartCaretBlink();
    viewport()->update();
    notifyScreenReaders(false, selectionChanged);
}

void TextView::selectAll()
{
    if (shown->lineCount() == 0)
        return;
    const qsizetype last = shown->lineCount() - 1;
    // The whole text is selected where the view stands: nothing scrolls.
    anchorAt = {0, 0};
    // Set directly, since setSelection would scroll to the caret at the end.
    caretAt = {last, shown->lineLength(last)};
    wantedX.reset();
    caretMoved(true);
}

void TextView::copy()
{
    // With nothing selected the clipboard keeps what it held.
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

// The caller sees to deleting the menu; until then it belongs to the view. The entries are enabled
// for the state at this moment, so a menu should be made afresh for each showing.
QMenu* TextView::createStandardContextMenu(const QPoint&)
{
    auto* menu = new QMenu(this);
    QAction* copyEntry = addMenuEntry(menu, "&Copy", QKeySequence::Copy, QStringLiteral("edit-copy"));
    copyEntry->setEnabled(hasSelection());
    connect(copyEntry, &QAction::triggered, this, &TextView::copy);
    menu->addSeparator();
    QAction* selectAllEntry = addMenuEntry(menu, "Select All", QKeySequence::SelectAll, QStringLiteral("select-all"));
    selectAllEntry->setEnabled(shown->lineCount() > 0);
    connect(selectAllEntry, &QAction::triggered, this, &TextView::selectAll);
    return menu;
}

void TextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    // popup returns while the menu is still open, so the menu cannot be deleted here and deletes
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// At a line's end the move crosses to the neighbouring line, by word as well as by character; at
// either end of the text the position comes back unchanged.
TextPosition TextView::nextPosition(TextPosition from, bool words, bool forward) const
{
    const qsizetype length = shown->lineLength(from.line);
    if (forward && from.column >= length)
        return from.line + 1 < shown->lineCount() ? TextPosition{from.line + 1, 0} : from;
    if (!forward && from.column == 0)
        return from.line > 0 ? TextPosition{from.line - 1, shown->lineLength(from.line - 1)} : from;
    // Qt's own rules for characters and words, as a text cursor follows them, in the part
    // of the line around the caret.
    const qsizetype start = std::max<qsizetype>(0, from.column - boundaryWindow);
    // Limiting the part keeps a step in a very long line cheap. From column 1000 the part starts
    // at 744 and the caret is at 256 in it; from column 100 it starts at 0 and the caret is at
    // 100. The start is added back to the result.
    const QTextLayout part(shown->lineText(from.line, start, 2 * boundaryWindow));
    const QTextLayout::CursorMode mode = words ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    const int inPart = int(from.column - start);
    return {from.line, start + (forward ? part.nextCursorPosition(inPart, mode) : part.previousCursorPosition(inPart, mode))};
}

void TextView::selectWordAt(TextPosition position)
{
    // The word in the part of the line around the click, as Qt's text cursor selects it.
    const qsizetype start = std::max<qsizetype>(0, position.column - boundaryWindow);
    // The offsets are relative to the part: for a click at column 1000 the part starts at 744, so
    // a word at 250 to 258 is selected as columns 994 to 1002, with the caret at its end.
    const auto [from, to] = wordAt(shown->lineText(position.line, start, 2 * boundaryWindow), position.column - start);
    setSelection({position.line, start + from}, {position.line, start + to});
}

// Scrolls the view and returns how many lines the caret should move, leaving the move to
// moveByKey. The count may run past either end of the text, and moveByKey clamps it.
qsizetype TextView::turnPage(bool forward)
{
    // As a QPlainTextEdit turns a page: the caret comes into view, the view moves by the
    // whole lines it showed, and the caret by as much, keeping its place on screen.
    ensureVisible(caretAt);
    QScrollBar* bar = verticalScrollBar();
    const qsizetype top = bar->value();
    const auto offset = [this](qsizetype line) { return line * lineHeight - (line == 0 ? documentMargin : 0); };
    const qreal height = viewport()->height() - (top == 0 ? documentMargin : 0);
    const qsizetype wholeLines = qsizetype(height / lineHeight);
    qsizetype newTop;
    if (forward) {
        const qsizetype below = shown->lineCount() - top;
        if ((below - 1) * lineHeight + lineHeight + documentMargin <= height)
            return below; // the last line is in view: the caret goes to it
        newTop = top + wholeLines;
    } else {
        if (top <= wholeLines)  {
            bar->setValue(0);
            return top + caretAt.line; // the first line comes into view: the caret goes to it
        }
        newTop = top - wholeLines;
    }
    bar->setValue(int(newTop));
    const qreal moved = std::abs(offset(bar->value()) - offset(top));
    // At least one line, so that the caret still moves when the bar could not or the view is lower
    // than a line.
    return std::max<qsizetype>(1, qsizetype(std::ceil(moved / lineHeight)));
}

// Returns whether the key is a caret key, not whether the caret moved: in an empty text or at its
// ends the key still counts as handled.
bool TextView::moveByKey(QKeyEvent* event)
{
    const KeyMove* move = keyMoveOf(event);
    if (!move)
        return false;
    if (shown->lineCount() == 0)
        return true;
    TextPosition to = caretAt;
    const qsizetype last = shown->lineCount() - 1;
    switch (move->step) {
    case Character:
        to = nextPosition(caretAt, false, move->forward);
        break;
    case Word:
        to = nextPosition(caretAt, true, move->forward);
        break;
    case LineEnd:
        to.column = move->forward ? shown->lineLength(caretAt.line) : 0;
        break;
    case Document:
        to = move->forward ? TextPosition{last, shown->lineLength(last)} : TextPosition{0, 0};
        break;
    case Line:
    case Page: {
        // The x is taken at the first vertical move and kept for the following ones, so the caret
        // returns to its column after passing a shorter line. Other moves clear it through
        // setSelection.
        if (!wantedX)
            wantedX = columnX(caretAt.line, caretAt.column);
        // turnPage scrolls as it counts, so it must run once per key press and before the caret's
        // new line is worked out.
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
    // The order matters: moveByKey acts while being tested, which is why its branch is empty, and
    // Space is tried after it.
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (moveByKey(event)) {
    } else if (event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // As in any read-only text box: Space turns a page down, Shift+Space up.
        verticalScrollBar()->triggerAction(event->modifiers() & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                                                  : QAbstractSlider::SliderPageStepAdd);
    } else {
        // Left unaccepted, the key goes on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
}

bool TextView::event(QEvent* event)
{
    // The keys the view answers are its own, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary press, which
        // keyPressEvent then answers. The tests here must match the ones there.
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
    // Set by a press and not by a double click, so small movements after a double click leave the
    // selected word alone.
    dragging = true;
    moveCaret(positionAtPoint(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TextView::dragTo(QPoint point)
{
    // Kept for timerEvent, which repeats the drag from this point while the mouse rests outside
    // the view and sends no moves.
    lastDragPoint = point;
    moveCaret(positionAtPoint(point), true);
    // Beyond the view's edge the view runs on while the button is held.
    if (viewport()->rect().contains(point))
        dragScroll.stop();
    else if (!dragScroll.isActive())
        dragScroll.start(50, this);
}

void TextView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging && (event->buttons() & Qt::LeftButton))
        dragTo(event->position().toPoint());
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = false;
    // Otherwise the timer would go on extending the selection after the button is up.
    dragScroll.stop();
    // The X11 primary selection, for pasting with the middle button elsewhere.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The release that ends a double click passes here too, so a word selected that way is also
    // offered for pasting.
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    selectWordAt(positionAtPoint(event->position().toPoint()));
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
    // The flash time covers a full cycle, shown and hidden, so 1000 ms gives a toggle every 500.
    // Below 2 the half would not be a positive interval, and the caret stays steadily shown while
    // focused.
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
    // Stopped before hiding, so that no later tick shows the caret in a view without focus.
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
        // Repeating the drag moves the caret and scrolls to it, which continues the selection
        // beyond the edge; dragTo stops the timer once the point is inside.
        dragTo(lastDragPoint);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

}
