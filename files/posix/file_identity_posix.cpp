/*
 * Compares files by device and inode number together, since an inode number is unique only within
 * its device. A failed stat ends the test first, so zeroed structures are not taken for a match.
 */
#include "files/file_access.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

bool sameFile(const QString& first, const QString& second)
{
    struct stat firstStatus {};
    struct stat secondStatus {};
    // stat follows every link, of the folders and of the name itself.
    return ::stat(QFile::encodeName(first).constData(), &firstStatus) == 0
        && ::stat(QFile::encodeName(second).constData(), &secondStatus) == 0
        && firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

bool isStandardInput(const QString& fileName)
{
    struct stat input {};
    struct stat named {};
    // A terminal or pipe is no regular file, and a closed input fails fstat: both give false.
    return ::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)
        && ::stat(QFile::encodeName(fileName).constData(), &named) == 0 && input.st_dev == named.st_dev
        && input.st_ino == named.st_ino;
}

}
