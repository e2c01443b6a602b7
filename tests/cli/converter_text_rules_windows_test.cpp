// The converter recognises curve files and splits their data lines by the system's own rules:
// wherever those part from Unicode's, its exit status and its file are those the system's
// answer calls for.

#include "test_support.h"
#include "windows_text_rules_cases.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

struct Outcome {
    int status;
    QByteArray file;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "exit " << outcome.status << ", file \"" << outcome.file.constData() << '"';
}

class ConverterTextRules : public ::testing::Test {
protected:
    // Converts the curve text, written in UTF-8 with its mark so that any character can stand in it.
    Outcome converted(const QString& text)
    {
        const QString input = testing::writeFile(folder, u"curve.txt"_s, "\xEF\xBB\xBF" + text.toUtf8());
        const QString output = folder.filePath(u"pressCurves"_s);
        QFile::remove(output);
        QProcess process;
        process.start(QStringLiteral(ORVANEL_CONVERT_PATH), {u"--decimal-separator"_s, u"."_s, input, output});
        process.waitForFinished(30000);
        return {process.exitCode(), QFile::exists(output) ? testing::readFile(output) : QByteArray("(none)")};
    }

    QTemporaryDir folder;
};

const QString curveText = QString::fromLatin1(testing::curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"}));

TEST_F(ConverterTextRules, MarkerLinesCountAsTheSystemsComparisonSays)
{
    const Outcome asMarker = converted(curveText);
    for (const testing::MarkerCase& row : testing::markerCases()) {
        QString text = curveText;
        text.replace(u"\r\n"_s + row.marker + u"\r\n"_s, u"\r\n"_s + row.line + u"\r\n"_s);
        ASSERT_NE(text, curveText) << row.name;
        QString withoutMarker = curveText;
        withoutMarker.replace(u"\r\n"_s + row.marker + u"\r\n"_s, u"\r\nNOT A MARKER\r\n"_s);
        const Outcome notMarker = converted(withoutMarker);
        ASSERT_NE(asMarker, notMarker) << row.name;
        const bool equal = testing::systemEqualIgnoringCase(row.line, row.marker);
        EXPECT_EQ(converted(text), equal ? asMarker : notMarker) << row.name;
    }
}

TEST_F(ConverterTextRules, DataLinesSplitWhereTheSystemSeesNoLetterOrDigit)
{
    const std::vector<char16_t> units = testing::unitsWhereRulesDisagree();
    // A few of each kind: the first units the system alone counts, the first Unicode alone
    // counts, and every one below 256, where the line is held in 8 bits.
    std::vector<char16_t> tried;
    int systemOnly = 0;
    int unicodeOnly = 0;
    for (const char16_t unit : units) {
        if (QChar::isSurrogate(unit) || unit == u'\r' || unit == u'\n' || unit == 0)
            continue;
        int& taken = testing::systemLetterOrDigit(unit) ? systemOnly : unicodeOnly;
        if (unit < 256 || taken < 3) {
            tried.push_back(unit);
            ++taken;
        }
    }
    ASSERT_FALSE(tried.empty());
    const Outcome split = converted(curveText);
    const Outcome joined = converted(QString(curveText).replace(u"\t50\t"_s, u"\t50x\t"_s));
    ASSERT_NE(split, joined);
    for (const char16_t unit : tried) {
        const QString text = QString(curveText).replace(u"\t50\t"_s, u"\t50"_s + QChar(unit) + u"\t"_s);
        EXPECT_EQ(converted(text), testing::systemLetterOrDigit(unit) ? joined : split)
            << "U+" << std::hex << int(unit);
    }
}

}
}
