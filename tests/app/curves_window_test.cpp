// "Show Curves…" in the right-hand box's context menu and the window it opens.
#include "window_fixture.h"

#include "curve_text_box.h"
#include "curves_window.h"
#include "patch_walk.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>

namespace orvanel::testing {
namespace {

using namespace Qt::StringLiterals;

TEST_F(WindowTest, ShowCurvesFollowsTheLastWrittenBuild)
{
    const QString curve = file(u"curve.txt"_s, twoPatchCurve());
    EXPECT_FALSE(window.actionShowCurves->isEnabled());
    open(curve);
    build(std::nullopt);
    build(folder.filePath(u"no folder/pressCurves"_s));
    EXPECT_FALSE(window.actionShowCurves->isEnabled()) << "nothing written yet";

    build(folder.filePath(u"pressCurves"_s));
    ASSERT_TRUE(window.actionShowCurves->isEnabled());
    EXPECT_EQ(window.curvesWindow(), nullptr);
    window.actionShowCurves->trigger();
    CurvesWindow* curves = window.curvesWindow();
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->isVisible() && curves->isWindow());
    EXPECT_FALSE(curves->isModal());
    EXPECT_EQ(curves->shownPoints().channels[0], (QList<QPointF>{{0.5, 0.55}, {1, 1}}));
    EXPECT_EQ(curves->shownPoints().kept, 2);

    selectMode(CurveType::Invert);
    build(folder.filePath(u"pressCurves"_s));
    EXPECT_EQ(curves->shownPoints().curveType, CurveType::Invert);
    EXPECT_EQ(curves->shownPoints().channels[0], (QList<QPointF>{{0.55, 0.5}, {1, 1}}));
}

// The curves belong to the file that was built: a confirmed Open, whatever it opens, puts them
// away until a Build of the new file writes one.
TEST_F(WindowTest, AConfirmedOpenPutsTheCurvesAwayUntilTheNextWrittenBuild)
{
    const QString curve = file(u"curve.txt"_s, twoPatchCurve());
    const QString notACurve = file(u"notes.txt"_s, "no curve here\r\n");
    for (const QString& opened : {curve, notACurve}) {
        open(curve);
        build(folder.filePath(u"pressCurves"_s));
        window.actionShowCurves->trigger();
        CurvesWindow* curves = window.curvesWindow();
        ASSERT_NE(curves, nullptr);
        ASSERT_EQ(curves->shownPoints().kept, 2);

        open(opened);
        EXPECT_FALSE(window.actionShowCurves->isEnabled()) << qPrintable(opened);
        EXPECT_FALSE(curves->isVisible()) << qPrintable(opened);
        EXPECT_EQ(curves->shownPoints().kept, 0) << qPrintable(opened);
        EXPECT_TRUE(curves->shownPoints().channels[0].isEmpty()) << qPrintable(opened);
    }

    open(curve);
    build(std::nullopt);
    EXPECT_FALSE(window.actionShowCurves->isEnabled()) << "a cancelled save wrote nothing";
    build(folder.filePath(u"pressCurves"_s));
    EXPECT_TRUE(window.actionShowCurves->isEnabled());
    window.actionShowCurves->trigger();
    EXPECT_TRUE(window.curvesWindow()->isVisible());
    EXPECT_EQ(window.curvesWindow()->shownPoints().kept, 2);
}

TEST_F(WindowTest, ContextMenuOfTheRightBoxKeepsItsEntriesAndAddsShowCurves)
{
    emit window.MemoPressCurves->customContextMenuRequested(QPoint(10, 10));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    EXPECT_EQ(actions.constLast(), window.actionShowCurves);
    EXPECT_EQ(window.actionShowCurves->text(), u"Show Curves\u2026"_s);
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                            [](QAction* action) { return action->text().contains(u"Copy"_s); }));
    menu->close();

    // The Menu key opens it at the caret: Qt sends the box the event at the centre of the
    // caret's box, which the box gives in its viewport's coordinates, as a QPlainTextEdit does.
    window.MemoPressCurves->setSelection({0, 12}, {0, 12});
    const QPoint caret = window.MemoPressCurves->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, caret, window.MemoPressCurves->mapToGlobal(caret));
    QApplication::sendEvent(window.MemoPressCurves, &key);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(window.MemoPressCurves->characterRect({0, 12}).adjusted(-1, 0, 0, 0).contains(caret));
    EXPECT_EQ(menu->pos(), window.MemoPressCurves->viewport()->mapToGlobal(caret));
    menu->close();
}

}
}
