/*
 * Draws press curves into a cached pixmap and offers commands to compare, save and copy them.
 * Changes to the points end in redraw(), which drops the cache and asks for a repaint; the next
 * paint event draws again and keeps the plot's frame, which the pointer values are then read
 * against. Closing is the exception: it drops points and pixmap without a repaint. The comparison
 * lives inside the points, so code that replaces them has to carry it over.
 */
#include "app/curves_window.h"

#include "app/error_handling_application.h"
#include "busy_cursor.h"
#include "comparison/press_curves_reader.h"
#include "conversion/conversion_error.h"
#include "conversion/conversion_files.h"
#include "plot/pointer_values.h"
#include "plot/press_curves_plot.h"
#include "window_dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace orvanel {

namespace {

// The smallest plot the window keeps space for, beside every text of the drawing.
constexpr int smallestPlotSide = 160;

QString windowTitleFor(const QString& fileName)
{
    const QString title = QStringLiteral("Press Curves");
    return fileName.isEmpty() ? title : QFileInfo(fileName).fileName() + QStringLiteral(" - ") + title;
}

}

CurvesWindow::CurvesWindow(WindowDialogs& dialogs, QWidget* parent) : QWidget(parent, Qt::Window), dialogs(dialogs)
{
    setWindowTitle(windowTitleFor(QString()));
    // Without tracking, Qt sends move events only while a mouse button is held down.
    setMouseTracking(true);

    buttonCompareWith = new QPushButton(QStringLiteral("Compare With\u2026"), this);
    buttonCompareWithReplacedFile = new QPushButton(QStringLiteral("Compare With the Replaced File"), this);
    buttonClearComparison = new QPushButton(QStringLiteral("Clear Comparison"), this);
    buttonSavePicture = new QPushButton(QStringLiteral("Save Picture\u2026"), this);
    buttonCopy = new QPushButton(QStringLiteral("Copy"), this);
    buttonCompareWithReplacedFile->setEnabled(false);
    buttonClearComparison->setEnabled(false);
    labelPointerValues = new QLabel(this);
    labelPointerValues->setWordWrap(true);
    labelPointerValues->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines always: the buttons stay where they are as the pointer moves.
    labelPointerValues->setFixedHeight(2 * labelPointerValues->fontMetrics().lineSpacing());

    const auto row = [this](std::initializer_list<QPushButton*> buttons) {
        auto* layout = new QHBoxLayout;
        for (QPushButton* button : buttons) {
            button->setAutoDefault(false);
            layout->addWidget(button);
        }
        layout->addStretch();
        return layout;
    };
    // The drawing takes all the space above the values and the buttons.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(labelPointerValues);
    layout->addLayout(row({buttonCompareWith, buttonCompareWithReplacedFile, buttonClearComparison}));
    layout->addLayout(row({buttonSavePicture, buttonCopy}));

    // As the main window's commands: an error a comparison does not expect (no memory for a huge
    // file) goes to the application's handler, not through Qt's frames.
    const auto command = [this](QPushButton* button, void (CurvesWindow::*action)()) {
        connect(button, &QPushButton::clicked, this, [this, action] { runCommand([&] { (this->*action)(); }); });
    };
    command(buttonCompareWith, &CurvesWindow::compareWithChosenFile);
    command(buttonCompareWithReplacedFile, &CurvesWindow::compareWithReplacedFile);
    command(buttonClearComparison, &CurvesWindow::clearComparison);
    command(buttonSavePicture, &CurvesWindow::savePicture);
    command(buttonCopy, &CurvesWindow::copyPicture);
    buttonSavePicture->setShortcut(QKeySequence::Save);
    buttonCopy->setShortcut(QKeySequence::Copy);

    auto* closeWindow = new QAction(this);
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence::Close});
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    addAction(closeWindow);

    fitMinimumSize();
    // As wide as the converter's plot file, and as high as its drawing needs.
    resize(std::max(minimumWidth(), 640), minimumHeight() + 600 - smallestPlotSide);
}

void CurvesWindow::setPoints(CurvePoints newPoints)
{
    // A comparison shown stays, measured again against the new curves.
    if (points.inUse)
        compareWithCurvesInUse(newPoints, points.inUse->fileName, std::move(points.inUse->curves));
    // Comes after the comparison has been moved out of the old points, which this assignment
    // overwrites.
    points = std::move(newPoints);
    redraw();
}

void CurvesWindow::setReplacedFile(const QString& fileName, std::optional<QByteArray> bytes)
{
    replacedFileName = fileName;
    replacedBytes = std::move(bytes);
    // Bytes that are present but empty still enable the button: the file existed and was empty. A
    // comparison already shown is left as it is.
    buttonCompareWithReplacedFile->setEnabled(replacedBytes.has_value());
    setWindowTitle(windowTitleFor(fileName));
}

void CurvesWindow::setCurveFile(const QString& fileName)
{
    curveFileName = fileName;
}

void CurvesWindow::clearComparison()
{
    // The name last chosen for comparison is kept, so that the next dialog can still suggest it.
    points.inUse.reset();
    shownComparisonFileName.clear();
    buttonClearComparison->setEnabled(false);
    redraw();
}

void CurvesWindow::compareWithChosenFile()
{
    // The file the last build wrote holds the new curves now: the dialog starts in its folder with
    // no name chosen, or with the file last compared with when that is another one.
    const QString written = QFileInfo(replacedFileName).absoluteFilePath();
    // Full paths are compared, so a relative and an absolute spelling of the same file count as
    // equal.
    const bool suggestCompared = !comparedFileName.isEmpty() && QFileInfo(comparedFileName).absoluteFilePath() != written;
    const std::optional<QString> fileName =
        dialogs.askFileToCompare(this, replacedFileName.isEmpty() ? QString() : QFileInfo(replacedFileName).absolutePath(),
                                 suggestCompared ? comparedFileName : QString());
    if (!fileName)
        return;
    // Remembered before the file is read, so a file that is refused is suggested again next time.
    comparedFileName = *fileName;
    compareWith(*fileName, std::nullopt, QFileInfo(*fileName).fileName());
}

void CurvesWindow::compareWithReplacedFile()
{
    // The file's name holds the new curves now: the legend says these are the ones it replaced.
    if (replacedBytes)
        compareWith(replacedFileName, replacedBytes,
                    QFileInfo(replacedFileName).fileName() + QStringLiteral(" (replaced)"));
}

void CurvesWindow::compareWith(const QString& fileName, const std::optional<QByteArray>& bytes,
                               const QString& shownName)
{
    const BusyCursor busy;
    const QString name = QFileInfo(fileName).fileName();
    // Read into a local first: when reading throws, the points and the comparison shown are still
    // untouched.
    PressCurves inUse;
    try {
        // Given bytes are parsed from memory, since the file on disk has other content by now;
        // without them the file itself is read.
        inUse = bytes ? readPressCurvesFile(*bytes, replacedPressCurvesFile(name))
                      : readPressCurvesFileNamed(fileName, pressCurvesFileToCompare(name));
    } catch (const std::exception& error) {
        // A file that cannot be read, or one that is no press-curves file.
        dialogs.showErrorText(this, unexpectedErrorText(error));
        return;
    }
    compareWithCurvesInUse(points, shownName, std::move(inUse));
    // Left empty for the replaced file's bytes, which are held in memory: no file on disk then has
    // to be kept apart from a saved picture.
    shownComparisonFileName = bytes ? QString() : fileName;
    buttonClearComparison->setEnabled(true);
    redraw();
}

void CurvesWindow::savePicture()
{
    // Suggested until a name has been chosen: /a/curves.txt gives /a/curves.txt.png. Later calls
    // start from the last chosen name, even after another build.
    if (pictureFileName.isEmpty() && !replacedFileName.isEmpty())
        pictureFileName = QFileInfo(replacedFileName).absoluteFilePath() + QStringLiteral(".png");
    const std::optional<QString> fileName = dialogs.askPictureName(this, pictureFileName);
    if (!fileName)
        return;
    // Kept before the checks below, so that a name with a wrong ending comes back in the next
    // dialog for correction.
    pictureFileName = *fileName;
    if (plotFormatOf(*fileName) == PlotFormat::None) {
        dialogs.showErrorText(this,
                              QStringLiteral("A picture is saved as PNG or SVG: its name must end in .png or .svg."));
        return;
    }
    const BusyCursor busy;
    try {
        // Has to run before the write, which could otherwise replace one of the files the curves
        // came from or went to.
        ensurePlotApart(*fileName, {.curveFile = curveFileName,
                                    .pressCurvesFile = replacedFileName,
                                    .comparedFile = shownComparisonFileName});
        // A result that is not empty is a message to show; it comes back as text, not as an
        // exception.
        if (const QString leftFiles = writePressCurvesPlot(*fileName, points); !leftFiles.isEmpty())
            dialogs.showErrorText(this, leftFiles);
    } catch (const Error& error) {
        dialogs.showErrorText(this, unexpectedErrorText(error));
    }
}

void CurvesWindow::copyPicture()
{
    const BusyCursor busy;
    // Not deleted here: the clipboard takes ownership in setMimeData. It carries the drawing both
    // as an image and as SVG, and the program that pastes picks the form it can use.
    auto* picture = new QMimeData;
    picture->setImageData(pressCurvesImage(points));
    picture->setData(QStringLiteral("image/svg+xml"), pressCurvesPicture(points, PlotFormat::Svg));
    QGuiApplication::clipboard()->setMimeData(picture);
}

void CurvesWindow::redraw()
{
    // A null pixmap is the sign for paintEvent to draw again. The frame is reset with it, so that
    // a pointer move before the next paint is not measured against the old plot.
    drawing = QPixmap();
    drawnFrame = PlotFrame();
    labelPointerValues->clear();
    // The height the drawing needs depends on the points, so the minimum is worked out again
    // whenever they change.
    fitMinimumSize();
    update();
}

void CurvesWindow::fitMinimumSize()
{
    const QSize controls = layout()->minimumSize();
    // At least 480 wide, even where the buttons need less. The drawing's height is then asked for
    // at this width.
    const int width = std::max(controls.width(), 3 * smallestPlotSide);
    const double drawingHeight = drawingHeightFor(font(), this, width, smallestPlotSide, points);
    // Rounded up, so that a fraction of a pixel does not cut the drawing: 210.2 becomes 211.
    setMinimumSize(width, controls.height() + int(std::ceil(drawingHeight)));
}

void CurvesWindow::closeEvent(QCloseEvent* event)
{
    CurvePoints kept;
    // Moves the comparison into fresh points and lets the rest go with the old ones. A later
    // setPoints() finds it there and measures it against the new curves.
    kept.inUse = std::move(points.inUse);
    points = std::move(kept);
    drawing = QPixmap();
    event->accept();
}

QRect CurvesWindow::drawingArea() const
{
    // Ends one layout spacing above the values: a label top of 430 and a spacing of 6 give a
    // height of 424. A layout may report a negative spacing, which counts as 0 here.
    return QRect(0, 0, width(), std::max(0, labelPointerValues->geometry().top() - std::max(0, layout()->spacing())));
}

void CurvesWindow::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const QRect area = drawingArea();
    if (area.isEmpty())
        return;
    // Drawn again after redraw() or close, after a resize, and when the window moves to a screen
    // with another pixel ratio; other repaints copy the pixmap.
    if (drawing.isNull() || drawnSize != area.size() || drawnRatio != ratio) {
        drawnSize = area.size();
        drawnRatio = ratio;
        // Sized in device pixels: 640 x 424 at ratio 1.5 makes 960 x 636. With the ratio set on
        // the pixmap, the painter still works in window coordinates.
        drawing = QPixmap(area.size() * ratio);
        drawing.setDevicePixelRatio(ratio);
        QPainter painter(&drawing);
        // The area starts at the window's origin, so the frame kept here can be compared with
        // pointer positions without an offset. This painter ends with the block, before the pixmap
        // is drawn to the window.
        drawnFrame = drawPressCurves(painter, QRect(QPoint(0, 0), area.size()), points);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawing);
}

void CurvesWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Uses the frame of the last paint, which belongs to the drawing the user sees.
    labelPointerValues->setText(valuesUnderPointer(drawnFrame, points, event->position()));
    QWidget::mouseMoveEvent(event);
}

void CurvesWindow::leaveEvent(QEvent* event)
{
    labelPointerValues->clear();
    QWidget::leaveEvent(event);
}

}
