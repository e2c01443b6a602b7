#include "files/file_access.h"

#include "file_names_windows.h"
#include "windows_text.h"

namespace orvanel {

namespace {

// A file system that numbers no file gives an index of 0 for each: it tells nothing.
bool isNumbered(const FileIdentity& identity)
{
    return identity.indexHigh != 0 || identity.indexLow != 0;
}

}

bool sameFile(const QString& first, const QString& second)
{
    // An empty name would be made the current folder's.
    if (first.isEmpty() || second.isEmpty())
        return false;
    const NameState firstState = nameState(extendedLengthPath(first));
    if (firstState.kind != NameState::file || !isNumbered(firstState.identity))
        return false;
    return nameState(extendedLengthPath(second)).holds(firstState.identity);
}

bool isStandardInput(const QString& fileName)
{
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    FileIdentity identity;
    if (fileName.isEmpty() || input == nullptr || input == INVALID_HANDLE_VALUE
        || ::GetFileType(input) != FILE_TYPE_DISK || !identityOf(input, identity) || !isNumbered(identity))
        return false;
    return nameState(extendedLengthPath(fileName)).holds(identity);
}

}
