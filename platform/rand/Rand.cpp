/*
 * Produces 32-bit pseudo-random words from a state of 624 words: drawing tempers one word at a
 * time, and the whole state is renewed once it is used up.
 */
#include "platform/rand/Rand.h"

namespace {

constexpr int ShiftWords = 397;
constexpr std::uint32_t MatrixA = 0x9908B0DFu;
constexpr std::uint32_t UpperMask = 0x80000000u;
constexpr std::uint32_t LowerMask = 0x7FFFFFFFu;

} // namespace

void CRand::Reseed(std::uint32_t seed) {
    for (auto& word : state) {
        word = seed & 0xFFFF0000u;
        seed = 69069u * seed + 1u;
        word |= (seed & 0xFFFF0000u) >> 16;
        seed = 69069u * seed + 1u;
    }
    next = StateWords;
}

void CRand::Twist() {
    for (int k = 0; k < StateWords; ++k) {
        std::uint32_t y = (state[k] & UpperMask) | (state[(k + 1) % StateWords] & LowerMask);
        // Works in place, so later steps read words already renewed: k = 227 uses (227 + 397) %
        // 624 = 0.
        state[k] = state[(k + ShiftWords) % StateWords] ^ (y >> 1) ^ ((y & 1u) ? MatrixA : 0u);
    }
    next = 0;
}

std::uint32_t CRand::NextWord() {
    // Reseeding sets next to StateWords, so the Twist below follows at once.
    if (next > StateWords) Reseed(DefaultSeed);
    if (next == StateWords) Twist();
    std::uint32_t y = state[next++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}
