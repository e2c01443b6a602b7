/*
 * Chops one character at a time, so mixed endings go too: "Denied. \r\n" becomes "Denied".
 */
#include "files/system_error_text.h"

namespace orvanel {

QString withoutTrailingBlanksAndPeriods(QString text)
{
    while (!text.isEmpty()
           && (text.back() == u' ' || text.back() == u'.' || text.back().category() == QChar::Other_Control))
        text.chop(1);
    return text;
}

}
