/*
 * Holds the message twice, as text and as UTF-8 bytes, so what() can return a pointer without
 * converting anything.
 */
#include "base/error.h"

namespace orvanel {

// The bytes come from the member text, not from message, which is already moved from; this needs
// text declared before utf8.
Error::Error(QString message)
    : text(std::move(message)), utf8(text.toUtf8())
{
}

}
