# The number texts are defined on 80-bit extended arithmetic (64-bit significand). Where
# long double is that format it is used; elsewhere the project's software type takes its place.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
  #include <cfloat>
  static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, \"\");
  int main() { return 0; }" ORVANEL_HAS_EXTENDED_LONG_DOUBLE)
if(ORVANEL_SOFTWARE_EXTENDED)
  message(STATUS "Number texts: software 80-bit extended arithmetic (forced)")
elseif(NOT ORVANEL_HAS_EXTENDED_LONG_DOUBLE)
  message(STATUS "Number texts: software 80-bit extended arithmetic (long double is another format here)")
else()
  message(STATUS "Number texts: the x87 80-bit extended long double")
endif()

# Rounding must stay exactly as written: no fast-math anywhere.
if(CMAKE_CXX_FLAGS MATCHES "fast-math|Ofast")
  message(FATAL_ERROR "Orvanel must not be built with -ffast-math or -Ofast: it changes rounding.")
endif()

function(orvanel_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()

# Nor may a multiply and an add be contracted into one fused operation, which rounds once where
# the written code rounds twice. Given to the conversion library as a usage requirement, so that every target
# that compiles its headers (the plot, both front ends, the tests, fuzzers and benchmarks)
# computes as it does.
function(orvanel_exact_arithmetic target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PUBLIC -ffp-contract=off)
  endif()
endfunction()
