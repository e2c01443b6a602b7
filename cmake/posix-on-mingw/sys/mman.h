// Interim only (see posix_on_mingw.h): Windows has no huge-page advice; the advice is a hint.
#pragma once
#include <cstddef>
#define MADV_HUGEPAGE 0
inline int madvise(void*, std::size_t, int) { return 0; }
