#pragma once

namespace platform::audio {

// A gain that glides to each new value over GlideFrames frames, so that volume steps (a
// fade moves once a game frame) do not click.
class GainGlide {
  public:
    static constexpr int GlideFrames = 32;

    // Takes `gain` at once, as a new start does.
    void Set(float gain) {
        applied = from = target = gain;
        left = 0;
    }
    // Aims at `gain`; a new aim glides on from where the gain is now.
    void Aim(float gain) {
        if (gain == target) return;
        from = applied;
        target = gain;
        left = GlideFrames;
    }
    bool Gliding() const { return left > 0; }
    // The gain of the next frame.
    float Step() {
        if (left > 0) {
            --left;
            applied = target + (from - target) * static_cast<float>(left) / GlideFrames;
        }
        return applied;
    }
    float Current() const { return applied; }

  private:
    float applied = 1.0f, from = 1.0f, target = 1.0f;
    int left = 0;
};

} // namespace platform::audio
