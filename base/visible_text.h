// Text as a sentence quotes it: a control character, which would show as nothing, break the line
// or steer the terminal, and a format character, which shows as nothing or turns the text around
// it right to left, are written as their names in angle brackets, so the reader sees what the
// file or the name holds.
#pragma once

#include <QString>
#include <QStringView>

namespace orvanel {

// "1<CR>" for "1\r"; <NUL>, <TAB>, <LF>, <CR>, and <0x1B> for any other control character;
// <U+200B>, <U+202E> for a format character or a line or paragraph separator.
QString visibleText(QStringView text);

}
