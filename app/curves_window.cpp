#include "app/curves_window.h"

#include "app/error_handling_application.h"
#include "busy_cursor.h"
#include "conversion/conversion_error.h"
#include "conversion/press_curves_reader.h"
#include "plot/press_curves_plot.h"
#include "window_dialogs.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>

namespace orvanel {

CurvesWindow::CurvesWindow(WindowDialogs& dialogs, QWidget* parent) : QWidget(parent, Qt::Window), dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("Press Curves"));
    resize(520, 540);

    buttonCompareWith = new QPushButton(QStringLiteral("Compare With\u2026"), this);
    buttonCompareWithReplacedFile = new QPushButton(QStringLiteral("Compare With the Replaced File"), this);
    buttonClearComparison = new QPushButton(QStringLiteral("Clear Comparison"), this);
    buttonCompareWithReplacedFile->setEnabled(false);
    buttonClearComparison->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {buttonCompareWith, buttonCompareWithReplacedFile, buttonClearComparison}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    // The drawing takes all the room above the buttons.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(buttons);

    // As the main window's commands: an error a comparison does not expect (no memory for a huge
    // file) goes to the application's handler, not through Qt's frames.
    const auto command = [this](QPushButton* button, void (CurvesWindow::*action)()) {
        connect(button, &QPushButton::clicked, this, [this, action] { runCommand([&] { (this->*action)(); }); });
    };
    command(buttonCompareWith, &CurvesWindow::compareWithChosenFile);
    command(buttonCompareWithReplacedFile, &CurvesWindow::compareWithReplacedFile);
    command(buttonClearComparison, &CurvesWindow::clearComparison);
}

void CurvesWindow::setPoints(CurvePoints newPoints)
{
    // A comparison shown stays, measured again against the new curves.
    if (points.inUse)
        compareWithCurvesInUse(newPoints, points.inUse->fileName, std::move(points.inUse->curves));
    points = std::move(newPoints);
    redraw();
}

void CurvesWindow::setReplacedFile(const QString& fileName, std::optional<QByteArray> bytes)
{
    replacedFileName = fileName;
    replacedBytes = std::move(bytes);
    buttonCompareWithReplacedFile->setEnabled(replacedBytes.has_value());
}

void CurvesWindow::clearComparison()
{
    points.inUse.reset();
    buttonClearComparison->setEnabled(false);
    redraw();
}

void CurvesWindow::compareWithChosenFile()
{
    // The file the last build wrote holds the new curves now: the dialog starts in its folder with
    // no name chosen, or with the file last compared with when that is another one.
    const QString written = QFileInfo(replacedFileName).absoluteFilePath();
    const bool suggestCompared = !comparedFileName.isEmpty() && QFileInfo(comparedFileName).absoluteFilePath() != written;
    const std::optional<QString> fileName =
        dialogs.askFileToCompare(this, replacedFileName.isEmpty() ? QString() : QFileInfo(replacedFileName).absolutePath(),
                                 suggestCompared ? comparedFileName : QString());
    if (!fileName)
        return;
    comparedFileName = *fileName;
    compareWith(*fileName, std::nullopt);
}

void CurvesWindow::compareWithReplacedFile()
{
    if (replacedBytes)
        compareWith(replacedFileName, replacedBytes);
}

void CurvesWindow::compareWith(const QString& fileName, const std::optional<QByteArray>& bytes)
{
    const BusyCursor busy;
    const QString name = QFileInfo(fileName).fileName();
    PressCurves inUse;
    try {
        inUse = bytes ? readPressCurvesFile(*bytes, replacedPressCurvesFile(name))
                      : readPressCurvesFileNamed(fileName, pressCurvesFileToCompare(name));
    } catch (const std::exception& error) {
        // A file that cannot be read, or one that is no press-curves file.
        dialogs.showErrorText(this, unexpectedErrorText(error));
        return;
    }
    compareWithCurvesInUse(points, name, std::move(inUse));
    buttonClearComparison->setEnabled(true);
    redraw();
}

void CurvesWindow::redraw()
{
    drawing = QPixmap();
    update();
}

void CurvesWindow::closeEvent(QCloseEvent* event)
{
    CurvePoints kept;
    kept.inUse = std::move(points.inUse);
    points = std::move(kept);
    drawing = QPixmap();
    event->accept();
}

QRect CurvesWindow::plotArea() const
{
    return QRect(0, 0, width(), std::max(0, buttonCompareWith->geometry().top() - std::max(0, layout()->spacing())));
}

void CurvesWindow::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const QRect area = plotArea();
    if (area.isEmpty())
        return;
    if (drawing.isNull() || drawnSize != area.size() || drawnRatio != ratio) {
        drawnSize = area.size();
        drawnRatio = ratio;
        drawing = QPixmap(area.size() * ratio);
        drawing.setDevicePixelRatio(ratio);
        QPainter painter(&drawing);
        drawPressCurves(painter, QRect(QPoint(0, 0), area.size()), points);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawing);
}

}
