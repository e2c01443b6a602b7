// The Windows error box as the task dialog is told to show it: the configuration itself, since
// showing it would wait for a click.

#include "windows_dialogs.h"

#include "system_dialogs.h"
#include "user_messages.h"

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

}
}
