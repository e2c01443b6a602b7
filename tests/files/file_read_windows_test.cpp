// Reading the curve file through the system's own calls: the sharing rules, the full path and the
// system's reason in "Cannot open file".

#include "file_test_support.h"
#include "files/file_access.h"
#include "windows_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::HeldOpen;
using testing::nativePath;
using testing::systemText;

QString cannotOpen(const QString& path, DWORD errorCode)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(nativePath(path), systemText(errorCode));
}

class FileReadWindows : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QByteArray bytes = "Curve3\r\nSampleID\0\xFF"_ba;
    QString curve = testing::writeFile(folder, u"curve.txt"_s, bytes);
};

TEST_F(FileReadWindows, AFileAnotherProgramHoldsOpenForWritingIsRefused)
{
    const HeldOpen writer(curve, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.isOpen());
    EXPECT_EQ(testing::readWholeFileError(curve), cannotOpen(curve, ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(namesExistingFile(curve));
}

TEST_F(FileReadWindows, AFileOthersOnlyReadIsRead)
{
    const HeldOpen reader(curve, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(readWholeFile(curve), bytes);
}

// The system's reason, without a final period or line break, after the full path with the
// current folder's name put in front of a relative one and "." and ".." resolved.
TEST_F(FileReadWindows, FilesThatCannotBeOpenedNameTheFullPathAndTheSystemsReason)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"folder"_s));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    struct Row {
        const char* name;
        QString given;
        QString fullPath;
        DWORD errorCode;
    };
    const Row rows[] = {
        {"missing file", u"missing.txt"_s, folder.filePath(u"missing.txt"_s), ERROR_FILE_NOT_FOUND},
        {"missing file, dots", u".\\sub\\..\\missing.txt"_s, folder.filePath(u"missing.txt"_s), ERROR_FILE_NOT_FOUND},
        {"missing folder", folder.filePath(u"gone/curve.txt"_s), folder.filePath(u"gone/curve.txt"_s),
         ERROR_PATH_NOT_FOUND},
        {"a folder", folder.filePath(u"folder"_s), folder.filePath(u"folder"_s), ERROR_ACCESS_DENIED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString error = testing::readWholeFileError(row.given);
        EXPECT_EQ(error, cannotOpen(row.fullPath, row.errorCode));
        EXPECT_FALSE(error.endsWith(u'.') || error.endsWith(u'\n') || error.endsWith(u' '));
        EXPECT_FALSE(namesExistingFile(row.given));
    }
    QDir::setCurrent(previous);
}

}
}
