#include "file_test_support.h"

#include "file_error.h"
#include "file_access.h"

#include <QFile>

namespace orvanel::testing {

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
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

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
