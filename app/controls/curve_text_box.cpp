/*
 * Wraps each kind of content in a text source and hands that to the base view, which owns it from
 * then on. A plain pointer to the line list source stays behind so that the lines can be read
 * back.
 */
#include "curve_text_box.h"

#include "line_list_source.h"
#include "press_curves_source.h"

namespace orvanel {

CurveTextBox::CurveTextBox(QWidget* parent) : TextView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void CurveTextBox::setLines(LineList lines)
{
    auto source = std::make_unique<LineListSource>(std::move(lines));
    // Taken before the move below, which leaves the local pointer empty.
    shownList = source.get();
    setSource(std::move(source));
}

void CurveTextBox::setLine(QStringView line)
{
    LineList one;
    one.append(line);
    setLines(std::move(one));
}

void CurveTextBox::setPressCurves(PressCurvesText text)
{
    // Cleared because the list source is being replaced; lines() would otherwise follow a pointer
    // to it.
    shownList = nullptr;
    setSource(std::make_unique<PressCurvesSource>(std::move(text)));
}

const LineList& CurveTextBox::lines() const
{
    // The function returns a reference, so the empty list has to outlive the call.
    static const LineList none;
    return shownList ? shownList->lines() : none;
}

}
