// The press-curves text as a text source: its lines stay the bytes the build made and are
// decoded only where they are shown, a part of a line at a time.
#pragma once

#include "press_curves_text.h"
#include "text_source.h"

#include <vector>

namespace orvanel {

class PressCurvesSource : public TextSource {
public:
    explicit PressCurvesSource(PressCurvesText text);

    qsizetype lineCount() const override;
    qsizetype lineLength(qsizetype line) const override;
    QString lineText(qsizetype line, qsizetype from, qsizetype length) const override;

private:
    // Where a UTF-16 unit's character begins among the bytes.
    struct Mark {
        qsizetype unit;
        qsizetype byte;
    };
    struct Line {
        qsizetype length = 0;
        // Empty for an ASCII line, whose bytes and units are one to one; else one mark
        // about every markSpacing units, so that a part is decoded from the mark before it.
        std::vector<Mark> marks;
    };

    PressCurvesText text;
    std::vector<Line> lines;
};

}
