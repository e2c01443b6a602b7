// The 80-bit extended format (64-bit significand, 15-bit exponent) that every intermediate value
// of the number texts is held in. On x86-64 with GCC or Clang, long double is exactly that
// format and is used as it is; elsewhere, or when ORVANEL_SOFTWARE_EXTENDED is set, the
// software type gives the same bits.
#pragma once

#include "soft_extended.h"

#include <cfloat>
#include <cmath>

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define ORVANEL_NATIVE_EXTENDED 1
#else
#define ORVANEL_NATIVE_EXTENDED 0
#endif

namespace orvanel {

#if ORVANEL_SOFTWARE_EXTENDED || !ORVANEL_NATIVE_EXTENDED
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

// Both arithmetics are compiled where the native one exists, so that they can be compared.
#if ORVANEL_NATIVE_EXTENDED
#define ORVANEL_FOR_EACH_ARITHMETIC(apply) apply(long double) apply(::orvanel::SoftExtended)
#else
#define ORVANEL_FOR_EACH_ARITHMETIC(apply) apply(::orvanel::SoftExtended)
#endif

inline bool isInfinite(long double x) { return std::isinf(x); }
inline bool isInfinite(SoftExtended x) { return x.isInfinite(); }

// Rounded to a whole number in the current mode, to nearest with ties to even.
inline long long roundToWhole(long double x) { return std::llrint(x); }
inline long long roundToWhole(SoftExtended x) { return x.roundToInteger(); }

}
