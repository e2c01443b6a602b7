// The words of a data line as the conversion splits them, for a report that quotes the line.
#pragma once

#include <QString>
#include <QStringView>

namespace orvanel {

// The line's words joined by one blank: "11 95 0 0 0 104" for "11\t95\t0\t0\t0\t104".
QString wordsOfLine(QStringView line);

}
