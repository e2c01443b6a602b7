// Helpers shared by the tests of files and of everything above: temporary folders, files with
// given bytes, the system's texts for a read or a save that fails.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

namespace orvanel::testing {

// Writes bytes to a file in the folder and gives its full path.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The file's own name and other names that lead to it, each made beside it: another spelling
// through "./", a symbolic link and a hard link. Windows lets a program make a symbolic link only
// with a privilege (and Wine not at all): there the link is left out where it cannot be made.
struct NameOfAFile {
    const char* way;
    QString path;
};
std::vector<NameOfAFile> namesOfOneFile(const QString& path);

// A program's text output with the system's line ends (CR LF on Windows) read as "\n".
QByteArray withNewlines(QByteArray text);

// The texts of the errors that reading a file, or writing one that cannot be written, raise on
// this system; "no error" when there is none.
QString readWholeFileError(const QString& fileName);
QString unwritableFileError(const QString& fileName);

}

// Texts in test failures as text, not as the code units gtest would list.
void PrintTo(const QString& text, std::ostream* out);
