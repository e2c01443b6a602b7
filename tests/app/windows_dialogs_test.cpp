// The Windows error box as the task dialog is told to show it (the configuration itself, since
// showing it would wait for a click), and the open dialog's encoding list driven as a user would.

#include "windows_dialogs.h"

#include "conversion/user_messages.h"
#include "system_dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

QString text(const wchar_t* wide)
{
    return wide ? QString::fromWCharArray(wide) : QStringLiteral("(none)");
}

TEST(WindowsDialogsTest, ErrorBoxIsATaskDialogWithTheMessageAndOneCustomOk)
{
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    for (UserMessage message : {UserMessage::InputError, UserMessage::InputMissing, UserMessage::SaveError}) {
        const QString lines = userMessageText(message);
        SCOPED_TRACE(lines.toStdString());
        const ErrorTaskDialog box(owner, lines);
        const TASKDIALOGCONFIG& config = box.config();
        EXPECT_EQ(config.cbSize, sizeof(TASKDIALOGCONFIG));
        EXPECT_EQ(config.hwndParent, owner);
        EXPECT_EQ(text(config.pszWindowTitle), QStringLiteral("Error"));
        EXPECT_EQ(config.pszMainInstruction, nullptr);
        EXPECT_EQ(config.pszMainIcon, TD_ERROR_ICON);
        // One line per line of the message.
        EXPECT_EQ(text(config.pszContent), QString(lines).replace(u'\r', u'\n'));
        EXPECT_EQ(text(config.pszContent).count(u'\n'), 2);

        EXPECT_EQ(config.dwCommonButtons, 0) << "no common buttons: one custom button";
        ASSERT_EQ(config.cButtons, 1u);
        EXPECT_EQ(text(config.pButtons[0].pszButtonText), QStringLiteral("OK"));
        EXPECT_EQ(config.nDefaultButton, config.pButtons[0].nButtonID);

        // Escape and the close button close it; centred on the screen, not on the window.
        EXPECT_TRUE(config.dwFlags & TDF_ALLOW_DIALOG_CANCELLATION);
        EXPECT_FALSE(config.dwFlags & TDF_POSITION_RELATIVE_TO_WINDOW);
        EXPECT_FALSE(config.dwFlags & (TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON));
        EXPECT_EQ(config.cRadioButtons, 0u);
        EXPECT_EQ(config.pszVerificationText, nullptr);
        EXPECT_EQ(config.pszExpandedInformation, nullptr);
        EXPECT_EQ(config.pszFooter, nullptr);
    }
}

TEST(WindowsDialogsTest, TheProgramShowsTheSystemsDialogs)
{
    const std::unique_ptr<WindowDialogs> dialogs = makeSystemDialogs();
    EXPECT_NE(dynamic_cast<WindowsDialogs*>(dialogs.get()), nullptr);
}

// What the dialog tells of its controls while open: only the encoding list's own entries count.
TEST(WindowsDialogsTest, TheEncodingListIsFollowedThroughTheDialogsEvents)
{
    struct Row {
        const char* name;
        DWORD control;
        DWORD item;
        int expected;
    };
    const Row rows[] = {
        {"an entry of the list", EncodingChoiceEvents::listId, 3, 3},
        {"the last entry", EncodingChoiceEvents::listId, 5, 5},
        {"another control", EncodingChoiceEvents::listId + 1, 2, 1},
        {"no such entry", EncodingChoiceEvents::listId, 6, 1},
    };
    for (const Row& row : rows) {
        EncodingChoiceEvents* events = new EncodingChoiceEvents(1);
        IFileDialogControlEvents* controlEvents = nullptr;
        ASSERT_EQ(events->QueryInterface(IID_PPV_ARGS(&controlEvents)), S_OK);
        events->Release(); // the interface holds it now
        controlEvents->OnItemSelected(nullptr, row.control, row.item);
        EXPECT_EQ(static_cast<EncodingChoiceEvents*>(controlEvents)->encodingIndex(), row.expected) << row.name;
        controlEvents->Release();
    }
}

// Plays the user at the open dialog: from a timer of the thread, which runs while the dialog
// waits, it finds the encoding list, notes the entry shown, picks another as a click would, and
// closes the dialog by Cancel or by its close button.
struct OpenDialogUser {
    int pick = -1; // none: leave the list as it is
    bool closeButton = false;
    int shown = -1;
    bool done = false;

    static inline OpenDialogUser* current = nullptr;

    static BOOL CALLBACK findList(HWND child, LPARAM found)
    {
        wchar_t kind[32] = {};
        ::GetClassNameW(child, kind, 32);
        if (QString::fromWCharArray(kind).compare(u"ComboBox", Qt::CaseInsensitive) == 0
            && ::SendMessageW(child, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(L"Big Endian Unicode")) != CB_ERR) {
            *reinterpret_cast<HWND*>(found) = child;
            return FALSE;
        }
        return TRUE;
    }

    static BOOL CALLBACK findDialog(HWND window, LPARAM found)
    {
        HWND list = nullptr;
        ::EnumChildWindows(window, findList, LPARAM(&list));
        if (list && ::IsWindowVisible(window)) {
            reinterpret_cast<HWND*>(found)[0] = window;
            reinterpret_cast<HWND*>(found)[1] = list;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK tick(HWND, UINT, UINT_PTR timer, DWORD)
    {
        HWND found[2] = {};
        ::EnumThreadWindows(::GetCurrentThreadId(), findDialog, LPARAM(found));
        if (!found[0] || current->done)
            return;
        current->done = true;
        ::KillTimer(nullptr, timer);
        const HWND list = found[1];
        current->shown = static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0));
        if (current->pick >= 0) {
            ::SendMessageW(list, CB_SETCURSEL, WPARAM(current->pick), 0);
            ::SendMessageW(::GetParent(list), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), CBN_SELCHANGE), LPARAM(list));
        }
        if (current->closeButton)
            ::PostMessageW(found[0], WM_CLOSE, 0, 0);
        else
            ::PostMessageW(found[0], WM_COMMAND, IDCANCEL, 0);
    }
};

TEST(WindowsDialogsTest, TheEncodingChosenInTheOpenDialogIsRemembered)
{
    WindowsDialogs dialogs;
    struct Row {
        const char* name;
        int pick;
        bool closeButton;
        int expected;
    };
    const Row rows[] = {
        {"Big Endian Unicode picked, then Cancel", 3, false, 3},
        {"UTF-8 picked, then the close button", 4, true, 4},
        {"nothing picked", -1, false, 4},
        {"ANSI picked again", 0, false, 0},
    };
    int encodingIndex = 0;
    for (const Row& row : rows) {
        OpenDialogUser user{row.pick, row.closeButton};
        OpenDialogUser::current = &user;
        ::SetTimer(nullptr, 0, 100, OpenDialogUser::tick);
        const OpenAnswer answer = dialogs.askFileToOpen(nullptr, QString(), encodingIndex);
        OpenDialogUser::current = nullptr;
        ASSERT_TRUE(user.done) << row.name;
        EXPECT_EQ(user.shown, encodingIndex) << row.name << ": the list starts with the entry remembered";
        EXPECT_FALSE(answer.fileName.has_value()) << row.name;
        EXPECT_EQ(answer.encodingIndex, row.expected) << row.name;
        encodingIndex = answer.encodingIndex;
    }
}

}
}
