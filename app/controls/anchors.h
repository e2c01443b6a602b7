// Keeps controls at their distances to the window's edges as it is resized, edge by edge.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace orvanel {

enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

class AnchorLayout {
public:
    explicit AnchorLayout(QSize designSize) : designSize(designSize) {}

    // Records the control's place in the window at its design size.
    void add(QWidget* control, int anchors);
    // Moves and sizes every recorded control for the window's new client size.
    void apply(QSize clientSize) const;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect design;
        int anchors;
    };
    QSize designSize;
    QList<Entry> entries;
};

}
