/*
 * Turns the command line into either complete options or a reply holding text and exit status. The
 * arguments pass through one fixed order of checks: syntax, help, version, mode, separator, plot,
 * comparison, then the two file names. The first check that fails returns its usage error at once,
 * so a run reports one problem. A separator given by the user is also held against the characters
 * that number texts need.
 */
#include "cli/converter_options.h"

#include "base/settings.h"
#include "cli/console_text.h"
#include "conversion/curve_type.h"
#include "conversion/decimal_separator.h"
#include "plot/press_curves_plot.h"

#include <QCommandLineParser>

namespace orvanel {

namespace {

// Read with fromLatin1, so it must stay within Latin-1. Its mode names, suffixes and exit statuses
// repeat what the code accepts and returns, and have to change with it.
const char helpText[] =
    "Usage: orvanel-convert [--mode standard|reflect|invert] [--decimal-separator C] [--plot FILE]\n"
    "       [--compare PRESSCURVES] [--verbose] INPUT OUTPUT\n"
    "\n"
    "Converts a Curve2 or Curve3 G7 CGATS curve file (INPUT) into a Wasatch press-curves\n"
    "file (OUTPUT), as the Orvanel window's Open and Build commands do. INPUT - reads standard\n"
    "input; OUTPUT - writes standard output, and only once the whole file is made.\n"
    "\n"
    "  --mode MODE              standard (default), reflect or invert, in any letter case\n"
    "  --decimal-separator C    one character, not a digit, sign, E, e, blank or control\n"
    "                           character; default: the user's locale's, \".\" in the C locale\n"
    "  --plot FILE              also draw the press curves written, as SVG or PNG by FILE's\n"
    "                           suffix (.svg or .png)\n"
    "  --compare PRESSCURVES    with --plot: draw the curves of the press-curves file in use\n"
    "                           dashed beneath the new ones, and name each channel's largest\n"
    "                           change, measured vertically over 0 to 1 at each x where either\n"
    "                           curve has a point (of several points at one x, at the first and\n"
    "                           the last). PRESSCURVES is read first: if it cannot be read or is\n"
    "                           no press-curves file, nothing is written and the exit status is 1\n"
    "  --verbose                list each dropped patch (line, words, its patch and the channel\n"
    "                           outside 0 to 100 %, and by how much) and the kept and total\n"
    "                           counts on stderr; with --compare, each channel's largest change\n"
    "                           too\n"
    "  -h, --help               this text\n"
    "  -v, --version            the version\n"
    "\n"
    "Messages go to stderr as UTF-8; in a Windows console they show in the console's own\n"
    "characters, whatever its code page.\n"
    "\n"
    "Exit status: 0 written, 1 error, 2 usage error, 3 input refused as no G7 curve file.\n";

ConverterReply usageError(const QString& problem)
{
    return {UsageError, QStringLiteral("orvanel-convert: %1\nTry 'orvanel-convert --help'.\n").arg(problem)};
}

// A separator that would change what the file says: one read as part of a number, a blank or a
// control character that splits the words or the lines, or one that would stand there unseen.
bool breaksNumberTexts(QChar character)
{
    // The last test catches characters without width: U+200B is neither blank nor control, but a
    // format character.
    return readAsPartOfNumber(character) || character.isSpace() || character.category() == QChar::Other_Control
        || character.category() == QChar::Other_Format;
}

// The character as a reader can see it in a message.
QString shown(QChar character)
{
    if (character.isPrint() && !character.isSpace())
        return QStringLiteral("'%1'").arg(character);
    // Four hexadecimal digits, padded with zeros: a tab, code 9, becomes U+0009.
    return QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QChar(u'0')).toUpper();
}

std::variant<QChar, ConverterReply> separatorArgument(const QString& value)
{
    // The size counts UTF-16 units: an emoji stored as a surrogate pair has two and is refused, as
    // is an empty value with none. The size is tested first because front() needs a string that is
    // not empty.
    if (value.size() != 1 || value.front().isSurrogate())
        return usageError(QStringLiteral("--decimal-separator '%1' is not one character").arg(value));
    if (breaksNumberTexts(value.front()))
        return usageError(QStringLiteral("--decimal-separator %1 cannot be a digit, a sign, E or e, a blank or a "
                                         "control character")
                              .arg(shown(value.front())));
    return value.front();
}

}

std::variant<ConverterOptions, ConverterReply> parseConverterArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Without this mode a single dash would start a bundle of short options, and -verbose would be
    // taken for -v and the letters after it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // A value name makes an option take a value; those without one are flags.
    const QCommandLineOption mode(QStringLiteral("mode"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption separator(QStringLiteral("decimal-separator"), QString(), QStringLiteral("C"));
    const QCommandLineOption verbose(QStringLiteral("verbose"));
    const QCommandLineOption plot(QStringLiteral("plot"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption compare(QStringLiteral("compare"), QString(), QStringLiteral("PRESSCURVES"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({mode, separator, verbose, plot, compare, help, version});

    // parse only reports, where process would print and end the program itself. An unknown option
    // fails here, even beside --help.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Comes before the values are checked: --help --mode wrong still gives the help with status 0.
    if (parser.isSet(help))
        return ConverterReply{Written, QString::fromLatin1(helpText)};
    if (parser.isSet(version))
        return ConverterReply{Written, QStringLiteral("orvanel-convert %1\n").arg(QLatin1StringView(orvanel::version))};

    ConverterOptions options;
    if (parser.isSet(mode)) {
        const std::optional<CurveType> curveType = curveTypeNamed(parser.value(mode));
        if (!curveType)
            return usageError(QStringLiteral("unknown mode '%1' (standard, reflect or invert)").arg(parser.value(mode)));
        options.curveType = *curveType;
    }
    // The locale's separator stands, with separatorFromLocale still true, unless the option
    // replaces it. The flag lets a later number error say where the separator came from.
    options.separator = defaultDecimalSeparator();
    if (parser.isSet(separator)) {
        const std::variant<QChar, ConverterReply> given = separatorArgument(parser.value(separator));
        if (const ConverterReply* reply = std::get_if<ConverterReply>(&given))
            return *reply;
        options.separator = std::get<QChar>(given);
        options.separatorFromLocale = false;
    }
    options.verbose = parser.isSet(verbose);
    if (parser.isSet(plot)) {
        options.plot = parser.value(plot);
        // Checked now, so that a plot in no known format stops the run before any curve is read.
        if (plotFormatOf(options.plot) == PlotFormat::None)
            return usageError(QStringLiteral("--plot '%1' names no .svg or .png file").arg(options.plot));
    }
    // Has to follow the plot block, since it tests the name stored there.
    if (parser.isSet(compare)) {
        if (options.plot.isEmpty())
            return usageError(QStringLiteral("--compare draws into the plot: it needs --plot FILE"));
        options.compare = parser.value(compare);
    }
    // The parser counts a lone dash as a positional argument, so standard input and output arrive
    // here like file names. Given a b c d, the message names c, the first one too many.
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return usageError(files.size() < 2 ? QStringLiteral("INPUT and OUTPUT are needed")
                                            : QStringLiteral("unexpected argument '%1'").arg(files.at(2)));
    options.input = files.at(0);
    options.output = files.at(1);
    return options;
}

bool drawsPlot(const std::variant<ConverterOptions, ConverterReply>& parsed)
{
    // A reply gives a null pointer and so false: --help --plot a.svg starts no GUI application.
    const ConverterOptions* options = std::get_if<ConverterOptions>(&parsed);
    return options && !options->plot.isEmpty();
}

}
