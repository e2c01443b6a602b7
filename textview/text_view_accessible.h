// What screen readers see of a text view, through the platform's accessibility interface:
// what Qt shows of a read-only QPlainTextEdit (an editable-text role in the read-only state,
// the whole text, the caret and the selection), answered from the view's lines.
#pragma once

#include <QAccessibleWidget>

namespace orvanel {

class TextView;

class TextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextViewAccessible(TextView* view);

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TextView* view() const;
    // The offsets [start, end) of the piece of text of the given kind around the offset.
    std::pair<int, int> pieceAt(int offset, QAccessible::TextBoundaryType boundaryType) const;
    QString piece(std::pair<int, int> range, int* startOffset, int* endOffset) const;
};

// Screen readers count in int: offsets past 2,147,483,647 units stop there.
int screenReaderOffset(qsizetype offset);

// The most of a removed or inserted text that an update event carries.
constexpr qsizetype announcedTextLimit = 65536;

// Makes Qt ask for a TextViewAccessible for every text view; once is enough.
void installTextViewAccessibility();

}
