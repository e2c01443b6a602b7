// The converter run as its own program, as the user runs it, for the converter's tests.
#pragma once

#include "file_test_support.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <utility>

namespace orvanel {

struct ConverterRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// Runs the converter with the test's environment changed by the given variables (an empty
// value removes one) and the bytes on its standard input, or the file named, read as a shell's
// "<" would give it.
inline ConverterRun convert(const QStringList& arguments,
                            const QList<std::pair<QString, QString>>& environment = {}, const QByteArray& input = {},
                            const QString& inputFile = {})
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The expected texts are written with the point as decimal separator.
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    for (const auto& [name, value] : environment) {
        if (value.isEmpty())
            variables.remove(name);
        else
            variables.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(variables);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    process.start(QStringLiteral(ORVANEL_CONVERT_PATH), arguments);
    if (inputFile.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    process.waitForFinished(30000);
    // Standard output may carry the file's own bytes, so only the messages are read as text.
    return {process.exitCode(), process.readAllStandardOutput(), testing::withNewlines(process.readAllStandardError())};
}

}
