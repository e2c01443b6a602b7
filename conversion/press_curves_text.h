// The press-curves text: four lines, cyan, magenta, yellow and black.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <vector>

namespace orvanel {

struct PressCurvesText {
    QList<QByteArray> lines; // the bytes of the file (the ANSI code page) in channel order, without line breaks
    QChar separator = u'.';  // the decimal separator, shown as itself where the file holds "?"
    int patchesWalked = 0;   // the patches the walk visited, kept or dropped
};

inline constexpr char lineBreak[] = "\r\n";

// The file as pieces that view the text's own bytes: a byte-order mark only where the code page
// is UTF-8, then every line followed by CR LF.
std::vector<QByteArrayView> pressCurvesFilePieces(const PressCurvesText& text);

// The whole file: every line followed by CR LF, after a byte-order mark only where the code
// page is UTF-8.
QByteArray pressCurvesFileBytes(const PressCurvesText& text);

}
