// A stand-in for the window's dialogs and boxes: answers from a script, and a log of
// every dialog and box in the order the window asked for them.
#pragma once

#include "window_dialogs.h"

#include <QStringList>
#include <deque>

namespace orvanel::testing {

class ScriptedDialogs : public WindowDialogs {
public:
    // One answer per dialog shown; with none left, the dialog is cancelled.
    std::deque<OpenAnswer> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> compareAnswers;
    std::deque<std::optional<QString>> pictureAnswers;

    // "open dialog: NAME | ENCODING", "save dialog: NAME", "compare dialog: NAME",
    // "picture dialog: NAME",
    // "error box: MESSAGE" (its first line), "unexpected-error box: TEXT".
    QStringList log;

    OpenAnswer askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex) override;
    std::optional<QString> askSaveName(QWidget* parent, const QString& fileName) override;
    std::optional<QString> askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName) override;
    std::optional<QString> askPictureName(QWidget* parent, const QString& fileName) override;
    void showMessage(QWidget* parent, UserMessage message) override;
    void showErrorText(QWidget* parent, const QString& text) override;
    void showUnexpectedError(QWidget* parent, const QString& text) override;
};

}
