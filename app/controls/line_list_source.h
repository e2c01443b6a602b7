// The lines of a LineList as a text source. Everything the text views know of how a line
// list stores its lines is in this adapter.
#pragma once

#include "conversion/line_list.h"
#include "textview/text_source.h"

namespace orvanel {

class LineListSource : public TextSource {
public:
    explicit LineListSource(LineList lines) : shown(std::move(lines)) {}

    const LineList& lines() const { return shown; }

    qsizetype lineCount() const override;
    qsizetype lineLength(qsizetype line) const override;
    QString lineText(qsizetype line, qsizetype from, qsizetype length) const override;

private:
    LineList shown;
};

}
