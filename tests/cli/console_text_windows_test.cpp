// The converter's messages on Windows: a console is given the characters themselves, which its
// code page could not hold as bytes; a file gets UTF-8.

#include "cli/console_text.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

const QString message = u"orvanel-convert: Cannot open file \"C:\\Users\\Jos\u00E9\\\u0141\u00F3d\u017A \u20AC.txt\"."_s;

TEST(ConsoleTextWindows, AConsoleGetsTheCharactersThemselves)
{
    // A console of the test's own, with a screen buffer the text can be read back from; the one
    // a test run may have been given (a pipe's, under Wine) has none.
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole()) << ::GetLastError();
    const HANDLE screen = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                      nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE) << ::GetLastError();
    // A code page that holds none of the characters beyond ASCII, as an OEM one would garble them.
    ::SetConsoleOutputCP(437);
    std::FILE* stream = ::_fdopen(::_open_osfhandle(reinterpret_cast<intptr_t>(screen), _O_WRONLY), "w");
    ASSERT_NE(stream, nullptr);

    writeText(stream, message);

    std::wstring shown(static_cast<std::size_t>(message.size()), L'\0');
    DWORD read = 0;
    ASSERT_TRUE(::ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()), COORD{0, 0}, &read));
    EXPECT_EQ(QString::fromWCharArray(shown.data(), static_cast<qsizetype>(read)), message);
    std::fclose(stream); // closes the screen buffer too
    ::FreeConsole();
}

TEST(ConsoleTextWindows, AFileGetsUtf8)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"messages.txt"_s);
    std::FILE* stream = ::_wfopen(reinterpret_cast<const wchar_t*>(path.utf16()), L"wb");
    ASSERT_NE(stream, nullptr);
    writeText(stream, message);
    std::fclose(stream);
    EXPECT_EQ(testing::readFile(path), message.toUtf8());
}

}
}
