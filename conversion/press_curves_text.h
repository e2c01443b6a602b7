// The press-curves text: four lines, cyan, magenta, yellow and black.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <vector>

namespace orvanel {

class ChannelLists;

struct PressCurvesText {
    QList<QByteArray> lines; // the bytes of the file (the ANSI code page) in channel order, without line breaks
    QChar separator = u'.';  // the decimal separator, shown as itself where the file holds "?"
    int patchesWalked = 0;   // the patches the walk visited, kept or dropped
};

// Puts the kept count into each header, joins each channel list into one line and
// collects the four lines in channel order.
PressCurvesText assemblePressCurvesText(ChannelLists& channels, int actual_number_of_sets, QChar separator);

inline constexpr char lineBreak[] = "\r\n";

// The file as pieces that view the text's own bytes: a byte-order mark only where the code page
// is UTF-8, then every line followed by CR LF.
std::vector<QByteArrayView> pressCurvesFilePieces(const PressCurvesText& text);

// The whole file: every line followed by CR LF, after a byte-order mark only where the code
// page is UTF-8.
QByteArray pressCurvesFileBytes(const PressCurvesText& text);

}
