// The system calls the press-curves file's replace makes, in one table: the program uses the
// system's own, and a test puts a failing one in place to provoke an outcome on demand.
#pragma once

#include <windows.h>

namespace orvanel {

struct FileSystemCalls {
    decltype(&::CreateFileW) createFile = &::CreateFileW;
    decltype(&::ReadFile) readFile = &::ReadFile;
    decltype(&::WriteFile) writeFile = &::WriteFile;
    decltype(&::SetFilePointerEx) setFilePointer = &::SetFilePointerEx;
    decltype(&::SetEndOfFile) setEndOfFile = &::SetEndOfFile;
    decltype(&::FlushFileBuffers) flushFileBuffers = &::FlushFileBuffers;
    decltype(&::GetFileInformationByHandle) getFileInformation = &::GetFileInformationByHandle;
    decltype(&::SetFileInformationByHandle) setFileInformation = &::SetFileInformationByHandle;
    decltype(&::ReplaceFileW) replaceFile = &::ReplaceFileW;
    decltype(&::MoveFileExW) moveFile = &::MoveFileExW;
    decltype(&::CreateHardLinkW) createHardLink = &::CreateHardLinkW;
    decltype(&::DeleteFileW) deleteFile = &::DeleteFileW;
    decltype(&::Sleep) sleep = &::Sleep;
};

// The table in use; changed only while no replace runs.
FileSystemCalls& fileSystemCalls();

}
