/*
 * Translates the text view's line requests into calls on a line list, which holds its text either
 * as Latin-1 or as UTF-16. Each request checks the storage form and uses the matching accessor.
 */
#include "line_list_source.h"

namespace orvanel {

qsizetype LineListSource::lineCount() const
{
    return shown.count();
}

qsizetype LineListSource::lineLength(qsizetype line) const
{
    const int index = static_cast<int>(line);
    return shown.isLatin1() ? shown.latin1At(index).size() : shown.utf16At(index).size();
}

QString LineListSource::lineText(qsizetype line, qsizetype from, qsizetype length) const
{
    const int index = static_cast<int>(line);
    // The part is cut from the stored line first, so that a QString is made of the requested
    // characters alone.
    return shown.isLatin1() ? shown.latin1At(index).mid(from, length).toString()
                            : shown.utf16At(index).mid(from, length).toString();
}

}
