// The text boxes against the read-only QPlainTextEdit they stand in for: the same pixels, the
// same scroll bars, the same caret and selection after the same keys and clicks.
#include "curve_text_box.h"
#include "line_list.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

// The box as it was: a QPlainTextEdit with the settings the window gave it.
QPlainTextEdit* plainTextBox(QWidget* parent)
{
    // The settings here decide the geometry under test: without wrapping a line is one row, and
    // with both scroll bars always on the viewport keeps its size whatever the text.
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    box->setUndoRedoEnabled(false);
    return box;
}

// Gives count + 3 lines: two headers and an empty line, then the data, so curveLines(60) ends at
// line index 62.
QStringList curveLines(int count)
{
    QStringList lines{u"CGATS.17"_s, u"SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tAVAILABLE"_s, u""_s};
    // The numbers vary in width from line to line, so tabs and line ends fall at different places.
    // For i = 15 the fields are 16, 5, 2.25, 45.5, 0 and "WAVE Ty.0"; %2 is used twice.
    for (int i = 0; i < count; ++i)
        lines.append(u"%1\t%2\t%3.25\t4%2.5\t0\tWAVE Ty.%4"_s.arg(i + 1).arg(i * 7 % 100).arg(i % 13).arg(i % 3));
    return lines;
}

// Where the horizontal scroll bar ends when the widest line, as Qt measures it, ends in view.
int widestScrollEnd(const QStringList& lines, const QWidget* box)
{
    // Kept as a fraction until the end, because rounding each line first could move the result by
    // a pixel.
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, QFontMetricsF(box->font()).horizontalAdvance(line));
    // Adds 4 pixels on each side, cuts to whole pixels and takes off the visible width: a widest
    // line of 400.6 in a viewport of 320 gives 408 - 320 = 88. Text that fits gives 0. The cast is
    // unchecked, so box has to be a scroll area.
    return std::max(0, int(widest + 2 * 4) - static_cast<const QAbstractScrollArea*>(box)->viewport()->width());
}

// Holds a real QPlainTextEdit and the view under test in one window, with the same font, size and
// text. A test does the same thing to both and compares them, so the expected values come from Qt
// itself and not from constants.
class SideBySide : public ::testing::Test {
protected:
    // The boxes exist before this body runs, through their member initialisers, so the font set on
    // the window reaches both as its children.
    SideBySide()
    {
        // A size in pixels keeps the text the same height whatever the screen's resolution.
        QFont font(u"Sans Serif"_s);
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(11);
        window.setFont(font);
        window.resize(700, 300);
        plain->setGeometry(8, 8, 338, 273);
        view->setGeometry(352, 8, 338, 273);
        window.show();
        // Keyboard focus, and with it the caret, needs an active window.
        QApplication::setActiveWindow(&window);
    }

    // Gives both boxes the same text. A line break counts as one character in the joined text,
    // which is why a single offset can name the same place in either box.
    void show(const QStringList& lines)
    {
        plain->setPlainText(lines.join(u'\n'));
        LineList list;
        for (const QString& line : lines)
            list.append(line);
        view->setLines(std::move(list));
    }

    // Where the offset lies in the view's lines.
    TextPosition position(int offset) const { return view->positionAt(offset); }

    // The anchor may lie after the caret, for a selection made backwards; both boxes are told the
    // two ends in that order, not sorted.
    void select(int anchor, int caret)
    {
        QTextCursor cursor(plain->document());
        // The first call moves both ends to the anchor, and KeepAnchor then moves the caret alone.
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        view->setSelection(position(anchor), position(caret));
    }

    // Top counts lines and left counts pixels. A scroll bar cuts a value to its range, so a row
    // may pass 1000 or 10000000 to mean the end.
    void scrollTo(int top, int left)
    {
        for (QAbstractScrollArea* box : {static_cast<QAbstractScrollArea*>(plain), static_cast<QAbstractScrollArea*>(view)}) {
            box->verticalScrollBar()->setValue(top);
            box->horizontalScrollBar()->setValue(left);
        }
    }

    // Both carets and selections as offsets into the whole text.
    std::pair<int, int> plainSelection() const { return {plain->textCursor().anchor(), plain->textCursor().position()}; }
    std::pair<int, int> viewSelection() const
    {
        return {int(view->offsetOf(view->anchor())), int(view->offsetOf(view->caret()))};
    }

    // Declared before the boxes because it is their parent: it must be constructed first, and its
    // destructor deletes them.
    QWidget window;
    QPlainTextEdit* plain = plainTextBox(&window);
    CurveTextBox* view = new CurveTextBox(&window);
};

// Each row sets text, selection, focus and scroll position in both boxes, then compares the scroll
// bars and an image of the two viewports. The view's own horizontal maximum is checked against the
// font's measurements.
TEST_F(SideBySide, DrawsTheSamePixelsAndScrollBars)
{
    struct Row {
        const char* name;
        QStringList lines;
        std::pair<int, int> selection; // anchor and caret offsets
        bool focused;
        std::pair<int, int> scroll;    // vertical and horizontal values
    };
    const QStringList curve = curveLines(60);
    // "CGATS.17" has 8 characters and its break one more, so the second line starts at offset 9
    // and 8 is the first line's end. The selection from 9 + 3 to 9 + 90 crosses the empty third
    // line and stops at column 15 of the fifth.
    const int secondLine = int(curve[0].size()) + 1;
    // 20 characters and 8000 repeats of 22 make 176020, so column 100000 is far from both ends. In
    // the row that puts "x" above it, the 2 added to the offsets is that line and its break.
    const QString longLine = u"CYAN 1E+030 1E+030 2"_s + u" 0.25 0.731456\t0.5 0.5"_s.repeated(8000);
    const Row rows[] = {
        {"initial line", {u"Curve2 or Curve3 CGATS File"_s}, {0, 0}, false, {0, 0}},
        {"initial line, focused", {u"Wasatch Press Curves File (pressCurves)"_s}, {0, 0}, true, {0, 0}},
        {"curve file lines", curve, {0, 0}, false, {0, 0}},
        {"selection over lines and an empty one", curve, {secondLine + 3, secondLine + 90}, false, {0, 0}},
        {"selection, focused", curve, {secondLine + 90, secondLine + 3}, true, {0, 0}},
        {"selection over short lines' ends", {u"abc"_s, u"defgh"_s, u"WAVE"_s}, {1, 12}, false, {0, 0}},
        {"caret at a line's end, focused", curve, {secondLine - 1, secondLine - 1}, true, {0, 0}},
        {"scrolled down", curve, {0, 0}, false, {5, 0}},
        {"scrolled to the last line", curve, {0, 0}, false, {1000, 0}},
        {"scrolled right", curve, {secondLine + 20, secondLine + 200}, false, {3, 37}},
        {"one line", {u"CYAN 1E+030 1E+030 2"_s + u" 0.25 0.731456"_s.repeated(60)}, {2, 30}, false, {0, 300}},
        {"a long line, far right", {u"x"_s, longLine, u"y"_s}, {2 + 100000, 2 + 100020}, false, {0, 1200000}},
        {"a long line, at its end", {longLine, u"y"_s}, {int(longLine.size()) - 30, int(longLine.size()) - 2}, false, {0, 10000000}},
    };
    QApplication::setCursorFlashTime(0); // a caret that never blinks, for the pictures
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show(row.lines);
        if (row.focused) {
            plain->setFocus();
        }
        // Set before the scrolling below, since a QPlainTextEdit brings its cursor into view when
        // the cursor is set.
        select(row.selection.first, row.selection.second);
        if (row.focused) {
            view->setFocus();
            QApplication::processEvents();
        }
        scrollTo(row.scroll.first, row.scroll.second);
        // Runs over the two getters as member pointers, so both bars get the same three checks.
        for (auto bar : {&QAbstractScrollArea::verticalScrollBar, &QAbstractScrollArea::horizontalScrollBar}) {
            EXPECT_EQ((view->*bar)()->pageStep(), (plain->*bar)()->pageStep());
            EXPECT_EQ((view->*bar)()->singleStep(), (plain->*bar)()->singleStep());
            EXPECT_EQ((view->*bar)()->value(), (plain->*bar)()->value());
        }
        EXPECT_EQ(view->verticalScrollBar()->maximum(), plain->verticalScrollBar()->maximum());
        // A QPlainTextEdit knows the width of the lines it has laid out so far; the view knows
        // every line's from the start, which is what Qt measures of the widest.
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), widestScrollEnd(row.lines, view));
        if (row.focused) {
            // Each box drawn while it holds the focus, as the user sees it.
            plain->setFocus();
            // Taken before the focus moves on: one window has one focus widget, so the two carets
            // can't be pictured together.
            const QImage plainPicture = plain->viewport()->grab().toImage();
            view->setFocus();
            EXPECT_TRUE(view->viewport()->grab().toImage() == plainPicture);
        } else {
            // Takes the focus from both boxes, which leaves neither with a caret and gives both
            // selections their unfocused colours.
            window.setFocus();
            EXPECT_TRUE(view->viewport()->grab().toImage() == plain->viewport()->grab().toImage());
        }
        // HasFailure covers the whole test so far, so after a first failing row the later rows'
        // pictures are saved too. With SAVEALL set they are saved in any case.
        if (!HasFailure() && !qEnvironmentVariableIsSet("SAVEALL"))
            continue;
        plain->viewport()->grab().save(u"/tmp/h3probe/plain-%1.png"_s.arg(row.name));
        view->viewport()->grab().save(u"/tmp/h3probe/view-%1.png"_s.arg(row.name));
    }
    // The flash time belongs to the application, so it would otherwise stay at 0 for the tests
    // that run after this one.
    QApplication::setCursorFlashTime(1000);
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Sends one key sequence to both boxes from the same caret and compares where anchor and caret
// end, how far the boxes scrolled and what text is selected.
TEST_F(SideBySide, KeysMoveTheCaretAndSelectAsInAPlainTextEdit)
{
    struct Row {
        const char* name;
        TextPosition start;
        std::vector<Key> keys;
    };
    // Starts are line and column, counted from 0. From {0, 6} three steps right pass columns 7 and
    // 8 and end at the start of the next line; going down from {1, 20} passes the empty line,
    // where the wanted column has to be remembered.
    const Row rows[] = {
        {"right and left", {3, 4}, {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Left}}},
        {"shift+right over a line's end", {0, 6}, {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}},
        {"left from a line's start", {4, 0}, {{Qt::Key_Left}}},
        {"down through an empty line keeps the column", {1, 20}, {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}}},
        {"up keeps the column", {9, 14}, {{Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Up}}},
        {"down from the last line", {62, 3}, {{Qt::Key_Down}}},
        {"up from the first line", {0, 3}, {{Qt::Key_Up}}},
        {"end, then shift+home", {5, 3}, {{Qt::Key_End}, {Qt::Key_Home, Qt::ShiftModifier}}},
        {"ctrl+end and ctrl+home", {5, 3}, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}}},
        {"ctrl+shift+end", {5, 3}, {{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}}},
        {"words forward", {1, 0}, {{Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}}},
        {"words back", {3, 12}, {{Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}}},
        {"page down", {0, 2}, {{Qt::Key_PageDown}}},
        {"shift+page down twice", {1, 5}, {{Qt::Key_PageDown, Qt::ShiftModifier}, {Qt::Key_PageDown, Qt::ShiftModifier}}},
        {"page up near the end", {60, 2}, {{Qt::Key_PageUp}}},
        {"page down to the end and up to the start", {20, 9}, {{Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageUp}, {Qt::Key_PageUp}, {Qt::Key_PageUp}, {Qt::Key_PageUp}}},
        {"ctrl+a", {7, 2}, {{Qt::Key_A, Qt::ControlModifier}}},
    };
    show(curveLines(60));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int start = int(view->offsetOf(row.start));
        // An empty selection at the start position clears what the row before selected, and the
        // scroll back to the top makes the page keys begin from the same view.
        select(start, start);
        scrollTo(0, 0);
        for (const Key& key : row.keys) {
            QTest::keyClick(plain, key.key, key.modifiers);
            QTest::keyClick(view, key.key, key.modifiers);
        }
        EXPECT_EQ(viewSelection(), plainSelection());
        EXPECT_EQ(view->verticalScrollBar()->value(), plain->verticalScrollBar()->value());
        // QTextCursor marks a line break in its selection with U+2029, where the view gives a
        // newline.
        EXPECT_EQ(view->selectedText(), plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    }
}

// Mouse positions are in viewport pixels, so these rows also check that both boxes turn a point
// into the same character.
TEST_F(SideBySide, ClicksAndDragsSelectAsInAPlainTextEdit)
{
    show(curveLines(60));
    // Mouse events go to the viewport, the child that receives them in a scroll area, not to the
    // box itself.
    const auto both = [this](const std::function<void(QWidget*)>& act) {
        act(plain->viewport());
        act(view->viewport());
    };
    struct Row {
        const char* name;
        std::function<void(QWidget*)> act;
    };
    const Row rows[] = {
        {"click", [](QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(67, 40)); }},
        {"click right of a line's end", [](QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(300, 8)); }},
        {"click below the last line",
         [this](QWidget* box) {
             // The parent of the viewport is the scroll area. With 63 lines, 1000 is beyond the
             // range and leaves the bar at its end, with the last line in view.
             static_cast<QAbstractScrollArea*>(box->parentWidget())->verticalScrollBar()->setValue(1000);
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 265));
         }},
        {"shift+click",
         [](QWidget* box) {
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 30));
             QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 100));
         }},
        {"double click on a word", [](QWidget* box) { QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(90, 60)); }},
        {"double click on a number", [](QWidget* box) { QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(170, 73)); }},
        {"drag up and left",
         [](QWidget* box) {
             // Drags against the reading direction, so the caret has to end before the anchor.
             QTest::mousePress(box, Qt::LeftButton, {}, QPoint(180, 120));
             QTest::mouseMove(box, QPoint(100, 90));
             QTest::mouseMove(box, QPoint(45, 60));
             QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(45, 60));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Shift+click extends what is already selected, so a selection left by the row before
        // would change its result.
        select(0, 0);
        scrollTo(0, 0);
        both(row.act);
        EXPECT_EQ(viewSelection(), plainSelection());
    }
}

TEST_F(SideBySide, CopiesAndOffersTheSameContextMenu)
{
    show(curveLines(10));
    // Turns a menu into comparable text: label, object name and whether it is enabled. The caller
    // owns a menu made by createStandardContextMenu, so it is deleted once read.
    const auto entries = [](QMenu* menu) {
        QStringList shown;
        for (QAction* action : menu->actions())
            shown.append(u"%1|%2|%3"_s.arg(action->text(), action->objectName()).arg(action->isEnabled()));
        delete menu;
        return shown;
    };
    EXPECT_EQ(entries(view->createStandardContextMenu(QPoint(5, 5))), entries(plain->createStandardContextMenu(QPoint(5, 5))));

    // From inside the first line to inside the second, so the copied text holds a line break. The
    // menus are compared again because Copy depends on there being a selection.
    select(5, 40);
    EXPECT_EQ(entries(view->createStandardContextMenu(QPoint(5, 5))), entries(plain->createStandardContextMenu(QPoint(5, 5))));
    QTest::keyClick(plain, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // Without this the text copied from the plain box would still be there, and a view that copied
    // nothing would pass.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
    EXPECT_TRUE(copied.contains(u'\n'));

    // Select All, then Copy, from the view's own menu.
    QMenu* menu = view->createStandardContextMenu(QPoint(5, 5));
    // Select All is the last entry and Copy the first. The selection made above is still set when
    // the menu is created, so Copy is enabled from the start.
    menu->actions().constLast()->trigger();
    menu->actions().constFirst()->trigger();
    delete menu;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), plain->toPlainText());
}

// With no lines at all there is no valid line index for a caret, a click or a screen reader to
// use. Much of the check is that these calls return.
TEST(TextView, AnEmptyListTakesKeysClicksAndScreenReaders)
{
    CurveTextBox box;
    box.setLines(LineList());
    box.resize(200, 100);
    box.show();
    // A and C are sent with Ctrl, as Select All and Copy; the others move the caret.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_A, Qt::Key_C})
        QTest::keyClick(&box, key, key == Qt::Key_A || key == Qt::Key_C ? Qt::ControlModifier : Qt::NoModifier);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(box.toPlainText(), QString());
    EXPECT_FALSE(box.hasSelection());
    // Qt's accessibility cache owns this interface, so the test does not delete it.
    QAccessibleTextInterface* seen = QAccessible::queryAccessibleInterface(&box)->textInterface();
    int start = -1, end = -1;
    EXPECT_EQ(seen->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(seen->characterCount(), 0);
    // Offset 0 is already past the end of an empty text; no rectangle is expected, only that the
    // call returns.
    seen->characterRect(0);
}

}
}
