// The two texts a replace of the press-curves file fails with, thrown from the pieces of the
// replace; defined beside replaceFileContents (file_replace_posix.cpp).
#pragma once

#include <QString>

namespace orvanel {

// "Cannot create file "%s". %s": the given name made absolute, and the system's reason.
[[noreturn]] void throwCannotCreate(const QString& fileName, int errorNumber);

// "Stream write error", and a sentence that names a file it leaves, if any.
[[noreturn]] void throwWriteError(const QString& kept = {});

}
