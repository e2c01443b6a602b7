// Dropping files onto the real window: one local file opens as a confirmed Open dialog would,
// as does a file named when the program starts; anything else dropped is refused and changes
// nothing.
#include "window_fixture.h"

#include "curve_text_box.h"
#include "test_support.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

class WindowDropTest : public WindowTest {
protected:
    // The drag entering and the drop, as the file manager delivers them; whether the window
    // accepted the entering drag.
    bool drop(const QList<QUrl>& urls, QWidget* target = nullptr, Qt::DropActions actions = Qt::CopyAction,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        target = target ? target : &window;
        QMimeData data;
        data.setUrls(urls);
        const QPoint place(200, 150);
        QDragEnterEvent enter(place, actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(place, actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &dropped);
        lastDropAction = dropped.dropAction();
        return dropped.isAccepted();
    }
    Qt::DropAction lastDropAction = Qt::IgnoreAction;
    bool drop(const QString& path) { return drop(QList<QUrl>{QUrl::fromLocalFile(path)}); }
};

TEST_F(WindowDropTest, OneLocalFileOpensAsTheOpenDialogWould)
{
    const QString curve = file(u"curve.txt"_s, twoPatchCurve());
    const QString notACurve = file(u"notes.txt"_s, "no curve here\r\n");
    const QString missing = folder.filePath(u"missing.txt"_s);

    // Each drop onto a window with a built file, so that every reset shows.
    struct Row {
        const char* name;
        QString path;
    };
    // The open dialog gives names as the system writes them.
    const Row rows[] = {{"curve file", QDir::toNativeSeparators(curve)},
                        {"refused file", QDir::toNativeSeparators(notACurve)},
                        {"missing file", QDir::toNativeSeparators(missing)}};
    for (const Row& row : rows) {
        open(curve);
        build(folder.filePath(u"pressCurves"_s));
        dialogs.log.clear();
        open(row.path);
        const Look opened = look();
        const QStringList openLog = dialogs.log.mid(1); // all but the dialog itself

        open(curve);
        build(folder.filePath(u"pressCurves"_s));
        dialogs.log.clear();
        EXPECT_TRUE(drop(row.path)) << row.name;
        EXPECT_EQ(look(), opened) << row.name;
        EXPECT_EQ(dialogs.log, openLog) << row.name;
        EXPECT_EQ(window.dlgOpenCGATS_File.fileName, row.path) << row.name;

        // A file named when the program starts takes the same path.
        open(curve);
        build(folder.filePath(u"pressCurves"_s));
        dialogs.log.clear();
        window.openGivenFile(row.path);
        EXPECT_EQ(look(), opened) << row.name;
        EXPECT_EQ(dialogs.log, openLog) << row.name;
        EXPECT_EQ(window.dlgOpenCGATS_File.fileName, row.path) << row.name;
        dialogs.log.clear();
    }
    EXPECT_EQ(drop(notACurve), true);
    EXPECT_EQ(look(), emptyLook(folder.filePath(u"pressCurves"_s)));
    EXPECT_EQ(dialogs.log, QStringList{inputErrorBox});

    // Over a text box, which takes no drops of its own, the window still takes the file.
    EXPECT_TRUE(drop({QUrl::fromLocalFile(curve)}, window.memoG7CGATS->viewport()));
    EXPECT_TRUE(look().buildEnabled);
}

TEST_F(WindowDropTest, AnythingButOneLocalFileIsRefusedAndChangesNothing)
{
    const QString curve = file(u"curve.txt"_s, twoPatchCurve());
    const QString other = file(u"other.txt"_s, twoPatchCurve());
    open(curve);
    const Look loaded = look();
    dialogs.log.clear();

    struct Row {
        const char* name;
        QList<QUrl> urls;
    };
    const Row rows[] = {
        {"two files", {QUrl::fromLocalFile(curve), QUrl::fromLocalFile(other)}},
        {"a web address", {QUrl(u"https://example.com/curve.txt"_s)}},
        {"no address", {}},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(drop(row.urls)) << row.name;
        EXPECT_EQ(look(), loaded) << row.name;
    }

    // Text without an address, even when dropped without a drag first.
    QMimeData text;
    text.setText(curve);
    QDropEvent dropped(QPoint(200, 150), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
    EXPECT_EQ(look(), loaded);
    EXPECT_TRUE(dialogs.log.isEmpty());
}

// A file manager deletes the source of an accepted move: the window takes every drop as a copy,
// and refuses a drag that offers no copy at all.
TEST_F(WindowDropTest, TakenAsACopyNeverAMove)
{
    const QString curve = file(u"curve.txt"_s, twoPatchCurve());
    // Shift held: the user, and Qt's proposed action, ask for a move.
    EXPECT_TRUE(drop({QUrl::fromLocalFile(curve)}, nullptr, Qt::MoveAction | Qt::CopyAction, Qt::ShiftModifier));
    EXPECT_EQ(lastDropAction, Qt::CopyAction);
    EXPECT_TRUE(look().buildEnabled);

    open(file(u"notes.txt"_s, "no curve here\r\n"));
    dialogs.log.clear();
    EXPECT_FALSE(drop({QUrl::fromLocalFile(curve)}, nullptr, Qt::MoveAction));
    EXPECT_EQ(look(), emptyLook());
    EXPECT_TRUE(dialogs.log.isEmpty());
}

}
}
