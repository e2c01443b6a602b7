#include "app/tf_press_curves.h"

#include "app/curves_window.h"
#include "app/dropped_file.h"
#include "app/error_handling_application.h"
#include "app/program_icon.h"
#include "base/settings.h"
#include "comparison/press_curves_reader.h"
#include "conversion/conversion.h"
#include "conversion/conversion_files.h"
#include "conversion/curve_type.h"
#include "conversion/decimal_separator.h"
#include "conversion/press_curves_file.h"
#include "curve_text_box.h"
#include "help_page.h"
#include "mode_tool_tip.h"
#include "radio_group.h"
#include "window_dialogs.h"
#include "window_system.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orvanel {

namespace {

const QSize designClientSize(674, 337);
const QColor blue(0, 0, 255);
const QString leftBoxInitialLine = QStringLiteral("Curve2 or Curve3 CGATS File");
const QString rightBoxInitialLine = QStringLiteral("Wasatch Press Curves File (pressCurves)");

void makeBlue(QWidget* control)
{
    QPalette palette = control->palette();
    // Only the enabled looks are blue: a disabled button greys out as any other.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, blue);
        palette.setColor(group, QPalette::ButtonText, blue);
    }
    control->setPalette(palette);
}

QPushButton* boldButton(const QString& text, QRect place, QWidget* window)
{
    auto* button = new QPushButton(text, window);
    button->setGeometry(place);
    QFont font = button->font();
    font.setBold(true);
    // A face that runs wider than the designed one is narrowed just enough for the caption to
    // fit the button's width.
    const int space = place.width() - 8;
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (windowFace().narrowBoldCaptions && needed > space)
        font.setStretch(qMax(int(QFont::Condensed), 100 * space / needed));
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

// Labels size themselves to their text; an empty one shows nothing.
void setLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

QLabel* label(const QString& text, QPoint place, QWidget* window)
{
    auto* control = new QLabel(window);
    control->setTextFormat(Qt::PlainText);
    control->move(place);
    setLabelText(control, text);
    return control;
}

}

TfPressCurves::TfPressCurves(WindowDialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs(dialogs), decimalSeparator(defaultDecimalSeparator()),
      anchors(designClientSize)
{
    setObjectName(QStringLiteral("fPressCurves"));
    setWindowTitle(QStringLiteral("Quillmere: Orvanel"));
    setWindowIcon(programIcon());
    QFont font(windowFace().family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    createControls();
    resize(designClientSize);
    setAcceptDrops(true);
    forwardSettingsChanges(this);
}

void TfPressCurves::createControls()
{
    buttonCGATS_Open = boldButton(QStringLiteral("Open Curve CGATS File"), {8, 8, 137, 25}, this);
    makeBlue(buttonCGATS_Open);

    // Overlaps Open by two pixels, as designed.
    buttonBuildWasatchPressCurve = boldButton(QStringLiteral("Build Wasatch File"), {8, 31, 137, 25}, this);
    buttonBuildWasatchPressCurve->setEnabled(false);
    makeBlue(buttonBuildWasatchPressCurve);

    labelDensityFileName = label(QString(), {151, 13}, this);
    makeBlue(labelDensityFileName);
    labelPressCurveFilename = label(dlgSavePressCurves.fileName, {151, 37}, this);
    makeBlue(labelPressCurveFilename);

    RadioGroupG7Options = new RadioGroup(curveTypeNames(), this);
    RadioGroupG7Options->setGeometry(421, 8, 200, 34);
    attachModeToolTip(RadioGroupG7Options);
    makeBlue(RadioGroupG7Options);

    // Stands over the group's top edge, where a group title would stand; shows no tooltip.
    Label1 = label(QStringLiteral("G7 Press Curves Options"), {459, 2}, this);
    Label1->setAutoFillBackground(true);
    Label1->raise();
    makeBlue(Label1);

    btnHelp = boldButton(QStringLiteral("Help"), {622, 8, 44, 25}, this);

    memoG7CGATS = new CurveTextBox(this);
    memoG7CGATS->setGeometry(8, 56, 338, 273);
    MemoPressCurves = new CurveTextBox(this);
    MemoPressCurves->setGeometry(352, 56, 314, 273);
    labelRealFileName = label(QStringLiteral("labelRealFileName"), {8, 255}, this);
    labelRealFileName->hide();
    memoG7CGATS->setLine(leftBoxInitialLine);
    MemoPressCurves->setLine(rightBoxInitialLine);

    const std::initializer_list<std::pair<QWidget*, const char*>> named = {
        {buttonCGATS_Open, "buttonCGATS_Open"}, {buttonBuildWasatchPressCurve, "buttonBuildWasatchPressCurve"},
        {labelDensityFileName, "labelDensityFileName"}, {labelPressCurveFilename, "labelPressCurveFilename"},
        {Label1, "Label1"}, {RadioGroupG7Options, "RadioGroupG7Options"}, {btnHelp, "btnHelp"},
        {memoG7CGATS, "memoG7CGATS"}, {MemoPressCurves, "MemoPressCurves"}, {labelRealFileName, "labelRealFileName"}};
    for (const auto& [control, name] : named)
        control->setObjectName(QLatin1String(name));

    QWidget* tabOrder[] = {buttonCGATS_Open, memoG7CGATS, buttonBuildWasatchPressCurve,
                           RadioGroupG7Options->buttons().constFirst(), RadioGroupG7Options->buttons().at(1),
                           RadioGroupG7Options->buttons().constLast(), MemoPressCurves, btnHelp};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    anchors.add(memoG7CGATS, AnchorLeft | AnchorTop | AnchorBottom);
    anchors.add(MemoPressCurves, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    anchors.add(Label1, AnchorTop | AnchorRight);
    anchors.add(RadioGroupG7Options, AnchorTop | AnchorRight);
    anchors.add(btnHelp, AnchorTop | AnchorRight);

    connectCommand(buttonCGATS_Open, &TfPressCurves::buttonCGATS_OpenClick);
    connectCommand(buttonBuildWasatchPressCurve, &TfPressCurves::buttonBuildWasatchPressCurveClick);
    connectCommand(btnHelp, &TfPressCurves::btnHelpClick);

    actionShowCurves = new QAction(QStringLiteral("Show Curves\u2026"), this);
    actionShowCurves->setEnabled(false);
    connect(actionShowCurves, &QAction::triggered, this, &TfPressCurves::showCurves);
    MemoPressCurves->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoPressCurves, &QWidget::customContextMenuRequested, this,
            &TfPressCurves::showPressCurvesContextMenu);
}

void TfPressCurves::connectCommand(QPushButton* button, void (TfPressCurves::*command)())
{
    connect(button, &QPushButton::clicked, this, [this, command] {
        runCommand([&] {
            const BusyCursor busy;
            (this->*command)();
        });
    });
}

void TfPressCurves::buttonCGATS_OpenClick()
{
    const OpenAnswer answer =
        dialogs.askFileToOpen(this, dlgOpenCGATS_File.fileName, dlgOpenCGATS_File.encodingIndex);
    dlgOpenCGATS_File.encodingIndex = answer.encodingIndex;
    if (!answer.fileName)
        return;
    dlgOpenCGATS_File.fileName = *answer.fileName;
    openCurveFileNamed(*answer.fileName);
}

void TfPressCurves::openCurveFileNamed(const QString& fileName)
{
    showEmptyBoxesAndLabels();

    // No entry of the encoding list carries an encoding: the file's bytes decide.
    std::optional<LineList> list = openCurveFile(fileName, *this);
    if (!list)
        return;
    memoG7CGATS->setLines(std::move(*list));
    setLabelText(labelRealFileName, fileName);
    setLabelText(labelDensityFileName, fileNamePart(fileName));
    buttonBuildWasatchPressCurve->setEnabled(true);
}

namespace {

// The file a drop carries when the window can take it: always as a copy, so that no file
// manager deletes the user's curve file after a "move".
std::optional<QString> fileTakenAsCopy(QDropEvent* event)
{
    const std::optional<QString> fileName = droppedFileName(event->mimeData());
    if (!fileName || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return std::nullopt;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return fileName;
}

}

void TfPressCurves::dragEnterEvent(QDragEnterEvent* event)
{
    fileTakenAsCopy(event);
}

void TfPressCurves::dragMoveEvent(QDragMoveEvent* event)
{
    fileTakenAsCopy(event);
}

void TfPressCurves::dropEvent(QDropEvent* event)
{
    if (const std::optional<QString> fileName = fileTakenAsCopy(event))
        openGivenFile(*fileName);
}

void TfPressCurves::openGivenFile(const QString& fileName)
{
    // As a confirmed open dialog would, the dialog remembers the name.
    dlgOpenCGATS_File.fileName = fileName;
    runCommand([&] {
        const BusyCursor busy;
        openCurveFileNamed(fileName);
    });
}

void TfPressCurves::showEmptyBoxesAndLabels()
{
    buttonBuildWasatchPressCurve->setEnabled(false);
    memoG7CGATS->setLine(leftBoxInitialLine);
    setLabelText(labelRealFileName, QString());
    setLabelText(labelDensityFileName, QString());
    MemoPressCurves->setLine(rightBoxInitialLine);
    forgetBuiltCurves();
}

void TfPressCurves::buttonBuildWasatchPressCurveClick()
{
    if (memoG7CGATS->lines().count() < 2) {
        showMessage(UserMessage::InputMissing);
        return;
    }
    BuildWasatchPressCurves();
}

void TfPressCurves::BuildWasatchPressCurves()
{
    const CurveType curveType = selectedCurveType();
    std::optional<PressCurvesText> newContents =
        buildPressCurvesText(memoG7CGATS->lines(), curveType, decimalSeparator, *this);
    if (!newContents)
        return;
    QString leftFiles;
    if (const std::optional<QString> fileName = dialogs.askSaveName(this, dlgSavePressCurves.fileName)) {
        // The dialog keeps the name even when writing fails: the next Build starts with it.
        dlgSavePressCurves.fileName = *fileName;
        ensurePressCurvesFileApart(*fileName, {.curveFile = labelRealFileName->text()});
        std::optional<QByteArray> replacedBytes = bytesBeforeReplacing(*fileName);
        leftFiles = writePressCurvesFile(*fileName, *newContents);
        keepBuiltCurves(*newContents, curveType, *fileName, std::move(replacedBytes));
        displayPressCurvesFile(*newContents);
    } else {
        showMessage(UserMessage::SaveError);
    }
    setLabelText(labelPressCurveFilename, dlgSavePressCurves.fileName);
    // Saved, but with a file of the save's own that it could not remove: the box the save's
    // errors come in names it.
    if (!leftFiles.isEmpty())
        dialogs.showUnexpectedError(this, leftFiles);
}

// The mode group shows the modes in their order, so a button's index is its mode's.
CurveType TfPressCurves::selectedCurveType() const
{
    return curveTypes[static_cast<std::size_t>(RadioGroupG7Options->itemIndex())];
}

void TfPressCurves::keepBuiltCurves(const PressCurvesText& text, CurveType curveType, const QString& fileName,
                                    std::optional<QByteArray> replacedBytes)
{
    builtCurves = BuiltCurves{text, curveType, labelRealFileName->text(), fileName, std::move(replacedBytes)};
    actionShowCurves->setEnabled(true);
    if (shownCurves && shownCurves->isVisible())
        passBuiltCurves();
}

// The curves window draws the built curves and refuses to save its picture over their files.
void TfPressCurves::passBuiltCurves()
{
    shownCurves->setPoints(curvePointsOf(builtCurves->text, builtCurves->curveType));
    shownCurves->setReplacedFile(builtCurves->fileName, builtCurves->replacedBytes);
    shownCurves->setCurveFile(builtCurves->curveFileName);
}

// The curves belong to the file that was built: once another is opened, none are shown until
// its Build writes a file.
void TfPressCurves::forgetBuiltCurves()
{
    builtCurves.reset();
    actionShowCurves->setEnabled(false);
    if (shownCurves) {
        shownCurves->clearComparison();
        shownCurves->setReplacedFile(QString(), std::nullopt);
        shownCurves->setCurveFile(QString());
        shownCurves->setPoints({});
        shownCurves->close();
    }
}

void TfPressCurves::showPressCurvesContextMenu(const QPoint& position)
{
    QMenu* menu = MemoPressCurves->createStandardContextMenu(position);
    menu->addSeparator();
    menu->addAction(actionShowCurves);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(MemoPressCurves->viewport()->mapToGlobal(position));
}

void TfPressCurves::showCurves()
{
    if (!builtCurves)
        return;
    if (!shownCurves)
        shownCurves = new CurvesWindow(dialogs, this);
    const BusyCursor busy;
    passBuiltCurves();
    shownCurves->show();
    shownCurves->raise();
    shownCurves->activateWindow();
}

void TfPressCurves::displayPressCurvesFile(const PressCurvesText& text)
{
    if (text.lines.isEmpty())
        return;
    MemoPressCurves->setPressCurves(text);
}

void TfPressCurves::btnHelpClick()
{
    // The browser's answer is not awaited, and a page that cannot be opened shows nothing.
    openHelpPage(QString::fromUtf16(helpPageAddress));
}

void TfPressCurves::showMessage(UserMessage message)
{
    dialogs.showMessage(this, message);
}

void TfPressCurves::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anchors.apply(size());
}

void TfPressCurves::changeEvent(QEvent* event)
{
    // One build uses one separator; a new one is read when the user's locale changes.
    if (event->type() == QEvent::LocaleChange)
        decimalSeparator = defaultDecimalSeparator();
    QWidget::changeEvent(event);
}

}
