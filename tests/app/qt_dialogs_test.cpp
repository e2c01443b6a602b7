/*
 * Drives the real Qt dialogs without a user. Each dialog call blocks until its dialog closes, so a
 * test first arms a timer with an act and then makes the call; the timer fires inside the dialog's
 * own event loop, where the act inspects the dialog, fills it in and closes it. The call then
 * returns, and the test checks its result. Message boxes go through a helper that copies what the
 * box showed, while the file dialog tests look at the child widgets directly.
 */
#include "qt_dialogs.h"

#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace orvanel::testing {
namespace {

// Acts on the modal dialog once it is up; the act must close it.
template <typename Dialog>
void whenShown(std::function<void(Dialog*)> act)
{
    // The timer has no parent and lives until it finds a dialog of the wanted type. Each arming
    // therefore needs one such dialog to follow; a timer left over would act on a later test's
    // dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the act, because an act may process events itself, and another
            // timeout would then run it a second time on the same dialog.
            poll->stop();
            // Deleted later, not at once, because this code runs inside the timer's own signal.
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

// A copy of what the box showed, so that the checks can run after the box has closed.
struct ShownBox {
    QString title;
    QMessageBox::Icon icon;
    QString text;
    QStringList buttons;
    QString defaultButton;
    bool centredOnScreen;
};

ShownBox boxShownBy(const std::function<void()>& show)
{
    ShownBox shown{};
    // Capturing the local by reference works because the call to show below does not return until
    // the box is closed.
    whenShown<QMessageBox>([&shown](QMessageBox* box) {
        shown.title = box->windowTitle();
        shown.icon = box->icon();
        shown.text = box->text();
        for (QAbstractButton* button : box->buttons())
            shown.buttons.append(button->text());
        shown.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // The available area leaves out taskbars and the like. The distance adds both axes: 5
        // pixels across and 3 down gives 8 and passes, 5 and 4 gives 9 and fails.
        const QPoint screenCentre = box->screen()->availableGeometry().center();
        // Within a few pixels: the box settles its size as it shows. Its owner is far from the middle.
        shown.centredOnScreen = (box->geometry().center() - screenCentre).manhattanLength() <= 8;
        QTest::keyClick(box, Qt::Key_Escape); // closes it as OK and the close button do
    });
    show();
    return shown;
}

TEST(QtDialogsTest, ErrorBoxShowsTheMessageInThreeLinesWithOneDefaultOk)
{
    QtDialogs dialogs;
    QWidget owner;
    // Puts the owner's middle near (110, 60), so a box centred on its owner instead of on the
    // screen would miss the tolerance.
    owner.setGeometry(10, 10, 200, 100);
    owner.show();
    for (UserMessage message : {UserMessage::InputError, UserMessage::InputMissing, UserMessage::SaveError}) {
        const ShownBox box = boxShownBy([&] { dialogs.showMessage(&owner, message); });
        EXPECT_EQ(box.title, QStringLiteral("Error"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        // The message text separates its lines with carriage returns and the box with line feeds,
        // so the lines are compared without their separators.
        EXPECT_EQ(box.text.split(u'\n'), userMessageText(message).split(u'\r'));
        EXPECT_EQ(box.buttons, QStringList({"OK"}));
        EXPECT_EQ(box.defaultButton, QStringLiteral("OK"));
        EXPECT_TRUE(box.centredOnScreen);
    }
    // A sentence of the program's, such as a refused press-curves file's, in the same box.
    const QString sentence = QStringLiteral("Line 2 of the press-curves file is empty.");
    const ShownBox box = boxShownBy([&] { dialogs.showErrorText(&owner, sentence); });
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, sentence);
    EXPECT_EQ(box.buttons, QStringList({"OK"}));
}

TEST(QtDialogsTest, UnexpectedErrorBoxIsTitledWithTheApplicationsTitle)
{
    QtDialogs dialogs;
    const ShownBox box = boxShownBy([&] { dialogs.showUnexpectedError(nullptr, QStringLiteral("Stream write error.")); });
    EXPECT_EQ(box.title, QStringLiteral("Orvanel"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QStringLiteral("Stream write error."));
    EXPECT_EQ(box.buttons, QStringList({"OK"}));
}

TEST(QtDialogsTest, OpenDialogOffersTheEncodingsAndReturnsAnyName)
{
    QtDialogs dialogs;
    QTemporaryDir folder;
    const QString existing = writeFile(folder, "curve.txt", "Curve");

    // Cancelled: no name, but the entry selected at that moment.
    whenShown<QFileDialog>([](QFileDialog* dialog) {
        // The checks below reach into Qt's own child widgets, which a native dialog would not
        // have.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog->nameFilters().isEmpty() || dialog->nameFilters() == QStringList({"All Files (*)"}));
        QStringList labels;
        for (QLabel* each : dialog->findChildren<QLabel*>())
            labels.append(each->text());
        EXPECT_TRUE(labels.contains("Encoding:"));
        QComboBox* list = nullptr;
        // The file dialog has combo boxes of its own, so the encoding list is recognised by its
        // six entries.
        for (QComboBox* each : dialog->findChildren<QComboBox*>())
            if (each->count() == 6) list = each;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentIndex(), 3);
        EXPECT_FALSE(list->isEditable());
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries.append(list->itemText(i));
        EXPECT_EQ(entries, QStringList({"ANSI", "ASCII", "Unicode", "Big Endian Unicode", "UTF-8", "UTF-7"}));
        // Moves from the starting entry 3 to 5, UTF-7, before cancelling, so the answer shows
        // whether a cancelled dialog still reports the current entry.
        list->setCurrentIndex(5);
        dialog->reject();
    });
    OpenAnswer answer = dialogs.askFileToOpen(nullptr, existing, 3);
    EXPECT_EQ(answer.fileName, std::nullopt);
    EXPECT_EQ(answer.encodingIndex, 5);

    // A typed name of a missing file comes back like any other.
    const QString missing = folder.filePath("missing.txt");
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->selectedFiles(), QStringList({existing})) << "starts with the last name";
        // Typed over the name while the list still selects the earlier file, once the folder has loaded.
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        // The folder loads in the background and the selection appears only then; changing the
        // name earlier could be undone when loading finishes.
        EXPECT_TRUE(QTest::qWaitFor([list] { return list->selectionModel()->hasSelection(); }, 5000));
        list->selectionModel()->clear();
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(missing);
        // QFileDialog declares accept as protected, so the call goes through QDialog, where it is
        // public. It is virtual, so the file dialog's own version with its checks on the name
        // still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    answer = dialogs.askFileToOpen(nullptr, existing, 0);
    EXPECT_EQ(answer.fileName, missing);
}

TEST(QtDialogsTest, SaveDialogReplacesWithoutAskingAndAddsNoExtension)
{
    QtDialogs dialogs;
    QTemporaryDir folder;
    const QString existing = writeFile(folder, "pressCurves", "old");
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("pressCurves"));
        dialog->setDirectory(folder.path());
        // The chosen file already exists and its name has no extension, so one accept tests both
        // the overwrite question and an added suffix: the returned path must equal this one
        // exactly.
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept(); // an overwrite question would hold the dialog open here
    });
    EXPECT_EQ(dialogs.askSaveName(nullptr, QStringLiteral("pressCurves")), existing);

    whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(dialogs.askSaveName(nullptr, existing), std::nullopt);
}

TEST(QtDialogsTest, CompareDialogListsEveryFileAndStartsWithTheName)
{
    QtDialogs dialogs;
    QTemporaryDir folder;
    const QString existing = writeFile(folder, "pressCurves", "CYAN");
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_TRUE(dialog->nameFilters().isEmpty() || dialog->nameFilters() == QStringList({"All Files (*)"}));
        EXPECT_EQ(dialog->selectedFiles(), QStringList({existing}));
        static_cast<QDialog*>(dialog)->accept();
    });
    // With a file name given and an empty folder, the dialog starts on that file, and accepting it
    // unchanged returns the same path.
    EXPECT_EQ(dialogs.askFileToCompare(nullptr, QString(), existing), existing);

    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath()) << "starts in the folder";
        // The folder does contain this file, so the check shows that giving a folder alone selects
        // nothing on the user's behalf.
        EXPECT_NE(dialog->selectedFiles(), QStringList({existing})) << "with no file chosen";
        dialog->reject();
    });
    EXPECT_EQ(dialogs.askFileToCompare(nullptr, folder.path(), QString()), std::nullopt);
}

}
}
