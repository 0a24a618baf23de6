#pragma once

#include <cstdint>

namespace pakuma {

// The classic C runtime generator: state = state * 214013 + 2531011, result
// (state >> 16) & 0x7FFF, seed 1. The shadow's noise follows it exactly.
// Each renderer owns one, so renders on several threads never share a
// sequence, and a fresh renderer draws what a fresh process would.
class CrtRandom {
public:
    static constexpr std::uint32_t kFirstSeed = 1;

    explicit CrtRandom(std::uint32_t seed = kFirstSeed)
        : m_state(seed)
    {
    }

    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

    void Seed(std::uint32_t seed) { m_state = seed; }

private:
    std::uint32_t m_state;
};

} // namespace pakuma
