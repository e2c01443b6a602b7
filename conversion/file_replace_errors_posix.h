// The two texts a replace of the press-curves file fails with.
#pragma once

#include <QString>

namespace orvanel {

// "Cannot create file "%s". %s": the given name made absolute, and the system's reason.
[[noreturn]] void throwCannotCreate(const QString& fileName, int errorNumber);

// "Stream write error".
[[noreturn]] void throwWriteError();

}
