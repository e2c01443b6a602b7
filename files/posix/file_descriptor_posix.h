// An open file descriptor that closes itself, and whole reads and writes on one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <sys/types.h>

namespace orvanel {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }
    // Closes now; false when the close reports an error (a delayed write error surfaces there).
    bool close();

private:
    int fd;
};

// Reads from the current position to the end into bytes, sized first for sizeHint bytes.
// False with errno set when a read fails.
bool readToEnd(int fd, qsizetype sizeHint, QByteArray& bytes);

// Writes all of the bytes at the offset, continuing short writes; false with errno set when a
// write moves nothing or fails.
bool writeAt(int fd, off_t offset, QByteArrayView bytes);

}
