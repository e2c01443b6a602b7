#include "converter.h"

#include "conversion_error.h"
#include "conversion_road.h"
#include "curve_points.h"
#include "decimal_separator.h"
#include "dropped_patch_report.h"
#include "patch_walk.h"
#include "press_curves_file.h"
#include "press_curves_plot.h"
#include "settings.h"
#include "user_messages.h"

#include <QCommandLineParser>
#include <cstdio>
#include <optional>
#include <variant>

namespace orvanel {

namespace {

void printLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

class PrintingPresenter : public MessagePresenter {
public:
    void showMessage(UserMessage message) override
    {
        for (const QString& line : userMessageText(message).split(u'\r'))
            printLine(line);
        refused = true;
    }
    bool refused = false;
};

struct Options {
    int curveType = CurveType::Standard;
    QChar separator;
    bool verbose = false;
    QString plot;
    QString input;
    QString output;
};

const char helpText[] =
    "Usage: orvanel-convert [--mode standard|reflect|invert] [--decimal-separator C] [--plot FILE] [--verbose]\n"
    "       INPUT OUTPUT\n"
    "\n"
    "Converts a Curve2 or Curve3 G7 CGATS curve file (INPUT) into a Wasatch press-curves\n"
    "file (OUTPUT), as the Orvanel window's Open and Build commands do.\n"
    "\n"
    "  --mode MODE              standard (default), reflect or invert\n"
    "  --decimal-separator C    one character; default: the user's locale's, \".\" in the C locale\n"
    "  --plot FILE              also draw the press curves written, as SVG or PNG by FILE's\n"
    "                           suffix (.svg or .png)\n"
    "  --verbose                list each dropped patch (line, words, the channel outside 0 to 1\n"
    "                           and by how much) and the kept and total counts on stderr\n"
    "  -h, --help               this text\n"
    "  -v, --version            the version\n"
    "\n"
    "Exit status: 0 written, 1 error, 2 usage error, 3 input refused as no G7 curve file.\n";

// Parses the arguments; prints and gives the exit status when there is nothing to convert.
std::variant<Options, int> parseArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption mode(QStringLiteral("mode"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption separator(QStringLiteral("decimal-separator"), QString(), QStringLiteral("C"));
    const QCommandLineOption verbose(QStringLiteral("verbose"));
    const QCommandLineOption plot(QStringLiteral("plot"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({mode, separator, verbose, plot, help, version});

    auto usageError = [](const QString& problem) {
        printLine(QStringLiteral("orvanel-convert: ") + problem);
        printLine(QStringLiteral("Try 'orvanel-convert --help'."));
        return int(UsageError);
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(helpText, stdout);
        return int(Written);
    }
    if (parser.isSet(version)) {
        std::printf("orvanel-convert %s\n", orvanel::version);
        return int(Written);
    }

    Options options;
    if (parser.isSet(mode)) {
        const QString name = parser.value(mode);
        if (name == u"standard") options.curveType = CurveType::Standard;
        else if (name == u"reflect") options.curveType = CurveType::Reflect;
        else if (name == u"invert") options.curveType = CurveType::Invert;
        else return usageError(QStringLiteral("unknown mode '%1' (standard, reflect or invert)").arg(name));
    }
    options.separator = defaultDecimalSeparator();
    if (parser.isSet(separator)) {
        const QString value = parser.value(separator);
        if (value.size() != 1 || value.front().isSurrogate())
            return usageError(QStringLiteral("--decimal-separator '%1' is not one character").arg(value));
        options.separator = value.front();
    }
    options.verbose = parser.isSet(verbose);
    if (parser.isSet(plot)) {
        options.plot = parser.value(plot);
        if (plotFormatOf(options.plot) == PlotFormat::None)
            return usageError(QStringLiteral("--plot '%1' names no .svg or .png file").arg(options.plot));
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return usageError(files.size() < 2 ? QStringLiteral("INPUT and OUTPUT are needed")
                                            : QStringLiteral("unexpected argument '%1'").arg(files.at(2)));
    options.input = files.at(0);
    options.output = files.at(1);
    return options;
}

int convert(const Options& options)
{
    PrintingPresenter presenter;
    std::optional<LineList> lines = openCurveFile(options.input, presenter);
    if (!lines)
        return Refused;
    // Only ask for the points when they are used.
    CurvePointsCollector collector(options.curveType);
    const bool collect = options.verbose || !options.plot.isEmpty();
    // The lines are needed after the walk only to list the dropped patches.
    const std::optional<PressCurvesText> text =
        options.verbose ? buildPressCurvesText(*lines, options.curveType, options.separator, presenter, &collector)
                        : buildPressCurvesText(std::move(*lines), options.curveType, options.separator, presenter,
                                               collect ? &collector : nullptr);
    if (!text)
        return Refused;
    writePressCurvesFile(options.output, *text);
    if (options.verbose) {
        for (const QString& line : droppedPatchReport(*lines, collector.points))
            printLine(QStringLiteral("orvanel-convert: ") + line);
    }
    if (!options.plot.isEmpty())
        writePressCurvesPlot(options.plot, collector.points);
    return Written;
}

}

int runConverter(const QStringList& arguments)
{
    const std::variant<Options, int> parsed = parseArguments(arguments);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    try {
        return convert(std::get<Options>(parsed));
    } catch (const std::exception& error) {
        printLine(QStringLiteral("orvanel-convert: ") + unexpectedErrorText(error));
        return OtherError;
    }
}

}
