// An ordered list of UTF-16 text lines, indexed from 0.
// The lines share one buffer: a curve file of a million lines is one allocation
// of text plus one of positions, not a million small strings.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace orvanel {

class LineList {
public:
    LineList() = default;

    // Splits text into lines: it ends at its first NUL; CR, LF and CR LF each end a line
    // (LF CR is two breaks); a final break makes no empty last line; empty text has no line.
    static LineList fromText(QString text);

    void append(QStringView line);
    void appendAll(const LineList& other);
    void clear();

    int count() const { return static_cast<int>(spans.size()); }
    bool isEmpty() const { return spans.empty(); }

    // Throws "List index out of bounds (%d)" outside 0 .. count() - 1.
    QStringView at(int index) const;

    // Index of the first line equal to the given text with letter case ignored
    // (Unicode simple case folding), or -1.
    int IndexOf(QStringView text) const;

    // All lines joined by the given separator, as a text box shows them.
    QString joined(QChar separator) const;

private:
    struct Span {
        qsizetype start;
        qsizetype length;
    };
    QStringView line(std::size_t index) const { return QStringView(storage).mid(spans[index].start, spans[index].length); }

    QString storage;
    std::vector<Span> spans;
};

}
