/*
 * Turns QPainter calls into SVG text. The picture hands every painter the same engine, which it
 * owns. The painter reports its state through updateState, which keeps the pen, brush and
 * transform, and the path, polygon and text calls read those to append one element to the body.
 * The header, with size and title, is fixed at construction. The document is joined from header,
 * body and closing tag at each request, so reading it early does not disturb what is still to be
 * recorded.
 */
#include "plot/svg_picture.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <climits>

namespace orvanel {

namespace {

// Fonts measure as they do on a 96-dpi screen or image, so the SVG lays out like the PNG.
constexpr int dotsPerInch = 96;

// Seven significant digits, trailing zeros dropped: 1234.56789 becomes 1234.568. QString::number
// ignores the locale, so the decimal separator is the point that SVG requires.
QString number(qreal value)
{
    return QString::number(value, 'g', 7);
}

// Quotes are escaped along with the angle brackets and the ampersand, so the result fits inside a
// double-quoted attribute as well as between tags.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// HexRgb leaves out the alpha; opacityAttribute carries it separately.
QString colourOf(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// Starts with a space so that it can be appended straight after another attribute, and is empty
// for an opaque colour. Alpha 128 gives 128/255, written as 0.5019608.
QString opacityAttribute(const char* name, const QColor& colour)
{
    return colour.alpha() == 255 ? QString() : QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), number(colour.alphaF()));
}

}

class SvgPaintEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating transforms or paths itself; they arrive
    // here as they were drawn.
    SvgPaintEngine(QSize size, const QString& title)
        : QPaintEngine(AllFeatures)
    {
        // The first two arg calls fill both places of width and height, so one SVG unit is one
        // device pixel. The title goes in last, so a "%1" within it is not taken for a marker.
        header_ = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                                 "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n<title>%3</title>\n")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(escaped(title));
    }

    QByteArray document() const
    {
        return (header_ + body_ + QStringLiteral("</svg>\n")).toUtf8();
    }

    // Nothing is reset here: a second painter on the same picture adds to the same body.
    bool begin(QPaintDevice*) override
    {
        return true;
    }
    bool end() override
    {
        return true;
    }
    Type type() const override
    {
        return User;
    }
    // Takes over just what is flagged as changed; the rest keeps its last value for the following
    // draw calls.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }

    void drawPath(const QPainterPath& path) override
    {
        QString data;
        const QPainterPath mapped = transform_.map(path);
        for (int index = 0; index < mapped.elementCount(); ++index) {
            const QPainterPath::Element element = mapped.elementAt(index);
            // A cubic curve is one curve-to element followed by two data elements. Those match no
            // test and get no letter, so the three points read "C1 2 3 4 5 6".
            const char* command = element.isMoveTo() ? "M" : element.isLineTo() ? "L" : element.isCurveTo() ? "C" : "";
            appendPoint(data, command, element);
        }
        writeShape(data.trimmed(), brush_, path.fillRule() == Qt::OddEvenFill);
    }

    // Points are mapped here, so the path needs no transform attribute. A closed triangle becomes
    // "M0 0 L4 0 L4 3 Z".
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override
    {
        QString data;
        for (int index = 0; index < pointCount; ++index)
            appendPoint(data, index == 0 ? "M" : "L", transform_.map(points[index]));
        // A polyline is a stroke only, whatever the painter's brush.
        if (mode == PolylineMode)
            writeShape(data.trimmed(), QBrush(), false);
        else
            writeShape(data + QLatin1Char('Z'), brush_, mode == OddEvenMode);
    }

    void drawTextItem(const QPointF& position, const QTextItem& item) override
    {
        const QFont font = item.font();
        // pixelSize() is -1 for a font set in points. Such a size is converted at the resolution
        // metric() reports: 9 pt gives 9 * 96 / 72 = 12 pixels.
        const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dotsPerInch / 72;
        QString attributes = QStringLiteral(" font-family=\"%1\" font-size=\"%2\"").arg(escaped(font.family()), number(pixels));
        if (font.weight() >= QFont::Bold)
            attributes += QStringLiteral(" font-weight=\"bold\"");
        if (font.italic())
            attributes += QStringLiteral(" font-style=\"italic\"");
        // Unlike path points, the position stays unmapped and the transform is written out, so
        // that the letters turn and scale with it. The order is that of SVG's matrix(a b c d e f).
        if (!transform_.isIdentity()) {
            attributes += QStringLiteral(" transform=\"matrix(%1 %2 %3 %4 %5 %6)\"")
                              .arg(number(transform_.m11()), number(transform_.m12()), number(transform_.m21()),
                                   number(transform_.m22()), number(transform_.dx()), number(transform_.dy()));
        }
        // Text takes the pen's colour as its fill, as QPainter does. One arg call with all the
        // strings replaces in a single pass, so a percent sign and digit in the text stay as they
        // are.
        body_ += QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"%3\"%4%5 xml:space=\"preserve\">%6</text>\n")
                     .arg(number(position.x()), number(position.y()), colourOf(pen_.color()),
                          opacityAttribute("fill-opacity", pen_.color()), attributes, escaped(item.text()));
    }

    // Images are not part of the plot.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    // The command (empty for the further points of a curve) and the point, already mapped.
    static void appendPoint(QString& data, const char* command, QPointF point)
    {
        data += QStringLiteral("%1%2 %3 ").arg(QLatin1String(command), number(point.x()), number(point.y()));
    }

    void writeShape(const QString& data, const QBrush& brush, bool oddEven)
    {
        QString attributes;
        if (brush.style() == Qt::NoBrush) {
            attributes += QStringLiteral(" fill=\"none\"");
        } else {
            attributes += QStringLiteral(" fill=\"%1\"").arg(colourOf(brush.color()));
            attributes += opacityAttribute("fill-opacity", brush.color());
            // SVG fills by the nonzero rule unless told otherwise, so only the odd-even rule needs
            // an attribute.
            if (oddEven)
                attributes += QStringLiteral(" fill-rule=\"evenodd\"");
        }
        attributes += strokeAttributes();
        body_ += QStringLiteral("<path d=\"%1\"%2/>\n").arg(data, attributes);
    }

    QString strokeAttributes() const
    {
        if (pen_.style() == Qt::NoPen)
            return QStringLiteral(" stroke=\"none\"");
        // A cosmetic pen (width 0) is one pixel wide, as on a screen.
        const qreal width = pen_.widthF() > 0 ? pen_.widthF() : 1;
        QString attributes = QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(colourOf(pen_.color()), number(width));
        attributes += opacityAttribute("stroke-opacity", pen_.color());
        if (pen_.style() != Qt::SolidLine) {
            QStringList dashes;
            // Qt gives dashes in multiples of the pen width, SVG in its own units: a pattern of 1
            // and 2 at width 1.5 becomes "1.5 3".
            for (const qreal dash : pen_.dashPattern())
                dashes.append(number(dash * width));
            attributes += QStringLiteral(" stroke-dasharray=\"%1\"").arg(dashes.join(u' '));
        }
        return attributes;
    }

    QString header_;
    QString body_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

SvgPicture::SvgPicture(QSize size, const QString& title)
    : size_(size)
    , engine_(std::make_unique<SvgPaintEngine>(size, title))
{
}

// Defined here because deleting the engine needs its complete type, which the header only
// declares.
SvgPicture::~SvgPicture() = default;

QPaintEngine* SvgPicture::paintEngine() const
{
    return engine_.get();
}

QByteArray SvgPicture::svg() const
{
    return engine_->document();
}

int SvgPicture::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // Millimetres follow from the pixels and the resolution: 640 pixels are 640 * 25.4 / 96 =
        // 169.3, rounded to 169.
        return qRound(size_.width() * 25.4 / dotsPerInch);
    case PdmHeightMM:
        return qRound(size_.height() * 25.4 / dotsPerInch);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    // Logical and physical resolution must agree with the constant drawTextItem uses, or text
    // would be laid out at one size and written at another.
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dotsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    // Qt expects this ratio multiplied by its fixed scale, here 1 times that scale.
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

}
