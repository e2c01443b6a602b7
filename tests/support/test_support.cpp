#include "test_support.h"

#include "conversion_error.h"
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
    } catch (const ConversionError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

QString unwritableFileError(const QString& fileName)
{
    try {
        replaceFileContents(fileName, {});
    } catch (const ConversionError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

QByteArray curveFile(const std::vector<QByteArray>& dataLines)
{
    QByteArray text = "Curve3 CGATS.17\r\n"
                      "NUMBER_OF_FIELDS\t6\r\n"
                      "BEGIN_DATA_FORMAT\r\n"
                      "SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\r\n"
                      "END_DATA_FORMAT\r\n"
                      "BEGIN_DATA\r\n";
    for (const QByteArray& line : dataLines)
        text += line + "\r\n";
    text += "END_DATA\r\n";
    return text;
}

}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
