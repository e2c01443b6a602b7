/*
 * Walks the text one UTF-16 unit at a time and copies it, replacing control and invisible
 * characters by bracketed names. Controls are tested first on the single unit, then the whole code
 * point is tested by its Unicode category. Other characters pass through unchanged.
 */
#include "base/visible_text.h"

namespace orvanel {

namespace {

QString controlName(char16_t c)
{
    switch (c) {
    case 0x00: return QStringLiteral("<NUL>");
    case 0x09: return QStringLiteral("<TAB>");
    case 0x0A: return QStringLiteral("<LF>");
    case 0x0D: return QStringLiteral("<CR>");
    // Padded to two digits: 0x07 gives <0x07>, 0x1B gives <0x1B>.
    default: return QStringLiteral("<0x%1>").arg(QString::number(c, 16).toUpper().rightJustified(2, u'0'));
    }
}

bool isControl(char16_t c)
{
    // Two ranges: below the space, and from DEL at 0x7F through the C1 controls up to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool showsAsNothing(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Format || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

}

QString visibleText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A format character may lie beyond the first plane (the language tags): taken whole.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
        if (isControl(c.unicode())) {
            shown += controlName(c.unicode());
        } else if (showsAsNothing(codePoint)) {
            // Four is the least number of digits, not the most: 0x200B gives <U+200B>, and 0xE0001
            // keeps its five as <U+E0001>.
            shown += QStringLiteral("<U+%1>").arg(QString::number(codePoint, 16).toUpper().rightJustified(4, u'0'));
            // The name stands for both halves of a pair, so the low one is skipped too.
            i += pair ? 1 : 0;
        } else {
            // A visible pair is copied in two turns: its low half, met alone, is neither a control
            // nor of an invisible category.
            shown += c;
        }
    }
    return shown;
}

}
