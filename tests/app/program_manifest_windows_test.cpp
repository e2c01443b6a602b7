// The manifest every program of the project carries (this test program takes the same one as
// the window and the converter): long names declared, so that where the system's
// LongPathsEnabled is on, the system's own calls take names past MAX_PATH too.

#include <QByteArray>
#include <gtest/gtest.h>
#include <windows.h>

namespace orvanel {
namespace {

QByteArray ownManifest()
{
    const HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    const HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    if (!loaded)
        return {};
    return QByteArray(static_cast<const char*>(::LockResource(loaded)), static_cast<qsizetype>(::SizeofResource(nullptr, found)));
}

TEST(ProgramManifest, DeclaresLongPathAwareness)
{
    const QByteArray manifest = ownManifest();
    ASSERT_FALSE(manifest.isEmpty());
    EXPECT_TRUE(manifest.contains("<ws2:longPathAware>true</ws2:longPathAware>"));
    EXPECT_TRUE(manifest.contains("xmlns:ws2=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\""));
}

}
}
