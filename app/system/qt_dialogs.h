// The real dialogs and boxes: Qt's own file dialogs and message boxes.
#pragma once

#include "window_dialogs.h"

namespace orvanel {

// Keeps no state of its own, so a temporary made for one call serves as well as a lasting object.
// WindowsDialogs uses it that way for picture names, and for the other file dialogs when the
// system's cannot be created.
class QtDialogs : public WindowDialogs {
public:
    OpenAnswer askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex) override;
    std::optional<QString> askSaveName(QWidget* parent, const QString& fileName) override;
    std::optional<QString> askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName) override;
    std::optional<QString> askPictureName(QWidget* parent, const QString& fileName) override;
    void showMessage(QWidget* parent, UserMessage message) override;
    void showErrorText(QWidget* parent, const QString& text) override;
    void showUnexpectedError(QWidget* parent, const QString& text) override;
};

}
