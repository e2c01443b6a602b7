// The busy cursor: shown while a command runs, never while one of its dialogs waits, and
// gone after every command, whichever way it ended.
#include "app/error_handling_application.h"
#include "app/tf_press_curves.h"
#include "busy_cursor.h"
#include "scripted_dialogs.h"
#include "test_support.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

// No override at all is nullopt, which keeps it apart from an override that happens to show the
// ordinary arrow.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* shown = QGuiApplication::overrideCursor();
    return shown ? std::optional(shown->shape()) : std::nullopt;
}

// Scripted dialogs that also note the cursor each dialog and box was shown with.
class CursorNotingDialogs : public ScriptedDialogs {
public:
    // One entry per dialog or box, in the order shown; nullopt where no override cursor was set.
    std::vector<std::optional<Qt::CursorShape>> cursors;

    // Like the other overrides below, this notes the cursor before handing on to the scripted
    // base, so the entry shows the state at the moment the dialog is asked for.
    OpenAnswer askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex) override
    {
        cursors.push_back(overrideShape());
        return ScriptedDialogs::askFileToOpen(parent, fileName, encodingIndex);
    }
    std::optional<QString> askSaveName(QWidget* parent, const QString& fileName) override
    {
        cursors.push_back(overrideShape());
        return ScriptedDialogs::askSaveName(parent, fileName);
    }
    std::optional<QString> askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName) override
    {
        cursors.push_back(overrideShape());
        return ScriptedDialogs::askFileToCompare(parent, folder, fileName);
    }
    void showMessage(QWidget* parent, UserMessage message) override
    {
        cursors.push_back(overrideShape());
        ScriptedDialogs::showMessage(parent, message);
    }
    void showErrorText(QWidget* parent, const QString& text) override
    {
        cursors.push_back(overrideShape());
        ScriptedDialogs::showErrorText(parent, text);
    }
    void showUnexpectedError(QWidget* parent, const QString& text) override
    {
        cursors.push_back(overrideShape());
        ScriptedDialogs::showUnexpectedError(parent, text);
    }
};

// The wrapper under test stands between the caller and the noting dialogs: what they note is the
// cursor during a dialog, what overrideShape() gives here is the cursor before and after it.
TEST(BusyCursor, IsShownForItsLifetimeAndTakenAwayWhileADialogWaits)
{
    CursorNotingDialogs dialogs;
    IdleCursorDialogs idle(dialogs);
    {
        // The inner block ends the busy cursor's life, so the check after it sees what its
        // destructor leaves.
        const BusyCursor busy;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        idle.showMessage(nullptr, UserMessage::SaveError);
        idle.askFileToCompare(nullptr, QString(), u"pressCurves"_s);
        idle.showErrorText(nullptr, u"Line 2 of the press-curves file is empty."_s);
        // The wait cursor must be back after three dialogs in a row, not just after the first.
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(overrideShape(), std::nullopt);

    // Another program's override, with no busy cursor, is left alone.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    idle.askSaveName(nullptr, u"pressCurves"_s);
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    // The application object is shared by the whole run, so an override left set would show up in
    // later tests.
    QGuiApplication::restoreOverrideCursor();

    // Three calls under the busy cursor saw no override; the fourth, made without one, saw the
    // cross.
    EXPECT_EQ(dialogs.cursors, (std::vector<std::optional<Qt::CursorShape>>{std::nullopt, std::nullopt, std::nullopt,
                                                                          Qt::CrossCursor}));
}

// Runs the window's Open and Build through their different endings and checks the cursor at each
// dialog and after each command.
TEST(BusyCursor, NoDialogOfTheWindowSeesItAndNoCommandLeavesIt)
{
    QTemporaryDir folder;
    CursorNotingDialogs dialogs;
    // The cast holds because the test program's main creates this very class as its application.
    auto* application = static_cast<ErrorHandlingApplication*>(qApp);
    // Errors that reach the application's handler are noted like any other box. The lambda refers
    // to the local dialogs, so it must be removed before they go.
    application->setUnexpectedErrorHandler([&](const QString& text) { dialogs.showUnexpectedError(nullptr, text); });
    TfPressCurves window(dialogs);
    window.show();

    const QString curve = writeFile(folder, u"curve.txt"_s, curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));
    const QString refused = writeFile(folder, u"refused.txt"_s, "no curve file\r\n");
    // Differs from the accepted curve in one field, an "x" where a number belongs.
    const QString bad = writeFile(folder, u"bad.txt"_s, curveFile({"1\t0\t0\t0\t0\t0", "2\tx\t45\t47\t46\t52"}));
    struct Row {
        const char* name;
        std::optional<QString> open; // none: Build
        std::optional<QString> saveAs;
    };
    // The order matters, since all rows share one window and a build uses what was opened before.
    // The last row repeats the name of "build saved" and differs by the bad file opened just ahead
    // of it.
    const Row rows[] = {
        {"open cancelled", QString(), std::nullopt},
        {"open refused", refused, std::nullopt},
        {"open of a missing file", folder.filePath(u"missing"_s), std::nullopt},
        {"open accepted", curve, std::nullopt},
        {"build cancelled", std::nullopt, std::nullopt},
        {"build saved", std::nullopt, folder.filePath(u"pressCurves"_s)},
        {"build that cannot write", std::nullopt, folder.filePath(u"no folder/pressCurves"_s)},
        {"open of a file the build refuses", bad, std::nullopt},
        {"build ended by an error", std::nullopt, folder.filePath(u"pressCurves"_s)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.cursors.clear();
        if (row.open) {
            // An empty name stands for a cancelled dialog: no answer is queued for it.
            if (!row.open->isEmpty())
                dialogs.openAnswers.push_back({*row.open, 0});
            QTest::mouseClick(window.buttonCGATS_Open, Qt::LeftButton);
        } else {
            dialogs.saveAnswers.push_back(row.saveAs);
            QTest::mouseClick(window.buttonBuildWasatchPressCurve, Qt::LeftButton);
        }
        // Without at least one noted dialog the loop below would pass having checked nothing.
        EXPECT_FALSE(dialogs.cursors.empty());
        for (const std::optional<Qt::CursorShape>& cursor : dialogs.cursors)
            EXPECT_EQ(cursor, std::nullopt);
        // mouseClick delivers its events directly, so the command has ended by now, also when it
        // ended in an error.
        EXPECT_EQ(overrideShape(), std::nullopt);
    }
    // The application outlives this test and the dialogs its handler refers to.
    application->setUnexpectedErrorHandler({});
}

}
}
