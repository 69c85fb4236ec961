#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

inline constexpr int kEffectRate = 22050;

// Sound effects by recipe name (the inventory's text), mono 16-bit at kEffectRate.
std::vector<std::int16_t> SynthEffect(const std::string& recipe);
// A heroine's voice: index 0 the special weapon's cry, 1..6 the power slots' calls.
std::vector<std::int16_t> SynthVoice(int heroine, int index);

} // namespace datagen
