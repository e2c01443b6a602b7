// The system's own dialogs and boxes on Windows: the task dialog for the error box, a message
// box for unexpected errors, and the item dialogs for opening (with the encoding row) and saving.
#pragma once

#include "window_dialogs.h"

#include <string>
#include <windows.h>
#include <commctrl.h>

namespace orvanel {

class WindowsDialogs : public WindowDialogs {
public:
    OpenAnswer askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex) override;
    std::optional<QString> askSaveName(QWidget* parent, const QString& fileName) override;
    std::optional<QString> askFileToCompare(QWidget* parent, const QString& fileName) override;
    void showMessage(QWidget* parent, UserMessage message) override;
    void showErrorText(QWidget* parent, const QString& text) override;
    void showUnexpectedError(QWidget* parent, const QString& text) override;
};

// The error box as the task dialog shows it: title "Error", no main instruction, the message as
// its content, the error icon and one custom button "OK", which is the default. Escape and the
// close button close it too. The configuration points into the object.
class ErrorTaskDialog {
public:
    static constexpr int okButtonId = 100;

    ErrorTaskDialog(HWND owner, const QString& message);
    ErrorTaskDialog(const ErrorTaskDialog&) = delete;
    ErrorTaskDialog& operator=(const ErrorTaskDialog&) = delete;

    const TASKDIALOGCONFIG& config() const { return configuration; }

private:
    std::wstring title;
    std::wstring content;
    std::wstring okText;
    TASKDIALOG_BUTTON okButton {};
    TASKDIALOGCONFIG configuration {};
};

}
