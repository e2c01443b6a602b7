// Scaling by powers of ten exactly as the number texts define it, and exact
// comparison of an extended value with a power of ten. Real is long double where it is the
// extended format, or SoftExtended.
#pragma once

#include "extended.h"

namespace orvanel {

// x times 10^q (q > 0) or divided by 10^-q (q < 0), in up to three steps:
// 10^(|q| mod 32), 10^(32 * ((|q| div 32) mod 16)), 10^(512 * (|q| div 512)),
// each factor the extended value nearest to that power, each step rounded to extended.
// |q| must be below 5120.
template <typename Real>
Real scaleByPowerOfTen(Real x, int q);

// The sign of x - 10^k, computed exactly; x must be positive and finite.
template <typename Real>
int compareWithPowerOfTen(Real x, int k);

// floor(log10(x)) exactly; x must be positive and finite.
template <typename Real>
int decimalExponent(Real x);

}
