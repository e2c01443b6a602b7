// Replacing a file on Linux: the refusals with strerror's texts, and the permissions an older
// file keeps. (Faults only root can cause are in press_curves_file_faults_posix_test.cpp.)

#include "file_test_support.h"
#include "files/file_access.h"
#include "files/file_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

// The tests write by way of replace, either directly or through writeError, which turns a thrown
// FileError into text that a row can compare.
class FileReplacePosix : public ::testing::Test {
protected:
    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }
    QStringList folderEntries() const
    {
        // Hidden and System bring in dot files and dangling links, so a stray temporary file shows
        // up in the comparison.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    static void replace(const QString& name)
    {
        const QByteArrayView pieces[] = {"CYAN 1E+030 1E+030 0\r\n"};
        // A non-empty result names files left behind; a FileError passes through the macro to the
        // caller.
        EXPECT_EQ(replaceFileContents(name, pieces), QString());
    }
    static QString writeError(const QString& name)
    {
        try {
            replace(name);
        } catch (const FileError& error) {
            return error.message();
        }
        return u"no error"_s;
    }
};

TEST_F(FileReplacePosix, FailuresLeaveTheOldFileAndNoTemporaryFile)
{
    // The rows give relative names but expect full paths in the messages, so names must be
    // resolved against this folder.
    QDir::setCurrent(folder.path());
    const QByteArray before("old contents");
    const QString readOnly = testing::writeFile(folder, u"readOnly"_s, before);
    // The folder stays writable, so its permissions would allow a rename over this file; the
    // refusal has to come from the file's own mode.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QDir(folder.path()).mkdir(u"folder"_s);
    struct Row {
        const char* name;
        QString fileName;
        QString error;
    };
    const Row rows[] = {
        {"read-only target", u"readOnly"_s,
         QStringLiteral("Cannot create file \"%1\". Permission denied").arg(readOnly)},
        {"target is a folder", u"folder"_s,
         QStringLiteral("Cannot create file \"%1\". Is a directory").arg(path(u"folder"_s))},
        {"missing folder", u"missing/pressCurves"_s,
         QStringLiteral("Cannot create file \"%1\". No such file or directory").arg(path(u"missing/pressCurves"_s))},
    };
    for (const Row& row : rows)
        EXPECT_EQ(writeError(row.fileName), row.error) << row.name;
    EXPECT_EQ(testing::readFile(readOnly), before);
    // The exact list also shows that the missing folder was not created.
    EXPECT_EQ(folderEntries(), QStringList({u"folder"_s, u"readOnly"_s}));
}

TEST_F(FileReplacePosix, AnExistingFileKeepsItsPermissions)
{
    const QString target = testing::writeFile(folder, u"curves"_s, "old");
    // Mode 0604 differs from the 0644 that a new file gets under the common umask 022, so lost
    // permissions would show.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    replace(target);
    // The mask drops the 0x0700 bits, which describe whoever runs the test: 0x6604 becomes 0x6004.
    EXPECT_EQ(QFile::permissions(target) & 0x7077,
              (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther) & 0x7077);
}

}
}
