/*
 * Compares CRand with reference MT19937 sequences and checks how SystemRandom draws from the
 * shared SystemRand. MT19937 renews its state after 624 words, so the tests look beyond that point
 * as well as at the first words. SystemRandom takes one word and reduces it by modulo, and it
 * takes that word even when the range is empty, so a call moves the sequence on by the same amount
 * either way.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/Random.h"
#include "platform/clock/Timer.h"

namespace {

// Reference outputs of MT19937 with the 1998 seeding (69069 generator, 16 bits per step),
// computed once by a separate script written from the algorithm's description.
constexpr std::array<std::uint32_t, 8> FirstWordsSeed4357 = {0xaae64ac3u, 0x5e7c47dau, 0xb98e8121u, 0xb010f327u,
                                                             0x92da86b4u, 0xcf8f28c4u, 0x4565c353u, 0xd6781b71u};
constexpr std::array<std::uint32_t, 8> FirstWordsSeed100 = {0x4919a434u, 0xb231e705u, 0xf8c138d3u, 0x1db69cd3u,
                                                            0x81ad43eau, 0x7b13ec5cu, 0xbfcf8f46u, 0xbde00a2au};
// Words number 624 (the first after the second twist) and 999, counting from 0.
constexpr std::uint32_t Word624Seed4357 = 0x3e44719du, Word999Seed4357 = 0x3d6e7a47u;
constexpr std::uint32_t Word624Seed100 = 0x2cb1527au, Word999Seed100 = 0x5ea63bc2u;

struct ReferenceCase {
    std::uint32_t seed;
    // A reference, not a copy; the arrays it names are constants that live as long as the program.
    const std::array<std::uint32_t, 8>& first;
    std::uint32_t word624, word999;
};

TEST(CRand, MatchesTheReferenceSequences) {
    const ReferenceCase cases[] = {{4357, FirstWordsSeed4357, Word624Seed4357, Word999Seed4357},
                                   {100, FirstWordsSeed100, Word624Seed100, Word999Seed100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        CRand generator;
        generator.Reseed(c.seed);
        std::array<std::uint32_t, 1000> words{};
        // A thousand words run past the second twist at word 624, so an error in renewing the
        // state shows up even if the first eight match.
        for (auto& w : words) w = generator.NextWord();
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(words[i], c.first[i]) << i;
        EXPECT_EQ(words[624], c.word624);
        EXPECT_EQ(words[999], c.word999);
    }
}

TEST(CRand, UnseededGeneratorSeedsItselfWith4357) {
    CRand unseeded;
    EXPECT_EQ(unseeded.NextWord(), FirstWordsSeed4357[0]);
    EXPECT_EQ(unseeded.NextWord(), FirstWordsSeed4357[1]);
}

TEST(CRand, ReseedingRestartsTheSequence) {
    CRand generator;
    generator.Reseed(100);
    // A braced list is evaluated from left to right, so the words are stored in the order drawn.
    std::uint32_t first[3] = {generator.NextWord(), generator.NextWord(), generator.NextWord()};
    generator.Reseed(100);
    for (std::uint32_t w : first) EXPECT_EQ(generator.NextWord(), w);
}

TEST(SystemRandom, RangeOfZeroOrLessGivesZeroAndStillDraws) {
    for (std::int64_t n : {0, -1, -40}) {
        SCOPED_TRACE(n);
        SystemRand.Reseed(7);
        EXPECT_EQ(SystemRandom(n), 0u);
        // This must be the second word for seed 7, because the empty range has used up the first.
        std::uint32_t afterEmptyRange = SystemRand.NextWord();
        SystemRand.Reseed(7);
        SystemRand.NextWord();
        EXPECT_EQ(afterEmptyRange, SystemRand.NextWord());
    }
}

TEST(SystemRandom, TakesTheWordModuloTheRange) {
    CRand reference;
    reference.Reseed(4357);
    SystemRand.Reseed(4357);
    EXPECT_EQ(SystemRandom(1000), reference.NextWord() % 1000u);
    // Read as a signed 32-bit number this range would be -1 and give 0.
    EXPECT_EQ(SystemRandom(0xFFFFFFFFu), reference.NextWord() % 0xFFFFFFFFu);
    EXPECT_EQ(RandomBelow(SystemRand, 1), 0u);
}

TEST(SeedSystemRand, SeedsFromTheTickCount) {
    SeedSystemRand();
    CRand reference;
    reference.Reseed(platform::TickCountMilliseconds());
    EXPECT_EQ(SystemRand.NextWord(), reference.NextWord());
}

} // namespace
