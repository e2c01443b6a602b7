// Without a display the program says in one line what to do instead of Qt's abort.
#include "program_run.h"

#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

TEST(CommandLine, WithoutADisplayOneLineSaysWhatToDo)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QList<std::pair<QString, QString>> environment;
    };
    // The last row sets a platform that needs no display in the environment, then chooses X11 by
    // argument: the argument has to win, and the message has to come all the same.
    const Row rows[] = {
        {"nothing set", {}, {}},
        {"X11 chosen", {}, {{u"QT_QPA_PLATFORM"_s, u"xcb"_s}}},
        {"Wayland, then X11", {}, {{u"QT_QPA_PLATFORM"_s, u"wayland;xcb"_s}}},
        {"X11 chosen by argument", {u"-platform"_s, u"xcb"_s}, {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}},
    };
    for (const Row& row : rows) {
        const ProgramRun run = runWithoutDisplay(row.arguments, row.environment);
        EXPECT_EQ(run.status, 1) << row.name;
        // Exactly one line break means that no output of Qt's own surrounds the message.
        EXPECT_EQ(run.err.count('\n'), 1) << row.name << ": " << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("orvanel: no display")) << row.name;
        // The line must name both ways out: a virtual display and the converter.
        EXPECT_TRUE(run.err.contains("xvfb-run") && run.err.contains("orvanel-convert")) << row.name;
        EXPECT_TRUE(run.out.isEmpty()) << row.name;
    }
}

}
}
