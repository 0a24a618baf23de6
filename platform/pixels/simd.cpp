/*
 * Reports the kernel sets compiled in, Plain first, and picks the last once.
 */
#include "platform/pixels/simd.h"

namespace pakuma {

std::vector<Simd> BuiltSimd()
{
#ifdef __SSE2__
    return {Simd::Plain, Simd::Sse2};
#else
    return {Simd::Plain};
#endif
}

Simd ChosenSimd()
{
    static const Simd chosen = BuiltSimd().back();
    return chosen;
}

} // namespace pakuma
