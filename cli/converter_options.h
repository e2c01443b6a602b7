// The converter's command line: what to convert and how, or, when there is nothing to convert,
// the text to print and the exit status. Nothing is printed here.
#pragma once

#include "conversion/curve_type.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <variant>

namespace orvanel {

enum ExitStatus { Written = 0, OtherError = 1, UsageError = 2, Refused = 3 };

// The name that stands for standard input as INPUT and standard output as OUTPUT.
inline constexpr char16_t standardStream[] = u"-";

struct ConverterOptions {
    CurveType curveType = CurveType::Standard;
    QChar separator;
    bool separatorFromLocale = true;
    bool verbose = false;
    QString plot;
    QString compare; // a press-curves file to draw beneath, only with a plot
    QString input;
    QString output;
};

// Nothing to convert: the help or the version for standard output (status Written), or a usage
// error for standard error (status UsageError); whole lines, each ending in "\n".
struct ConverterReply {
    ExitStatus status;
    QString text;
};

// The arguments begin with the program's name.
std::variant<ConverterOptions, ConverterReply> parseConverterArguments(const QStringList& arguments);

// Whether the command line converts and draws a plot.
bool drawsPlot(const std::variant<ConverterOptions, ConverterReply>& parsed);

}
