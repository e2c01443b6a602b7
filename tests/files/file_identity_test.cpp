// Whether two names lead to one file: decided by the file, not by how the names are spelled.

#include "file_test_support.h"
#include "files/file_access.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;

TEST(SameFile, EveryNameOfTheFileIsIt)
{
    QTemporaryDir folder;
    const QString curve = testing::writeFile(folder, u"curve.txt"_s, "Curve\r\n");
    // Each name is tried on either side, since the answer must not depend on the order of the
    // arguments.
    for (const testing::NameOfAFile& name : testing::namesOfOneFile(curve)) {
        EXPECT_TRUE(sameFile(name.path, curve)) << name.way;
        EXPECT_TRUE(sameFile(curve, name.path)) << name.way;
    }
}

TEST(SameFile, OtherFilesAndNamesOfNothingAreNot)
{
    QTemporaryDir folder;
    const QString curve = testing::writeFile(folder, u"curve.txt"_s, "Curve\r\n");
    // Holds the same bytes as the first file, so comparing contents would not be enough to tell
    // them apart.
    const QString copy = testing::writeFile(folder, u"copy.txt"_s, "Curve\r\n");
    // This file is never created. Even two identical spellings of its name must give false,
    // because there is no file for them to share.
    const QString missing = folder.filePath(u"missing"_s);
    const struct {
        const char* name;
        QString first;
        QString second;
    } rows[] = {
        {"a copy of the same bytes", curve, copy},
        {"a name of nothing", curve, missing},
        {"one name of nothing twice", missing, missing},
        {"an empty name", curve, QString()},
        {"an empty name twice", QString(), QString()},
        {"the file's folder", curve, folder.path()},
    };
    // Swapping the arguments also puts the missing, empty and folder names first.
    for (const auto& row : rows) {
        EXPECT_FALSE(sameFile(row.first, row.second)) << row.name;
        EXPECT_FALSE(sameFile(row.second, row.first)) << row.name;
    }
}

}
}
