// What screen readers read of a text view, beside what they read of a read-only QPlainTextEdit.
#include "text_box.h"
#include "textview/text_view_accessible.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <vector>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

// Shows the same five lines in a read-only QPlainTextEdit and in the text view, so that most
// expected answers come from Qt's own widget. Offsets count UTF-16 units through the joined text,
// with one for each line break: the lines start at 0, 6, 30, 31 and 48, and the text ends at 51.
// Changing a line shifts the offsets written out in the tests.
class ScreenReader : public ::testing::Test {
protected:
    ScreenReader()
    {
        plain->setReadOnly(true);
        plain->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        plain->setLineWrapMode(QPlainTextEdit::NoWrap);
        plain->setPlainText(lines.join(u'\n'));
        view->setLines(lines);
        window.resize(700, 300);
        plain->setGeometry(0, 0, 338, 273);
        view->setGeometry(350, 0, 338, 273);
        window.show();
    }

    // Gives both widgets the same selection. The anchor stays and the caret moves, so an anchor
    // after the caret, as in 30 to 8, selects backwards; equal values just place the caret.
    void select(int anchor, int caret)
    {
        QTextCursor cursor(plain->document());
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        view->setSelection(view->positionAt(anchor), view->positionAt(caret));
    }

    // The order of these members matters: they are initialised as declared, before the
    // constructor's body, so the window must exist before its children and the children before
    // their interfaces are asked for. The window deletes both children, and QAccessible owns the
    // interfaces.
    const QStringList lines{u"Curve"_s, u"SAMPLE_ID\tCMYK_C\tCMYK_M"_s, u""_s, u"1\t0.25\t40.5 WAVE"_s, u"end"_s};
    QWidget window;
    QPlainTextEdit* plain = new QPlainTextEdit(&window);
    TextBox* view = new TextBox(&window);
    QAccessibleInterface* plainFace = QAccessible::queryAccessibleInterface(plain);
    QAccessibleInterface* viewFace = QAccessible::queryAccessibleInterface(view);
};

TEST_F(ScreenReader, SeeTheSameRoleStateAndText)
{
    // Stops here if no interface is made for the view, since what follows dereferences it.
    ASSERT_NE(viewFace, nullptr);
    ASSERT_NE(viewFace->textInterface(), nullptr);
    EXPECT_EQ(viewFace->role(), QAccessible::EditableText);
    EXPECT_EQ(viewFace->role(), plainFace->role());
    const QAccessible::State state = viewFace->state();
    const QAccessible::State plainState = plainFace->state();
    EXPECT_TRUE(state.readOnly);
    EXPECT_EQ(state.readOnly, plainState.readOnly);
    EXPECT_EQ(state.editable, plainState.editable);
    EXPECT_EQ(state.multiLine, plainState.multiLine);
    EXPECT_EQ(state.selectableText, plainState.selectableText);
    EXPECT_EQ(state.focusable, plainState.focusable);
    EXPECT_EQ(viewFace->childCount(), plainFace->childCount());
    EXPECT_EQ(viewFace->text(QAccessible::Value), plainFace->text(QAccessible::Value));
    EXPECT_EQ(viewFace->text(QAccessible::Name), plainFace->text(QAccessible::Name));
    EXPECT_EQ(viewFace->textInterface()->characterCount(), plainFace->textInterface()->characterCount());
    EXPECT_EQ(viewFace->textInterface()->text(3, 20), plainFace->textInterface()->text(3, 20));
}

TEST_F(ScreenReader, SeeTheSameCaretAndSelection)
{
    QAccessibleTextInterface* seen = viewFace->textInterface();
    QAccessibleTextInterface* plainSeen = plainFace->textInterface();
    // A caret at the very start and one inside a line, a selection across the first line break, a
    // backward one from the empty line into the second line, and a caret before the last letter of
    // WAVE.
    const std::pair<int, int> rows[] = {{0, 0}, {4, 4}, {3, 17}, {30, 8}, {46, 46}};
    for (const auto& [anchor, caret] : rows) {
        SCOPED_TRACE(anchor);
        select(anchor, caret);
        EXPECT_EQ(seen->cursorPosition(), plainSeen->cursorPosition());
        EXPECT_EQ(seen->selectionCount(), plainSeen->selectionCount());
        // The two sides start from different values, so a call that leaves its results unset
        // cannot pass as equal.
        int start = -2, end = -2, plainStart = -3, plainEnd = -3;
        seen->selection(0, &start, &end);
        plainSeen->selection(0, &plainStart, &plainEnd);
        EXPECT_EQ(std::pair(start, end), std::pair(plainStart, plainEnd));
    }

    // A screen reader moves the caret and selects through the interface as well.
    seen->setSelection(0, 7, 12);
    // The end offset is exclusive: the second line starts at 6, so 7 to 12 leaves out its S.
    EXPECT_EQ(view->selectedText(), u"AMPLE"_s);
    EXPECT_EQ(seen->cursorPosition(), 12);
    seen->addSelection(2, 4);
    // The view holds one selection, so an added one takes the place of the earlier one.
    EXPECT_EQ(view->selectedText(), u"rv"_s);
    seen->removeSelection(0);
    EXPECT_EQ(seen->selectionCount(), 0);
    seen->setCursorPosition(30);
    // Offset 30 is the start of the empty third line, and placing the caret there leaves nothing
    // selected.
    EXPECT_EQ(view->caret(), (TextPosition{2, 0}));
    EXPECT_FALSE(view->hasSelection());
}

TEST_F(ScreenReader, ReadByLineWordAndCharacter)
{
    QAccessibleTextInterface* seen = viewFace->textInterface();
    QAccessibleTextInterface* plainSeen = plainFace->textInterface();
    const int count = seen->characterCount();
    for (QAccessible::TextBoundaryType boundary : {QAccessible::LineBoundary, QAccessible::CharBoundary,
                                                   QAccessible::WordBoundary, QAccessible::NoBoundary}) {
        // These fall on line breaks (5 and 30) and just after them (6 and 31), on tabs (15 and
        // 32), inside words and numbers, on the last character, and at count, one past it.
        for (int offset : {0, 2, 5, 6, 11, 15, 30, 31, 32, 35, 41, count - 1, count}) {
            SCOPED_TRACE(u"boundary %1 at %2"_s.arg(boundary).arg(offset).toStdString());
            int start = -2, end = -2, plainStart = -3, plainEnd = -3;
            const QString text = seen->textAtOffset(offset, boundary, &start, &end);
            EXPECT_EQ(text, plainSeen->textAtOffset(offset, boundary, &plainStart, &plainEnd));
            EXPECT_EQ(std::pair(start, end), std::pair(plainStart, plainEnd));
        }
    }

    // The lines before and after, as screen readers walk them.
    struct Row {
        const char* name;
        int offset;
        QString before;
        QString after;
    };
    // The expected lines come without their line breaks. QString() stands for no line there; it
    // compares equal to the text of an empty line.
    const Row rows[] = {
        {"first line", 2, QString(), u"SAMPLE_ID\tCMYK_C\tCMYK_M"_s},
        {"the line break of the first", 5, QString(), u"SAMPLE_ID\tCMYK_C\tCMYK_M"_s},
        {"before an empty line", 10, u"Curve"_s, u""_s},
        {"the empty line", 30, u"SAMPLE_ID\tCMYK_C\tCMYK_M"_s, u"1\t0.25\t40.5 WAVE"_s},
        {"last line", count - 1, u"1\t0.25\t40.5 WAVE"_s, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int start = 0, end = 0;
        EXPECT_EQ(seen->textBeforeOffset(row.offset, QAccessible::LineBoundary, &start, &end), row.before);
        EXPECT_EQ(seen->textAfterOffset(row.offset, QAccessible::LineBoundary, &start, &end), row.after);
    }
    int start = 0, end = 0;
    EXPECT_EQ(seen->textAfterOffset(0, QAccessible::CharBoundary, &start, &end), u"u"_s);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 2));
    // Offset 5, just before the second line, is the first line's break, which reads as a character
    // of its own.
    EXPECT_EQ(seen->textBeforeOffset(6, QAccessible::CharBoundary, &start, &end), u"\n"_s);
}

// The lines of a curve file of any size, made as they are asked for.
class GeneratedLines : public TextSource {
public:
    explicit GeneratedLines(qsizetype count, QString pattern = u"%1\t0.25\t40.5\tWAVE"_s)
        : count(count), pattern(std::move(pattern)) {}
    qsizetype lineCount() const override { return count; }
    qsizetype lineLength(qsizetype line) const override { return lineAt(line).size(); }
    QString lineText(qsizetype line, qsizetype from, qsizetype length) const override { return lineAt(line).mid(from, length); }

private:
    QString lineAt(qsizetype line) const { return pattern.arg(line + 1); }
    qsizetype count;
    QString pattern; // %1: the line's number
};

// Makes setSource public, so that a test can hand over a generated source instead of a list of
// lines.
class SourceView : public TextView {
public:
    using TextView::setSource;
};

// The text events a screen reader would be sent, caught as they go out.
std::vector<std::pair<QString, QString>> caughtUpdates; // removed and inserted

// Qt takes a plain function pointer here, which cannot capture, so the updates go to a variable
// outside the test. Other kinds of event are passed over. Each new source replaces the text from
// its start, hence position 0.
void catchUpdate(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        EXPECT_EQ(update->changePosition(), 0);
        caughtUpdates.emplace_back(update->textRemoved(), update->textInserted());
    }
}

TEST(ScreenReaderEvents, SayWhatANewTextRemovedAndInserted)
{
    // Qt hands events on only while a screen reader is on: the offscreen platform's never is.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(true);
    // Both handlers serve the whole process, so the previous ones are kept and put back at the
    // end.
    const QAccessible::UpdateHandler previousUpdate = QAccessible::installUpdateHandler(catchUpdate);
    const QAccessible::RootObjectHandler previousRoot = QAccessible::installRootObjectHandler([](QObject*) {});
    SourceView view;
    view.resize(200, 100);
    view.show();
    // A length of -1 takes the rest of the line.
    const QString millionStart = GeneratedLines(1000000).lineText(0, 0, -1) + u'\n';
    struct Row {
        const char* name;
        qsizetype lines;   // of the new text
        QString pattern;
        QString removed;   // what the event says was removed (its start, for a long text)
        QString inserted;
    };
    // The rows share one view and depend on their order: what one inserts, the next one removes.
    // An empty pattern stands for the default one.
    const Row rows[] = {
        {"a first text", 2, {}, u""_s, u"1\t0.25\t40.5\tWAVE\n2\t0.25\t40.5\tWAVE"_s},
        {"another in its place", 1, {}, u"1\t0.25\t40.5\tWAVE\n2\t0.25\t40.5\tWAVE"_s, u"1\t0.25\t40.5\tWAVE"_s},
        {"a million lines", 1000000, {}, u"1\t0.25\t40.5\tWAVE"_s, millionStart},
        {"nothing in their place", 0, {}, millionStart, u""_s},
        // The limit falls inside a surrogate pair: the event stops before it.
        {"a pair across the limit", 1, u"x"_s.repeated(announcedTextLimit - 1) + u"\U0001F600 %1"_s, u""_s, u"xxx"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        caughtUpdates.clear();
        view.setSource(row.pattern.isEmpty() ? std::make_unique<GeneratedLines>(row.lines)
                                             : std::make_unique<GeneratedLines>(row.lines, row.pattern));
        // A replacement is announced as one event that carries both the removed and the inserted
        // text, not as two.
        ASSERT_EQ(caughtUpdates.size(), 1u);
        const auto& [removed, inserted] = caughtUpdates.front();
        // A long text goes out as its start, never whole: a reader asks for the rest.
        EXPECT_EQ(removed.left(row.removed.size()), row.removed);
        EXPECT_EQ(inserted.left(row.inserted.size()), row.inserted);
        EXPECT_LE(inserted.size(), announcedTextLimit);
        EXPECT_LE(removed.size(), announcedTextLimit);
        // In the last row the x's fill all but one unit of the limit, so a cut exactly at the
        // limit would end on the first half of the emoji's pair.
        EXPECT_FALSE(!inserted.isEmpty() && inserted.back().isHighSurrogate());
        // Whatever length was announced, it must match the view's own text from the start, with
        // line breaks counted as one unit.
        EXPECT_EQ(inserted, view.text({0, 0}, view.positionAt(inserted.size())));
    }
    QAccessible::installRootObjectHandler(previousRoot);
    QAccessible::installUpdateHandler(previousUpdate);
    platform->setActive(false);
}

TEST_F(ScreenReader, FindCharactersOnScreen)
{
    QAccessibleTextInterface* seen = viewFace->textInterface();
    for (int offset : {0, 8, 33}) {
        const QRect box = seen->characterRect(offset);
        // Just the sizes are compared, because the two widgets stand at different places in the
        // window. The position is checked by the way back: the centre of a character's box must
        // lead to its offset.
        EXPECT_EQ(box.size(), plainFace->textInterface()->characterRect(offset).size()) << offset;
        EXPECT_EQ(seen->offsetAtPoint(box.center()), offset);
    }
    // A point above and to the left of the view belongs to no character.
    EXPECT_EQ(seen->offsetAtPoint(view->mapToGlobal(QPoint(-5, -5))), -1);
}

}
}
