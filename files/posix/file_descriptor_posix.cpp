/*
 * Closes a descriptor at most once, and carries reads and writes through to their end by retrying
 * interrupted calls and continuing partial ones.
 */
#include "file_descriptor_posix.h"

#include "base/large_buffer.h"

#include <cerrno>
#include <unistd.h>

namespace orvanel {

FileDescriptor::~FileDescriptor()
{
    if (fd >= 0)
        ::close(fd);
}

bool FileDescriptor::close()
{
    const int open = fd;
    // Forgotten even if the close fails, so the destructor cannot close a number the process has
    // since reused.
    fd = -1;
    return ::close(open) == 0;
}

bool readToEnd(int fd, qsizetype sizeHint, QByteArray& bytes)
{
    // One byte more than the hint, so that a file that did not grow is read in one pass.
    bytes = QByteArray(sizeHint + 1, Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    qsizetype filled = 0;
    for (;;) {
        // A read into no space returns 0 and would pass for the end of the file. A hint of 100
        // gives 101 bytes, so the end is seen without growing.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += got;
    }
    bytes.truncate(filled);
    return true;
}

bool writeAt(int fd, off_t offset, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            // A write that moves nothing sets no errno, so one is supplied for the caller to
            // report.
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
        offset += written;
    }
    return true;
}

}
