// 128-bit whole numbers, where the product of two 64-bit numbers must be held exactly.
#pragma once

namespace orvanel {

__extension__ using Integer128 = __int128; // a GCC and Clang extension on x86-64
__extension__ using Unsigned128 = unsigned __int128;

}
