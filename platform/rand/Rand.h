#pragma once

#include <array>
#include <cstdint>

// MT19937 with the original (1998) seeding: the 624 state words are filled from Knuth's
// 69069 linear congruential generator, 16 bits at a time. The twist and the tempering are
// the standard ones, but the seeding is not that of std::mt19937, so its sequences differ.
// A generator drawn before it was ever seeded seeds itself with 4357.
class CRand {
public:
    static constexpr std::uint32_t DefaultSeed = 4357;

    void Reseed(std::uint32_t seed);
    std::uint32_t NextWord();

private:
    static constexpr int StateWords = 624;

    void Twist();

    std::array<std::uint32_t, StateWords> state{};
    int next = StateWords + 1; // StateWords + 1: never seeded
};
