// The comparison in the press operator's terms, in the same words on the plot and in the
// converter's report: percent, as the curve file writes its patches. A value v of the file is
// the patch of 100 · (1 − v) %, so a lower new value puts more ink on that patch.
#pragma once

#include "comparison/curve_points.h"

#include <QString>
#include <cstdint>

namespace orvanel {

// Whole millionths of full scale as a percentage, exactly: 12350 is "1.235", -500000 is "-50".
QString percentText(std::int64_t millionths);

// The patch a value v of the press-curves file stands for, 100 · (1 − v) %: "95" for 0.05,
// "87.6544" for 0.123456. Within a thousand times full scale either way the value is taken to the
// whole millionth, 0.0001 %, rounded half away from zero, so the text is exact for every value
// the file holds; beyond, in the general form with six digits ("1e+15"), as are the infinities
// and NaN.
QString patchPercentText(double value);

// The same taken to `decimals` decimals (0 to 4) and with all of them written, for a readout
// whose width stays put: "75.00".
QString patchPercentText(double value, int decimals);

// A size in whole millionths of full scale as a percentage; beyond a thousand times full scale,
// which only absurd values in a file reach and which is held only approximately, as a bound:
// "over 100000".
QString percentSizeText(std::int64_t size);

// What the figures measure, said before them.
QString changeMeasuredText();

// "Cyan 9.24 % more ink at the 45 % patch", "Cyan unchanged", "Cyan: no patch in common";
// channel 0 to 3 in channel order. The figures are exact: whole millionths are 0.0001 %.
QString largestChangeText(int channel, const std::optional<LargestChange>& change);

// The comparison's words when both sides hold the same curves.
QString sameCurvesText(const QString& fileName);

// Each curve that is not monotonic, the new ones and those in use, one line each: which channel,
// where and at how many points its file's x goes back. None when every curve is monotonic.
QStringList notMonotonicLines(const CurvePoints& points);

// The lines of the comparison as a report gives them: the measure, then each channel, or the
// sentence of the same curves.
QStringList comparisonLines(const CurvePoints& points);

}
