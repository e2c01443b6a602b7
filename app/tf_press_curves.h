// The main window: the loaded curve file on the left, the built press-curves file on the right,
// and the Open, Build and Help commands. The conversion itself lies in the conversion library.
#pragma once

#include "anchors.h"
#include "busy_cursor.h"
#include "comparison/curve_points.h"
#include "conversion/curve_type.h"
#include "conversion/press_curves_text.h"
#include "conversion/user_messages.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QPushButton;

namespace orvanel {

class CurvesWindow;
class CurveTextBox;
class LineList;
class RadioGroup;
class WindowDialogs;

class TfPressCurves : public QWidget, private MessagePresenter {
    Q_OBJECT
public:
    explicit TfPressCurves(WindowDialogs& dialogs, QWidget* parent = nullptr);

    // The Open command from its second step on, for a file named when the program was started:
    // the same boxes as Open for a file that is missing, unreadable or refused.
    void openGivenFile(const QString& fileName);

    // Shows the press-curves text in the right-hand box; a text without lines leaves it as it is.
    void displayPressCurvesFile(const PressCurvesText& text);

    // The controls, by the names they carry in the window's design.
    QPushButton* buttonCGATS_Open;
    QPushButton* buttonBuildWasatchPressCurve;
    QLabel* labelDensityFileName;
    QLabel* labelPressCurveFilename;
    QLabel* Label1;
    RadioGroup* RadioGroupG7Options;
    QPushButton* btnHelp;
    CurveTextBox* memoG7CGATS;
    CurveTextBox* MemoPressCurves;
    QLabel* labelRealFileName; // hidden: the full path of the loaded file
    // "Show Curves…" in the right-hand box's context menu: enabled from a Build that wrote a file
    // until the next confirmed Open.
    QAction* actionShowCurves;
    // The window that draws the last build's curves; none until first shown.
    CurvesWindow* curvesWindow() const { return shownCurves; }

    // What the two dialogs remember while the program runs.
    struct OpenDialogMemory {
        QString fileName;
        int encodingIndex = 0; // "ANSI"
    } dlgOpenCGATS_File;
    struct SaveDialogMemory {
        QString fileName = QStringLiteral("pressCurves");
    } dlgSavePressCurves;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void buttonCGATS_OpenClick();
    void buttonBuildWasatchPressCurveClick();
    void btnHelpClick();

private:
    void BuildWasatchPressCurves();
    CurveType selectedCurveType() const;
    // The Open command after its dialog has given a file name; a dropped file takes the same path.
    void openCurveFileNamed(const QString& fileName);
    void keepBuiltCurves(const PressCurvesText& text, CurveType curveType, const QString& fileName,
                         std::optional<QByteArray> replacedBytes);
    void forgetBuiltCurves();
    void passBuiltCurves();
    void showCurves();
    void showPressCurvesContextMenu(const QPoint& position);
    void showMessage(UserMessage message) override;
    void createControls();
    // A click of the button runs the command; an error escaping it goes to the application's handler.
    void connectCommand(QPushButton* button, void (TfPressCurves::*command)());
    void showEmptyBoxesAndLabels();

    // The window's dialogs, each shown with the normal cursor while it waits for the user.
    IdleCursorDialogs dialogs;
    QChar decimalSeparator;
    AnchorLayout anchors;
    // The last build that wrote a file: its text (the bytes the right-hand box shows, not a
    // copy), its mode and the curve file it converted. Its points are read from the text only
    // while the curves are shown.
    // The file's name and the bytes it held before, when it replaced one, are offered to compare with.
    struct BuiltCurves {
        PressCurvesText text;
        CurveType curveType;
        QString curveFileName;
        QString fileName;
        std::optional<QByteArray> replacedBytes;
    };
    std::optional<BuiltCurves> builtCurves;
    CurvesWindow* shownCurves = nullptr;
};

}
