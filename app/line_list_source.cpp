/*
 * Serves lines from a held list; lineText cuts out the part first and makes a string of that
 * alone.
 */
#include "line_list_source.h"

namespace orvanel {

qsizetype LineListSource::lineCount() const
{
    return shown.count();
}

qsizetype LineListSource::lineLength(qsizetype line) const
{
    return shown.at(static_cast<int>(line)).size();
}

QString LineListSource::lineText(qsizetype line, qsizetype from, qsizetype length) const
{
    return shown.at(static_cast<int>(line)).mid(from, length).toString();
}

}
