// The program before its window: --help and --version answer without one; a file named is
// the one to open.
#include "app/command_line.h"
#include "base/settings.h"
#include "program_run.h"

#include <QDir>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

// Both the long and the short options are run, with no platform set and with offscreen, and must
// leave the error output empty.
TEST(CommandLine, HelpAndVersionAnswerWithoutAWindow)
{
    struct Row {
        const char* name;
        QStringList arguments;
        QList<std::pair<QString, QString>> environment;
        // Only the beginning is compared, so the help text can change without touching the rows.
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
    // Here the output is compared whole: the name, the version and a single line break.
    EXPECT_EQ(runWithoutDisplay({u"--version"_s}, {}).out, QByteArray("orvanel ") + version + '\n');
}

TEST(CommandLine, TheFileNamedIsOpenedByItsFullPath)
{
    // currentPath() ends without a slash, so one is added before names are appended.
    const QString here = QDir::currentPath() + u'/';
    struct Row {
        const char* name;
        QStringList arguments;
        // The full path expected, with forward slashes; nullopt when the arguments name no file.
        std::optional<QString> file;
    };
    // The first argument is the program's own name and never counts as the file. The test creates
    // none of these files, so the path has to be worked out from the text alone:
    // "sub/../curve.txt" loses its first two parts although no such folder is made. After "--" a
    // leading dash no longer marks an option.
    const Row rows[] = {
        {"no file", {u"orvanel"_s}, std::nullopt},
        {"a full path", {u"orvanel"_s, here + u"curve.txt"_s}, here + u"curve.txt"_s},
        {"a name in the current folder", {u"orvanel"_s, u"Kurve Größe.txt"_s}, here + u"Kurve Größe.txt"_s},
        {"a path with a dot-dot", {u"orvanel"_s, u"sub/../curve.txt"_s}, here + u"curve.txt"_s},
        {"options are no file", {u"orvanel"_s, u"-style"_s, u"--x"_s}, std::nullopt},
        {"the first file only", {u"orvanel"_s, u"a.txt"_s, u"b.txt"_s}, here + u"a.txt"_s},
        {"a dash-led name after --", {u"orvanel"_s, u"--"_s, u"-a.txt"_s}, here + u"-a.txt"_s},
    };
    for (const Row& row : rows) {
        // The rows are written with forward slashes and converted here, as the result is expected
        // in the platform's own form, with backslashes on Windows.
        const std::optional<QString> expected =
            row.file ? std::optional<QString>(QDir::toNativeSeparators(*row.file)) : std::nullopt;
        EXPECT_EQ(fileToOpen(row.arguments), expected) << row.name;
    }
}

}
}
