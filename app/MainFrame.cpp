#include "app/MainFrame.h"

#include "app/FPSLayer.h"
#include "app/GameScenes.h"
#include "app/Scenes.h"
#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "core/ObjectBase.h"
#include "effects/ParticleEffect.h"
#include "enemies/EnemySpriteBank.h"
#include "input/Input.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MIDIOutput.h"
#include "platform/gfx/Plane.h"
#include "resources/ImageCache.h"
#include "resources/MusicPlayer.h"
#include "resources/SoundTable.h"
#include "save/ByteReader.h"
#include "save/ByteWriter.h"
#include "save/HeroineLevels.h"
#include "save/RankingFile.h"
#include "save/Records.h"
#include "save/SystemFile.h"
#include "weapons/ShotWeapons.h"

CTaviskSTGMain* MainFrame = nullptr;
int CurrentDifficulty = 1;
int SoundOffLevel = 0;

namespace {

// Settings word bits.
constexpr std::uint32_t SoundOffBit = 1u << 2;
constexpr std::uint32_t FrameSkipBit = 1u << 3;
constexpr int JoystickLayoutShift = 4;
constexpr std::uint32_t JoystickLayoutMask = 7u << JoystickLayoutShift;

// The white flash plane is the image cache's plane of the empty name.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;

} // namespace

CTaviskSTGMain::CTaviskSTGMain() : Mixer(std::make_unique<CAudioMixer>()), scenes(MakeGameScenes()) {
    MainFrame = this;
    Input = std::make_unique<CTaviskSTGInput>();
    CTaviskSTGObjectBase::ClearLayers();
}

void CTaviskSTGMain::SetScenes(std::unique_ptr<CTaviskSTGScenes> newScenes) {
    scenes = std::move(newScenes);
}

void CTaviskSTGMain::LoadSettings(CByteReader& reader, bool ok) {
    SystemSettings = ReadSettingsWord(reader, ok);
}

void CTaviskSTGMain::SaveSettings(CByteWriter& writer) const {
    WriteSettingsWord(writer, SystemSettings);
}

void CTaviskSTGMain::SetDisplayMode() {
    Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, ScreenModeChoice == 0);
    // A window comes to the top once its mode is set.
    if (ScreenModeChoice != 0 && OwnerApp && OwnerApp->GetWindow()) OwnerApp->GetWindow()->Raise();
}

void CTaviskSTGMain::PreloadImages() {
    ImageCache->SetIdTable(ImageIdTable);
    struct Preload {
        int first;
        int last;
        bool green;
    };
    // The pictures every stage draws: enemy laser, boss life bar, capsules, heroine 0's fire,
    // danger beacon frames; then those of the particles and explosions.
    constexpr Preload preloads[] = {
        {3, 3, false}, {20, 21, true}, {32, 35, true}, {48, 49, true}, {224, 235, false}};
    for (const Preload& p : preloads) {
        for (int id = p.first; id <= p.last; ++id)
            ImageCache->GetImage(id, p.green);
    }
    PreloadParticleImages();
}

CTaviskSTGMain::~CTaviskSTGMain() {
    // The settings word keeps bits 0, 1 and 7-31 as they were.
    std::uint32_t layout = static_cast<std::uint32_t>(Input->GetLayout());
    if (layout > 5) layout = 0;
    SystemSettings &= ~(SoundOffBit | FrameSkipBit | JoystickLayoutMask);
    if (SoundOffLevel != 0) SystemSettings |= SoundOffBit;
    if (FrameSkipMode != 0) SystemSettings |= FrameSkipBit;
    SystemSettings |= layout << JoystickLayoutShift;

    // A failed write is ignored: nothing is reported at exit.
    CByteWriter out;
    SaveSettings(out);
    SaveRecords(out);
    SaveHeroineLevels(out);
    WriteSystemFile(SystemFileName, out.Bytes());
    WriteRankingFile(RankingFileName);

    // Every owner below is emptied before its object goes, so teardown code that looks through
    // MainFrame finds nothing rather than a half-deleted object.
    FpsLayer.reset();
    // Only when the game ended during play; its teardown saves a demo being recorded, so that
    // file is written after system.dat.
    if (PlayScene) scenes->DeletePlayScene(*this);
    if (SoundTable) SoundTable->UnloadAll(99999);
    SoundTable.reset();
    MusicSlots.clear();
    CGameObjectBase::KillUpTo(9999);
    CGameObjectBase::DeleteDead();
    FlashPlane = nullptr;
    // The enemies' base sprites and the weapons' pictures are planes of this cache: a later
    // main frame loads its own.
    ForgetBaseSprites();
    ForgetWeaponPictures();
    ImageCache.reset();
    scenes.reset();
    Mixer.reset();
    Input.reset();
    if (MainFrame == this) MainFrame = nullptr;
}

void CTaviskSTGMain::Run() {
    {
        std::vector<std::uint8_t> bytes;
        bool ok = ReadSystemFile(SystemFileName, bytes);
        CByteReader in(bytes.data(), bytes.size());
        LoadSettings(in, ok);
        LoadRecords(in, ok);
        LoadHeroineLevels(in, ok);
    }
    SoundOffLevel = (SystemSettings & SoundOffBit) ? 2 : 0;
    FrameSkipMode = (SystemSettings & FrameSkipBit) ? 2 : 0;
    Input->SetKeyMap(static_cast<int>((SystemSettings & JoystickLayoutMask) >> JoystickLayoutShift));

    SetDisplayMode();
    CMIDIOutput::SelectDeviceMode(2);
    ImageCache = std::make_unique<CTaviskSTGImageCache>();
    SoundTable = std::make_unique<CTaviskSTGSoundTable>();

    FlashPlane = ImageCache->FindOrCreate("");
    FlashPlane->CreateBlank(CFastDraw::Width, CFastDraw::Height);
    FlashPlane->SetFillColour(White);
    FlashPlane->FillArea(nullptr);

    FramePacer.SetRate(60);
    MainSceneState = 0;
    CurrentDifficulty = 1;

    FpsLayer = std::make_unique<CTaviskSTGFPSLayer>(&FramePacer);
    FpsLayer->Visible = false;
    SetFrameSkipMode(FrameSkipMode);

    Player = nullptr;
    SceneLoop loop;
    scenes->CreateLogo(*this, false);

    GetBackPlane()->SetFillColour(Black);
    FrameMilliseconds = -1;
    FrameStopwatch.Restart();
    MainSceneState = -40;

    bool valid = !OwnerApp || OwnerApp->PumpMessages();
    while (valid) {
        if (BeginFrame()) break;
        if (RunSceneState(loop)) {
            // Quit on the title: the loop's own scenes go at once, without ending the frame.
            scenes->DeleteEnding();
            scenes->DeleteTitleMenu();
            scenes->DeleteLogo();
            return;
        }
        EndFrame();
        valid = !OwnerApp || OwnerApp->PumpMessages();
    }
    // Escape or the window closed. A play scene that still exists stays for the destructor.
    if (Player) scenes->DeletePlayer(*this);
    scenes->DeleteEnding();
    scenes->DeleteTitleMenu();
    scenes->DeleteLogo();
}
