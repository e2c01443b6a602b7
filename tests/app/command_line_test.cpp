// The program before its window: --help and --version answer without one, and a missing display
// is one line of advice instead of Qt's abort.
#include "settings.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

struct ProgramRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// Runs orvanel without any display or platform in its environment, plus the given variables.
ProgramRun runWithoutDisplay(const QStringList& arguments, const QList<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        variables.remove(name);
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(variables);
    process.start(QStringLiteral(ORVANEL_PATH), arguments);
    if (!process.waitForFinished(20000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(CommandLine, HelpAndVersionAnswerWithoutAWindow)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QList<std::pair<QString, QString>> environment;
        const char* outStart;
    };
    const Row rows[] = {
        {"--help without a display", {u"--help"_s}, {}, "Usage: orvanel "},
        {"-h offscreen", {u"-h"_s}, {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}, "Usage: orvanel "},
        {"--version offscreen", {u"--version"_s}, {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}, "orvanel "},
        {"-v without a display", {u"-v"_s}, {}, "orvanel "},
    };
    for (const Row& row : rows) {
        const ProgramRun run = runWithoutDisplay(row.arguments, row.environment);
        EXPECT_EQ(run.status, 0) << row.name;
        EXPECT_TRUE(run.out.startsWith(row.outStart)) << row.name << ": " << run.out.constData();
        EXPECT_TRUE(run.err.isEmpty()) << row.name << ": " << run.err.constData();
    }
    EXPECT_EQ(runWithoutDisplay({u"--version"_s}, {}).out, QByteArray("orvanel ") + version + '\n');
}

TEST(CommandLine, WithoutADisplayOneLineSaysWhatToDo)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QList<std::pair<QString, QString>> environment;
    };
    const Row rows[] = {
        {"nothing set", {}, {}},
        {"X11 chosen", {}, {{u"QT_QPA_PLATFORM"_s, u"xcb"_s}}},
        {"Wayland, then X11", {}, {{u"QT_QPA_PLATFORM"_s, u"wayland;xcb"_s}}},
        {"X11 chosen by argument", {u"-platform"_s, u"xcb"_s}, {{u"QT_QPA_PLATFORM"_s, u"offscreen"_s}}},
    };
    for (const Row& row : rows) {
        const ProgramRun run = runWithoutDisplay(row.arguments, row.environment);
        EXPECT_EQ(run.status, 1) << row.name;
        EXPECT_EQ(run.err.count('\n'), 1) << row.name << ": " << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("orvanel: no display")) << row.name;
        EXPECT_TRUE(run.err.contains("xvfb-run") && run.err.contains("orvanel-convert")) << row.name;
        EXPECT_TRUE(run.out.isEmpty()) << row.name;
    }
}

}
}
