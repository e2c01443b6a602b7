// Read-only lines of text that a text view draws from. The view never copies the text: it
// asks for the length of a line and for the part of it that is on screen.
#pragma once

#include <QString>

namespace orvanel {

class TextSource {
public:
    virtual ~TextSource() = default;

    virtual qsizetype lineCount() const = 0;
    // In UTF-16 code units, as QString counts.
    virtual qsizetype lineLength(qsizetype line) const = 0;
    // The units [from, from + length) of the line, clipped to it; a negative length runs to its end.
    virtual QString lineText(qsizetype line, qsizetype from = 0, qsizetype length = -1) const = 0;
};

}
