// A read-only text box that shows a line list and keeps it: the lines handed out are exactly
// the lines shown, whatever characters they hold (a U+2029 inside a line stays inside it).
#pragma once

#include "line_list.h"

#include <QPlainTextEdit>

namespace orvanel {

class CurveTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CurveTextBox(QWidget* parent = nullptr);

    // Replaces all lines: removes them, then adds the given ones in order.
    void setLines(LineList lines);
    // One line in place of all.
    void setLine(QStringView line);
    const LineList& lines() const { return shownLines; }

private:
    LineList shownLines;
};

}
