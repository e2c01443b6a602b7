// "Show Curves…" in the right-hand box's context menu and the window it opens.
#include "window_fixture.h"

#include "app/curves_window.h"
#include "comparison/change_texts.h"
#include "comparison/press_curves_reader.h"
#include "conversion/press_curves_file.h"
#include "curve_text_box.h"
#include "patch_walk.h"
#include "plot/press_curves_plot.h"
#include "plot/svg_picture.h"
#include "svg_elements.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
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

using Points = QList<QPointF>;

const QByteArray diagonals = "CYAN 1E+030 1E+030 2 0 0 1 1\r\nMAGENTA 1E+030 1E+030 2 0 0 1 1\r\n"
                             "YELLOW 1E+030 1E+030 2 0 0 1 1\r\nBLACK 1E+030 1E+030 2 0 0 1 1\r\n";
const PressCurves diagonalCurves = {Points{{0, 0}, {1, 1}}, Points{{0, 0}, {1, 1}}, Points{{0, 0}, {1, 1}},
                                    Points{{0, 0}, {1, 1}}};

class CurvesWindowTest : public WindowTest {
protected:
    // Opens the two-patch curve, builds it into the file and shows its curves.
    CurvesWindow* showBuiltCurves(const QString& saveAs)
    {
        open(file(u"curve.txt"_s, twoPatchCurve()));
        build(saveAs);
        window.actionShowCurves->trigger();
        return window.curvesWindow();
    }
    void compareWith(CurvesWindow* curves, const std::optional<QString>& chosen)
    {
        dialogs.compareAnswers.push_back(chosen);
        click(curves->buttonCompareWith);
    }
};

TEST_F(CurvesWindowTest, ComparesWithAChosenFileUntilClearedOrAConfirmedOpen)
{
    const QString inUse = file(u"inUse"_s, diagonals);
    const QString built = folder.filePath(u"pressCurves"_s);
    CurvesWindow* curves = showBuiltCurves(built);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->buttonCompareWith->text(), u"Compare With\u2026"_s);
    EXPECT_TRUE(curves->buttonCompareWith->isEnabled());
    EXPECT_FALSE(curves->buttonClearComparison->isEnabled());
    dialogs.log.clear();

    compareWith(curves, std::nullopt);
    EXPECT_EQ(curves->shownPoints().inUse, std::nullopt) << "a cancelled dialog changes nothing";
    compareWith(curves, inUse);
    // The file the build wrote holds the new curves: the dialog starts in its folder, no name chosen.
    const QString startInFolder = "compare dialog: " + folder.path() + " | ";
    EXPECT_EQ(dialogs.log, QStringList({startInFolder, startInFolder}));
    EXPECT_EQ(curves->shownPoints().inUse->curves, diagonalCurves);
    EXPECT_TRUE(curves->buttonClearComparison->isEnabled());

    // Later builds keep it, and the dialog starts with the file last chosen.
    selectMode(CurveType::Invert);
    build(built);
    EXPECT_EQ(curves->shownPoints().channels[0], (Points{{0.55, 0.5}, {1, 1}}));
    EXPECT_EQ(curves->shownPoints().inUse->curves, diagonalCurves);
    compareWith(curves, std::nullopt);
    EXPECT_EQ(dialogs.log.constLast(), startInFolder + inUse);

    click(curves->buttonClearComparison);
    EXPECT_EQ(curves->shownPoints().inUse, std::nullopt);
    EXPECT_FALSE(curves->buttonClearComparison->isEnabled());
    EXPECT_EQ(curves->shownPoints().channels[0], (Points{{0.55, 0.5}, {1, 1}}));

    compareWith(curves, inUse);
    curves->close();
    EXPECT_EQ(curves->shownPoints().inUse->curves, diagonalCurves) << "closing the window keeps it";
    open(file(u"curve.txt"_s, twoPatchCurve()));
    EXPECT_EQ(curves->shownPoints().inUse, std::nullopt) << "a confirmed Open puts it away";
    EXPECT_FALSE(curves->buttonClearComparison->isEnabled());
}

// Compared with the file it just wrote, the window says in words that nothing moved, and a
// comparison kept across builds is measured again against each new build.
TEST_F(CurvesWindowTest, TheSameCurvesAreSaidInWords)
{
    const QString built = folder.filePath(u"pressCurves"_s);
    CurvesWindow* curves = showBuiltCurves(built);
    ASSERT_NE(curves, nullptr);
    compareWith(curves, built);
    ASSERT_TRUE(curves->shownPoints().inUse);
    EXPECT_EQ(comparisonLines(curves->shownPoints()),
              QStringList({u"pressCurves holds the same curves as the new ones."_s}));

    selectMode(CurveType::Invert);
    build(folder.filePath(u"inverted"_s));
    EXPECT_FALSE(curves->shownPoints().inUse->sameCurves);
    EXPECT_EQ(comparisonLines(curves->shownPoints()).value(1), u"Cyan 9.5 % more ink at the 45 % patch"_s);
}

TEST_F(CurvesWindowTest, ARefusedFileShowsItsSentenceAndChangesNothing)
{
    const QString inUse = file(u"inUse"_s, diagonals);
    const QString missing = folder.filePath(u"missing"_s);
    CurvesWindow* curves = showBuiltCurves(folder.filePath(u"pressCurves"_s));
    ASSERT_NE(curves, nullptr);
    struct Row {
        const char* name;
        QString chosen;
        QString box;
    };
    const Row rows[] = {
        {"the curve file", file(u"curve.txt"_s, twoPatchCurve()),
         u"error box: The press-curves file to compare with, curve.txt, holds 9 lines, not the 4 of cyan, magenta, yellow and black."_s},
        {"a count that does not match", file(u"bad"_s, QByteArray(diagonals).replace("CYAN 1E+030 1E+030 2", "CYAN 1E+030 1E+030 3")),
         u"error box: Line 1 of the press-curves file to compare with, bad, counts 3 points but holds 4 numbers after the count, not 6."_s},
        {"a missing file", missing,
         u"error box: The press-curves file to compare with, missing, cannot be read: "_s + readWholeFileError(missing) + u"."_s},
    };
    for (const bool comparing : {false, true}) {
        if (comparing)
            compareWith(curves, inUse);
        const CurvePoints before = curves->shownPoints();
        for (const Row& row : rows) {
            dialogs.log.clear();
            compareWith(curves, row.chosen);
            EXPECT_EQ(dialogs.log.value(1), row.box) << row.name;
            EXPECT_EQ(dialogs.log.size(), 2) << row.name;
            EXPECT_EQ(curves->shownPoints().inUse, before.inUse) << row.name;
            EXPECT_EQ(curves->shownPoints().channels[0], before.channels[0]) << row.name;
            EXPECT_EQ(curves->buttonClearComparison->isEnabled(), comparing) << row.name;
        }
    }
}

// A build that replaced a file offers what the file held; the save itself goes on as it always did.
TEST_F(CurvesWindowTest, ComparesWithTheFileTheBuildReplaced)
{
    const QString built = folder.filePath(u"pressCurves"_s);
    CurvesWindow* curves = showBuiltCurves(built);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->buttonCompareWithReplacedFile->text(), u"Compare With the Replaced File"_s);
    EXPECT_FALSE(curves->buttonCompareWithReplacedFile->isEnabled()) << "the build replaced no file";

    selectMode(CurveType::Invert);
    build(built);
    ASSERT_TRUE(curves->buttonCompareWithReplacedFile->isEnabled());
    QFile::remove(built); // the bytes were read before the save replaced them
    dialogs.log.clear();
    click(curves->buttonCompareWithReplacedFile);
    EXPECT_TRUE(dialogs.log.isEmpty()) << "no dialog";
    ASSERT_TRUE(curves->shownPoints().inUse);
    EXPECT_EQ(curves->shownPoints().inUse->curves[0], (Points{{0.5, 0.55}, {1, 1}}));
    EXPECT_EQ(curves->shownPoints().channels[0], (Points{{0.55, 0.5}, {1, 1}}));
    EXPECT_EQ(curves->shownPoints().inUse->fileName, u"pressCurves (replaced)"_s) << "the name holds the new curves now";

    // A file that is no press-curves file: replaced as before, refused when compared with.
    const QString notes = file(u"notes"_s, "some notes\r\n");
    build(notes);
    EXPECT_EQ(readFile(notes).size(), 146);
    click(curves->buttonCompareWithReplacedFile);
    EXPECT_EQ(dialogs.log.constLast(),
              u"error box: The replaced press-curves file, notes, holds 1 line, not the 4 of cyan, magenta, yellow and black."_s);

    // A file too large to be a press-curves file is not read; the save replaces it all the same.
    QFile large(folder.filePath(u"large"_s));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(largestPressCurvesFile + 1));
    large.close();
    build(large.fileName());
    EXPECT_FALSE(curves->buttonCompareWithReplacedFile->isEnabled());
    EXPECT_EQ(readFile(large.fileName()).size(), 146);
    EXPECT_EQ(dialogs.log.constLast(), "save dialog: " + notes) << "no box of its own";
    EXPECT_EQ(window.labelPressCurveFilename->text(), large.fileName());

    // Shown later, the curves window offers the last build's replaced file.
    build(notes);
    curves->close();
    window.actionShowCurves->trigger();
    EXPECT_TRUE(curves->buttonCompareWithReplacedFile->isEnabled());
    open(file(u"curve.txt"_s, twoPatchCurve()));
    EXPECT_FALSE(curves->buttonCompareWithReplacedFile->isEnabled());
}

// The window's title names the file the build wrote; Escape and Ctrl+W close it as its close
// button does.
TEST_F(CurvesWindowTest, TheTitleNamesTheFileAndTheKeysCloseIt)
{
    const QString built = folder.filePath(u"pressCurves"_s);
    CurvesWindow* curves = showBuiltCurves(built);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->windowTitle(), u"pressCurves - Press Curves"_s);
    const QKeySequence keys[] = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key : keys) {
        window.actionShowCurves->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowActive(curves)) << qPrintable(key.toString());
        QTest::keySequence(curves, key);
        EXPECT_FALSE(curves->isVisible()) << qPrintable(key.toString());
        EXPECT_EQ(curves->shownPoints().kept, 0) << "closed as by its close button";
    }
}

// Save Picture… writes the converter's plot file, PNG or SVG by the name; Copy puts the same
// drawing on the clipboard, as an image and as SVG.
TEST_F(CurvesWindowTest, SavesAndCopiesTheDrawingOfThePlotFile)
{
    const QString built = folder.filePath(u"pressCurves"_s);
    CurvesWindow* curves = showBuiltCurves(built);
    ASSERT_NE(curves, nullptr);
    compareWith(curves, file(u"inUse"_s, diagonals));
    const QByteArray svg = pressCurvesPicture(curves->shownPoints(), PlotFormat::Svg);
    EXPECT_TRUE(svg.contains("in use: inUse"));
    dialogs.log.clear();
    struct Row {
        const char* name;
        std::optional<QString> chosen;
        QString log; // the dialog's start name, then any box
    };
    const QString picture = folder.filePath(u"curves.svg"_s);
    const QString image = folder.filePath(u"curves.png"_s);
    const Row rows[] = {
        {"cancelled", std::nullopt, "picture dialog: " + built + ".png"},
        {"SVG", picture, "picture dialog: " + built + ".png"},
        {"PNG", image, "picture dialog: " + picture},
        {"another type", folder.filePath(u"curves.jpg"_s),
         "picture dialog: " + image + "|error box: A picture is saved as PNG or SVG: its name must end in .png or .svg."},
    };
    for (const Row& row : rows) {
        dialogs.log.clear();
        dialogs.pictureAnswers.push_back(row.chosen);
        click(curves->buttonSavePicture);
        EXPECT_EQ(dialogs.log.join(u'|'), row.log) << row.name;
    }
    EXPECT_EQ(readFile(picture), svg);
    EXPECT_EQ(QImage(image).size(), QSize(640, 600));
    EXPECT_FALSE(QFile::exists(folder.filePath(u"curves.jpg"_s)));

    click(curves->buttonCopy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->data(u"image/svg+xml"_s), svg);
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), QSize(640, 600));
}

// Save Picture… never takes the place of a file of the conversion: the curve file, the
// press-curves file it draws or the one compared with. The box says which; nothing is written.
TEST_F(CurvesWindowTest, SavePictureRefusesTheFilesOfTheConversion)
{
    const QString curve = file(u"curve.png"_s, twoPatchCurve());
    const QString built = folder.filePath(u"pressCurves.svg"_s);
    const QString inUse = file(u"inUse.svg"_s, diagonals);
    open(curve);
    build(built);
    window.actionShowCurves->trigger();
    CurvesWindow* curves = window.curvesWindow();
    ASSERT_NE(curves, nullptr);
    compareWith(curves, inUse);
    struct Row {
        const char* name;
        QString chosen;
        QString which;
    };
    const Row rows[] = {
        {"the curve file", curve, u"curve file being converted"_s},
        {"the press-curves file drawn", built, u"press-curves file being written"_s},
        {"the press-curves file compared with", inUse, u"press-curves file to compare with"_s},
    };
    for (const Row& row : rows) {
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        const QByteArray before = readFile(row.chosen);
        dialogs.log.clear();
        dialogs.pictureAnswers.push_back(row.chosen);
        click(curves->buttonSavePicture);
        EXPECT_EQ(dialogs.log.value(1),
                  u"error box: Cannot write the plot \"%1\": it is the %2, \"%1\"."_s.arg(row.chosen, row.which))
            << row.name;
        EXPECT_EQ(readFile(row.chosen), before) << row.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files) << row.name;
    }
}

// As the pointer moves over the plot, the patch under it and each channel's new value and value
// in use there, in percent; nothing once it leaves.
TEST_F(CurvesWindowTest, ThePointerReadsTheValuesUnderIt)
{
    CurvesWindow* curves = showBuiltCurves(folder.filePath(u"pressCurves"_s));
    ASSERT_NE(curves, nullptr);
    compareWith(curves, file(u"inUse"_s, diagonals));
    curves->grab(); // drawn, so that the window knows where its plot lies
    const QRect area = curves->drawingArea();
    QImage same(area.size(), QImage::Format_RGB32);
    PlotFrame frame;
    {
        QPainter painter(&same);
        painter.setFont(curves->font());
        frame = drawPressCurves(painter, QRectF(QPointF(0, 0), QSizeF(area.size())), curves->shownPoints());
    }
    const QPointF place = frame.toScreen({0.75, 0.5});
    QMouseEvent move(QEvent::MouseMove, place, curves->mapToGlobal(place), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(curves, &move);
    EXPECT_EQ(curves->labelPointerValues->text(),
              u"Reference patch 25.0 %: Cyan 22.50 % (in use 25.00 %), Magenta 23.50 % (in use 25.00 %), "
              u"Yellow 23.00 % (in use 25.00 %), Black 26.00 % (in use 25.00 %)"_s);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(curves, &leave);
    EXPECT_TRUE(curves->labelPointerValues->text().isEmpty());
}

// However small it is made, the window keeps space for every line of the drawing's caption, a
// plot, and its buttons whole.
TEST_F(CurvesWindowTest, ItsMinimumSizeFitsTheCaptionAndTheButtons)
{
    const QByteArray zigzags = QByteArray(diagonals).replace("2 0 0 1 1", "4 0 0 0.6 0.5 0.4 0.45 1 1");
    CurvesWindow* curves = showBuiltCurves(folder.filePath(u"pressCurves"_s));
    ASSERT_NE(curves, nullptr);
    compareWith(curves, file(u"pressCurves of the press in the back room, before the winter calibration"_s, zigzags));
    ASSERT_EQ(notMonotonicLines(curves->shownPoints()).size(), 4);
    curves->resize(300, 250);
    EXPECT_EQ(curves->size(), curves->minimumSize());
    curves->layout()->activate();
    for (QPushButton* button : curves->findChildren<QPushButton*>()) {
        EXPECT_TRUE(curves->rect().contains(button->geometry())) << qPrintable(button->text());
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << qPrintable(button->text());
    }

    const QSize area = curves->drawingArea().size();
    SvgPicture picture(area, u"curves"_s);
    {
        QPainter painter(&picture);
        painter.setFont(curves->font());
        drawPressCurves(painter, QRectF(QPointF(0, 0), QSizeF(area)), curves->shownPoints());
    }
    QStringList texts;
    for (const Element& text : named(elementsOf(picture.svg()), u"text")) {
        texts.append(text.text);
        EXPECT_FALSE(text.text.endsWith(u"…"_s)) << "a caption cut: " << qPrintable(text.text);
    }
    const QString shown = texts.join(u' ');
    for (const QString& line : comparisonLines(curves->shownPoints()) + notMonotonicLines(curves->shownPoints()))
        EXPECT_TRUE(shown.contains(line)) << qPrintable(line);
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
    // Qt keeps a menu on the screen: one that would cross its right edge moves left to end there.
    const QPoint wanted = window.MemoPressCurves->viewport()->mapToGlobal(caret);
    const int desktopFrame = menu->style()->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, nullptr, menu);
    const int rightmost = menu->screen()->availableGeometry().right() - desktopFrame - menu->width() + 1;
    EXPECT_EQ(menu->pos(), QPoint(std::min(wanted.x(), rightmost), wanted.y()));
    menu->close();
}

}
}
