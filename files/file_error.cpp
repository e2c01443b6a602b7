/*
 * Keeps the message both as text and as its UTF-8 bytes.
 */
#include "file_error.h"

namespace orvanel {

FileError::FileError(QString message)
    : text(std::move(message)), utf8(text.toUtf8())
{
}

}
