// The converter's command line: what to convert and how, or the exit status when there is
// nothing to convert (help, version, a usage error, each already printed).
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <variant>

namespace orvanel {

enum ExitStatus { Written = 0, OtherError = 1, UsageError = 2, Refused = 3 };

// The name that stands for standard input as INPUT and standard output as OUTPUT.
inline constexpr char16_t standardStream[] = u"-";

struct ConverterOptions {
    int curveType = 0;
    QChar separator;
    bool separatorFromLocale = true;
    bool verbose = false;
    QString plot;
    QString compare; // a press-curves file to draw beneath, only with a plot
    QString input;
    QString output;
};

std::variant<ConverterOptions, ExitStatus> parseConverterArguments(const QStringList& arguments);

// One line on standard error.
void printLine(const QString& text);

}
