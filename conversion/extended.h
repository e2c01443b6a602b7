// The 80-bit extended format (64-bit significand) that every intermediate value of the
// number texts is held in. On x86-64 with GCC or Clang, long double is exactly that.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double must be the 80-bit extended format; build on x86-64 with GCC or Clang");

namespace orvanel {
using Extended = long double;
}
