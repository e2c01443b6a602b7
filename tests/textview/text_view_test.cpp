// The text boxes against the read-only QPlainTextEdit they stand in for: the same pixels, the
// same scroll bars, the same caret and selection after the same keys and clicks, on a table of
// texts (ASCII, combining sequences, surrogate pairs, right-to-left, CJK, a line whose length is
// a whole number of the width marks' spacing, nothing) crossed with a table of interactions.
#include "text_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

// The box as it was: a QPlainTextEdit with the settings the window gave it.
QPlainTextEdit* plainTextBox(QWidget* parent)
{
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

QStringList curveLines(int count)
{
    QStringList lines{u"CGATS.17"_s, u"SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tAVAILABLE"_s, u""_s};
    for (int i = 0; i < count; ++i)
        lines.append(u"%1\t%2\t%3.25\t4%2.5\t0\tWAVE Ty.%4"_s.arg(i + 1).arg(i * 7 % 100).arg(i % 13).arg(i % 3));
    return lines;
}

// Rows of mixed heights and baselines (the font's, the CJK fallback font's, and Devanagari's: no
// font here has the script, and Qt draws its run in a box font of its own), a long line among them.
QStringList scriptsAndALongLine()
{
    const QStringList special{
        u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8 0.5 \u66f2\u7dda"_s,
        u"\U0001F600 WAVE \U0001F3A8\U0001F5A8 0.25 \U0001F44D"_s,
        u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 0.25 \u05e2\u05e7\u05d5\u05de\u05d4"_s,
        u"\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e 0.5 \u0915\u094d\u0937"_s,
        u"CYAN 1E+030 1E+030 2"_s + u" 0.25 0.731456"_s.repeated(300),
    };
    QStringList lines = curveLines(40);
    for (qsizetype i = 0; i < lines.size(); i += 2)
        lines[i] = special[i / 2 % special.size()];
    return lines;
}

// Where the horizontal scroll bar ends when the widest line, as Qt measures it, ends in view.
int widestScrollEnd(const QStringList& lines, const QWidget* box)
{
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, QFontMetricsF(box->font()).horizontalAdvance(line));
    return std::max(0, int(widest + 2 * 4) - static_cast<const QAbstractScrollArea*>(box)->viewport()->width());
}

class BesideTheToolkitBox : public ::testing::Test {
protected:
    BesideTheToolkitBox()
    {
        QFont font(u"Sans Serif"_s);
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(11);
        window.setFont(font);
        window.resize(700, 300);
        plain->setGeometry(8, 8, 338, 273);
        view->setGeometry(352, 8, 338, 273);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void show(const QStringList& lines)
    {
        plain->setPlainText(lines.join(u'\n'));
        view->setLines(lines);
    }

    // Where the offset lies in the view's lines.
    TextPosition position(int offset) const { return view->positionAt(offset); }

    void select(int anchor, int caret)
    {
        QTextCursor cursor(plain->document());
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        view->setSelection(position(anchor), position(caret));
    }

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

    QWidget window;
    QPlainTextEdit* plain = plainTextBox(&window);
    TextBox* view = new TextBox(&window);
};

TEST_F(BesideTheToolkitBox, DrawsTheSamePixelsAndScrollBars)
{
    struct Row {
        const char* name;
        QStringList lines;
        std::pair<int, int> selection; // anchor and caret offsets
        bool focused;
        std::pair<int, int> scroll;    // vertical and horizontal values
    };
    const QStringList curve = curveLines(60);
    const int secondLine = int(curve[0].size()) + 1;
    const QString eightK = u"0.731456 WAVE 0.25 "_s.repeated(500).left(8192);
    const QString longLine = u"CYAN 1E+030 1E+030 2"_s + u" 0.25 0.731456\t0.5 0.5"_s.repeated(8000);
    const QString hebrewLong = u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 0.25 "_s.repeated(200);
    // Rows in a fallback font, taller than the font's own, between curve lines.
    QStringList japanese = curve;
    for (qsizetype i = 1; i < japanese.size(); i += 3)
        japanese[i] = u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8 0.5 \u66f2\u7dda"_s;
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
        {"Japanese rows, a selection over them", japanese, {secondLine + 3, secondLine + 80}, false, {0, 0}},
        {"Japanese rows, scrolled down", japanese, {0, 0}, false, {7, 0}},
        {"Japanese rows, scrolled to the last line", japanese, {0, 0}, false, {1000, 0}},
        {"Japanese, emoji, Hebrew and Devanagari rows, a selection over them", scriptsAndALongLine(), {8, 2000}, false, {9, 0}},
        {"scrolled right", curve, {secondLine + 20, secondLine + 200}, false, {3, 37}},
        {"one line", {u"CYAN 1E+030 1E+030 2"_s + u" 0.25 0.731456"_s.repeated(60)}, {2, 30}, false, {0, 300}},
        {"a long line, far right", {u"x"_s, longLine, u"y"_s}, {2 + 100000, 2 + 100020}, false, {0, 1200000}},
        {"a long line, at its end", {longLine, u"y"_s}, {int(longLine.size()) - 30, int(longLine.size()) - 2}, false, {0, 10000000}},
        {"a line of 8,192 characters, at its end", {eightK, u"y"_s}, {int(eightK.size()), int(eightK.size())}, false, {0, 10000000}},
        // Its part in view has none of the characters that make the row taller: the same baseline.
        {"a long line in a taller row, scrolled right", {u"\u65e5\u672c\u8a9e WAVE"_s + u" 0.25 0.731456"_s.repeated(300), u"y"_s}, {0, 0}, false, {0, 20000}},
        // Laid out in part, a right-to-left line must keep the order of the whole line.
        {"a long Hebrew line, scrolled into it", {u"x"_s, hebrewLong, u"y"_s}, {2 + 700, 2 + 760}, false, {0, 3000}},
        {"a long Hebrew line, at its start", {hebrewLong}, {0, 0}, false, {0, 10000000}},
    };
    QApplication::setCursorFlashTime(0); // a caret that never blinks, for the pictures
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show(row.lines);
        if (row.focused) {
            plain->setFocus();
        }
        select(row.selection.first, row.selection.second);
        if (row.focused) {
            view->setFocus();
            QApplication::processEvents();
        }
        scrollTo(row.scroll.first, row.scroll.second);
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
            const QImage plainPicture = plain->viewport()->grab().toImage();
            view->setFocus();
            EXPECT_TRUE(view->viewport()->grab().toImage() == plainPicture);
        } else {
            window.setFocus();
            EXPECT_TRUE(view->viewport()->grab().toImage() == plain->viewport()->grab().toImage());
        }
        if (QTemporaryDir pictures; HasFailure() && pictures.isValid()) {
            // The two pictures of a row that differs, kept for a look.
            pictures.setAutoRemove(false);
            plain->viewport()->grab().save(pictures.filePath(u"plain-%1.png"_s.arg(row.name)));
            view->viewport()->grab().save(pictures.filePath(u"view-%1.png"_s.arg(row.name)));
            ADD_FAILURE() << "the two pictures are in " << pictures.path().toStdString();
        }
    }
    QApplication::setCursorFlashTime(1000);
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The texts real files and users bring: each special line alternates with curve lines, so
// that the top, middle and bottom rows hold it and ASCII lines around it.
struct Text {
    const char* name;
    QStringList lines;
};

std::vector<Text> texts()
{
    const auto mixed = [](const QString& special) {
        QStringList lines = curveLines(40);
        for (qsizetype i = 0; i < lines.size(); i += 2)
            lines[i] = special;
        return lines;
    };
    return {
        {"curve lines", curveLines(60)},
        {"combining sequences", mixed(u"cafe\u0301 nai\u0308ve x\u0323\u0307y 0.25 e\u0301\u0301\u0301 END"_s)},
        {"surrogate pairs", mixed(u"\U0001D11E clef \U0001D11F\U0001D120 0.5 \U0001F600 x"_s)},
        {"Hebrew", mixed(u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 0.25 \u05e2\u05e7\u05d5\u05de\u05d4"_s)},
        {"a long Hebrew line", mixed(u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 0.25 "_s.repeated(120))},
        {"Arabic", mixed(u"\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 12.5 \u0645\u0646\u062d\u0646\u0649"_s)},
        {"a word of 600 letters", mixed(u"0.25 "_s + u"abc"_s.repeated(200) + u" END"_s)},
        {"Japanese", mixed(u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8 0.5 \u66f2\u7dda"_s)},
        // A length that is a whole number of the measure's mark spacing.
        {"a line of 8,192 characters", mixed(u"0.731456 WAVE 0.25 "_s.repeated(500).left(8192))},
        // Rows of three heights: the font's own, the fallback font's and the long line's.
        {"Japanese and a line of 8,192 characters",
         [&] {
             QStringList lines = mixed(u"\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8 0.5 \u66f2\u7dda"_s);
             lines[5] = u"0.731456 WAVE 0.25 "_s.repeated(500).left(8192);
             lines[25] = lines[5];
             return lines;
         }()},
        {"Japanese, emoji, Hebrew, Devanagari and a long line", scriptsAndALongLine()},
        {"empty", {}},
    };
}

TEST_F(BesideTheToolkitBox, TextsCrossedWithInteractions)
{
    using Act = std::function<void(QWidget* port)>;
    struct Interaction {
        const char* name;
        Act act;
    };
    // Heights at which the bottom row shows more or less of itself and the margin.
    for (const int boxHeight : {273, 266, 260}) {
        plain->resize(plain->width(), boxHeight);
        view->resize(view->width(), boxHeight);
        show(curveLines(60));
        // Rows by where the QPlainTextEdit draws them while at the top.
        const int height = plain->viewport()->height();
        const int width = plain->viewport()->width();
        const auto rowY = [this](int row) {
            return plain->cursorRect(QTextCursor(plain->document()->findBlockByNumber(row))).center().y();
        };
        const int rowHeight = rowY(1) - rowY(0);
        int lastWholeRow = 0;
        while (plain->cursorRect(QTextCursor(plain->document()->findBlockByNumber(lastWholeRow + 1))).bottom() < height)
            ++lastWholeRow;
        const QPoint top(40, rowY(0)), middle(60, rowY(7)), bottom(50, height - 2), lastWhole(45, rowY(lastWholeRow));
        const auto click = [](QPoint at, Qt::KeyboardModifiers modifiers = {}) {
            return [=](QWidget* port) { QTest::mouseClick(port, Qt::LeftButton, modifiers, at); };
        };
        const auto doubleClick = [](QPoint at) {
            return [=](QWidget* port) {
                QTest::mouseDClick(port, Qt::LeftButton, {}, at);
                QTest::mouseRelease(port, Qt::LeftButton, {}, at);
            };
        };
        const auto drag = [](QPoint from, std::vector<QPoint> through) {
            return [=](QWidget* port) {
                QTest::mousePress(port, Qt::LeftButton, {}, from);
                for (QPoint point : through)
                    QTest::mouseMove(port, point);
                QTest::mouseRelease(port, Qt::LeftButton, {}, through.back());
            };
        };
        const auto keys = [](QPoint at, std::vector<Key> pressed) {
            return [=](QWidget* port) {
                QTest::mouseClick(port, Qt::LeftButton, {}, at);
                for (const Key& key : pressed)
                    QTest::keyClick(port->parentWidget(), key.key, key.modifiers);
            };
        };
        // The caret placed where a screen reader puts it, at an offset into the whole text.
        const auto placedByScreenReader = [](std::function<int(const QString& text)> offset, std::vector<Key> pressed) {
            return [=](QWidget* port) {
                QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(port->parentWidget())->textInterface();
                read->setCursorPosition(offset(read->text(0, read->characterCount())));
                for (const Key& key : pressed)
                    QTest::keyClick(port->parentWidget(), key.key, key.modifiers);
            };
        };
        const auto textEnd = [](const QString& text) { return int(text.size()); };
        const auto inFirstLine = [](const QString& text) { return int(std::min<qsizetype>(5, text.size())); };
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        const Interaction interactions[] = {
            {"click in the top row", click(top)},
            {"click in the middle row", click(middle)},
            {"click in the bottom row", click(bottom)},
            {"click right of a line's end", click({width - 5, rowY(2)})},
            {"shift+click", [&](QWidget* port) { click(top)(port); click(middle + QPoint(90, 0), shift)(port); }},
            {"double click in the top row", doubleClick(top)},
            {"double click in the middle row", doubleClick(middle + QPoint(40, 0))},
            {"double click in the bottom row", doubleClick(bottom)},
            {"triple click", [&](QWidget* port) { doubleClick(middle)(port); click(middle)(port); }},
            {"triple click in the last line",
             [&](QWidget* port) {
                 static_cast<QAbstractScrollArea*>(port->parentWidget())->verticalScrollBar()->setValue(1000);
                 doubleClick(bottom)(port);
                 click(bottom)(port);
             }},
            {"drag after a double click, right and back",
             [&](QWidget* port) {
                 QTest::mouseDClick(port, Qt::LeftButton, {}, middle);
                 QTest::mouseMove(port, middle + QPoint(110, 0));
                 QTest::mouseMove(port, middle + QPoint(150, rowY(1) - rowY(0)));
                 QTest::mouseMove(port, middle + QPoint(-35, 0));
                 QTest::mouseRelease(port, Qt::LeftButton, {}, middle + QPoint(-35, 0));
             }},
            {"drag after a triple click, down and up",
             [&](QWidget* port) {
                 doubleClick(middle)(port);
                 QTest::mousePress(port, Qt::LeftButton, {}, middle);
                 QTest::mouseMove(port, {middle.x(), rowY(9)});
                 QTest::mouseMove(port, top);
                 QTest::mouseRelease(port, Qt::LeftButton, {}, top);
             }},
            {"drag up and left", drag({180, rowY(8)}, {{100, rowY(6)}, {45, rowY(4)}})},
            {"drag beyond the top edge", drag(middle, {{70, -12}})},
            {"drag beyond the bottom edge", drag(middle, {{70, height + 12}})},
            {"drag beyond the left edge", drag(middle, {{-15, rowY(3)}})},
            {"drag beyond the right edge", drag(middle, {{width + 15, rowY(3)}})},
            {"drag along the bottom row", drag(bottom, {bottom + QPoint(30, 0), bottom + QPoint(80, 0)})},
            {"right and left", keys(middle, {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Left}})},
            {"shift+right over a line's end", keys(top, {{Qt::Key_End}, {Qt::Key_Left}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}})},
            {"left from a line's start", keys(middle, {{Qt::Key_Home}, {Qt::Key_Left}})},
            {"words forward", keys(top, {{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl | shift}})},
            {"words back", keys(middle + QPoint(120, 0), {{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl | shift}})},
            {"words back from a line's end", keys(top, {{Qt::Key_End}, {Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}})},
            {"end, then shift+home", keys(middle, {{Qt::Key_End}, {Qt::Key_Home, shift}})},
            {"down through lines keeps the x", keys(top + QPoint(60, 0), {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}})},
            {"up keeps the x", keys(middle, {{Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Up}})},
            {"down to the last whole row", keys({45, rowY(lastWholeRow - 1)}, {{Qt::Key_Down}})},
            {"down from the last whole row", keys(lastWhole, {{Qt::Key_Down}})},
            {"down from the bottom row", keys(bottom, {{Qt::Key_Down}})},
            {"down into the last whole row, scrolled",
             [&](QWidget* port) {
                 // Scrolled, the top margin is gone: the rows are a row height apart from the top.
                 static_cast<QAbstractScrollArea*>(port->parentWidget())->verticalScrollBar()->setValue(5);
                 keys({45, (height / rowHeight - 2) * rowHeight + rowHeight / 2}, {{Qt::Key_Down}})(port);
             }},
            {"ctrl+down and ctrl+up scroll", keys(middle, {{Qt::Key_Down, ctrl}, {Qt::Key_Down, ctrl}, {Qt::Key_Up, ctrl}})},
            {"ctrl+end, ctrl+home", keys(middle, {{Qt::Key_End, ctrl}, {Qt::Key_Home, ctrl}})},
            {"ctrl+shift+end", keys(middle, {{Qt::Key_End, ctrl | shift}})},
            {"page down", keys(top, {{Qt::Key_PageDown}})},
            {"shift+page down twice", keys(middle, {{Qt::Key_PageDown, shift}, {Qt::Key_PageDown, shift}})},
            {"page down to the end and up to the start", keys(middle, {{Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageDown}, {Qt::Key_PageUp}, {Qt::Key_PageUp}, {Qt::Key_PageUp}, {Qt::Key_PageUp}})},
            {"page up from the last line", keys(middle, {{Qt::Key_End, ctrl}, {Qt::Key_PageUp}, {Qt::Key_PageUp}})},
            {"shift+page down from the top row", keys(top + QPoint(30, 0), {{Qt::Key_PageDown, shift}, {Qt::Key_PageDown, shift}})},
            {"page up from the last line, placed by a screen reader", placedByScreenReader(textEnd, {{Qt::Key_PageUp}, {Qt::Key_PageUp}})},
            {"shift+page down from the first line, placed by a screen reader",
             placedByScreenReader(inFirstLine, {{Qt::Key_PageDown, shift}, {Qt::Key_PageDown, shift}})},
            {"space turns a page", keys(middle, {{Qt::Key_Space}, {Qt::Key_Space}, {Qt::Key_Space, shift}})},
            {"ctrl+a", keys(middle, {{Qt::Key_A, ctrl}})},
            {"typing and pasting change nothing", keys(middle, {{Qt::Key_X}, {Qt::Key_Backspace}, {Qt::Key_V, ctrl}, {Qt::Key_Return}})},
        };
        QGuiApplication::clipboard()->setText(u"pasted"_s);
        for (const Text& text : texts()) {
            show(text.lines);
            for (const Interaction& interaction : interactions) {
                SCOPED_TRACE(std::to_string(boxHeight) + " px, " + text.name + ": " + interaction.name);
                select(0, 0);
                scrollTo(0, 0);
                interaction.act(plain->viewport());
                interaction.act(view->viewport());
                EXPECT_EQ(viewSelection(), plainSelection());
                EXPECT_EQ(view->verticalScrollBar()->value(), plain->verticalScrollBar()->value());
                EXPECT_EQ(view->verticalScrollBar()->maximum(), plain->verticalScrollBar()->maximum());
                EXPECT_EQ(view->verticalScrollBar()->pageStep(), plain->verticalScrollBar()->pageStep());
                EXPECT_EQ(view->horizontalScrollBar()->value(), plain->horizontalScrollBar()->value());
                EXPECT_EQ(view->selectedText(), plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
                EXPECT_EQ(view->toPlainText(), plain->toPlainText());
                // What a screen reader reads at the caret.
                QAccessibleTextInterface* read = QAccessible::queryAccessibleInterface(view)->textInterface();
                QAccessibleTextInterface* plainRead = QAccessible::queryAccessibleInterface(plain)->textInterface();
                for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary}) {
                    const int at = read->cursorPosition();
                    int start = -1, end = -1, plainStart = -2, plainEnd = -2;
                    EXPECT_EQ(read->textAtOffset(at, boundary, &start, &end), plainRead->textAtOffset(at, boundary, &plainStart, &plainEnd));
                    EXPECT_EQ(std::pair(start, end), std::pair(plainStart, plainEnd)) << "boundary " << boundary;
                }
                // Where the Menu key opens the context menu, while the caret is in view (a
                // QPlainTextEdit places a caret it has not laid out by a guess).
                const QRect caretBox = plain->inputMethodQuery(Qt::ImCursorRectangle).toRectF().toRect();
                if (plain->viewport()->rect().intersects(caretBox)) {
                    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorRectangle).toRectF().toRect(), caretBox);
                }
                // Far apart in time from the next interaction's clicks, as far as either box knows.
                QTest::mouseClick(plain->viewport(), Qt::LeftButton, {}, {width - 2, 1});
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, {width - 2, 1});
            }
        }
    }
}

TEST_F(BesideTheToolkitBox, DownOntoALongLineFindsTheNearestColumnOutOfView)
{
    // A long line is laid out only around the view; the caret that comes down onto it at an x
    // the view has scrolled away from is placed by the measured widths, at the nearer column.
    const QString longLine = u" 0.25 0.731456"_s.repeated(100);
    show({u"WAVE"_s + longLine, u"x"_s, longLine});
    for (int column = 60; column < 72; ++column) {
        SCOPED_TRACE(column);
        select(column, column);
        for (QWidget* box : {static_cast<QWidget*>(plain), static_cast<QWidget*>(view)}) {
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_Down);
        }
        EXPECT_EQ(viewSelection(), plainSelection());
        EXPECT_EQ(view->horizontalScrollBar()->value(), plain->horizontalScrollBar()->value());
    }
}

TEST_F(BesideTheToolkitBox, CopiesAndOffersTheSameContextMenu)
{
    show(curveLines(10));
    // An icon theme of our own, so that the entries' icons show which names they ask for.
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    QDir(themes.path()).mkpath(u"boxes/16x16/actions"_s);
    QFile index(themes.filePath(u"boxes/index.theme"_s));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=boxes\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\n");
    index.close();
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::blue);
    for (const char* name : {"edit-copy", "edit-select-all", "select-all"})
        ASSERT_TRUE(square.save(themes.filePath(u"boxes/16x16/actions/%1.png"_s.arg(QLatin1String(name)))));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(u"boxes"_s);
    const auto entries = [](QMenu* menu) {
        QStringList shown;
        for (QAction* action : menu->actions())
            shown.append(u"%1|%2|%3|%4"_s.arg(action->text(), action->objectName(), action->icon().name()).arg(action->isEnabled()));
        delete menu;
        return shown;
    };
    EXPECT_EQ(entries(view->createStandardContextMenu(QPoint(5, 5))), entries(plain->createStandardContextMenu(QPoint(5, 5))));

    select(5, 40);
    EXPECT_EQ(entries(view->createStandardContextMenu(QPoint(5, 5))), entries(plain->createStandardContextMenu(QPoint(5, 5))));
    QTest::keyClick(plain, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
    EXPECT_TRUE(copied.contains(u'\n'));

    // Select All, then Copy, from the view's own menu.
    QMenu* menu = view->createStandardContextMenu(QPoint(5, 5));
    menu->actions().constLast()->trigger();
    menu->actions().constFirst()->trigger();
    delete menu;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), plain->toPlainText());

    // The Menu key: Qt sends the focused box the event at the centre of the caret's box.
    view->setSelection(position(30), position(30));
    const QPoint caret = view->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, caret, view->mapToGlobal(caret));
    QApplication::sendEvent(view, &key);
    auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->pos(), view->viewport()->mapToGlobal(caret));
    opened->close();
    QIcon::setThemeName(themeName);
    QIcon::setThemeSearchPaths(searchPaths);
}

// A source that counts the text it hands out.
class CountingSource : public TextSource {
public:
    explicit CountingSource(QStringList lines) : lines(std::move(lines)) {}
    qsizetype lineCount() const override { return lines.size(); }
    qsizetype lineLength(qsizetype line) const override { return lines[line].size(); }
    QString lineText(qsizetype line, qsizetype from, qsizetype length) const override
    {
        const QString part = lines[line].mid(from, length);
        handedOut += part.size();
        return part;
    }
    QStringList lines;
    mutable qsizetype handedOut = 0;
};

class SourceView : public TextView {
public:
    using TextView::setSource;
};

TEST(TextView, CopiesBuildTheTextOnlyWhenAProgramAsksForIt)
{
    SourceView view;
    view.resize(200, 100);
    const QStringList lines = curveLines(2000);
    auto source = std::make_unique<CountingSource>(lines);
    const CountingSource& counted = *source;
    view.setSource(std::move(source));
    view.show();
    QApplication::processEvents();
    const qsizetype before = counted.handedOut;
    view.selectAll();
    view.copy();
    EXPECT_LT(counted.handedOut - before, 1000); // no more than what is on screen
    // The copy outlives the text it was taken from.
    view.setSource(std::make_unique<CountingSource>(QStringList{u"other"_s}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join(u'\n'));
}

TEST_F(BesideTheToolkitBox, DragsBeyondAnEdgeScrollAStepAtATime)
{
    show(curveLines(60));
    struct Row {
        const char* name;
        QPoint beyond;                       // where the pointer rests, in the viewport
        QScrollBar* (QAbstractScrollArea::*bar)() const;
    };
    const QRect port = view->viewport()->rect();
    const Row rows[] = {
        {"just below", {60, port.bottom() + 4}, &QAbstractScrollArea::verticalScrollBar},
        {"far below", {60, port.bottom() + 90}, &QAbstractScrollArea::verticalScrollBar},
        {"far right", {port.right() + 80, 60}, &QAbstractScrollArea::horizontalScrollBar},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (QAbstractScrollArea* box : {static_cast<QAbstractScrollArea*>(plain), static_cast<QAbstractScrollArea*>(view)}) {
            select(0, 0);
            scrollTo(0, 0);
            QScrollBar* bar = (box->*row.bar)();
            std::vector<int> values{bar->value()};
            const auto connection = QObject::connect(bar, &QScrollBar::valueChanged, [&](int value) { values.push_back(value); });
            QTest::mousePress(box->viewport(), Qt::LeftButton, {}, {60, 60});
            QCursor::setPos(box->viewport()->mapToGlobal(row.beyond)); // where a QPlainTextEdit looks for the pointer
            QTest::mouseMove(box->viewport(), row.beyond);
            EXPECT_TRUE(QTest::qWaitFor([&] { return values.size() >= 4; }));
            QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, row.beyond);
            QObject::disconnect(connection);
            // Every step is one step of the bar, however far the pointer is; the release then
            // brings the caret into view.
            for (std::size_t i = 1; i + 1 < values.size(); ++i)
                EXPECT_EQ(values[i] - values[i - 1], bar->singleStep()) << i;
        }
    }

    // The window that loses the focus ends the running on.
    select(0, 0);
    scrollTo(0, 0);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, {60, 60});
    QTest::mouseMove(view->viewport(), rows[0].beyond);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isActiveWindow(); }));
    const int stopped = view->verticalScrollBar()->value();
    QTest::qWait(400);
    EXPECT_EQ(view->verticalScrollBar()->value(), stopped);
    QApplication::setActiveWindow(&window);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, rows[0].beyond);
}

TEST(TextView, AnEmptyListTakesKeysClicksAndScreenReaders)
{
    TextBox box;
    box.setLines({});
    box.resize(200, 100);
    box.show();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_A, Qt::Key_C})
        QTest::keyClick(&box, key, key == Qt::Key_A || key == Qt::Key_C ? Qt::ControlModifier : Qt::NoModifier);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(box.toPlainText(), QString());
    EXPECT_FALSE(box.hasSelection());
    QAccessibleTextInterface* seen = QAccessible::queryAccessibleInterface(&box)->textInterface();
    int start = -1, end = -1;
    EXPECT_EQ(seen->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(seen->characterCount(), 0);
    seen->characterRect(0);
}

}
}
