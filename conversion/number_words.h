// The number words of a press-curves file, in whatever decimal separator the file was written:
// the separator is learned from the first word that holds one, and every other word must use
// the same. A separator can be no digit, sign, E, e, blank or control, so a word that holds
// digits on both sides of anything else shows it unmistakably.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace orvanel {

class NumberWords {
public:
    enum class Outcome { Number, NoNumber, NotFinite };
    struct Reading {
        Outcome outcome;
        double value;
    };

    Reading read(QByteArrayView word);
    // The separator learned so far; empty until a word shows one.
    QByteArrayView separatorSeen() const { return separator; }

private:
    QByteArray separator; // the file's separator as its bytes; empty until a word shows it
};

}
