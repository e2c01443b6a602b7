/*
 * Reads a whole curve file into memory, splits it into lines and counts its patches. The bytes are
 * read through one descriptor, and only after they are decoded is the name looked up again.
 * Failures to open or read are thrown as ConversionErrors, while refusals go to the presenter and
 * come back as no list or a count of 0.
 */
#include "curve_file.h"

#include "conversion_error.h"
#include "large_buffer.h"
#include "system_error_text.h"
#include "text_decoding.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanel {

namespace {

// The error number comes in as an argument, because calls made while the sentence is built could
// change errno.
[[noreturn]] void throwCannotOpen(const QString& fileName, int errorNumber)
{
    throw ConversionError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(absolutePath(fileName), systemReason(errorNumber)));
}

// Owns a descriptor and closes it on every way out, exceptions included. It cannot be copied,
// since two owners would close the same number twice. The -1 of a failed open is held but not
// closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() { if (fd >= 0) ::close(fd); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

QByteArray readWholeFile(const QString& fileName)
{
    const QByteArray encodedName = QFile::encodeName(fileName);
    // Non-blocking, so that a FIFO cannot hold the program at the open; it is refused just below.
    FileDescriptor file(::open(encodedName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        throwCannotOpen(fileName, errno);

    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throwCannotOpen(fileName, errno);
    // No call has failed at this point, so errno says nothing and a fitting number is chosen:
    // EISDIR for a folder, EINVAL for a FIFO or a device.
    if (!S_ISREG(status.st_mode))
        throwCannotOpen(fileName, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);

    // Read into a buffer of the file's size; a file that grows meanwhile is read to its end.
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    qsizetype filled = 0;
    for (;;) {
        // A full buffer must grow first: a read of 0 bytes returns 0 and would look like the end.
        // The spare byte avoids this for a file of steady size: 100 bytes leave 1 of 101 free, and
        // the read into it finds the end.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(file.get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got == 0)
            break;
        if (got < 0) {
            // A signal that arrives before any byte is read is no failure, so the read is
            // repeated.
            if (errno == EINTR)
                continue;
            throw ConversionError(QStringLiteral("Stream read error"));
        }
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

bool namesExistingFile(const QString& fileName)
{
    struct stat status {};
    // Looks the name up afresh, following links; the descriptor would stay with the opened file
    // even after a rename or removal.
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

}

std::optional<LineList> loadCGATSFile(const QString& fileName, MessagePresenter& presenter)
{
    LineList lines = curveFileLines(readWholeFile(fileName));
    if (!namesExistingFile(fileName)) {
        presenter.showMessage(UserMessage::InputError);
        return std::nullopt;
    }
    return lines;
}

int findNumberOfPatches(const LineList& list, MessagePresenter& presenter)
{
    const bool recognised = (list.isLatin1() ? list.latin1At(0).contains(QLatin1StringView("Curve"), Qt::CaseSensitive)
                                             : list.utf16At(0).contains(u"Curve", Qt::CaseSensitive))
        && list.IndexOf(columnHeaderLine) > 0;
    if (recognised) {
        const int afterStart = list.IndexOf(startMarker) + 1;
        const int end = list.IndexOf(endMarker);
        // With BEGIN_DATA at index 4 and END_DATA at 8 this is 8 - 5 = 3. An END_DATA that is
        // missing (-1) or comes before BEGIN_DATA gives a negative count and so the refusal below.
        const int patches = end - afterStart;
        if (patches > 0)
            return patches;
    }
    presenter.showMessage(UserMessage::InputError);
    return 0;
}

}
