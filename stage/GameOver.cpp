// The game over of a lost normal stage: a shutter closes over the whole screen from both
// sides, the stage music fades out, the game-over tune starts, the screen brightens to white
// and fades back onto the first game-over picture, and the second picture is wiped in by
// cells and stays. The sequence has no end of its own: the scene leaves it on a press.
//
// Counters advance every frame, drawn or skipped, so the sequence keeps its length in frames;
// only the fades and the wipe draw on drawn frames alone.

#include <cstdint>

#include "app/MainFrame.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "platform/gfx/Transitions.h"
#include "stage/PlayScene.h"

namespace {

constexpr int ShutterFrames = 20;     // the curtain's counter at which the halves meet
constexpr int GameOverStartFrame = 80; // the curtain's counter from which the states run
constexpr int ShutterSound = 20;
constexpr int HalfScreenWidth = 320;
constexpr int ScreenWidth = 640;
constexpr int WipeX = 370;
constexpr int WipeY = 390;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t GreyStep = 0x010101;
const char* const GameOverTune = "sound/gameover/gameover";
const char* const GameOverPictureFiles[2] = {"GameData/StageClear/GameOver1.bmp", "GameData/StageClear/GameOver2.bmp"};

// The game-over states; 13 to 19 do not occur.
namespace State {
constexpr int MusicFade = 0;
constexpr int Load = 4;
constexpr int StartTune = 6;
constexpr int Brighten = 11;
constexpr int White = 12;
constexpr int FadeIn = 20;
constexpr int Hold = 21;
constexpr int Wipe = 22;
constexpr int Shown = 23;
} // namespace State

// Frames in which a state draws or waits, counted by GameOverStep: it leaves once the step
// exceeds this.
constexpr int BrightenSteps = 40;
constexpr int WhiteSteps = 15;
constexpr int FadeInSteps = 40;
constexpr int HoldSteps = 30;
constexpr int WipeSteps = 50;

bool DrawnFrame() { return SkipDrawFlag == nullptr; }

void AddGrey(CFastPlane* target, int level) {
    if (target && DrawnFrame()) target->AddColourToArea(static_cast<std::uint32_t>(level) * GreyStep, nullptr);
}

} // namespace

void CTaviskSTGPlayScene::DrawGameOverCurtain(CFastPlane* target) {
    ++GameOverCounter;
    if (GameOverCounter == ShutterFrames && MainFrame) MainFrame->PlaySoundEffect(ShutterSound);
    const int phase = GameOverCounter * 128 / ShutterFrames;
    if (target) {
        if (phase >= 128) {
            target->CopyBlit(&ShutterPicture, 0, 0, nullptr, nullptr, SkipDrawFlag);
        } else {
            // The two halves slide in from the screen's edges and meet in the middle.
            const int o = static_cast<int>(static_cast<long long>(SineOfStep(phase)) * HalfScreenWidth / 65536);
            int w = 0, h = 0;
            ShutterPicture.QuerySize(w, h);
            const RECT left{0, 0, w / 2, h};
            const RECT right{w / 2, 0, w, h};
            target->CopyBlit(&ShutterPicture, o - HalfScreenWidth, 0, &left, nullptr, SkipDrawFlag);
            target->CopyBlit(&ShutterPicture, ScreenWidth - o, 0, &right, nullptr, SkipDrawFlag);
        }
    }
    if (GameOverCounter >= GameOverStartFrame) RunGameOver(target);
}

void CTaviskSTGPlayScene::RunGameOver(CFastPlane* target) {
    CFastPlane& background = GameOverState < State::FadeIn ? ShutterPicture : GameOverPictures[0];
    if (target) target->CopyBlit(&background, 0, 0, nullptr, nullptr, SkipDrawFlag);

    int& s = GameOverStep;
    const auto next = [this](int state) {
        GameOverState = state;
        GameOverStep = 0;
    };
    switch (GameOverState) {
    case State::MusicFade:
        if (MainFrame) MainFrame->PlayMusic(-1, false);
        if (!MainFrame || MainFrame->GetCurrentMusic() < 0) next(GameOverState + 1);
        break;
    case State::Load:
        GameOverMusic = MainFrame ? MainFrame->LoadMusic(GameOverTune, false, false) : -1;
        // A picture that cannot be loaded leaves its plane empty; the sequence goes on.
        for (int i = 0; i < 2; ++i) GameOverPictures[i].LoadImageFile(GameOverPictureFiles[i], 1);
        next(GameOverState + 1);
        break;
    case State::StartTune:
        // Without a tune this asks for silence.
        if (MainFrame) MainFrame->PlayMusic(GameOverMusic, false);
        next(GameOverState + 1);
        break;
    case State::Brighten:
        AddGrey(target, s * 255 / BrightenSteps);
        if (++s > BrightenSteps) next(State::White);
        break;
    case State::White:
        if (target) {
            const std::uint32_t old = target->GetFillColour();
            target->SetFillColour(White);
            target->FillArea(nullptr);
            target->SetFillColour(old);
        }
        if (++s > WhiteSteps) next(State::FadeIn);
        break;
    case State::FadeIn:
        AddGrey(target, 255 - s * 255 / FadeInSteps);
        if (++s > FadeInSteps) next(State::Hold);
        break;
    case State::Hold:
        if (++s > HoldSteps) next(State::Wipe);
        break;
    case State::Wipe:
        if (target && DrawnFrame()) CellWipeBlit(target, &GameOverPictures[1], WipeX, WipeY, s * 256 / WipeSteps, 0, 255);
        if (++s > WipeSteps) next(State::Shown);
        break;
    case State::Shown:
        if (target) target->CopyBlit(&GameOverPictures[1], WipeX, WipeY, nullptr, nullptr, SkipDrawFlag);
        break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10: next(GameOverState + 1); break;
    default: break;
    }
}
