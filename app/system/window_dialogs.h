// The dialogs and boxes the window asks for. The program shows the real ones (QtDialogs);
// the tests drive the real window with a scripted stand-in.
#pragma once

#include "conversion/user_messages.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace orvanel {

// The open dialog's encoding list. The entries are names only: none carries an encoding,
// so whichever is selected, the curve file's encoding is detected from its bytes.
QStringList encodingEntryNames();

struct OpenAnswer {
    std::optional<QString> fileName; // the full path on OK; none on Cancel
    int encodingIndex = 0;           // the entry selected when the dialog closed, either way
};

class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;

    // The open dialog, starting with the given name and encoding entry.
    virtual OpenAnswer askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex) = 0;
    // The save dialog, starting with the given name; the full path on OK, none on Cancel.
    virtual std::optional<QString> askSaveName(QWidget* parent, const QString& fileName) = 0;
    // The open dialog for a press-curves file to compare with, every file listed, starting in the
    // given folder with the given name chosen (either may be empty); the full path on OK, none on
    // Cancel.
    virtual std::optional<QString> askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName) = 0;
    // The save dialog for a picture of the curves, PNG or SVG, starting with the given name; the
    // full path on OK, none on Cancel.
    virtual std::optional<QString> askPictureName(QWidget* parent, const QString& fileName) = 0;
    // The error box with one of the program's three messages; returns once it is closed.
    virtual void showMessage(QWidget* parent, UserMessage message) = 0;
    // The same box, titled "Error", with a sentence of the program's (a file refused for comparing).
    virtual void showErrorText(QWidget* parent, const QString& text) = 0;
    // The box for an error that escaped a command, titled with the application's title.
    virtual void showUnexpectedError(QWidget* parent, const QString& text) = 0;
};

}
