/*
 * Shared-state generator: CrtSrand sets the state; each CrtRand advances it and returns bits 16 to
 * 30.
 */
#include "render/crt_random.h"

#include <cstdint>

namespace pakuma {
namespace {

std::uint32_t g_state = 1;

} // namespace

int CrtRand()
{
    g_state = g_state * 214013u + 2531011u;
    // From seed 1 the state becomes 2745024, so the first result is 41.
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

void CrtSrand(unsigned seed) { g_state = seed; }

} // namespace pakuma
