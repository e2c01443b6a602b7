// An ordered list of text lines, indexed from 0.
// The lines share one buffer, held in 8 bits (Latin-1) while every character fits and in UTF-16
// otherwise, with about 4 bytes of index a line: a curve file of a million lines costs little
// more than its own size, not a million small strings.
#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace orvanel {

class LineList {
public:
    LineList() = default;

    // Splits text into lines: it ends at its first NUL; CR, LF and CR LF each end a line
    // (LF CR is two breaks); a final break makes no empty last line; empty text has no line.
    static LineList fromText(QString text);
    // The same for text whose bytes are Latin-1 characters; the bytes become the lines' buffer.
    static LineList fromLatin1(QByteArray text);

    void append(QStringView line);
    void append(QLatin1StringView line);
    void appendAll(const LineList& other);
    void clear();
    // Space for this many more characters and lines.
    void reserve(qsizetype characters, int lines);

    int count() const { return static_cast<int>(starts.size()); }
    bool isEmpty() const { return starts.empty(); }

    // The line as it is held, Latin-1 or UTF-16; toString() gives it as a QString.
    // Throws "List index out of bounds (%d)" outside 0 .. count() - 1.
    QAnyStringView at(int index) const;

    // Whether no other list shares the lines' buffer (copies share it until one changes).
    bool ownsText() const { return wide ? wideText.isDetached() : narrowText.isDetached(); }

    // Whether the lines are held in 8 bits: then latin1At gives them, else utf16At.
    bool isLatin1() const { return !wide; }
    QLatin1StringView latin1At(int index) const;
    QStringView utf16At(int index) const;

    // Index of the first line equal to the given text under the system's comparison with
    // letter case ignored (text_rules.h), or -1.
    int IndexOf(QStringView text) const;

    // All lines joined by the given separator, as a text box shows them.
    QString joined(QChar separator) const;

private:
    template <typename Char>
    void indexLines(const Char* data, qsizetype size);
    void addLine(qsizetype start, int breakLength);
    void checkIndex(int index) const;
    void widen();
    qsizetype textSize() const { return wide ? wideText.size() : narrowText.size(); }
    qsizetype startOf(std::size_t index) const;
    qsizetype endOf(std::size_t index) const;

    bool wide = false;
    QByteArray narrowText; // while !wide
    QString wideText;      // once wide

    // Where each line starts, modulo 2^32; the lines from which the start has passed one more
    // multiple of 2^32 (none below 4 GiB of text); the line break that follows each line
    // (0, 1 or 2 characters), two bits a line.
    std::vector<std::uint32_t> starts;
    std::vector<int> startCarries;
    std::vector<std::uint8_t> breakLengths;
};

}
