#pragma once

#include <vector>

namespace pakuma {

// The instruction sets a pixel kernel comes in. Every kernel has a plain
// C++ twin that gives the same bytes; the SIMD one is built where the
// compiler targets its instructions.
enum class Simd { Plain, Sse2 };

// The kernels the drawing uses: the widest built.
Simd ChosenSimd();

// Every kernel set built into this program, Plain first.
std::vector<Simd> BuiltSimd();

} // namespace pakuma
