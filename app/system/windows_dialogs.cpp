#include "windows_dialogs.h"

#include "qt_dialogs.h"

#include <QDir>
#include <QGuiApplication>
#include <QWidget>
#include <shobjidl.h>
#include <wrl/client.h>

namespace orvanel {

using Microsoft::WRL::ComPtr;

namespace {

const wchar_t* wideText(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// Only the windows platform has real window handles; elsewhere (offscreen) a box has no owner.
HWND ownerOf(QWidget* parent)
{
    if (!parent || QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    return reinterpret_cast<HWND>(parent->window()->winId());
}

// Qt's platform plugin has made the thread a COM apartment already; this only makes sure of it.
class ComApartment {
public:
    ComApartment() : result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(result))
            ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result;
};

using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Only version 6 of the common controls, which the program's manifest asks for, has the task
// dialog: looked up, not linked, so that the program starts without it too.
TaskDialogIndirectFunction taskDialogIndirect()
{
    const HMODULE controls = ::LoadLibraryW(L"comctl32.dll");
    if (!controls)
        return nullptr;
    return reinterpret_cast<TaskDialogIndirectFunction>(
        reinterpret_cast<void*>(::GetProcAddress(controls, "TaskDialogIndirect")));
}

constexpr DWORD encodingGroupId = 1;
constexpr DWORD encodingListId = EncodingChoiceEvents::listId;

void addEncodingRow(IFileDialog* dialog, int encodingIndex)
{
    ComPtr<IFileDialogCustomize> customize;
    if (FAILED(dialog->QueryInterface(IID_PPV_ARGS(&customize))))
        return;
    customize->StartVisualGroup(encodingGroupId, L"Encoding:");
    customize->AddComboBox(encodingListId);
    const QStringList names = encodingEntryNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        customize->AddControlItem(encodingListId, static_cast<DWORD>(i), wideText(names[i]));
    customize->SetSelectedControlItem(encodingListId, static_cast<DWORD>(encodingIndex));
    customize->EndVisualGroup();
}

// The entry selected when the dialog closed, asked of the dialog itself: where it takes no
// events to follow the list while open.
int selectedEncoding(IFileDialog* dialog, int encodingIndex)
{
    ComPtr<IFileDialogCustomize> customize;
    DWORD selected = 0;
    if (FAILED(dialog->QueryInterface(IID_PPV_ARGS(&customize)))
        || FAILED(customize->GetSelectedControlItem(encodingListId, &selected)))
        return encodingIndex;
    return static_cast<int>(selected);
}

// Shows the dialog with the name box holding the given name; the full path on OK.
std::optional<QString> askFileName(IFileDialog* dialog, QWidget* parent, const QString& fileName)
{
    if (!fileName.isEmpty())
        dialog->SetFileName(wideText(fileName));
    ComPtr<IShellItem> chosen;
    wchar_t* path = nullptr;
    if (FAILED(dialog->Show(ownerOf(parent))) || FAILED(dialog->GetResult(&chosen))
        || FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    const QString fullPath = QString::fromWCharArray(path);
    ::CoTaskMemFree(path);
    return fullPath;
}

// Opens the dialog in the folder, when there is one and it still exists.
void startInFolder(IFileDialog* dialog, const QString& folder)
{
    if (folder.isEmpty())
        return;
    ComPtr<IShellItem> item;
    if (SUCCEEDED(::SHCreateItemFromParsingName(wideText(QDir::toNativeSeparators(folder)), nullptr, IID_PPV_ARGS(&item))))
        dialog->SetFolder(item.Get());
}

template <typename Dialog>
ComPtr<Dialog> createDialog(REFCLSID kind)
{
    ComPtr<Dialog> dialog;
    if (FAILED(::CoCreateInstance(kind, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return nullptr;
    return dialog;
}

// Sets the options the dialog starts with apart from those cleared, plus those added.
void changeOptions(IFileDialog* dialog, FILEOPENDIALOGOPTIONS cleared, FILEOPENDIALOGOPTIONS added)
{
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions((options & ~cleared) | added);
}

}

HRESULT EncodingChoiceEvents::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    if (id == IID_IUnknown || id == IID_IFileDialogEvents)
        *object = static_cast<IFileDialogEvents*>(this);
    else if (id == IID_IFileDialogControlEvents)
        *object = static_cast<IFileDialogControlEvents*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG EncodingChoiceEvents::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&references));
}

ULONG EncodingChoiceEvents::Release()
{
    const LONG left = ::InterlockedDecrement(&references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT EncodingChoiceEvents::OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item)
{
    if (control == listId && item < static_cast<DWORD>(encodingEntryNames().size()))
        chosen = static_cast<int>(item);
    return S_OK;
}

ErrorTaskDialog::ErrorTaskDialog(HWND owner, const QString& message)
    // The messages separate their lines by a lone CR; the dialog breaks lines at LF.
    : title(L"Error"), content(QString(message).replace(u'\r', u'\n').toStdWString()), okText(L"OK")
{
    okButton.nButtonID = okButtonId;
    okButton.pszButtonText = okText.c_str();
    configuration.cbSize = sizeof configuration;
    configuration.hwndParent = owner;
    // Centred on the owner's screen (no position relative to the window); Escape closes it.
    configuration.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
    configuration.pszWindowTitle = title.c_str();
    configuration.pszMainIcon = TD_ERROR_ICON;
    configuration.pszContent = content.c_str();
    configuration.cButtons = 1;
    configuration.pButtons = &okButton;
    configuration.nDefaultButton = okButtonId;
}

OpenAnswer WindowsDialogs::askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex)
{
    const ComApartment apartment;
    const ComPtr<IFileOpenDialog> dialog = createDialog<IFileOpenDialog>(CLSID_FileOpenDialog);
    if (!dialog)
        return QtDialogs().askFileToOpen(parent, fileName, encodingIndex);
    // No filter, and no test that the named file or its folder exists or can be opened:
    // reading the file reports that.
    changeOptions(dialog.Get(), FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST, FOS_FORCEFILESYSTEM | FOS_NOVALIDATE);
    addEncodingRow(dialog.Get(), encodingIndex);
    // Held by this function and, while advised, by the dialog: gone when both let go.
    ComPtr<EncodingChoiceEvents> events;
    events.Attach(new EncodingChoiceEvents(encodingIndex));
    DWORD cookie = 0;
    const bool advised = SUCCEEDED(dialog->Advise(events.Get(), &cookie));
    OpenAnswer answer;
    answer.fileName = askFileName(dialog.Get(), parent, fileName);
    if (advised) {
        dialog->Unadvise(cookie);
        answer.encodingIndex = events->encodingIndex();
    } else {
        answer.encodingIndex = selectedEncoding(dialog.Get(), encodingIndex);
    }
    return answer;
}

std::optional<QString> WindowsDialogs::askSaveName(QWidget* parent, const QString& fileName)
{
    const ComApartment apartment;
    const ComPtr<IFileSaveDialog> dialog = createDialog<IFileSaveDialog>(CLSID_FileSaveDialog);
    if (!dialog)
        return QtDialogs().askSaveName(parent, fileName);
    // No question before replacing, no test that the file can be created (writing reports
    // that), no file types and no default extension: the name is taken exactly as typed.
    changeOptions(dialog.Get(), FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST | FOS_NOREADONLYRETURN,
                  FOS_FORCEFILESYSTEM | FOS_NOTESTFILECREATE);
    return askFileName(dialog.Get(), parent, fileName);
}

std::optional<QString> WindowsDialogs::askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName)
{
    const ComApartment apartment;
    const ComPtr<IFileOpenDialog> dialog = createDialog<IFileOpenDialog>(CLSID_FileOpenDialog);
    if (!dialog)
        return QtDialogs().askFileToCompare(parent, folder, fileName);
    // No filter: a press-curves file has no extension.
    changeOptions(dialog.Get(), 0, FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST);
    dialog->SetTitle(L"Compare With");
    startInFolder(dialog.Get(), folder);
    return askFileName(dialog.Get(), parent, fileName);
}

std::optional<QString> WindowsDialogs::askPictureName(QWidget* parent, const QString& fileName)
{
    // Qt's file dialog is the system's own item dialog on Windows, with its file types.
    return QtDialogs().askPictureName(parent, fileName);
}

void WindowsDialogs::showMessage(QWidget* parent, UserMessage message)
{
    showErrorText(parent, userMessageText(message));
}

void WindowsDialogs::showErrorText(QWidget* parent, const QString& text)
{
    const ErrorTaskDialog box(ownerOf(parent), text);
    if (const TaskDialogIndirectFunction showTaskDialog = taskDialogIndirect()) {
        if (SUCCEEDED(showTaskDialog(&box.config(), nullptr, nullptr, nullptr)))
            return;
    }
    // The plain form, with the same title, icon, text and button.
    ::MessageBoxW(box.config().hwndParent, box.config().pszContent, box.config().pszWindowTitle,
                  MB_ICONERROR | MB_OK);
}

void WindowsDialogs::showUnexpectedError(QWidget* parent, const QString& text)
{
    HWND owner = ownerOf(parent);
    if (!owner)
        owner = ::GetActiveWindow();
    ::MessageBoxW(owner, wideText(text), wideText(QGuiApplication::applicationDisplayName()), MB_ICONERROR | MB_OK);
}

}
