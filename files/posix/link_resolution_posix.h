// The file that opening a name for writing would reach, found as the kernel finds it.
#pragma once

#include <QByteArray>
#include <QString>

namespace orvanel {

struct ResolvedFile {
    QByteArray folder; // absolute, free of links, "." and ".."
    QByteArray name;   // one component, not a link (the file may not exist yet)
    QByteArray path() const;
};

// Follows the links of the folders and of the last component, a relative link text read against
// the folder that holds the link. A link that points nowhere gives its target, for the
// target's folder exists; a missing folder, a loop (ELOOP) or any other failure throws
// "Cannot create file".
ResolvedFile resolveLinks(const QString& fileName);

}
