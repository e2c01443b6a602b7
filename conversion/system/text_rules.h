// The system's two rules for text the conversion needs: which UTF-16 units are letters or digits (the
// word splitter), and when two lines are equal with letter case ignored (the search for the
// header and the markers). One body per system, chosen by the build.
#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>

namespace orvanel {

// Whether the system classifies this one UTF-16 unit as a letter or a digit; each half of a
// surrogate pair is classified on its own.
bool isLetterOrDigitUnit(char16_t unit);

// Tells, line after line, whether a line equals one text under the system's comparison with
// letter case ignored.
class CaselessLineMatcher {
public:
    explicit CaselessLineMatcher(QStringView text) : text(text) {}

    bool matches(QStringView line) const;
    // A line held in 8 bits: its bytes are Latin-1 characters.
    bool matches(QLatin1StringView line) const;

private:
    QStringView text;
    mutable QVarLengthArray<char16_t, 64> widened;
};

}
