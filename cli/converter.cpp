#include "cli/converter.h"

#include "base/visible_text.h"
#include "cli/console_text.h"
#include "cli/converter_options.h"
#include "cli/standard_streams.h"
#include "comparison/change_texts.h"
#include "comparison/curve_points.h"
#include "comparison/dropped_patch_report.h"
#include "comparison/press_curves_reader.h"
#include "conversion/conversion.h"
#include "conversion/conversion_error.h"
#include "conversion/conversion_files.h"
#include "conversion/press_curves_file.h"
#include "conversion/user_messages.h"
#include "plot/press_curves_plot.h"

#include <QFileInfo>
#include <optional>

namespace orvanel {

namespace {

// One line on standard error. Names and words from the user's files and command line are in it:
// a control or format character shows as its name, so it can neither steer the terminal nor
// break the line.
void printLine(const QString& text)
{
    writeText(stderr, QString(visibleText(text) + u'\n'));
}

// A reply of the parser, which may quote the command line, line by line as printLine shows it.
QString visibleLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = visibleText(line);
    return lines.join(u'\n');
}

class PrintingPresenter : public MessagePresenter {
public:
    void showMessage(UserMessage message) override
    {
        for (const QString& line : userMessageText(message).split(u'\r'))
            printLine(line);
    }
};

std::optional<LineList> openInput(const QString& input, MessagePresenter& presenter)
{
    if (input == standardStream)
        return openCurveBytes(readStandardInput(), presenter);
    return openCurveFile(input, presenter);
}

// A save that succeeded but left a file of its own behind says which, and the run still succeeds.
void reportLeftFiles(const QString& sentences)
{
    if (!sentences.isEmpty())
        printLine(QStringLiteral("orvanel-convert: ") + sentences);
}

// The text is complete before this is called, so a failure leaves standard output empty.
void writeOutput(const QString& output, const PressCurvesText& text)
{
    if (output == standardStream)
        writeStandardOutput(pressCurvesFilePieces(text));
    else
        reportLeftFiles(writePressCurvesFile(output, text));
}

ConversionFiles filesOf(const ConverterOptions& options)
{
    ConversionFiles files;
    files.curveFromStandardInput = options.input == standardStream;
    if (!files.curveFromStandardInput)
        files.curveFile = options.input;
    if (options.output != standardStream)
        files.pressCurvesFile = options.output;
    files.comparedFile = options.compare;
    return files;
}

int convert(const ConverterOptions& options)
{
    // Checked before anything is written, also for a press-curves file that does not exist yet.
    const ConversionFiles files = filesOf(options);
    if (!files.pressCurvesFile.isEmpty())
        ensurePressCurvesFileApart(files.pressCurvesFile, files);
    if (!options.plot.isEmpty())
        ensurePlotApart(options.plot, files);
    // Read before anything else, so that a file that cannot be compared with leaves every file alone.
    std::optional<PressCurves> inUse;
    if (!options.compare.isEmpty())
        inUse = readPressCurvesFileNamed(options.compare, pressCurvesFileToCompare(options.compare));
    PrintingPresenter presenter;
    std::optional<LineList> lines = openInput(options.input, presenter);
    if (!lines)
        return Refused;
    // The lines and the walk's observer are needed only to list the dropped patches; the plot
    // draws what the text holds, as the window's does.
    DroppedPatches dropped(options.curveType);
    const std::optional<PressCurvesText> text =
        options.verbose ? buildPressCurvesText(*lines, options.curveType, options.separator, presenter, &dropped)
                        : buildPressCurvesText(std::move(*lines), options.curveType, options.separator, presenter);
    if (!text)
        return Refused;
    writeOutput(options.output, *text);
    if (options.verbose) {
        for (const QString& line : droppedPatchReport(*lines, dropped))
            printLine(QStringLiteral("orvanel-convert: ") + line);
    }
    if (options.plot.isEmpty())
        return Written;
    CurvePoints drawn = curvePointsOf(*text, options.curveType);
    if (inUse)
        compareWithCurvesInUse(drawn, QFileInfo(options.compare).fileName(), std::move(*inUse));
    if (options.verbose) {
        for (const QString& line : comparisonLines(drawn) + notMonotonicLines(drawn))
            printLine(QStringLiteral("orvanel-convert: ") + line);
    }
    reportLeftFiles(writePressCurvesPlot(options.plot, drawn));
    return Written;
}

int run(const std::variant<ConverterOptions, ConverterReply>& parsed)
{
    if (const ConverterReply* reply = std::get_if<ConverterReply>(&parsed)) {
        writeText(reply->status == Written ? stdout : stderr, visibleLines(reply->text));
        return reply->status;
    }
    const ConverterOptions& options = std::get<ConverterOptions>(parsed);
    try {
        return convert(options);
    } catch (const std::exception& error) {
        printLine(QStringLiteral("orvanel-convert: ") + unexpectedErrorText(error));
        // The locale chose the separator without the user knowing: say which, and how to change it.
        if (options.separatorFromLocale && dynamic_cast<const NotANumberTextError*>(&error))
            printLine(QStringLiteral("orvanel-convert: the decimal separator in use is '%1', the locale's; "
                                     "give another with --decimal-separator")
                          .arg(options.separator));
        return OtherError;
    }
}

}

int runConverter(const std::variant<ConverterOptions, ConverterReply>& parsed)
{
    const int status = run(parsed);
    // Help, a version or a message that did not reach its stream fails a run that would have
    // succeeded; a run that failed already keeps its own status.
    if (status != Written || !anyTextLost())
        return status;
    printLine(QStringLiteral("orvanel-convert: Stream write error"));
    return OtherError;
}

}
