#pragma once

#include <cstdint>

class CTaviskSTGEnemyBase;
class CTaviskSTGPlayer;

// A pilot for headless play of the sample stages: the shot held, the ship's centre steered
// by the arrows, the keys set once a frame before the next poll. Tests steer her to a point
// of their own; the automatic pilot keeps her alive (the enemies' shots and bodies cannot
// end her) and flies her at the left of the field level with what she is to shoot, the
// power-up pressed now and then: a boss, else the nearest enemy ahead; an enemy that sits on
// her she backs away from until it is in front of her. Nothing of the enemies is made
// easier: they fight with their own hit points and armour. Tests and the frame runner use
// it to play a stage through to its bosses' end.
class ScriptedPilot {
  public:
    // The keys of the next frame: the shot held, the ship's centre steered toward (x, y)
    // until it is within `slack` pixels, and the power-up key when asked.
    static void SteerToward(const CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y, std::int32_t slack = 2,
                            bool powerUp = false);

    // The automatic pilot, once a frame: the keys of the next frame.
    void Steer();

    // What the automatic pilot lines up with, or null: an enemy that sits on her; else of
    // the enemies shots can hurt, a boss (a part of one, or a large enemy) with the least
    // armour, else the nearest one ahead of her.
    static CTaviskSTGEnemyBase* Target(const CTaviskSTGPlayer& ship);
    // An enemy shots can hurt that sits on the ship or just behind her, or null.
    static CTaviskSTGEnemyBase* Crowding(const CTaviskSTGPlayer& ship);

  private:
    std::int32_t frame_ = 0;
    bool escaping_ = false;
};
