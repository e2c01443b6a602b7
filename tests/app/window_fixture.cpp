/*
 * Drives the real window as a user would and reads back what it shows. A test queues a dialog's
 * answer through open or build, the click that follows runs the window's own handling, and look
 * copies the visible state to compare with emptyLook or an earlier Look. The window and the
 * unexpected-error handler share one dialogs object.
 */
#include "window_fixture.h"

#include "app/error_handling_application.h"
#include "curve_text_box.h"
#include "radio_group.h"
#include "test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace orvanel::testing {

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    // Only the left box is cut, to 60 characters: looks that differ further on print alike yet
    // compare unequal.
    return out << "{left box: \"" << qPrintable(look.leftBox.left(60)) << "\", density label: \""
               << qPrintable(look.densityFileName) << "\", real label: \"" << qPrintable(look.realFileName)
               << "\", build " << (look.buildEnabled ? "enabled" : "disabled") << ", right box: \""
               << qPrintable(look.rightBox) << "\", press-curve label: \"" << qPrintable(look.pressCurveFilename)
               << "\"}";
}

QByteArray twoPatchCurve()
{
    return curveFile({"1\t0\t0\t0\t0\t0", "2\t50\t45\t47\t46\t52"});
}

QString twoPatchStandardText()
{
    // The middle pair is tone and one minus the channel's value: cyan 45 at 50 % gives 0.5 0.55.
    return QStringLiteral("CYAN 1E+030 1E+030 2 0.5 0.55 1 1\n"
                          "MAGENTA 1E+030 1E+030 2 0.5 0.53 1 1\n"
                          "YELLOW 1E+030 1E+030 2 0.5 0.54 1 1\n"
                          "BLACK 1E+030 1E+030 2 0.5 0.48 1 1");
}

WindowTest::WindowTest()
{
    static_cast<ErrorHandlingApplication*>(qApp)->setUnexpectedErrorHandler(
        [this](const QString& text) { dialogs.showUnexpectedError(QApplication::activeWindow(), text); });
    window.show();
}

WindowTest::~WindowTest()
{
    // The handler captures this fixture, so it is cleared here, before the members it uses are
    // destroyed.
    static_cast<ErrorHandlingApplication*>(qApp)->setUnexpectedErrorHandler({});
}

void WindowTest::click(QAbstractButton* button)
{
    // Through the application's event delivery, as a click of the user's.
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowTest::open(const QString& path, int encodingIndex)
{
    // Queued before the click, since the click returns only after the window has handled it.
    dialogs.openAnswers.push_back({path, encodingIndex});
    click(window.buttonCGATS_Open);
}

void WindowTest::build(const std::optional<QString>& saveAs)
{
    dialogs.saveAnswers.push_back(saveAs);
    click(window.buttonBuildWasatchPressCurve);
}

void WindowTest::selectMode(CurveType curveType)
{
    click(window.RadioGroupG7Options->buttons().at(static_cast<int>(curveType)));
}

Look WindowTest::look() const
{
    // The order must follow Look's fields; swapped texts would still compile.
    return {window.memoG7CGATS->toPlainText(),  window.labelDensityFileName->text(),
            window.labelRealFileName->text(),   window.buttonBuildWasatchPressCurve->isEnabled(),
            window.MemoPressCurves->toPlainText(), window.labelPressCurveFilename->text()};
}

Look WindowTest::emptyLook(const QString& pressCurveFilename) const
{
    return {leftBoxInitialLine, QString(), QString(), false, rightBoxInitialLine, pressCurveFilename};
}

QString WindowTest::file(const QString& name, const QByteArray& bytes) const
{
    return writeFile(folder, name, bytes);
}

}
