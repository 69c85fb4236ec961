#pragma once

#include <cstdint>

#include "platform/gfx/PixelFormat.h"

// The constant-ratio blend of PixelFormat.h for sixteen pixels in one AVX2 register, for the
// blitters' AVX2 code. It gives the same pixels as BlendInto (tests compare every channel
// pair at every ratio) with half the instructions: each channel is weighted with one byte
// multiply-add of the pair (source, destination) by (alpha, 255 - alpha), and rounded by a
// multiply-high by 257, which is exact over the range the sums take.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace platform::pixel {

using WideLanes = std::uint16_t __attribute__((vector_size(32)));

// The pairs' weighted sums, each rounded to a channel value.
[[gnu::target("avx2")]] inline __m256i WeighAndRound(__m256i weights, __m256i pairs) {
    const __m256i sums = _mm256_add_epi16(_mm256_maddubs_epi16(weights, pairs), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(sums, _mm256_set1_epi16(257));
}

// Not always inlined: code built without AVX2 may name it (it is never called there); the
// blitters' AVX2 entry points inline it.
[[gnu::target("avx2")]] inline void BlendWide(const WideLanes& source, const WideLanes& destination,
                                               std::uint8_t alpha, WideLanes& out) {
    const __m256i s = reinterpret_cast<__m256i>(source), d = reinterpret_cast<__m256i>(destination);
    // Bytes (alpha, 255 - alpha), in the order of the pairs (source, destination).
    const __m256i weights = _mm256_set1_epi16(static_cast<short>(alpha | ((255 - alpha) << 8)));
    // Each pair holds the source's channel in its low byte and the destination's in its high
    // byte, cut out with shifts alone (no mask constants to keep in registers).
    const __m256i r = _mm256_or_si256(_mm256_srli_epi16(s, 11), _mm256_slli_epi16(_mm256_srli_epi16(d, 11), 8));
    const __m256i g = _mm256_or_si256(_mm256_srli_epi16(_mm256_slli_epi16(s, 5), 10),
                                      _mm256_slli_epi16(_mm256_srli_epi16(_mm256_slli_epi16(d, 5), 10), 8));
    const __m256i b = _mm256_or_si256(_mm256_srli_epi16(_mm256_slli_epi16(s, 11), 11),
                                      _mm256_srli_epi16(_mm256_slli_epi16(d, 11), 3));
    const __m256i joined = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi16(WeighAndRound(weights, r), 11), _mm256_slli_epi16(WeighAndRound(weights, g), 5)),
        WeighAndRound(weights, b));
    out = reinterpret_cast<WideLanes>(joined);
}

} // namespace platform::pixel
#endif
