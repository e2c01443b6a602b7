// Reading and writing number texts. Every input is used twice: as a text to read (each byte one
// character), and its first bytes as an extended value to write. The promises checked:
// - a written text is never "-0" and reads back as a number text; outside the general form
//   (E notation, from 10^18 after rounding to 18 digits) it holds at most six decimals and
//   lies within half a millionth of the value (plus the rounding on 18 significant digits);
// - a text the writer produced for a value between 0 and 1, read into a double and written
//   again, comes back unchanged (the walk relies on it in Standard and Invert).

#include "conversion/conversion_error.h"
#include "extended.h"
#include "fuzz_check.h"
#include "number_text.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace orvanel;
using orvanel::fuzzing::check;

namespace {

void checkWritten(Extended x, QChar separator)
{
    const QString text = writeNumberText(x, separator).toString();
    check(!text.isEmpty() && text != u"-0", "never empty or -0", text);
    const auto back = readNumberText(text, separator);
    check(back.has_value(), "written text reads back", text);

    // The form is chosen after rounding to 18 significant digits: from 10^18 - 0.5 on, which
    // rounds to 10^18 (ties to even), the text is in the general form.
    const bool generalForm = text.contains(u'E');
    check(generalForm == (std::fabs(x) >= 999999999999999999.5L),
          "general form exactly from 10^18 - 0.5 on", text);
    if (!generalForm) {
        const qsizetype point = text.indexOf(separator);
        if (point >= 0) {
            check(text.size() - point - 1 <= 6, "at most six decimals", text);
            check(!text.endsWith(u'0'), "no trailing zero decimals", text);
        }
        const Extended error = std::fabs(*back - x);
        check(error <= 0.5e-6L + std::fabs(x) * 1e-17L, "within half a millionth", text);
    }

    if (x >= 0 && x <= 1 && !generalForm) {
        const double stored = static_cast<double>(*back);
        check(writeNumberText(stored, separator).toString() == text,
              "a text for a value in 0 to 1 survives a read into a double", text);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data),
                                             static_cast<qsizetype>(size));
    for (QChar separator : {QChar(u'.'), QChar(u',')}) {
        if (const auto value = readNumberText(text, separator))
            checkWritten(*value, separator);
        try {
            numberFromText(text, separator);
        } catch (const Error& error) {
            check(error.message() == QStringLiteral("'%1' is not a valid floating point value").arg(text),
                  "the not-a-number message names the text");
        }
    }

    // The first ten bytes as the bits of an extended value (x == x refuses NaN and the
    // unnormal patterns the x87 treats as invalid); the reader never produces an infinity.
    if (size >= 10) {
        Extended x = 0;
        std::memcpy(&x, data, 10);
        if (x == x && std::isfinite(x)) {
            checkWritten(x, u'.');
            const double stored = static_cast<double>(x);
            if (std::isfinite(stored))
                checkWritten(stored, u'.');
        }
        // The same bits as a double spread evenly over 0 to 1, where the round trip is promised.
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, 8);
        checkWritten(static_cast<double>(bits >> 11) * 0x1p-53, u'.');
    }
    return 0;
}
