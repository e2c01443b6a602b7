// The text view as a box of the tests: any list of lines shown with the face the window's boxes
// give it, so that the view is tried on its own, apart from what the window shows in it.
#pragma once

#include "textview/text_view.h"

#include <QStringList>
#include <memory>

namespace orvanel::testing {

class StringListSource : public TextSource {
public:
    explicit StringListSource(QStringList lines) : lines(std::move(lines)) {}
    qsizetype lineCount() const override { return lines.size(); }
    qsizetype lineLength(qsizetype line) const override { return lines[line].size(); }
    QString lineText(qsizetype line, qsizetype from, qsizetype length) const override
    {
        return lines[line].mid(from, length);
    }

private:
    QStringList lines;
};

class TextBox : public TextView {
public:
    explicit TextBox(QWidget* parent = nullptr) : TextView(parent)
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    void setLines(QStringList lines) { setSource(std::make_unique<StringListSource>(std::move(lines))); }
};

}
