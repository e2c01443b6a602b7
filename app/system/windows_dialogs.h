// The system's own dialogs and boxes on Windows: the task dialog for the error box, a message
// box for unexpected errors, and the item dialogs for opening (with the encoding row) and saving.
#pragma once

#include "window_dialogs.h"

#include <string>
#include <windows.h>
#include <commctrl.h>
#include <shobjidl.h>

namespace orvanel {

class WindowsDialogs : public WindowDialogs {
public:
    OpenAnswer askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex) override;
    std::optional<QString> askSaveName(QWidget* parent, const QString& fileName) override;
    std::optional<QString> askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName) override;
    std::optional<QString> askPictureName(QWidget* parent, const QString& fileName) override;
    void showMessage(QWidget* parent, UserMessage message) override;
    void showErrorText(QWidget* parent, const QString& text) override;
    void showUnexpectedError(QWidget* parent, const QString& text) override;
};

// Follows the open dialog's "Encoding:" list while the dialog is open, so that the entry
// selected when it closes is known however it closed: a dialog that is gone may no longer
// answer which entry its list held.
class EncodingChoiceEvents : public IFileDialogEvents, public IFileDialogControlEvents {
public:
    static constexpr DWORD listId = 2;

    explicit EncodingChoiceEvents(int encodingIndex) : chosen(encodingIndex) {}
    virtual ~EncodingChoiceEvents() = default;
    int encodingIndex() const { return chosen; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item) override;
    HRESULT STDMETHODCALLTYPE OnButtonClicked(IFileDialogCustomize*, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnControlActivating(IFileDialogCustomize*, DWORD) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
    // The dialog's own answers to a shared file and to replacing one.
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override
    {
        return E_NOTIMPL;
    }

private:
    LONG references = 1;
    int chosen;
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
