// What the window takes from Windows: Tahoma without narrowing, and file names as Windows
// writes paths.

#include "window_system.h"

#include "app/tf_press_curves.h"
#include "curve_text_box.h"
#include "scripted_dialogs.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

// The part after the last separator, with forward slashes counting too: "C:/Users/Ann/curve.txt"
// gives "curve.txt", not "/Users/Ann/curve.txt". A name without separators comes back whole, and a
// path ending in a backslash gives an empty name.
TEST(WindowSystemWindowsTest, FileNamePartIsTheTextAfterTheLastBackslashOrColon)
{
    struct Row {
        const char* path;
        const char* name;
    };
    const Row rows[] = {
        {"C:\\Users\\Ann\\curve.txt", "curve.txt"},
        {"C:curve.txt", "curve.txt"},
        {"\\\\server\\share\\press curves", "press curves"},
        {"C:/Users/Ann/curve.txt", "curve.txt"},
        {"curve", "curve"},
        {"C:\\folder\\", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fileNamePart(QString::fromUtf8(row.path)), QString::fromUtf8(row.name)) << row.path;
}

TEST(WindowSystemWindowsTest, TheWindowUsesTahomaAtElevenPixelsWithoutNarrowing)
{
    ScriptedDialogs dialogs;
    // Declared after the dialogs it refers to, so it is destroyed before them.
    TfPressCurves window(dialogs);
    for (QPushButton* button : {window.buttonCGATS_Open, window.buttonBuildWasatchPressCurve, window.btnHelp}) {
        EXPECT_EQ(button->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(button->font().pixelSize(), 11);
        EXPECT_TRUE(button->font().bold());
        // AnyStretch means that no stretch factor is set on the font; a narrowed face would carry
        // a factor below 100.
        EXPECT_EQ(button->font().stretch(), int(QFont::AnyStretch)) << button->text().toStdString();
    }
    EXPECT_EQ(window.memoG7CGATS->font().family(), QStringLiteral("Tahoma"));
}

}
}
