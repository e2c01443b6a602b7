// Help on Windows: the shell is asked to open the address with its default action.

#include "help_page_windows.h"

#include "base/settings.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace orvanel::testing {
namespace {

struct ShellCall {
    HWND owner;
    // Optional keeps a null argument apart from an empty string, which would otherwise both read
    // as empty text.
    std::optional<QString> verb, file, parameters, folder;
    INT show;
};
// Global because a plain function pointer cannot carry captured state; the test reads it once the
// call has returned.
ShellCall recorded;

std::optional<QString> given(LPCWSTR text)
{
    return text ? std::optional(QString::fromWCharArray(text)) : std::nullopt;
}

HINSTANCE WINAPI recordingShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder,
                                       INT show)
{
    recorded = {owner, given(verb), given(file), given(parameters), given(folder), show};
    // ShellExecute reports success with a value above 32, so 42 makes the caller see a page that
    // opened.
    return reinterpret_cast<HINSTANCE>(42);
}

TEST(HelpPageWindowsTest, TheShellOpensTheAddressWithItsDefaultAction)
{
    const QString address = QString::fromUtf16(helpPageAddress);
    openPageThrough(&recordingShellExecute, address);
    EXPECT_EQ(recorded.owner, nullptr);
    EXPECT_EQ(recorded.verb, std::nullopt) << "the default action";
    EXPECT_EQ(recorded.file, address);
    EXPECT_EQ(recorded.parameters, std::nullopt);
    EXPECT_EQ(recorded.folder, std::nullopt);
    EXPECT_EQ(recorded.show, SW_SHOW);
    // Pins the page's path literally, since the check of the file argument only compares the
    // constant with itself.
    EXPECT_EQ(QUrl(address).path(), QStringLiteral("/wasatch-press-curves.html"));
}

}
}
