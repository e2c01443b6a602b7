// Small pieces shared by the Windows bodies of the conversion: names as the system's calls take
// them, and a handle that is closed on every path.
#pragma once

#include <QString>
#include <windows.h>

namespace orvanel {

// Qt's UTF-16 is the system's wide text: no copy is needed.
inline const wchar_t* wideText(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// The file's full name in the extended-length form ("\\?\C:\...", "\\?\UNC\server\..."),
// which the system's file calls take up to 32,767 characters long; names it cannot take so
// (a device, an empty name) are given back made absolute only.
QString extendedLengthPath(const QString& fileName);

class FileHandle {
public:
    explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }
    void reset(HANDLE other)
    {
        close();
        handle = other;
    }
    // Whether the close succeeded: a delayed write error can surface here.
    bool close()
    {
        if (!isOpen())
            return true;
        const bool closed = ::CloseHandle(handle) != 0;
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle;
};

}
