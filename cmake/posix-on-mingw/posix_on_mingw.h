// Interim only: lets the POSIX file code of the conversion library compile against mingw-w64's
// C runtime until the Windows file code takes its place (see cmake/PosixOnMingw.cmake).
#pragma once

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

// The C runtime opens files in text mode unless told otherwise; the reader wants the bytes.
#define O_NONBLOCK _O_BINARY
#define O_CLOEXEC 0
#ifndef S_IWGRP
#define S_IWGRP 0
#endif
#ifndef S_IWOTH
#define S_IWOTH 0
#endif

// Windows has no POSIX permission bits to carry over.
inline int fchmod(int, mode_t) { return 0; }
