// A place in a text view's lines: between two UTF-16 units of one line, or at either end of it.
#pragma once

#include <QtGlobal>
#include <compare>

namespace orvanel {

struct TextPosition {
    qsizetype line = 0;
    qsizetype column = 0;
    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

}
