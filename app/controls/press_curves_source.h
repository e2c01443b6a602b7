// The press-curves text as a text source: its lines stay the bytes the build made and are
// decoded only where they are shown, a part of a line at a time.
#pragma once

#include "conversion/press_curves_text.h"
#include "textview/text_source.h"

#include <QString>
#include <vector>

namespace orvanel {

class PressCurvesSource : public TextSource {
public:
    explicit PressCurvesSource(PressCurvesText text);

    qsizetype lineCount() const override;
    qsizetype lineLength(qsizetype line) const override;
    QString lineText(qsizetype line, qsizetype from, qsizetype length) const override;

private:
    PressCurvesText text;
    // The lines hold ASCII and the separator as the file's code page holds it. Where that is
    // one byte (or "?" for a separator the code page cannot hold), bytes and characters are one
    // to one and that byte is shown as the separator; otherwise each line is decoded once.
    char separatorByte = 0;
    std::vector<QString> decodedLines;
};

}
