/*
 * Runs the real window through its own buttons and compares what it shows with what it should
 * show. The fixture's open and build script a dialog's answer and run the command, look() takes a
 * snapshot of the visible state, and dialogs.log holds the dialogs and boxes in order. Many tests
 * take a snapshot, run a command and compare again. The log grows through a test, so mid(n) skips
 * the entries of earlier steps.
 */
#include "window_fixture.h"

#include "curve_text_box.h"
#include "mode_tool_tip.h"
#include "patch_walk.h"
#include "radio_group.h"
#include "test_support.h"

#include <QFile>
#include <QTest>
#include <functional>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace orvanel::testing {
namespace {

// Compared for exact equality, so a near shade of blue does not count.
const QColor pureBlue(0, 0, 255);

// Checks the untouched window: places, texts, colours, fonts, focus order and the options of the
// text boxes. No command runs, so the log has to be empty at the end.
TEST_F(WindowTest, StartsEmptyWithEveryControlAsDesigned)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillmere: Orvanel"));
    EXPECT_EQ(window.size(), QSize(674, 337));
    EXPECT_EQ(window.font().pixelSize(), 11);
    for (int size : {16, 20, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(window.windowIcon().availableSizes().contains(QSize(size, size))) << size;

    struct Control {
        const char* name;
        QRect place; // an empty size: the label sizes itself to its text
        QString text;
        bool blue;
        bool bold;
    };
    const Control controls[] = {
        {"buttonCGATS_Open", {8, 8, 137, 25}, "Open Curve CGATS File", true, true},
        {"buttonBuildWasatchPressCurve", {8, 31, 137, 25}, "Build Wasatch File", true, true},
        {"labelDensityFileName", {151, 13, 0, 0}, "", true, false},
        {"labelPressCurveFilename", {151, 37, 0, 0}, "pressCurves", true, false},
        {"Label1", {459, 2, 0, 0}, "G7 Press Curves Options", true, false},
        {"RadioGroupG7Options", {421, 8, 200, 34}, "", true, false},
        {"btnHelp", {622, 8, 44, 25}, "Help", false, true},
        {"memoG7CGATS", {8, 56, 338, 273}, leftBoxInitialLine, false, false},
        {"MemoPressCurves", {352, 56, 314, 273}, rightBoxInitialLine, false, false},
        {"labelRealFileName", {8, 255, 0, 0}, "labelRealFileName", false, false},
    };
    // Controls are found by object name, which makes these names part of what is tested: a renamed
    // control fails at the ASSERT, before its null pointer is used.
    for (const Control& expected : controls) {
        SCOPED_TRACE(expected.name);
        auto* control = window.findChild<QWidget*>(QLatin1String(expected.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->pos(), expected.place.topLeft());
        // The size of a label that fits its text depends on the font, so its position alone is
        // checked.
        if (!expected.place.size().isEmpty()) {
            EXPECT_EQ(control->size(), expected.place.size());
        }
        // Stays empty for a control that is none of the three types, which is what the table
        // expects of the mode group.
        QString text;
        if (auto* button = qobject_cast<QPushButton*>(control))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* box = qobject_cast<CurveTextBox*>(control))
            text = box->toPlainText();
        EXPECT_EQ(text, expected.text);
        // A push button draws its text in ButtonText and the other controls in WindowText, so
        // reading one role for all would miss a colour.
        const QPalette::ColorRole role = qobject_cast<QPushButton*>(control) ? QPalette::ButtonText : QPalette::WindowText;
        const QColor textColour = control->palette().color(QPalette::Active, role);
        // Checked both ways: a control listed as not blue fails if it turns blue.
        EXPECT_EQ(textColour == pureBlue, expected.blue);
        EXPECT_EQ(control->font().bold(), expected.bold);
        EXPECT_EQ(control->font().pixelSize(), 11);
    }

    EXPECT_EQ(window.RadioGroupG7Options->itemIndex(), 0) << "Standard";
    QStringList modes;
    for (QRadioButton* button : window.RadioGroupG7Options->buttons()) {
        modes.append(button->text());
        EXPECT_EQ(button->palette().color(QPalette::WindowText), pureBlue);
        EXPECT_EQ(button->y(), window.RadioGroupG7Options->buttons().front()->y()) << "one row";
    }
    EXPECT_EQ(modes, QStringList({"Standard", "Reflect", "Invert"}));
    EXPECT_FALSE(window.labelRealFileName->isVisible());

    for (CurveTextBox* box : {window.memoG7CGATS, window.MemoPressCurves}) {
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByKeyboard) << "select and copy";
        EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
        EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    for (QPushButton* button : {window.buttonCGATS_Open, window.buttonBuildWasatchPressCurve, window.btnHelp}) {
        // A default button would be pressed by Enter while the focus is elsewhere.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        EXPECT_TRUE(button->shortcut().isEmpty());
    }

    // Tab order from 0: Open, left box, Build, the mode group, right box, Help.
    QStringList tabOrder;
    // The focus chain is a ring through all the window's widgets, so the walk ends when it is back
    // at the Open button. Widgets that Tab skips are passed over, and one without a name counts
    // under its parent's.
    QWidget* next = window.buttonCGATS_Open;
    do {
        if (next->focusPolicy() & Qt::TabFocus)
            tabOrder.append(next->objectName().isEmpty() ? next->parentWidget()->objectName() : next->objectName());
        next = next->nextInFocusChain();
    } while (next != window.buttonCGATS_Open);
    // The radio buttons all report the group's name; one entry is kept, at the place where the
    // group first comes up.
    tabOrder.removeDuplicates();
    EXPECT_EQ(tabOrder, QStringList({"buttonCGATS_Open", "memoG7CGATS", "buttonBuildWasatchPressCurve",
                                     "RadioGroupG7Options", "MemoPressCurves", "btnHelp"}));

    // The state at the start differs from the empty state in one field: the hidden label still
    // holds its own name as text.
    Look start = emptyLook();
    start.realFileName = QStringLiteral("labelRealFileName");
    EXPECT_EQ(look(), start);
    EXPECT_TRUE(dialogs.log.isEmpty());
}

// Opens a file into a fresh window, builds, then opens another. The second open must clear the
// built text from the right box, yet the label keeps the path of the save.
TEST_F(WindowTest, AcceptedOpenLoadsFromEitherStateAndResetsTheRightBox)
{
    const QString first = file("first.txt", twoPatchCurve());
    open(first);
    // The box shows newlines where the file has CR LF, and no break after the last line, so the
    // final one is cut off.
    const Look loaded{QString::fromLatin1(twoPatchCurve()).replace("\r\n", "\n").chopped(1),
                      "first.txt", first, true, rightBoxInitialLine, "pressCurves"};
    EXPECT_EQ(look(), loaded);

    const QString saved = folder.filePath("pressCurves");
    build(saved);
    EXPECT_EQ(window.MemoPressCurves->toPlainText(), twoPatchStandardText());

    const QString second = file("second curve", curveFile({"1\t0\t0\t0\t0\t0", "2\t10\t9\t9\t9\t9"}));
    open(second);
    const Look reloaded{QString::fromLatin1(readFile(second)).replace("\r\n", "\n").chopped(1),
                        "second curve", second, true, rightBoxInitialLine, saved};
    EXPECT_EQ(look(), reloaded);
    // The second open dialog starts from the path of the file opened before.
    EXPECT_EQ(dialogs.log, QStringList({"open dialog:  | ANSI", "save dialog: pressCurves",
                                        "open dialog: " + first + " | ANSI"}));
}

TEST_F(WindowTest, LoadedLinesAreKeptExactlyAsRead)
{
    // A paragraph separator inside a line is one more character of that line, not a break.
    QByteArray text = twoPatchCurve();
    // Puts a UTF-8 byte order mark and the separator U+2029 into the first line. The literal is
    // split after the mark because C is a hexadecimal digit, and "\xbfC" would be read as one
    // escape.
    text.replace(0, text.indexOf("\r\n"), "\xef\xbb\xbf" "Curve\xe2\x80\xa9x");
    const QString path = file("odd.txt", text);
    open(path);
    ASSERT_TRUE(window.buttonBuildWasatchPressCurve->isEnabled());
    // The mark is gone from the text and the separator is kept. Had it been taken as a break, the
    // count below would be 10.
    EXPECT_EQ(window.memoG7CGATS->lines().at(0), QStringView(u"Curve\u2029x"));
    EXPECT_EQ(window.memoG7CGATS->lines().count(), 9);
}

// A cancelled open must leave even a built window as it was: loaded text, built text and both
// labels.
TEST_F(WindowTest, CancelledOpenChangesNothing)
{
    open(file("curve.txt", twoPatchCurve()));
    build(folder.filePath("out"));
    const Look before = look();
    click(window.buttonCGATS_Open); // no answer scripted: the dialog is cancelled
    EXPECT_EQ(look(), before);
    // The open, the save and the cancelled open, with no box after it.
    EXPECT_EQ(dialogs.log.size(), 3);
}

TEST_F(WindowTest, SavedBuildWritesTheFileShowsItAndNamesItInTheLabel)
{
    open(file("curve.txt", twoPatchCurve()));
    const Look loaded = look();
    const QString saved = folder.filePath("pressCurves"); // no extension is added
    build(saved);

    Look expected = loaded;
    expected.rightBox = twoPatchStandardText();
    expected.pressCurveFilename = saved;
    EXPECT_EQ(look(), expected);
    // The file has what the box shows, with CR LF for each newline and one more after the last
    // line.
    QByteArray bytes = twoPatchStandardText().toLatin1().replace("\n", "\r\n") + "\r\n";
    EXPECT_EQ(readFile(saved), bytes);
    EXPECT_EQ(bytes.size(), 146);
}

// A cancel is tried before the first save and again after one, since the name in the dialog and
// the label differ between the two.
TEST_F(WindowTest, CancelledSaveShowsTheSaveErrorAndTheDialogsUnchangedName)
{
    open(file("curve.txt", twoPatchCurve()));
    const Look loaded = look();
    // nullopt stands for the dialog's Cancel.
    build(std::nullopt);
    EXPECT_EQ(look(), loaded) << "the label keeps \"pressCurves\" until a save";
    EXPECT_EQ(dialogs.log.mid(1), QStringList({"save dialog: pressCurves", saveErrorBox}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"curve.txt"})) << "nothing written";

    const QString saved = folder.filePath("first");
    build(saved);
    const Look built = look();
    build(std::nullopt);
    EXPECT_EQ(look(), built);
    EXPECT_EQ(window.labelPressCurveFilename->text(), saved);
    // The first three entries are the open, the cancelled save and its box. The last dialog starts
    // from the path saved just before.
    EXPECT_EQ(dialogs.log.mid(3), QStringList({"save dialog: pressCurves", "save dialog: " + saved, saveErrorBox}));
}

TEST_F(WindowTest, SecondSaveStartsFromTheFirstPathAndReplacesWithoutAsking)
{
    open(file("curve.txt", twoPatchCurve()));
    const QString first = folder.filePath("first");
    // The target exists and has 500 bytes where the build writes 146, so a write that left the old
    // tail would show in the size.
    const QString second = file("second", QByteArray(500, 'x'));
    build(first);
    selectMode(CurveType::Invert); // changes nothing on screen; the next build uses it
    EXPECT_EQ(window.MemoPressCurves->toPlainText(), twoPatchStandardText());
    build(second);

    // Two save dialogs and nothing else: replacing an existing file brings up no question.
    EXPECT_EQ(dialogs.log.mid(1), QStringList({"save dialog: pressCurves", "save dialog: " + first}));
    EXPECT_EQ(window.labelPressCurveFilename->text(), second);
    EXPECT_TRUE(window.MemoPressCurves->toPlainText().startsWith("CYAN 1E+030 1E+030 2 0.55 0.5 1 1\n"));
    EXPECT_EQ(readFile(second).size(), 146) << "the longer file is replaced completely";
}

// Failures of the Open command: from a loaded and built window and from an empty one, each ends
// in the empty state; the press-curve label keeps the path of the last save.
TEST_F(WindowTest, FailedOpenLeavesTheEmptyStateAndShowsOneBox)
{
    // The rows hold functions because the temporary folder is known only when the test runs, and
    // some of the box texts contain the path.
    struct Row {
        const char* name;
        std::function<QString(const QTemporaryDir&)> path;
        std::function<QString(const QString& path)> box;
    };
    // Makes the function for a fixed text. The path is filled in only where the text has a %1,
    // since QString::arg warns when there is no place for its value.
    auto unexpected = [](const char* text) {
        return [text](const QString& path) {
            const QString box = "unexpected-error box: " + QString::fromUtf8(text);
            return box.contains(u"%1") ? box.arg(path) : box;
        };
    };
    // The system's own text for a file that cannot be opened, with the period appended.
    auto readErrorBox = [](const QString& path) { return "unexpected-error box: " + readWholeFileError(path) + "."; };
    const Row rows[] = {
        {"refused by the check", [](const QTemporaryDir& f) { return writeFile(f, "refused.txt", "Not a curve\r\n"); },
         [](const QString&) { return inputErrorBox; }},
        {"missing", [](const QTemporaryDir& f) { return f.filePath("missing.txt"); },
         readErrorBox},
        {"a folder", [](const QTemporaryDir& f) { return f.path(); },
         readErrorBox},
        {"empty", [](const QTemporaryDir& f) { return writeFile(f, "empty.txt", ""); },
         unexpected("List index out of bounds (0)")},
        {"undecodable", [](const QTemporaryDir& f) { return writeFile(f, "bad.txt", "\xef\xbb\xbf" "Curve\xff\r\n"); },
         unexpected("No mapping for the Unicode character exists in the target multi-byte code page.")},
    };
    // The rows share one window, so each begins by loading and building again; that way a failed
    // open always has something to clear.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.log.clear();
        open(file("curve.txt", twoPatchCurve()));
        const QString saved = folder.filePath("pressCurves");
        build(saved);

        const QString path = row.path(folder);
        open(path);
        EXPECT_EQ(look(), emptyLook(saved));
        // The first two entries belong to the good open and the build. The dialog then starts from
        // the good file, and one box follows.
        EXPECT_EQ(dialogs.log.mid(2), QStringList({"open dialog: " + folder.filePath("curve.txt") + " | ANSI",
                                                   row.box(path)}));
        // The dialog now starts from the path that failed, so a failed open still leaves its name
        // there.
        open(path); // and from the empty state
        EXPECT_EQ(look(), emptyLook(saved));
        EXPECT_EQ(dialogs.log.mid(4), QStringList({"open dialog: " + path + " | ANSI", row.box(path)}));
    }
}

// Enables the button by hand to reach a check that the disabled button otherwise hides.
TEST_F(WindowTest, BuildWithoutLoadedLinesShowsTheInputMissingMessage)
{
    // Build is disabled while the left box holds its one initial line; the guard stands behind it.
    window.buttonBuildWasatchPressCurve->setEnabled(true);
    const Look before = look();
    click(window.buttonBuildWasatchPressCurve);
    EXPECT_EQ(look(), before);
    EXPECT_EQ(dialogs.log, QStringList({inputMissingBox}));
}

// Build checks the lines again as they stand in the left box. Replacing them after a good open is
// how the test gets refused lines there.
TEST_F(WindowTest, RefusedRecheckShowsTwoBoxesAndOpensNoSaveDialog)
{
    open(file("curve.txt", twoPatchCurve()));
    window.memoG7CGATS->setLines(LineList::fromText(QStringLiteral("Curve\nno header line")));
    const Look before = look();
    build(folder.filePath("never"));
    EXPECT_EQ(look(), before);
    EXPECT_EQ(dialogs.log.mid(1), QStringList({inputErrorBox, inputErrorBox}));
}

// These files pass the check made on opening, and the bad line is found only when its values are
// converted. The window must stay loaded, with nothing written.
TEST_F(WindowTest, BuildEndedByAConversionErrorOpensNoSaveDialogAndChangesNothing)
{
    // In "too few words" the words have indexes 0 to 2, so 3 is the first one missing. A 1 with
    // 400 zeros is far above the largest double, about 1.8E+308. The comma in 45,5 splits the line
    // into 7 columns instead of 6.
    const struct {
        const char* name;
        QByteArray dataLine;
        QString box;
    } rows[] = {
        {"no number", "2\t50\t45\tx\t46\t52", "'x' is not a valid floating point value."},
        {"too large", "2\t50\t1" + QByteArray(400, '0') + "\t47\t46\t52", "Floating point overflow."},
        {"too few words", "2\t50\t45", "List index out of bounds (3)"},
        {"a decimal comma", "2\t50\t45,5\t47\t46\t52",
         "Line 8 of the curve file has 7 columns where its header names 6: \"2<TAB>50<TAB>45,5<TAB>47<TAB>46<TAB>52\". "
         "A decimal comma? It splits a number in two."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.log.clear();
        open(file("curve.txt", curveFile({"1\t0\t0\t0\t0\t0", row.dataLine})));
        const Look before = look();
        build(folder.filePath("never"));
        EXPECT_EQ(look(), before);
        EXPECT_EQ(dialogs.log.mid(1), QStringList({"unexpected-error box: " + row.box}));
        EXPECT_FALSE(QFile::exists(folder.filePath("never")));
        // No save dialog came up to take the scripted answer, so it is removed and the next row
        // starts with an empty queue.
        dialogs.saveAnswers.clear();
    }
}

// The dialog and the label remember different things: after a failed write the label still names
// the last good save, while the next dialog starts from the path that failed.
TEST_F(WindowTest, UnwritableOutputKeepsTheBoxAndLabelButTheDialogKeepsTheName)
{
    open(file("curve.txt", twoPatchCurve()));
    const QString saved = folder.filePath("pressCurves");
    build(saved);
    const Look built = look();

    // Its parent folder does not exist, so the file can't be created.
    const QString unwritable = folder.filePath("no such folder/pressCurves");
    build(unwritable);
    EXPECT_EQ(look(), built);
    EXPECT_EQ(dialogs.log.mid(2), QStringList({"save dialog: " + saved,
        "unexpected-error box: " + unwritableFileError(unwritable) + "."}));

    build(std::nullopt);
    EXPECT_EQ(dialogs.log.mid(4), QStringList({"save dialog: " + unwritable, saveErrorBox}));
    // Cancelling puts the dialog's remembered name into the label, here the path that could not be
    // written.
    EXPECT_EQ(window.labelPressCurveFilename->text(), unwritable);
}

// A save dialog answered with the loaded curve file, under any of its names, ends as a write
// error does: the curve stays as it was, nothing else is written, the box and label unchanged.
TEST_F(WindowTest, TheCurveFileAsTheSaveTargetIsRefused)
{
    const QString curve = file("curve.txt", twoPatchCurve());
    open(curve);
    const QString saved = folder.filePath("pressCurves");
    build(saved);
    const Look built = look();
    // The dialog starts from the name it was last answered with, even a refused one, so the
    // expected name moves on with each pass.
    QString previousName = saved;
    for (const NameOfAFile& name : namesOfOneFile(curve)) {
        SCOPED_TRACE(name.way);
        // Listed again before each attempt and with hidden files, so a temporary file left by a
        // refused save would show as a difference.
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        dialogs.log.clear();
        build(name.path);
        EXPECT_EQ(look(), built);
        EXPECT_EQ(dialogs.log, QStringList({"save dialog: " + previousName,
            "unexpected-error box: Cannot write the press-curves file \"" + name.path
                + "\": it is the curve file being converted, \"" + curve + "\"."}));
        EXPECT_EQ(readFile(curve), twoPatchCurve());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
        previousName = name.path;
    }
}

// The log shows the encoding a dialog starts with, not the one picked in it, so each choice
// appears in the entry after it.
TEST_F(WindowTest, EncodingChoiceIsRememberedEitherWayAndChangesNothing)
{
    const QString path = file("utf8 without mark.txt", twoPatchCurve());
    // Cancels, but with entry 4 picked; the next dialog starts at UTF-8, so the choice is kept
    // even then.
    dialogs.openAnswers.push_back({std::nullopt, 4});
    click(window.buttonCGATS_Open);
    open(path, 2);
    const Look withUnicode = look();
    open(path, 0);
    // The same file opened with entries 2 and 0 looks the same, so the choice does not affect how
    // the text is read.
    EXPECT_EQ(look(), withUnicode);
    click(window.buttonCGATS_Open);
    EXPECT_EQ(dialogs.log, QStringList({"open dialog:  | ANSI", "open dialog:  | UTF-8",
                                        "open dialog: " + path + " | Unicode", "open dialog: " + path + " | ANSI"}));
    // The last dialog had no scripted answer and gave back the encoding it was shown with.
    EXPECT_EQ(window.dlgOpenCGATS_File.encodingIndex, 0);
}

// Compares every control with its place in the 674 by 337 window, once larger and once smaller.
TEST_F(WindowTest, ResizingFollowsTheAnchors)
{
    // Label1 is as large as its text, so its first geometry is taken from the window instead of
    // being written as a constant.
    const QRect leftLabel1 = window.Label1->geometry();
    for (const QSize size : {QSize(874, 437), QSize(474, 237)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QTRY_COMPARE(window.size(), size); // no minimum size
        // At 874 by 437 these are 200 and 100: the right box becomes 514 wide, both boxes 373
        // high, and the mode group moves to x = 621. At 474 by 237 they are -200 and -100.
        const int wider = size.width() - 674;
        const int taller = size.height() - 337;
        EXPECT_EQ(window.memoG7CGATS->geometry(), QRect(8, 56, 338, 273 + taller));
        EXPECT_EQ(window.MemoPressCurves->geometry(), QRect(352, 56, 314 + wider, 273 + taller));
        EXPECT_EQ(window.Label1->geometry(), leftLabel1.translated(wider, 0));
        EXPECT_EQ(window.RadioGroupG7Options->geometry(), QRect(421 + wider, 8, 200, 34));
        EXPECT_EQ(window.btnHelp->geometry(), QRect(622 + wider, 8, 44, 25));
        EXPECT_EQ(window.buttonCGATS_Open->geometry(), QRect(8, 8, 137, 25));
        EXPECT_EQ(window.buttonBuildWasatchPressCurve->geometry(), QRect(8, 31, 137, 25));
        EXPECT_EQ(window.labelDensityFileName->pos(), QPoint(151, 13));
        EXPECT_EQ(window.labelPressCurveFilename->pos(), QPoint(151, 37));
    }
}

TEST_F(WindowTest, ModeToolTipShowsOverTheGroupAndItsButtonsOnly)
{
    // Sends the tooltip event straight to the widget, so no mouse has to rest there. The old
    // tooltip is hidden first and given time to go; otherwise it could be taken for the new one.
    auto showsToolTip = [](QWidget* widget) {
        QToolTip::hideText();
        QTest::qWait(400); // Qt hides a tooltip after a short fade
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(showsToolTip(window.Label1), QString());
    EXPECT_EQ(showsToolTip(window.buttonCGATS_Open), QString());
    // The buttons are tried as well as the group, because over a button the event goes to the
    // button.
    QList<QWidget*> group({window.RadioGroupG7Options});
    for (QRadioButton* button : window.RadioGroupG7Options->buttons())
        group.append(button);
    for (QWidget* widget : group) {
        SCOPED_TRACE(qPrintable(widget->objectName() + widget->property("text").toString()));
        EXPECT_EQ(showsToolTip(widget), "* Standard: Normal G7 Press Curve.\n* Reflect: Mirror on 45 degree axis.\n"
                                        "* Invert: Mirror axis and curve.\nStandard Option Recommended");
        // The event sent above skips the delay, so the half second is read from the widget's
        // style.
        EXPECT_EQ(widget->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget), 500);
    }
    QToolTip::hideText();
}

// A file built through the window is the converter's file, byte for byte, in every mode.
TEST_F(WindowTest, BuiltFileIsTheConvertersFile)
{
    // Patches that the modes treat differently, one that Reflect drops, one that all drop.
    const QString input = file("curve.txt", curveFile({"1\t0\t0\t0\t0\t0", "2\t20\t10\t12\t11\t13",
        "3\t50\t45\t47\t46\t52", "4\t80\t95\t70\t60\t85", "5\t90\t100\t120\t80\t70", "6\t100\t100\t100\t100\t100"}));
    // One open serves all the modes: a build leaves the loaded lines in place.
    open(input);
    for (CurveType curveType : curveTypes) {
        const QString mode = curveTypeName(curveType);
        SCOPED_TRACE(qPrintable(mode));
        selectMode(curveType);
        // Names carry the mode, so no output is compared with a file left from another mode.
        const QString fromWindow = folder.filePath("window-" + mode);
        const QString fromConverter = folder.filePath("converter-" + mode);
        build(fromWindow);
        ASSERT_EQ(QProcess::execute(QStringLiteral(ORVANEL_CONVERT_PATH), {"--mode", mode, input, fromConverter}), 0);
        // Two empty results would be equal, so the comparison below needs this check to mean
        // something.
        EXPECT_FALSE(readFile(fromWindow).isEmpty());
        EXPECT_EQ(readFile(fromWindow), readFile(fromConverter));
    }
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgram)
{
    bool stuck = false;
    // With a delay of 0 the close runs once exec has started its event loop, as a user's click
    // would.
    QTimer::singleShot(0, &window, &QWidget::close);
    // Ends the loop after 5 seconds if closing did not. quit also makes exec return 0, so the flag
    // is what tells the two endings apart.
    QTimer::singleShot(5000, [&] { stuck = true; QApplication::quit(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(stuck);
}

}
}
