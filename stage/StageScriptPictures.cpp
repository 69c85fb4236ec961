// The picture commands of the stage script and the background loader.

#include <algorithm>

#include "core/AnimeTable.h"
#include "core/SharedHelpers.h"
#include "platform/gfx/Plane.h"
#include "resources/ImageCache.h"
#include "stage/ScriptNumbers.h"
#include "stage/Stage.h"

namespace {

constexpr int PlayFieldWidth = 640;
constexpr int PlayFieldHeight = 384;
// Frames of a list-form animation share one second.
constexpr int AnimationCycleFrames = 60;
// A frame's rectangle may reach past its picture (only the part inside is drawn), but its
// numbers stay within this many pixels either way, so that the sizes and positions of the
// objects that show it stay in range.
constexpr int MaxFrameNumber = 1 << 16;

// The picture codes of a comma-separated list of "#PIC" tokens; every token loses its trailing
// blanks, and its leading ones with `trimLeading`.
template <typename Visit>
void ForEachPictureToken(std::string text, bool trimLeading, Visit visit) {
    while (!text.empty()) {
        std::string token = CutToken(text, ',');
        if (trimLeading) TrimLeft(token, ' ');
        TrimRight(token, ' ');
        visit(CTaviskSTGStage::ParsePicCode(token, false));
    }
}

} // namespace

int CTaviskSTGStage::LoadBackground(const std::string& name) {
    CFastPlane picture;
    if (picture.LoadImageFile(StageFolder + name, 1) != 0) return -1;
    const int w = picture.Width();
    const int h = picture.Height();
    // Small pictures are centred on a black field at least the play field's size.
    auto plane = std::make_unique<CFastPlane>();
    plane->CreateBlank(std::max(w, PlayFieldWidth), std::max(h, PlayFieldHeight));
    plane->CopyBlit(&picture, w < PlayFieldWidth ? (PlayFieldWidth - w) / 2 : 0,
                    h < PlayFieldHeight ? (PlayFieldHeight - h) / 2 : 0);
    Backgrounds.push_back(std::move(plane));
    return static_cast<int>(Backgrounds.size()) - 1;
}

// "#PIC" + one or two code characters. A one-character code must be followed by a blank or
// end the text: any printable character right after it makes a two-character code.
int CTaviskSTGStage::ParsePicCode(std::string& text, bool strip) {
    if (text.size() < 5 || !StartsWith(text, "#PIC")) return -1;
    int code = ToUpperChar(static_cast<signed char>(text[4]));
    std::size_t consumed = 5;
    if (text.size() > 5 && static_cast<signed char>(text[5]) > 32) {
        code = code * 256 + ToUpperChar(static_cast<signed char>(text[5]));
        consumed = 6;
    }
    if (strip) {
        text.erase(0, consumed);
        TrimLeft(text, ' ');
    }
    return code;
}

// Picture definitions, after the code:
//   #PICc file.bmp[,x,y,w,h]    one frame cut from an image (the whole image by default)
//   #PICc #PICd,#PICe,...       the first frames of earlier pictures, one second per cycle
//   #PICc #ENEMYcc              a picture that spawns enemy cc and shows nothing itself
void CTaviskSTGStage::ParsePicDefinition(std::string line, Reading& reading) {
    const int code = ParsePicCode(line, true);
    if (code <= 0) return;
    StageSceneryRecord& picture = reading.Pictures[code];
    std::string first = CutToken(line, ',');
    if (StartsWith(first, "#ENEMY")) {
        StageEvent cell;
        ParseEnemyCell(first.substr(6), cell);
        picture.anim = -1;
        // An empty or too short cell names no enemy, and the picture spawns nothing.
        picture.codeWord = cell.value != 0 ? cell.value * 256 + SceneryEnemyMark : 0;
        picture.blend = 0;
        picture.hitShape = 0;
        picture.boss = 0;
        return;
    }
    picture.anim = animeTable.AddAnimation();
    picture.hitShape = 0;
    picture.boss = 0;
    picture.codeWord = 0;
    picture.blend = 0;
    TrimRight(first, ' ');
    TrimLeft(line, ' ');
    if (StartsWith(first, "#PIC"))
        ParsePicList(picture, first, line, reading.Pictures);
    else
        ParsePicImage(picture, first, line);
}

void CTaviskSTGStage::ParsePicImage(StageSceneryRecord& picture, const std::string& name, const std::string& numbers) {
    CFastPlane* plane = imageCache.Load(StageFolder + name, true);
    if (!plane) return;
    int x = 0, y = 0, w = plane->Width(), h = plane->Height();
    CTaviskSTGScriptNumbers(numbers).ReadSeparatedInts({&x, &y, &w, &h});
    for (int* n : {&x, &y, &w, &h}) *n = std::clamp(*n, -MaxFrameNumber, MaxFrameNumber);
    const RECT rect{x, y, x + w, y + h};
    animeTable.AddFrame(picture.anim, plane, &rect, AnimationCycleFrames);
}

void CTaviskSTGStage::ParsePicList(StageSceneryRecord& picture, std::string first, std::string rest,
                                   const PictureTable& pictures) {
    int frames = 0;
    const auto append = [&](int code) {
        const auto source = pictures.find(code);
        if (source == pictures.end() || source->second.anim < 0) return;
        const int anim = source->second.anim;
        const RECT rect = animeTable.GetFrameRect(anim, 0);
        if (animeTable.AddFrame(picture.anim, animeTable.GetFramePlane(anim, 0), &rect, 10)) ++frames;
    };
    append(ParsePicCode(first, false));
    ForEachPictureToken(rest, true, append);
    for (int i = 0; i < frames; ++i) animeTable.SetFrameDuration(picture.anim, i, AnimationCycleFrames / frames);
}

// "#TOUCH s #PICc,...": hit shape s (0..4, anything else 0) for pictures with frames.
void CTaviskSTGStage::ParseTouch(std::string text, PictureTable& pictures) {
    int shape = text.empty() ? 0 : text[0] - '0';
    if (shape < 0 || shape > 4) shape = 0;
    if (!text.empty()) text.erase(0, 1);
    TrimLeft(text, ' ');
    ForEachPictureToken(text, false, [&](int code) {
        const auto picture = pictures.find(code);
        if (picture != pictures.end() && picture->second.anim >= 0) picture->second.hitShape = shape;
    });
}

// "#CRUSH" and "#BONUS": the pictures become destructible or bonus pieces, drawn with their
// own frames and a flash copy of the first.
void CTaviskSTGStage::ParsePieceCommand(std::string text, PictureTable& pictures, int codeWord) {
    ForEachPictureToken(text, false, [&](int code) {
        if (code <= 0) return;
        const auto picture = pictures.find(code);
        if (picture == pictures.end()) return;
        picture->second.codeWord = codeWord;
        picture->second.boss = 0;
        if (picture->second.anim >= 0) BuildFlashPlanes(picture->second.anim);
    });
}

void CTaviskSTGStage::ParseBlendCommand(std::string text, PictureTable& pictures, int blend) {
    ForEachPictureToken(text, false, [&](int code) {
        if (code <= 0) return;
        const auto picture = pictures.find(code);
        if (picture != pictures.end()) picture->second.blend = blend;
    });
}
