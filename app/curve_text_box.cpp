/*
 * Shows its lines through a plain text document but keeps the list beside it as the source for
 * reading back. Both are replaced together in setLines, through which setLine goes too.
 */
#include "curve_text_box.h"

namespace orvanel {

CurveTextBox::CurveTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only, yet the user selects and copies with the mouse and the keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The text is replaced as a whole by the program, so an undo history would serve no one.
    setUndoRedoEnabled(false);
}

void CurveTextBox::setLines(LineList lines)
{
    shownLines = std::move(lines);
    // Joined from the member, since the parameter has just been moved from.
    setPlainText(shownLines.joined(u'\n'));
}

void CurveTextBox::setLine(QStringView line)
{
    LineList one;
    one.append(line);
    setLines(std::move(one));
}

}
