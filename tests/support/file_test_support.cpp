/*
 * Makes and reads test files, and gives the messages of file errors as text. Set-up that fails
 * ends the whole test program through qFatal, so no test goes on with a file that is missing. The
 * two error helpers call the program's own file functions and catch FileError, so an expected text
 * taken from them follows the system the test runs on.
 */
#include "file_test_support.h"

#include "files/file_access.h"
#include "files/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace orvanel::testing {

using namespace Qt::StringLiterals;

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so an empty result does not prove that the file
    // exists.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::vector<NameOfAFile> namesOfOneFile(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    std::vector<NameOfAFile> names = {{"the same name", path},
                                      {"another spelling through ./", folder + u"/./"_s + file.fileName()}};
    const QString symbolicLink = folder + u"/symbolic link to "_s + file.fileName();
    std::error_code error;
    std::filesystem::create_symlink(path.toStdU16String(), symbolicLink.toStdU16String(), error);
#ifndef Q_OS_WIN
    if (error)
        qFatal("cannot make the symbolic link %s", qPrintable(symbolicLink));
#endif
    if (!error)
        names.push_back({"a symbolic link", symbolicLink});
    const QString hardLink = folder + u"/hard link to "_s + file.fileName();
    // This call resets error when it succeeds, so a refused symbolic link on Windows does not
    // count against the hard link.
    std::filesystem::create_hard_link(path.toStdU16String(), hardLink.toStdU16String(), error);
    if (error)
        qFatal("cannot make the hard link %s", qPrintable(hardLink));
    names.push_back({"a hard link", hardLink});
    return names;
}

QByteArray withNewlines(QByteArray text)
{
#ifdef Q_OS_WIN
    text.replace("\r\n", "\n");
#endif
    return text;
}

QString readWholeFileError(const QString& fileName)
{
    try {
        readWholeFile(fileName);
    } catch (const FileError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

QString unwritableFileError(const QString& fileName)
{
    try {
        [[maybe_unused]] const QString leftFiles = replaceFileContents(fileName, {});
    } catch (const FileError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

}

// Stands in the global namespace because gtest finds PrintTo through the namespace of its
// argument's type, QString.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
