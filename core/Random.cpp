/*
 * Keeps the two generators and reduces their words to a range.
 */
#include "core/Random.h"

#include "platform/clock/Timer.h"

CRand GameRand;
CRand SystemRand;

void SeedSystemRand() { SystemRand.Reseed(platform::TickCountMilliseconds()); }

std::uint32_t RandomBelow(CRand& generator, std::int64_t n) {
    std::uint32_t word = generator.NextWord();
    if (n <= 0) return 0;
    // A range too large for 32 bits returns the word unchanged.
    return static_cast<std::uint32_t>(word % static_cast<std::uint64_t>(n));
}

std::uint32_t SystemRandom(std::int64_t n) { return RandomBelow(SystemRand, n); }
