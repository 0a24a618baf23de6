#pragma once

namespace pakuma {

// The classic C runtime generator, one sequence for the whole process:
// state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF, seed 1.
// The shadow's noise follows it exactly, continuing from render to render.
int CrtRand();

// Restarts the sequence; only tests need this.
void CrtSrand(unsigned seed);

} // namespace pakuma
