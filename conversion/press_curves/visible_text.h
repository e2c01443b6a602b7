// Text as a sentence quotes it: a control character, which would show as nothing or break the
// line, is written as its name in angle brackets, so the reader sees what the file holds.
#pragma once

#include <QString>
#include <QStringView>

namespace orvanel {

// "1<CR>" for "1\r"; <NUL>, <TAB>, <LF>, <CR>, and <0x1B> for any other control character.
QString visibleText(QStringView text);

}
