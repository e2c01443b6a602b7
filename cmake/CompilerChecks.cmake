# The number texts are defined on 80-bit extended arithmetic (64-bit significand).
# Refuse to build where long double is anything else, rather than produce
# press curves that differ in the sixth decimal.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <cfloat>
  static_assert(LDBL_MANT_DIG == 64, \"\");
  int main() { return 0; }" ORVANEL_HAS_EXTENDED_LONG_DOUBLE)
if(NOT ORVANEL_HAS_EXTENDED_LONG_DOUBLE)
  message(FATAL_ERROR
    "This compiler's long double is not the 80-bit extended format (64-bit significand). "
    "Orvanel's number texts need it bit for bit; build on x86-64 with GCC or Clang.")
endif()

# Rounding must stay exactly as written: no fast-math, no contraction into fused operations.
if(CMAKE_CXX_FLAGS MATCHES "fast-math|Ofast")
  message(FATAL_ERROR "Orvanel must not be built with -ffast-math or -Ofast: it changes rounding.")
endif()

function(orvanel_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  endif()
endfunction()
