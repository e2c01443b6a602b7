// A file's or a folder's inode flag (chattr) set for the life of an object, for the faults only
// the kernel's own flags cause: they bind root too.
#pragma once

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace orvanel::testing {

// FS_IMMUTABLE_FL: neither root nor anyone else may change the file or, for a folder, add, remove
// or rename its entries. FS_APPEND_FL on a folder: entries may be added, none removed or renamed.
class FileFlag {
public:
    FileFlag(const QString& path, int flag)
        : descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)), flag(flag)
    {
        int flags = 0;
        if (descriptor < 0 || ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) != 0)
            return;
        flags |= flag;
        set = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~FileFlag()
    {
        int flags = 0;
        if (set && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~flag;
            ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        }
        if (descriptor >= 0)
            ::close(descriptor);
    }
    FileFlag(const FileFlag&) = delete;
    FileFlag& operator=(const FileFlag&) = delete;
    // False where the file system has no such flag (tmpfs, overlay) or may not set it.
    bool isSet() const { return set; }

private:
    int descriptor;
    int flag;
    bool set = false;
};

}
