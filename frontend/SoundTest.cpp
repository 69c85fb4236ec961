#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/SharedHelpers.h"
#include "frontend/Config.h"
#include "input/KeyMap.h"
#include "platform/gfx/DIB32.h"
#include "platform/text/TextPlane.h"
#include "resources/ImageCache.h"

namespace {

// Titles are white with a grey shadow, 16 pixels high, centred in a 270-pixel column from
// x 338, rows 2 pixels apart from y 35; the row that leaves sits 20 pixels lower.
constexpr int TitleFace = 1;
constexpr const char* TitleFaceName = "ＭＳ Ｐゴシック";
constexpr int TitleHeight = 16;
constexpr std::uint32_t TitleColour = 0xFFFFFF;
constexpr std::uint32_t TitleShadow = 0x404040;
constexpr std::uint32_t TitleBack = 0;
// The titles' own background, 0x00RRGGBB in the 32-bit picture and the same colour as the
// plane's key (0x00BBGGRR).
constexpr std::uint32_t TitleFill = 0x7F98F6;
constexpr std::uint32_t TitleKey = 0xF6987F;
constexpr int ColumnLeft = 338;
constexpr int ColumnWidth = 270;
constexpr int FirstRowY = 35;
constexpr int RowGap = 2;
constexpr int LeavingRowDrop = 20;
constexpr std::uint32_t GreyStep = 0x010101;

// The title and the ending music play once, as they do in the game (lower case: names are
// compared without regard to case).
constexpr const char* PlayedOnce[] = {"pomvale13", "pomvale22"};

} // namespace

std::vector<SoundTestTrack> MakeSoundTestTracks() {
    struct Row {
        const char* title;
        const char* musicName;
    };
    // Every track the game plays, in the order a player meets them.
    constexpr Row rows[] = {
        {"Title", "sound/Pomvale13/Pomvale13"},
        {"Stage select", "sound/Pomvale02/Pomvale02"},
        {"Stage 1", "sound/Pomvale03/Pomvale03"},
        {"Stage 2", "sound/Pomvale04/Pomvale04"},
        {"Stage 3", "sound/Pomvale05/Pomvale05"},
        {"Stage 4", "sound/Pomvale06/Pomvale06"},
        {"Stage 5", "sound/Pomvale07/Pomvale07"},
        {"Demo flight", "sound/Pomvale08/Pomvale08"},
        {"Score attack", "sound/Pomvale09/Pomvale09"},
        {"Boss", "sound/Pomvale10/Pomvale10"},
        {"Last stage", "sound/Pomvale11/Pomvale11"},
        {"No-miss run", "sound/Pomvale12/Pomvale12"},
        {"Game over", "sound/gameover/gameover"},
        {"Ending", "sound/Pomvale22/Pomvale22"},
        {"Back to the config", ""},
    };
    std::vector<SoundTestTrack> tracks;
    for (const Row& row : rows) {
        SoundTestTrack track;
        track.title = row.title;
        track.musicName = row.musicName;
        tracks.push_back(std::move(track));
    }
    return tracks;
}

void CTaviskSTGConfig::BuildSoundTestPlanes() {
    if (Tracks.empty() || Tracks.front().picture) return;
    LoadPlaneImage(&soundTestBackground, "GameData/config/SoundTestBack.bmp", true);
    CTextDIB32 text;
    CFont& font = text.GetFont();
    font.SelectFace(TitleFace, TitleFaceName);
    font.SetHeight(TitleHeight);
    font.SetColour(TitleColour);
    font.SetShadowColour(TitleShadow);
    font.SetBackColour(TitleBack);
    int y = FirstRowY;
    for (SoundTestTrack& track : Tracks) {
        font.SetText(track.title);
        text.RenderTextSmooth();
        int w = 0, h = 0;
        text.QuerySize(w, h);
        // The text goes onto the key colour without its black background, so the key
        // leaves only the text.
        CDIB32 scratch;
        scratch.CreateBlank(w, h);
        scratch.Fill(TitleFill);
        scratch.KeyedDraw(text, 0, 0, TitleBack);
        track.picture = std::make_unique<CFastPlane>();
        track.picture->CreateBlank(w, h);
        track.picture->BlitFromDIB(scratch);
        track.picture->SetKeyColour(TitleKey);
        track.x = (ColumnWidth - w) / 2 + ColumnLeft;
        track.y = y;
        y += h + RowGap;
    }
    Tracks.back().y += LeavingRowDrop;
}

void CTaviskSTGConfig::FreeSoundTestPlanes() {
    for (SoundTestTrack& track : Tracks) track.picture.reset();
    soundTestBackground.Release();
}

void CTaviskSTGConfig::PlaySoundTestTrack(const std::string& musicName) {
    int& other = MusicSlots[1 - LastSlot];
    // A track still fading out there goes when its fade ends.
    if (other >= 0) MainFrame->ReleaseMusic(other);
    std::string lower = musicName;
    ToLowerString(lower);
    bool loop = true;
    for (const char* stem : PlayedOnce)
        if (lower.ends_with(stem)) loop = false;
    other = MainFrame->LoadMusic(musicName, loop, false);
}

bool CTaviskSTGConfig::LeaveSoundTest() {
    MainFrame->PlayMusic(-1, false);
    FreeSoundTestPlanes();
    return true;
}

bool CTaviskSTGConfig::UpdateSoundTest(CFastPlane* target) {
    BuildSoundTestPlanes();
    target->CopyBlit(&soundTestBackground, 0, 0, nullptr, nullptr, SkipDrawFlag);
    // The highlight pulses from no grey to 63 and back over 128 frames.
    BlinkPhase = (BlinkPhase + 2) % 256;
    const int level = (BlinkPhase < 128 ? BlinkPhase : 255 - BlinkPhase) / 2;
    const int count = static_cast<int>(Tracks.size());
    for (int row = 0; row < count; ++row) {
        const SoundTestTrack& track = Tracks[row];
        if (!track.picture) continue;
        if (row == SoundTestCursor && !SkipDrawFlag) {
            const RECT area{track.x, track.y, track.x + track.picture->Width(), track.y + track.picture->Height()};
            target->AddColourToArea(static_cast<std::uint32_t>(level) * GreyStep, &area);
        }
        target->KeyedBlit(track.picture.get(), track.x, track.y, nullptr, nullptr, SkipDrawFlag);
    }

    const bool up = Pushed(keymap::Up);
    if ((up || Pushed(keymap::Down)) && count > 0) {
        SoundTestCursor = (SoundTestCursor + (up ? -1 : 1) + count) % count;
        MainFrame->PlaySoundEffect(CursorSound);
    }
    if (Pushed(keymap::Shot)) {
        MainFrame->PlaySoundEffect(DecideSound);
        if (SoundTestCursor >= count - 1) return LeaveSoundTest();
        PlaySoundTestTrack(Tracks[SoundTestCursor].musicName);
        LastSlot = 1 - LastSlot;
        MainFrame->PlayMusic(MusicSlots[LastSlot], false);
    }
    if (Pushed(keymap::PowerUp)) return LeaveSoundTest();
    return false;
}
