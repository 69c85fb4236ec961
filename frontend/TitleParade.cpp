/*
 * Keeps the title's heroines crossing one at a time. UpdateParade fills an empty running order
 * with slot indexes, updates the first live sprite and, when she has left the screen, has
 * SpawnParadeSprite put the next slot's heroine into the freed entry, in the other lane.
 */
#include <algorithm>

#include "core/Random.h"
#include "frontend/TitleMenu.h"
#include "frontend/TitleParadeSprite.h"

void CTaviskSTGTitleMenu::ClearParade() {
    Parade.clear();
    ParadeOrder.clear();
}

void CTaviskSTGTitleMenu::SpawnParadeSprite(int delay, bool upperLane) {
    if (ParadeOrder.empty()) return;
    const int slot = ParadeOrder.front();
    // The slot just taken goes to the back, so the order repeats: 2, 0, 1 becomes 0, 1, 2.
    std::rotate(ParadeOrder.begin(), ParadeOrder.begin() + 1, ParadeOrder.end());
    auto sprite = std::make_unique<CTaviskSTGTitleParadeSprite>(HeroineSlots[slot].action1, HeroineSlots[slot].action2,
                                                                delay, upperLane);
    auto free = std::find(Parade.begin(), Parade.end(), nullptr);
    if (free != Parade.end())
        *free = std::move(sprite);
    else
        Parade.push_back(std::move(sprite));
}

void CTaviskSTGTitleMenu::UpdateParade(CFastPlane* target) {
    if (ParadeOrder.empty()) {
        ClearParade();
        for (int i = 0; i < HeroineCount; ++i) ParadeOrder.push_back(i);
        // Starting at 1 keeps the random bound above 0 and leaves a list of one as it is.
        for (int i = 1; i < HeroineCount; ++i) std::swap(ParadeOrder[i], ParadeOrder[SystemRandom(i)]);
    }
    if (ParadeOrder.empty()) return;
    auto alive = std::find_if(Parade.begin(), Parade.end(), [](const auto& sprite) { return sprite != nullptr; });
    if (alive == Parade.end()) {
        SpawnParadeSprite(45 + static_cast<int>(SystemRandom(30)), false);
        alive = std::find_if(Parade.begin(), Parade.end(), [](const auto& sprite) { return sprite != nullptr; });
    }
    if (!(*alive)->Update(target)) return;
    // Read before the reset destroys the sprite.
    const bool lane = (*alive)->upperLane;
    alive->reset();
    SpawnParadeSprite(60 + 10 * static_cast<int>(SystemRandom(6)), !lane);
}
