// The separate window that shows the press curves of the last build, drawn as the
// converter's plot file is, and compares them with a press-curves file in use.
#pragma once

#include "comparison/curve_points.h"
#include "plot/plot_axes.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace orvanel {

class WindowDialogs;

class CurvesWindow : public QWidget {
    Q_OBJECT
public:
    explicit CurvesWindow(WindowDialogs& dialogs, QWidget* parent = nullptr);

    // The curves of a build; a comparison shown stays.
    void setPoints(CurvePoints newPoints);
    const CurvePoints& shownPoints() const { return points; }

    // The file the last build wrote, whose name the title shows, and the bytes it held before,
    // offered by "Compare With the Replaced File"; no bytes leave that button disabled.
    void setReplacedFile(const QString& fileName, std::optional<QByteArray> bytes);
    // The curve file the last build converted, which Save Picture… never replaces.
    void setCurveFile(const QString& fileName);
    void clearComparison();

    // The part of the window the curves are drawn in, above the values and the buttons.
    QRect drawingArea() const;

    QPushButton* buttonCompareWith;
    QPushButton* buttonCompareWithReplacedFile;
    QPushButton* buttonClearComparison;
    QPushButton* buttonSavePicture;
    QPushButton* buttonCopy;
    // The values under the pointer as it moves over the plot.
    QLabel* labelPointerValues;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // A closed window lets its points go: "Show Curves…" gives them again. A comparison stays.
    void closeEvent(QCloseEvent* event) override;

private:
    void compareWithChosenFile();
    void compareWithReplacedFile();
    // Reads the file's curves and draws them beneath, named as given; a refused file shows its
    // sentence and changes nothing.
    void compareWith(const QString& fileName, const std::optional<QByteArray>& bytes, const QString& shownName);
    void savePicture();
    void copyPicture();
    void redraw();
    // Large enough for every text of the drawing, a plot and the buttons.
    void fitMinimumSize();

    WindowDialogs& dialogs;
    CurvePoints points;
    QString comparedFileName;
    // The file whose curves are drawn beneath; empty when none is, or when they are the replaced file's.
    QString shownComparisonFileName;
    QString curveFileName;
    QString replacedFileName;
    std::optional<QByteArray> replacedBytes;
    QString pictureFileName;
    // The last drawing, kept until the points or the size change: a curve of many patches takes
    // longer to draw than a frame, and a window is repainted whenever it is uncovered.
    QPixmap drawing;
    QSize drawnSize;
    qreal drawnRatio = 0;
    PlotFrame drawnFrame;
};

}
