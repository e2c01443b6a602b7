#include "settings.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

struct ConverterRun {
    int status;
    QByteArray out;
    QByteArray err;
};

ConverterRun convert(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORVANEL_CONVERT_PATH), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class Converter : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString input = testing::writeFile(folder, u"curve.txt"_s,
                                       testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));
    QString output = folder.filePath(u"pressCurves"_s);
};

TEST_F(Converter, WritesTheFileInEachModeAndPrintsNothing)
{
    struct Row {
        const char* mode;
        QByteArray cyanLine;
    };
    const Row rows[] = {
        {"standard", "CYAN 1E+030 1E+030 2 0.5 0.55 1 1\r\n"},
        {"reflect", "CYAN 1E+030 1E+030 2 0.5 0.45 1 1\r\n"},
        {"invert", "CYAN 1E+030 1E+030 2 0.55 0.5 1 1\r\n"},
    };
    for (const Row& row : rows) {
        const ConverterRun run = convert({u"--mode"_s, QString::fromLatin1(row.mode), input, output});
        EXPECT_EQ(run.status, 0) << row.mode;
        EXPECT_TRUE(run.out.isEmpty() && run.err.isEmpty()) << run.err.constData();
        const QByteArray bytes = testing::readFile(output);
        EXPECT_TRUE(bytes.startsWith(row.cyanLine)) << bytes.constData();
        EXPECT_EQ(bytes.count("\r\n"), 4);
    }
    EXPECT_EQ(convert({input, output}).status, 0); // standard by default
    EXPECT_EQ(testing::readFile(output).size(), 146);
}

TEST_F(Converter, DecimalSeparatorAndVerbose)
{
    const ConverterRun run = convert({u"--decimal-separator"_s, u","_s, u"--verbose"_s, input, output});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(testing::readFile(output).startsWith("CYAN 1E+030 1E+030 2 0,5 0,55 1 1\r\n"));
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count('\n'), 1);
}

TEST_F(Converter, FailuresLeaveTheOutputAlone)
{
    const QByteArray before("an older press-curves file");
    testing::writeFile(folder, u"pressCurves"_s, before);
    const QString notACurve = testing::writeFile(folder, u"notes.txt"_s, "no curve here\r\n");
    const QString badNumber = testing::writeFile(folder, u"bad.txt"_s, testing::curveFile({"1\t0\t0\t1.2.3\t0\t0"}));
    const QString missing = folder.filePath(u"missing.txt"_s);
    const QString contact = u"Contact "_s + QString::fromUtf16(supportEmailAddress) + u" for assistance\n"_s;
    struct Row {
        const char* name;
        QStringList arguments;
        int status;
        QString err;
    };
    const Row rows[] = {
        {"refused", {notACurve, output}, 3,
         u"G7 CGATS (input) file error.\nPress the Help Button or\n"_s + contact},
        {"missing input", {missing, output}, 1,
         u"orvanel-convert: Cannot open file \"%1\". No such file or directory.\n"_s.arg(missing)},
        {"no number", {badNumber, output}, 1,
         u"orvanel-convert: '1.2.3' is not a valid floating point value.\n"_s},
        {"unknown mode", {u"--mode"_s, u"sideways"_s, input, output}, 2, QString()},
        {"separator of two characters", {u"--decimal-separator"_s, u"::"_s, input, output}, 2, QString()},
        {"one file only", {input}, 2, QString()},
        {"unknown option", {u"--fast"_s, input, output}, 2, QString()},
    };
    for (const Row& row : rows) {
        const ConverterRun run = convert(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.name;
        if (!row.err.isEmpty())
            EXPECT_EQ(QString::fromUtf8(run.err), row.err) << row.name;
        else
            EXPECT_FALSE(run.err.isEmpty()) << row.name;
        EXPECT_EQ(testing::readFile(output), before) << row.name;
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST(ConverterHelp, HelpAndVersionGoToStdout)
{
    for (const QString& option : {u"--help"_s, u"--version"_s}) {
        const ConverterRun run = convert({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_FALSE(run.out.isEmpty());
    }
}

}
}
