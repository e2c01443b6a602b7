#include "files/file_access.h"

#include "file_names_windows.h"
#include "windows_text.h"

namespace orvanel {

bool sameFile(const QString& first, const QString& second)
{
    // An empty name would be made the current folder's.
    if (first.isEmpty() || second.isEmpty())
        return false;
    const NameState firstState = nameState(extendedLengthPath(first));
    // A file system that numbers no file gives an index of 0 for each: it tells nothing.
    if (firstState.kind != NameState::file || (firstState.identity.indexHigh == 0 && firstState.identity.indexLow == 0))
        return false;
    return nameState(extendedLengthPath(second)).holds(firstState.identity);
}

}
