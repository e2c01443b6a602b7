/*
 * Manages the wait cursor through Qt's stack of override cursors, with objects whose lifetime
 * brackets each push and pop. The dialog wrapper puts an idle object on the stack of each call and
 * then forwards to the wrapped dialogs, so the cursor comes back when the dialog returns or
 * throws.
 */
#include "busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace orvanel {

namespace {

bool busyCursorShown()
{
    // Gives the top of the override stack, or null when the stack is empty. Another override shape
    // does not count as busy.
    const QCursor* shown = QGuiApplication::overrideCursor();
    return shown && shown->shape() == Qt::WaitCursor;
}

}

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

// The state is read before the pop below and kept, because the destructor could no longer tell it
// from the stack.
IdleCursor::IdleCursor() : wasBusy(busyCursorShown())
{
    if (wasBusy)
        QGuiApplication::restoreOverrideCursor();
}

IdleCursor::~IdleCursor()
{
    // Pushes the entry again that the constructor popped, so that the enclosing BusyCursor finds
    // one to pop in its own destructor.
    if (wasBusy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

OpenAnswer IdleCursorDialogs::askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex)
{
    // Must be a named object: a temporary would end at the semicolon, before the dialog opens.
    const IdleCursor idle;
    return dialogs.askFileToOpen(parent, fileName, encodingIndex);
}

std::optional<QString> IdleCursorDialogs::askSaveName(QWidget* parent, const QString& fileName)
{
    const IdleCursor idle;
    return dialogs.askSaveName(parent, fileName);
}

std::optional<QString> IdleCursorDialogs::askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName)
{
    const IdleCursor idle;
    return dialogs.askFileToCompare(parent, folder, fileName);
}

std::optional<QString> IdleCursorDialogs::askPictureName(QWidget* parent, const QString& fileName)
{
    const IdleCursor idle;
    return dialogs.askPictureName(parent, fileName);
}

void IdleCursorDialogs::showMessage(QWidget* parent, UserMessage message)
{
    const IdleCursor idle;
    dialogs.showMessage(parent, message);
}

void IdleCursorDialogs::showErrorText(QWidget* parent, const QString& text)
{
    const IdleCursor idle;
    dialogs.showErrorText(parent, text);
}

void IdleCursorDialogs::showUnexpectedError(QWidget* parent, const QString& text)
{
    const IdleCursor idle;
    dialogs.showUnexpectedError(parent, text);
}

}
