// What a read or a save that fails throws: the text the user will see, such as
// "Cannot create file "%s". %s" or "Stream write error".
#pragma once

#include "base/error.h"

namespace orvanel {

class FileError : public Error {
public:
    using Error::Error;
};

}
