// A read-only text box of the window: a text view that shows a line list (and keeps it: the
// lines handed out are exactly the lines shown, whatever characters they hold) or the
// press-curves text. It shows the face of the read-only QPlainTextEdit it stands in for.
#pragma once

#include "conversion/line_list.h"
#include "conversion/press_curves_text.h"
#include "textview/text_view.h"

#include <QPlainTextEdit>

namespace orvanel {

class LineListSource;

class CurveTextBox : public TextView {
    Q_OBJECT
public:
    explicit CurveTextBox(QWidget* parent = nullptr);

    // Replaces all lines: removes them, then adds the given ones in order.
    void setLines(LineList lines);
    // One line in place of all.
    void setLine(QStringView line);
    // The four lines of the press-curves text in place of all.
    void setPressCurves(PressCurvesText text);
    // The lines shown when they are a line list; none while the press-curves text is shown.
    const LineList& lines() const;

    QPlainTextEdit::LineWrapMode lineWrapMode() const { return QPlainTextEdit::NoWrap; }

private:
    const LineListSource* shownList = nullptr;
};

}
