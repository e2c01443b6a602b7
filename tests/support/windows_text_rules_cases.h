// Where the system's text rules and Unicode's (Qt's) part: the UTF-16 units IsCharAlphaNumericW
// and QChar::isLetterOrNumber classify differently, and marker lines with characters the
// system's comparison ignores or folds. The tests check that the program follows the system.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <vector>
#include <windows.h>

namespace orvanel::testing {

inline bool systemLetterOrDigit(char16_t unit)
{
    return ::IsCharAlphaNumericW(static_cast<WCHAR>(unit)) != 0;
}

// Every unit of the Basic Multilingual Plane on which the two classifications disagree.
inline std::vector<char16_t> unitsWhereRulesDisagree()
{
    std::vector<char16_t> units;
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        if (systemLetterOrDigit(char16_t(unit)) != QChar(unit).isLetterOrNumber())
            units.push_back(char16_t(unit));
    }
    return units;
}

// The system's own answer: CompareStringW in the user's default locale, case ignored.
inline bool systemEqualIgnoringCase(QStringView line, QStringView text)
{
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(line.utf16()),
                            static_cast<int>(line.size()), reinterpret_cast<const wchar_t*>(text.utf16()),
                            static_cast<int>(text.size()))
        == CSTR_EQUAL;
}

// Unicode simple case folding, the rule of the Linux build.
inline bool foldedEqual(QStringView line, QStringView text)
{
    return line.size() == text.size() && line.compare(text, Qt::CaseInsensitive) == 0;
}

struct MarkerCase {
    const char* name;
    QString line;   // stands where the marker would
    QString marker; // the line the program searches for
};

inline std::vector<MarkerCase> markerCases()
{
    using namespace Qt::StringLiterals;
    const QString header = QStringLiteral("SampleID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K");
    const QString begin = QStringLiteral("BEGIN_DATA");
    const QString end = QStringLiteral("END_DATA");
    return {
        {"small letters", QStringLiteral("end_data"), end},
        {"a trailing blank", QStringLiteral("END_DATA "), end},
        {"a hyphen for the underscore", QStringLiteral("END-DATA"), end},
        {"a soft hyphen inside", u"BEGIN_\u00ADDATA"_s, begin},
        {"a control character at the end", u"END_DATA\u0001"_s, end},
        {"DEL at the end", u"END_DATA\u007F"_s, end},
        {"a zero-width space inside", u"END_\u200BDATA"_s, end},
        {"a zero-width no-break space first", u"\uFEFFEND_DATA"_s, end},
        {"a combining acute at the end", u"END_DATA\u0301"_s, end},
        {"capital I with a dot", u"BEG\u0130N_DATA"_s, begin},
        {"small dotless i", u"beg\u0131n_data"_s, begin},
        {"fullwidth letters", u"\uFF25\uFF2E\uFF24_\uFF24\uFF21\uFF34\uFF21"_s, end},
        {"the Kelvin sign", QString(header).replace(u"CMYK_K"_s, u"CMYK_\u212A"_s), header},
        {"long s", QString(header).replace(u"SampleID"_s, u"\u017FampleID"_s), header},
        {"no-break spaces for the tabs", QString(header).replace(u'\t', u'\u00A0'), header},
    };
}

}
