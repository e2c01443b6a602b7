// Runs the window program itself, as a user starts it from a shell.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <utility>

#include "test_support.h"

namespace orvanel::testing {

struct ProgramRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// Runs orvanel without any display or platform in its environment, plus the given variables.
inline ProgramRun runWithoutDisplay(const QStringList& arguments, const QList<std::pair<QString, QString>>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")})
        variables.remove(name);
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(variables);
    process.start(QStringLiteral(ORVANEL_PATH), arguments);
    if (!process.waitForFinished(20000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            withNewlines(process.readAllStandardOutput()), withNewlines(process.readAllStandardError())};
}

}
