// The same input through both arithmetics, the x87 long double and the software extended
// type: every press-curves text, every error text and every number text must agree byte for byte.

#include "conversion/conversion_error.h"
#include "conversion/line_list.h"
#include "conversion/press_curves_text.h"
#include "conversion/user_messages.h"
#include "curve_file.h"
#include "fuzz_check.h"
#include "number_text.h"
#include "patch_walk.h"
#include "press_curves_assembly.h"
#include "text_decoding.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

using namespace orvanel;
using orvanel::fuzzing::check;
using orvanel::fuzzing::IgnoringPresenter;

namespace {

// The file's bytes, or the error's text, for one arithmetic.
template <typename Real>
QByteArray outcome(const LineList& lines, int number_of_sets, CurveType curveType, QChar separator)
{
    try {
        ChannelLists channels;
        const int kept = walkPatchesWith<Real>(lines, number_of_sets, curveType, separator, channels, 1);
        return pressCurvesFileBytes(assemblePressCurvesText(channels, kept, separator));
    } catch (const Error& error) {
        return "error: " + error.message().toUtf8();
    }
}

template <typename Real>
QByteArray numberOutcome(const QString& text)
{
    const auto value = readNumberTextAs<Real>(text, u'.');
    if (!value)
        return "no number";
    return writeNumberTextOf<Real>(*value, u'.').toString().toUtf8()
        + " " + writeNumberTextOf<Real>(Real(1) - *value / Real(100), u'.').toString().toUtf8();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     static_cast<qsizetype>(size));
    // Short inputs are read as one number text as well.
    if (size <= 64) {
        const QString text = QString::fromLatin1(bytes);
        check(numberOutcome<long double>(text) == numberOutcome<SoftExtended>(text), "same number text", text);
    }
    LineList lines;
    try {
        lines = LineList::fromText(decodeCurveFileBytes(bytes));
        if (lines.isEmpty())
            return 0;
    } catch (const Error&) {
        return 0;
    }
    IgnoringPresenter presenter;
    const int number_of_sets = findNumberOfPatches(lines, presenter);
    if (number_of_sets <= 0)
        return 0;
    for (QChar separator : {QChar(u'.'), QChar(u',')})
        for (CurveType curveType : curveTypes)
            check(outcome<long double>(lines, number_of_sets, curveType, separator)
                      == outcome<SoftExtended>(lines, number_of_sets, curveType, separator),
                  "same press-curves bytes");
    return 0;
}
