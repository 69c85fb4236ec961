/*
 * Loads and saves the level and experience arrays as 5 bytes per slot, level first; both loops
 * must keep the same order.
 */
#include "save/HeroineLevels.h"

#include "save/ByteReader.h"
#include "save/ByteWriter.h"

std::int32_t HeroineLevels[HeroineSlotCount];
std::int32_t HeroineExperience[HeroineSlotCount];

void LoadHeroineLevels(CByteReader& in, bool ok) {
    for (int slot = 0; slot < HeroineSlotCount; ++slot) {
        HeroineLevels[slot] = 1;
        HeroineExperience[slot] = 0;
    }
    if (!ok) return;
    for (int slot = 0; slot < HeroineSlotCount; ++slot) {
        std::uint8_t level = 0;
        // Byte 200 loads as -56, and a failed read keeps level 1.
        if (in.ReadUInt8(level)) HeroineLevels[slot] = static_cast<std::int8_t>(level);
        // A tail of 1 to 3 bytes still replaces the experience.
        in.ReadInt32(HeroineExperience[slot]);
    }
}

void SaveHeroineLevels(CByteWriter& out) {
    for (int slot = 0; slot < HeroineSlotCount; ++slot) {
        out.WriteUInt8(static_cast<std::uint8_t>(HeroineLevels[slot]));
        out.WriteInt32(HeroineExperience[slot]);
    }
}
