#include "mode_tool_tip.h"

#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace orvanel {

namespace {

// The wait before a tooltip shows is a style hint that Qt reads from the widget under the pointer.
// The same style draws the radio captions closer to their circles, so that all three fit the
// group's designed width in the sans-serif that stands in for Tahoma, which runs wider.
class ModeGroupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return toolTipWakeUpDelay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Qt keeps a tooltip up for ten seconds and more; this one goes after its own display time.
class ToolTipDisplay : public QObject {
public:
    explicit ToolTipDisplay(QWidget* group) : QObject(group), group(group) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), group->toolTip(),
                           static_cast<QWidget*>(watched), QRect(), toolTipDisplayTime);
        return true;
    }

private:
    QWidget* group;
};

}

QString modeToolTipText()
{
    // Qt breaks tooltip lines at LF; a CR would show as a stray character.
    return QStringLiteral("* Standard: Normal G7 Press Curve.\n"
                          "* Reflect: Mirror on 45 degree axis.\n"
                          "* Invert: Mirror axis and curve.\n"
                          "Standard Option Recommended");
}

void attachModeToolTip(QWidget* group)
{
    group->setToolTip(modeToolTipText());
    auto* style = new ModeGroupStyle;
    style->setParent(group);
    auto* display = new ToolTipDisplay(group);
    QList<QWidget*> widgets = group->findChildren<QWidget*>();
    widgets.prepend(group);
    for (QWidget* widget : widgets) {
        widget->setStyle(style);
        widget->installEventFilter(display);
    }
}

}
