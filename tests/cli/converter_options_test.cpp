// The converter's command line, read in this process: the options it gives, or the text and exit
// status of a command line with nothing to convert.

#include "base/settings.h"
#include "cli/converter_options.h"
#include "conversion/decimal_separator.h"
#include "patch_walk.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <tuple>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// The tuple holds references into the given options, so it must not outlive them; here it is used
// up within one comparison. A field added to ConverterOptions must be added here too, or a wrong
// value in it would go unnoticed by the table below.
auto fields(const ConverterOptions& options)
{
    return std::tie(options.curveType, options.separator, options.separatorFromLocale, options.verbose, options.plot,
                    options.compare, options.input, options.output);
}

// The program name goes in front, as in a process's own argument list, so that the first word of a
// row is read as an argument. The variant returned holds options when there is something to
// convert, a reply when there is not.
std::variant<ConverterOptions, ConverterReply> parsed(const QStringList& arguments)
{
    return parseConverterArguments(QStringList{u"orvanel-convert"_s} + arguments);
}

// Wraps a problem in what all usage errors share: the program's name before it and the hint at
// --help on a line of its own. The rows can then give the problem alone while the whole text is
// still compared.
QString usageError(const QString& problem)
{
    return u"orvanel-convert: "_s + problem + u"\nTry 'orvanel-convert --help'.\n"_s;
}

TEST(ConverterOptions, CommandLinesToConvert)
{
    // The name goes into the failure message; the loop checks the arguments against the whole of
    // the expected options, so a row also shows that its option changes nothing else.
    struct Row {
        const char* name;
        QStringList arguments;
        ConverterOptions expected;
    };
    // Every field a row does not set is the default.
    const auto options = [](auto&& change) {
        // Starts from the struct's own defaults, then sets the separator and the two file names
        // that most rows pass. The change comes last, so that it can replace any of these, as the
        // row with "-" for both files does.
        ConverterOptions result;
        result.separator = defaultDecimalSeparator();
        result.input = u"curve.txt"_s;
        result.output = u"pressCurves"_s;
        change(result);
        return result;
    };
    // The outer lambda refers to options, the inner one copies the mode; the inner one has already
    // run by the time options returns, so nothing it holds is used later.
    const auto mode = [&](CurveType curveType) { return options([=](ConverterOptions& o) { o.curveType = curveType; }); };
    // A separator given on the line also clears separatorFromLocale. The converter's error text
    // depends on the difference: only a separator taken from the locale is followed by the advice
    // to give another.
    const auto separator = [&](QChar character) {
        return options([=](ConverterOptions& o) {
            o.separator = character;
            o.separatorFromLocale = false;
        });
    };
    // The mode is accepted in any of the spellings below, with two dashes or one, with its value
    // after a blank or after "=". An option may also stand between the two files, as --verbose
    // does.
    const Row rows[] = {
        {"files only: standard, the locale's separator", {u"curve.txt"_s, u"pressCurves"_s}, options([](auto&) {})},
        {"reflect", {u"--mode"_s, u"reflect"_s, u"curve.txt"_s, u"pressCurves"_s}, mode(CurveType::Reflect)},
        {"Reflect, as the window names it", {u"--mode"_s, u"Reflect"_s, u"curve.txt"_s, u"pressCurves"_s},
         mode(CurveType::Reflect)},
        {"REFLECT", {u"--mode"_s, u"REFLECT"_s, u"curve.txt"_s, u"pressCurves"_s}, mode(CurveType::Reflect)},
        {"Invert after =", {u"--mode=Invert"_s, u"curve.txt"_s, u"pressCurves"_s}, mode(CurveType::Invert)},
        {"a single dash", {u"-mode"_s, u"INVERT"_s, u"curve.txt"_s, u"pressCurves"_s}, mode(CurveType::Invert)},
        {"Standard", {u"--mode"_s, u"Standard"_s, u"curve.txt"_s, u"pressCurves"_s}, mode(CurveType::Standard)},
        {"a comma", {u"--decimal-separator"_s, u","_s, u"curve.txt"_s, u"pressCurves"_s}, separator(u',')},
        {"a semicolon", {u"--decimal-separator"_s, u";"_s, u"curve.txt"_s, u"pressCurves"_s}, separator(u';')},
        {"the Arabic decimal separator", {u"--decimal-separator"_s, u"\u066b"_s, u"curve.txt"_s, u"pressCurves"_s},
         separator(u'\u066b')},
        {"verbose", {u"curve.txt"_s, u"--verbose"_s, u"pressCurves"_s},
         options([](ConverterOptions& o) { o.verbose = true; })},
        {"a plot with its suffix in capitals and a file to compare",
         {u"--plot"_s, u"curves.PNG"_s, u"--compare"_s, u"inUse"_s, u"curve.txt"_s, u"pressCurves"_s},
         options([](ConverterOptions& o) {
             // The suffix is recognised whatever its case, but the name is kept as typed:
             // "curves.PNG" must not become "curves.png", which is another file where names are
             // case-sensitive.
             o.plot = u"curves.PNG"_s;
             o.compare = u"inUse"_s;
         })},
        {"standard input and output", {u"-"_s, u"-"_s}, options([](ConverterOptions& o) {
             // The parser hands "-" on as it is; turning it into standard input or output is left
             // to the code that opens the files.
             o.input = u"-"_s;
             o.output = u"-"_s;
         })},
        {"a file named like an option after --", {u"--"_s, u"--verbose"_s, u"pressCurves"_s},
         options([](ConverterOptions& o) { o.input = u"--verbose"_s; })},
    };
    for (const Row& row : rows) {
        const auto result = parsed(row.arguments);
        const ConverterOptions* given = std::get_if<ConverterOptions>(&result);
        // Stops the test before the null pointer is used below. The message is built only when the
        // check fails, and then the variant holds the reply whose text it takes.
        ASSERT_NE(given, nullptr) << row.name << ": " << qPrintable(std::get<ConverterReply>(result).text);
        // The tuples are compared as a whole, so a failure names the row but not the field that
        // differs.
        EXPECT_TRUE(fields(*given) == fields(row.expected)) << row.name;
    }
}

// Each separator of the second table would split the numbers into other words, drop patches or
// break the file's lines.
TEST(ConverterOptions, UsageErrorsGiveTheirTextForStandardError)
{
    // Here the whole text is compared, quotes and line breaks included, so a change of wording in
    // the parser has to be made here as well.
    struct Row {
        const char* name;
        QStringList arguments;
        QString text;
    };
    // A vector, not an array, because the separators of the second table are appended to it below.
    // The separator rows here fail on length alone: "::" has two characters, the empty one none,
    // and U+1F4A7 takes two 16-bit units in a QString although a reader sees one character.
    std::vector<Row> rows = {
        {"unknown mode", {u"--mode"_s, u"sideways"_s, u"in"_s, u"out"_s},
         usageError(u"unknown mode 'sideways' (standard, reflect or invert)"_s)},
        {"a mode without its name", {u"in"_s, u"out"_s, u"--mode"_s}, usageError(u"Missing value after '--mode'."_s)},
        {"unknown option", {u"--fast"_s, u"in"_s, u"out"_s}, usageError(u"Unknown option 'fast'."_s)},
        {"no file", {}, usageError(u"INPUT and OUTPUT are needed"_s)},
        {"one file only", {u"in"_s}, usageError(u"INPUT and OUTPUT are needed"_s)},
        {"three files", {u"in"_s, u"out"_s, u"more"_s}, usageError(u"unexpected argument 'more'"_s)},
        {"separator of two characters", {u"--decimal-separator"_s, u"::"_s, u"in"_s, u"out"_s},
         usageError(u"--decimal-separator '::' is not one character"_s)},
        {"separator beyond 16 bits", {u"--decimal-separator"_s, u"\U0001F4A7"_s, u"in"_s, u"out"_s},
         usageError(u"--decimal-separator '\U0001F4A7' is not one character"_s)},
        {"empty separator", {u"--decimal-separator="_s, u"in"_s, u"out"_s},
         usageError(u"--decimal-separator '' is not one character"_s)},
        {"a plot neither .svg nor .png", {u"--plot"_s, u"curves.pdf"_s, u"in"_s, u"out"_s},
         usageError(u"--plot 'curves.pdf' names no .svg or .png file"_s)},
        {"a plot without suffix", {u"--plot"_s, u"svg"_s, u"in"_s, u"out"_s},
         usageError(u"--plot 'svg' names no .svg or .png file"_s)},
        {"compare without a plot", {u"--compare"_s, u"inUse"_s, u"in"_s, u"out"_s},
         usageError(u"--compare draws into the plot: it needs --plot FILE"_s)},
    };
    // The message puts a separator that can be seen in quotes, and gives one that cannot by its
    // code point in at least four hexadecimal digits: "5" appears as '5', a tab as U+0009. Digits
    // and blanks count in any script, hence U+0665 and U+00A0.
    const struct {
        const char* name;
        QString separator;
        QString shown;
    } breakingSeparators[] = {
        {"digit", u"5"_s, u"'5'"_s},
        {"digit of another script", u"\u0665"_s, u"'\u0665'"_s},
        {"plus", u"+"_s, u"'+'"_s},
        {"minus", u"-"_s, u"'-'"_s},
        {"capital E", u"E"_s, u"'E'"_s},
        {"small e", u"e"_s, u"'e'"_s},
        {"blank", u" "_s, u"U+0020"_s},
        {"tab", u"\t"_s, u"U+0009"_s},
        {"line feed", u"\n"_s, u"U+000A"_s},
        {"carriage return", u"\r"_s, u"U+000D"_s},
        {"no-break space", u"\u00a0"_s, u"U+00A0"_s},
        {"line separator", u"\u2028"_s, u"U+2028"_s},
        {"zero-width space", u"\u200b"_s, u"U+200B"_s},
        {"delete", u"\u007f"_s, u"U+007F"_s},
    };
    // Each entry becomes a row with the same two files, so the separator is all that can be wrong
    // with the command line.
    for (const auto& separator : breakingSeparators)
        rows.push_back({separator.name, {u"--decimal-separator"_s, separator.separator, u"in"_s, u"out"_s},
                        usageError(u"--decimal-separator "_s + separator.shown
                                   + u" cannot be a digit, a sign, E or e, a blank or a control character"_s)});
    for (const Row& row : rows) {
        const auto result = parsed(row.arguments);
        const ConverterReply* reply = std::get_if<ConverterReply>(&result);
        // Without this stop, a command line wrongly accepted would lead to a null pointer in the
        // next two checks.
        ASSERT_NE(reply, nullptr) << row.name;
        EXPECT_EQ(reply->status, UsageError) << row.name;
        EXPECT_EQ(reply->text, row.text) << row.name;
    }
}

// The program makes a GUI application only for a plot it will draw, as the parser reads the line.
TEST(ConverterOptions, APlotIsDrawnOnlyForACommandLineThatConvertsWithOne)
{
    // The last column is what drawsPlot must answer for the parsed line, not whether "--plot"
    // occurs in it.
    struct Row {
        const char* name;
        QStringList arguments;
        bool drawsPlot;
    };
    // Among the lines without a drawing, three give --plot a good file name or a word that looks
    // like one and still draw nothing: after "--" it is a file name, with one file only it is a
    // usage error, and with --help there is just text to print.
    const Row rows[] = {
        {"--plot FILE", {u"--plot"_s, u"curves.svg"_s, u"in"_s, u"out"_s}, true},
        {"--plot=FILE", {u"--plot=curves.png"_s, u"in"_s, u"out"_s}, true},
        {"-plot FILE", {u"-plot"_s, u"curves.svg"_s, u"in"_s, u"out"_s}, true},
        {"no plot", {u"in"_s, u"out"_s}, false},
        {"files named like it after --", {u"--"_s, u"--plot"_s, u"curves.svg"_s}, false},
        {"a plot of no known type", {u"--plot"_s, u"curves.jpg"_s, u"in"_s, u"out"_s}, false},
        {"a plot and a usage error", {u"--plot"_s, u"curves.svg"_s, u"in"_s}, false},
        {"a plot and --help", {u"--plot"_s, u"curves.svg"_s, u"--help"_s, u"in"_s, u"out"_s}, false},
    };
    // drawsPlot is given the result of the parse rather than the arguments, so it cannot read the
    // line differently from the conversion.
    for (const Row& row : rows)
        EXPECT_EQ(drawsPlot(parsed(row.arguments)), row.drawsPlot) << row.name;
}

// Help and version win over everything else on the line, a usage error included.
TEST(ConverterOptions, HelpAndVersionGiveTheirTextForStandardOutput)
{
    // Just the start of the text is given, so the help can grow without a change here.
    struct Row {
        const char* name;
        QStringList arguments;
        QString textStart;
    };
    // Two rows hold mistakes that would be usage errors by themselves: the mode "sideways" and a
    // third file. Were the options checked before help and version are looked for, these rows
    // would come back with UsageError.
    const Row rows[] = {
        {"--help", {u"--help"_s}, u"Usage: orvanel-convert [--mode standard|reflect|invert]"_s},
        {"-h among files and a bad mode", {u"in"_s, u"-h"_s, u"--mode"_s, u"sideways"_s}, u"Usage: "_s},
        {"--version", {u"--version"_s}, u"orvanel-convert "_s + QLatin1StringView(version) + u"\n"_s},
        {"-v", {u"-v"_s, u"in"_s, u"out"_s, u"more"_s}, u"orvanel-convert "_s + QLatin1StringView(version) + u"\n"_s},
    };
    for (const Row& row : rows) {
        const auto result = parsed(row.arguments);
        const ConverterReply* reply = std::get_if<ConverterReply>(&result);
        ASSERT_NE(reply, nullptr) << row.name;
        // The status is what tells this reply from a usage error, since both come back as a
        // ConverterReply.
        EXPECT_EQ(reply->status, Written) << row.name;
        EXPECT_TRUE(reply->text.startsWith(row.textStart) && reply->text.endsWith(u'\n')) << row.name;
    }
}

}
}
