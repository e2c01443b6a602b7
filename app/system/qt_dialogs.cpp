#include "qt_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace orvanel {

QStringList encodingEntryNames()
{
    return {QStringLiteral("ANSI"), QStringLiteral("ASCII"), QStringLiteral("Unicode"),
            QStringLiteral("Big Endian Unicode"), QStringLiteral("UTF-8"), QStringLiteral("UTF-7")};
}

namespace {

// Both boxes stand in the middle of the screen that holds their owner, not over the owner.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::NoButton, parent)
    {
        setTextFormat(Qt::PlainText);
        QPushButton* ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        setDefaultButton(ok);
        setEscapeButton(ok); // Escape and the close button close it too
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(screen->availableGeometry().center() - rect().center());
    }
};

void showErrorBox(QWidget* parent, const QString& title, const QString& text)
{
    CentredMessageBox box(title, text, parent);
    box.exec();
}

// Qt's own dialog rather than the desktop's, so that the encoding row can be added under its
// controls; the added row follows the dialog's width as it is resized.
void addEncodingRow(QFileDialog& dialog, QComboBox* encodingList)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Encoding:"), &dialog), row, 0);
    grid->addWidget(encodingList, row, 1);
}

}

OpenAnswer QtDialogs::askFileToOpen(QWidget* parent, const QString& fileName, int encodingIndex)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name, existing or not, comes back: reading the file reports a missing one.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);

    auto* encodingList = new QComboBox(&dialog);
    encodingList->addItems(encodingEntryNames());
    encodingList->setCurrentIndex(encodingIndex);
    addEncodingRow(dialog, encodingList);

    OpenAnswer answer;
    const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    answer.encodingIndex = encodingList->currentIndex();
    if (confirmed)
        answer.fileName = dialog.selectedFiles().constFirst();
    return answer;
}

std::optional<QString> QtDialogs::askSaveName(QWidget* parent, const QString& fileName)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::askFileToCompare(QWidget* parent, const QString& folder, const QString& fileName)
{
    // The desktop's own dialog where there is one: nothing is added under its controls.
    QFileDialog dialog(parent, QStringLiteral("Compare With"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::askPictureName(QWidget* parent, const QString& fileName)
{
    // The desktop's own dialog where there is one; a name typed without a suffix takes the chosen type's.
    QFileDialog dialog(parent, QStringLiteral("Save Picture"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = {QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG picture (*.svg)")};
    dialog.setNameFilters(filters);
    const bool svg = fileName.endsWith(u".svg", Qt::CaseInsensitive);
    dialog.selectNameFilter(filters.value(svg ? 1 : 0));
    dialog.setDefaultSuffix(svg ? QStringLiteral("svg") : QStringLiteral("png"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
        dialog.setDefaultSuffix(filter == filters.value(1) ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::showMessage(QWidget* parent, UserMessage message)
{
    showErrorText(parent, userMessageText(message));
}

void QtDialogs::showErrorText(QWidget* parent, const QString& text)
{
    // The messages separate their lines by a lone CR, which a Qt label does not break on.
    showErrorBox(parent, QStringLiteral("Error"), QString(text).replace(u'\r', u'\n'));
}

void QtDialogs::showUnexpectedError(QWidget* parent, const QString& text)
{
    showErrorBox(parent, QGuiApplication::applicationDisplayName(), text);
}

}
