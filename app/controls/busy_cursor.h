// The busy cursor while a command runs, and the normal one while a dialog of the command
// waits for the user.
#pragma once

#include "window_dialogs.h"

namespace orvanel {

// Shows the busy cursor over the whole application for its lifetime, errors included.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Takes a busy cursor away for its lifetime, if one is shown, and gives it back after.
class IdleCursor {
public:
    IdleCursor();
    ~IdleCursor();
    IdleCursor(const IdleCursor&) = delete;
    IdleCursor& operator=(const IdleCursor&) = delete;

private:
    bool wasBusy;
};

// The given dialogs and boxes, each shown under an idle cursor.
class IdleCursorDialogs : public WindowDialogs {
public:
    explicit IdleCursorDialogs(WindowDialogs& dialogs) : dialogs(dialogs) {}

    OpenAnswer askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex) override;
    std::optional<QString> askSaveName(QWidget* parent, const QString& fileName) override;
    std::optional<QString> askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName) override;
    std::optional<QString> askPictureName(QWidget* parent, const QString& fileName) override;
    void showMessage(QWidget* parent, UserMessage message) override;
    void showErrorText(QWidget* parent, const QString& text) override;
    void showUnexpectedError(QWidget* parent, const QString& text) override;

private:
    WindowDialogs& dialogs;
};

}
