/*
 * Stands in for a person at the dialogs: a call first adds its line to the shared log, and the
 * asking ones then take the front answer of their own queue, so a test must queue answers before
 * it runs the command.
 */
#include "scripted_dialogs.h"

namespace orvanel::testing {

namespace {

// An empty queue and a queued nullopt both come back as nullopt, so a test can script a cancel
// between two answers.
std::optional<QString> nextAnswer(std::deque<std::optional<QString>>& answers)
{
    if (answers.empty())
        return std::nullopt;
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
}

}

OpenAnswer ScriptedDialogs::askFileToOpen(QWidget*, const QString& fileName, int encodingIndex)
{
    log.append(QStringLiteral("open dialog: %1 | %2").arg(fileName, encodingEntryNames().value(encodingIndex)));
    // A cancel from an empty queue hands back the encoding it was given, so the caller's choice
    // stays as it was.
    if (openAnswers.empty())
        return {std::nullopt, encodingIndex};
    const OpenAnswer answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::askSaveName(QWidget*, const QString& fileName)
{
    log.append(QStringLiteral("save dialog: ") + fileName);
    return nextAnswer(saveAnswers);
}

std::optional<QString> ScriptedDialogs::askFileToCompare(QWidget*, const QString& folder, const QString& fileName)
{
    log.append(QStringLiteral("compare dialog: ") + folder + QStringLiteral(" | ") + fileName);
    return nextAnswer(compareAnswers);
}

std::optional<QString> ScriptedDialogs::askPictureName(QWidget*, const QString& fileName)
{
    log.append(QStringLiteral("picture dialog: ") + fileName);
    return nextAnswer(pictureAnswers);
}

void ScriptedDialogs::showMessage(QWidget*, UserMessage message)
{
    // Keeps the text before the first carriage return, since a message may run over several lines.
    log.append(QStringLiteral("error box: ") + userMessageText(message).section(u'\r', 0, 0));
}

void ScriptedDialogs::showErrorText(QWidget*, const QString& text)
{
    log.append(QStringLiteral("error box: ") + text);
}

void ScriptedDialogs::showUnexpectedError(QWidget*, const QString& text)
{
    log.append(QStringLiteral("unexpected-error box: ") + text);
}

}
