// A paint device that records what a QPainter draws as SVG text: paths, polygons and text, in
// the device's pixels. It covers what the press-curves plot draws, so the plot needs no SVG
// module on any system; images drawn onto it are left out.
#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace orvanel {

class SvgPaintEngine;

class SvgPicture : public QPaintDevice {
public:
    SvgPicture(QSize size, const QString& title);
    ~SvgPicture() override;

    QPaintEngine* paintEngine() const override;
    // The whole SVG document; complete once every painter on the picture has ended.
    QByteArray svg() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    std::unique_ptr<SvgPaintEngine> engine_;
};

}
