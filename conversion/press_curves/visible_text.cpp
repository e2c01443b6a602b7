/*
 * Copies a text character by character, replacing each control character with a readable name in
 * angle brackets.
 */
#include "visible_text.h"

namespace orvanel {

namespace {

QString controlName(char16_t c)
{
    switch (c) {
    case 0x00: return QStringLiteral("<NUL>");
    case 0x09: return QStringLiteral("<TAB>");
    case 0x0A: return QStringLiteral("<LF>");
    case 0x0D: return QStringLiteral("<CR>");
    // Padded to two hex digits: 0x01 gives "<0x01>".
    default: return QStringLiteral("<0x%1>").arg(QString::number(c, 16).toUpper().rightJustified(2, u'0'));
    }
}

bool isControl(char16_t c)
{
    // The upper range takes in DEL and the control characters from 0x80 to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}

QString visibleText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            shown += controlName(c.unicode());
        else
            shown += c;
    }
    return shown;
}

}
