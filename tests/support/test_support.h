// Helpers shared by the tests: temporary folders, files with given bytes, a recording presenter.
#pragma once

#include "user_messages.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

namespace orvanel::testing {

// Writes bytes to a file in the folder and gives its full path.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A program's text output with the system's line ends (CR LF on Windows) read as "\n".
QByteArray withNewlines(QByteArray text);

// The texts of the errors that reading a file, or writing one that cannot be written, raise on
// this system; "no error" when there is none.
QString readWholeFileError(const QString& fileName);
QString unwritableFileError(const QString& fileName);

// A curve file's text: line 0 holds "Curve", then the column header and the data block
// with the given data lines between BEGIN_DATA and END_DATA; lines end with CR LF.
QByteArray curveFile(const std::vector<QByteArray>& dataLines);

class RecordingPresenter : public MessagePresenter {
public:
    void showMessage(UserMessage message) override { shown.push_back(message); }
    std::vector<UserMessage> shown;
};

}

// Texts in test failures as text, not as the code units gtest would list.
void PrintTo(const QString& text, std::ostream* out);
