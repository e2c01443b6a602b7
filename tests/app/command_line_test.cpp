// The program before its window: --help and --version answer without one.
#include "program_run.h"
#include "settings.h"

#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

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

}
}
