#pragma once

#include <array>
#include <cstdint>

#include "weapons/ShotBase.h"

class CTaviskSTGPlayer;

// The full-screen bomb of heroines 2 to 5, a cut-in: the heroine's eye-catch picture sweeps
// across the frozen field, then her two crush pictures rain diagonally across it with crash
// sounds; when the rain thins out the freeze lifts and the bomb strikes every enemy once
// with power 960 and breaks every enemy bullet but the lasers. At most one exists.
//
// The base's x holds the state (0..5) and its y the frame counter of the state, so the
// strike's rectangle, placed at the bomb's position, starts at x 4.
class CTaviskSTGFullScreenBomb3 : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t BombLayer = 2;
    static constexpr std::int32_t Power = 960;
    static constexpr std::int32_t PieceCount = 8;
    static constexpr std::int32_t MaxRelaunches = 16;
    // States.
    static constexpr std::int32_t SlideIn = 0;
    static constexpr std::int32_t Drift = 1;
    static constexpr std::int32_t FadeOut = 2;
    static constexpr std::int32_t Rain = 3;
    static constexpr std::int32_t Drain = 4;
    static constexpr std::int32_t End = 5;

    explicit CTaviskSTGFullScreenBomb3(CTaviskSTGPlayer& ship);
    // Clears Current however the bomb ends.
    ~CTaviskSTGFullScreenBomb3() override;
    // The state machine, once a frame.
    void Draw(CFastPlane* target) override;
    // The strike, on the first unpaused frame of the drain.
    void Update(CTaviskSTGMain* main) override;
    // Its strike leaves no sparks.
    void SpawnHitSpark() override {}
    // Every enemy bullet but the lasers goes.
    static void KillBullets();

    static CTaviskSTGFullScreenBomb3* Current;

    struct Piece {
        std::uint8_t kind; // 1: crush picture 1, 0: crush picture 2
        std::int32_t x;    // launch point
        std::int32_t y;
        std::int32_t length; // travelled in 60 counter steps
        std::int32_t angle;  // cosine-table steps
        std::int32_t counter;
    };
    std::array<Piece, PieceCount> pieces{};
    std::int32_t relaunches = 0;
    std::int32_t hitsLeft = 1;
    std::int32_t eyeCatchWidth = 0;
    std::int32_t eyeCatchHeight = 0;
    std::int32_t soundCountdown = 0;
    CFastPlane* crushPicture1 = nullptr;
    CFastPlane* crushPicture2 = nullptr;
    CFastPlane* eyeCatch = nullptr;
    // The ship, held by serial: the bomb frees her from the cut-in when the rain thins out.
    std::uint64_t ownerSerial;
    std::int32_t& state = x;
    std::int32_t& counter = y;

  private:
    void Launch(Piece& piece, std::uint8_t kind, std::int32_t column);
    // Draws and advances the rain; true once every piece has left the field.
    bool StepPieces(CFastPlane* target);
    void NextState();
    void EndCutIn();
};

// Makes the bomb for the ship unless one exists; true when it made one.
bool GetFullScreenBomb(CTaviskSTGPlayer& ship);
