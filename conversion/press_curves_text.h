// The press-curves text: four lines, cyan, magenta, yellow and black.
#pragma once

#include "patch_walk.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace orvanel {

struct PressCurvesText {
    QList<QByteArray> lines; // UTF-8, in channel order

    // The lines as the right-hand text box shows them.
    QStringList displayLines() const;
};

// Puts the kept count into each header, joins each channel list into one line and
// collects the four lines in channel order.
PressCurvesText assemblePressCurvesText(ChannelLists& channels, int actual_number_of_sets);

// One line as the file holds it, without its line break: the ANSI code page, "?" for what it cannot hold.
QByteArray lineInFileEncoding(const QByteArray& line);

inline constexpr char lineBreak[] = "\r\n";

// The whole file: every line in the file's encoding followed by CR LF, after a byte-order mark
// only where the code page is UTF-8.
QByteArray pressCurvesFileBytes(const PressCurvesText& text);

}
