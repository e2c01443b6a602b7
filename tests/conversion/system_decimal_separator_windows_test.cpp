// The decimal separator from the Windows locale settings: locales given by name, and the user's
// own where the test run sets one (under Wine, LC_ALL=de_DE.UTF-8 gives a comma).

#include "conversion/decimal_separator.h"
#include "windows_locale.h"
#include "windows_test_support.h"

#include <gtest/gtest.h>

namespace orvanel {
namespace {

LCID localeNamed(const wchar_t* name)
{
    return ::LocaleNameToLCID(name, 0);
}

TEST(DecimalSeparatorWindows, TakesTheLocalesSettingWhenItIsOneCharacter)
{
    struct Row {
        const wchar_t* locale;
        QChar separator;
    };
    const Row rows[] = {{L"en-US", u'.'}, {L"de-DE", u','}, {L"fr-FR", u','}, {L"ja-JP", u'.'}};
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromWCharArray(row.locale).toStdString());
        const LCID locale = localeNamed(row.locale);
        ASSERT_NE(locale, LCID(0));
        EXPECT_EQ(decimalSeparatorOfLocale(locale), row.separator);
    }
}

TEST(DecimalSeparatorWindows, TheUsersLocaleIsTheOneUsed)
{
    wchar_t setting[8] = {};
    const int length = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting, 8);
    const QChar expected = length == 2 ? QChar(setting[0]) : QChar(u'.');
    EXPECT_EQ(defaultDecimalSeparator(), expected);
    if (const QByteArray given = qgetenv("ORVANEL_EXPECTED_DECIMAL_SEPARATOR"); !given.isEmpty() && testing::runsUnderWine()) {
        EXPECT_EQ(defaultDecimalSeparator(), QChar(given.front())) << "the locale the test run set";
    }
}

}
}
