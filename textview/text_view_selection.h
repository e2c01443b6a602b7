// The text between two positions of a text source, and the selected text as the clipboard
// and the X11 primary selection take it: offered at once, built only when a program asks for
// it, since a selection of a million lines is a hundred megabytes of text.
#pragma once

#include "textview/text_position.h"
#include "textview/text_source.h"

#include <QMimeData>
#include <memory>

namespace orvanel {

// The lines' units from one position to the other (either may come first), joined by LF.
QString textBetween(const TextSource& source, TextPosition from, TextPosition to);

// The first units of the lines joined by LF, at most limit of them.
QString textStart(const TextSource& source, qsizetype limit);

class SelectedTextData : public QMimeData {
    Q_OBJECT
public:
    // Keeps the source alive, so that the text can still be built after the view shows another.
    SelectedTextData(std::shared_ptr<const TextSource> source, TextPosition from, TextPosition to);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const TextSource> source;
    TextPosition from;
    TextPosition to;
};

}
