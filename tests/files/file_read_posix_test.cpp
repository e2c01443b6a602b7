// Reading a file on Linux: the full path and strerror's reason in "Cannot open file".

#include "file_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

TEST(FileReadPosix, FilesThatCannotBeOpenedNameTheFullPathAndTheReason)
{
    QTemporaryDir folder;
    // Relative names are resolved against the working directory, so the bare name below must be
    // reported with this folder in front.
    QDir::setCurrent(folder.path());
    EXPECT_EQ(testing::readWholeFileError(u"missing.txt"_s),
              QStringLiteral("Cannot open file \"%1/missing.txt\". No such file or directory").arg(folder.path()));
    // No folder sub exists, yet the message shows the shortened path.
    EXPECT_EQ(testing::readWholeFileError(u"./sub/../missing.txt"_s),
              QStringLiteral("Cannot open file \"%1/missing.txt\". No such file or directory").arg(folder.path()));
    QDir(folder.path()).mkdir(u"folder"_s);
    // A folder does exist, so the reason differs from that of a missing file.
    EXPECT_EQ(testing::readWholeFileError(folder.filePath(u"folder"_s)),
              QStringLiteral("Cannot open file \"%1\". Is a directory").arg(folder.filePath(u"folder"_s)));
}

}
}
