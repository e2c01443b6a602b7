// A press-curves file to compare with that cannot be opened or read is refused as every other
// fault of that file is: one sentence naming it, then the system's words. The faults are real;
// root may open any file, so the kernel's file access notification refuses the open or the read.
#include "comparison/press_curves_reader.h"
#include "conversion/conversion_error.h"
#include "file_access_guard_posix.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvanel {
namespace {

using namespace Qt::StringLiterals;
using testing::FileAccessGuard;

TEST(PressCurvesReaderFaults, AFileThatCannotBeReadIsNamedAsTheOneToCompareWith)
{
    QTemporaryDir folder;
    const QString file = testing::writeFile(folder, u"pressCurves"_s, "CYAN 1E+030 1E+030 0\r\n");
    const QString missing = folder.filePath(u"missing"_s);
    struct Case {
        const char* name;
        QString path;
        FileAccessGuard::Refusal refusal;
        QString shownPath; // the name as the sentence shows it
        QString systemWords;
    };
    const Case cases[] = {
        {"missing", missing, FileAccessGuard::AllowAll, missing,
         u"Cannot open file \"%1\". No such file or directory"_s.arg(missing)},
        {"a folder", folder.path(), FileAccessGuard::AllowAll, folder.path(),
         u"Cannot open file \"%1\". Is a directory"_s.arg(folder.path())},
        {"no permission", file, FileAccessGuard::RefuseOpen, file,
         u"Cannot open file \"%1\". Operation not permitted"_s.arg(file)},
        {"a read error", file, FileAccessGuard::RefuseReads, file, u"Stream read error"_s},
        {"controls and format characters in the name", folder.filePath(u"old\x1B[2J\nname\u202E\u200B"_s),
         FileAccessGuard::AllowAll, folder.filePath(u"old<0x1B>[2J<LF>name<U+202E><U+200B>"_s),
         u"Cannot open file \"%1\". No such file or directory"_s.arg(folder.filePath(u"old<0x1B>[2J<LF>name<U+202E><U+200B>"_s))},
    };
    QStringList notWatched;
    for (const Case& row : cases) {
        const FileAccessGuard guard(row.path, row.refusal, nullptr);
        if (row.refusal != FileAccessGuard::AllowAll && !guard.isWatching()) {
            notWatched.append(QLatin1String(row.name));
            continue;
        }
        try {
            readPressCurvesFileNamed(row.path, pressCurvesFileToCompare(row.path));
            ADD_FAILURE() << row.name << ": read";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message(), u"The press-curves file to compare with, %1, cannot be read: %2."_s.arg(
                                           row.shownPath, row.systemWords))
                << row.name;
        }
    }
    if (!notWatched.isEmpty())
        GTEST_SKIP() << "fanotify permission events are not available here: " << notWatched.join(u", "_s).toStdString();
}

}
}
