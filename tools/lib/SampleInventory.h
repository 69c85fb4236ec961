#pragma once

#include <span>
#include <string>
#include <vector>

namespace tools {

// What a file is, for the generator that makes it and the tests that look for it.
enum class SampleKind { Picture, Sound, Music, Text };

// How a file looks or sounds. Sprites are painted on the green key, additive pictures on
// black (additive drawing ignores the key), planes are opaque.
enum class Look {
    // pictures on the green key
    Ship,         // heroine ship frame; param heroine, index frame 1..4
    Face,         // 640 x 96 HUD panel with the heroine's portrait; index 1 normal, 2 empty, 3 hurt
    EyeCatch,     // cut-in portrait banner
    Portrait,     // character-select portrait
    Capsule,      // index frame; param 0 power-up, 1 recovery
    Enemy,        // enemy bank picture; the name says kind, variant and frame
    EnemyShot,    // enemy bullet, missile or boss projectile; param hue
    BossPart,     // boss option, shield or label; param hue
    Label,        // keyed text; text is the caption
    Digits,       // keyed digit strip; text holds the glyphs in order
    Panel,        // keyed window frame; text is an optional caption
    StatusWindow, // the heroine's status window beside her face panel
    Gauge,        // keyed bar filling; param hue
    Mark,         // small keyed sign (difficulty mark, slot icon); param hue
    Scenery,      // stage scenery piece; param stage, index piece
    Prop,         // small keyed object (rocket, puff, mascot); param hue
    // pictures on black, drawn additively
    Option,     // option or barrier orb; param heroine
    Glow,       // round glow or shot; param hue
    Beam,       // horizontal beam; param hue
    Burst,      // explosion frame; index 1..12, param hue
    Ring,       // expanding ring frame; index 1..12, param hue
    Sheet,      // particle sheet; param selects the particle
    GlowText,   // additive caption; text is the caption, param hue
    GlowDigits, // additive digit strip; text holds the glyphs
    Tape,       // warning tape
    // opaque planes
    Backdrop,  // stage background; param stage, index variant
    Picture,   // full-screen picture; text names the scene
    Tile,      // select-screen tile
    Bar,       // screen-wide bar
    Thumbnail, // stage-select picture; param stage
    DialogArt, // screen-mode dialog background or button sheet; index 0..4
    // sounds
    Effect, // synthesized effect; text is the recipe name
    Voice,  // heroine voice; param heroine, index 0 special, 1..6 slot
    // music
    Song,    // MIDI composed by the generator; param song seed, text mood
    SongWav, // WAV with an introduction and a looping part
    SongMp3, // MP3 (made with lame when it is installed at build time; optional)
    // texts
    LoopPoint,   // loop point of the WAV song beside it
    StageScript, // stage.txt; param stage
    StageList,   // list.txt of a stage-select folder; param folder
    DemoList,    // demo/demo.txt
    DemoKeys,    // demo key file; param heroine
};

// One row of the inventory. `path` may hold one numbered field ("%d" or "%02d", expanded
// for first..last) or "%s" (replaced by the '|' alternatives of `text`, one per number
// first..last), and one of the placeholders {hero} (the six heroine names), {stage} (the
// stage numbers, two digits), {enemy} (the enemy bank pictures of GameData/enemy/) and
// {enemyp} (kind p's pictures, kept in GameData/basic/), or a family of shot pictures:
// {angle} (15a 15b 22a 22b 30a 30b 45a 45b), {residual} (1a 1b 2a 2b), {blade}
// (1a 1 1b 2a 2 2b 3a 3 3b). In captions '#' stands for the number.
struct SampleEntry {
    const char* path;
    int first;
    int last;
    SampleKind kind;
    Look look;
    int width;
    int height;
    int param;
    const char* text;
};

std::span<const SampleEntry> SampleInventory();

// One file of the expanded inventory.
struct SampleFile {
    std::string path;
    const SampleEntry* entry;
    int index;        // the numbered field's value, or the heroine / stage / bank position
    int param;        // the entry's param, or the heroine index / stage number it was expanded for
    std::string text; // the entry's text; with '|' alternatives, the one for this index
};

std::vector<SampleFile> ExpandInventory();

// The heroines' names, by heroine index: their data folders are "GameData/Data-" + name + "/".
std::span<const char* const> HeroineNames();
// The stage numbers that the sample data holds scripts for.
std::span<const int> SampleStages();
// Whether a file may be missing (the MP3 song needs lame at build time; a demo has to be
// recorded first).
bool IsOptional(const SampleEntry& entry);

// Folders shipped as a pack archive beside them instead ("GameData/NowLoading" becomes
// "GameData/NowLoading.dat"), so that ordinary runs read through the pack layer: the plain
// layout, and the extended layout with members LZSS-packed or stored.
struct SamplePack {
    const char* folder;
    bool extended;
    bool packMembers;
};
std::span<const SamplePack> SamplePacks();
// Files stored scrambled behind the "QPK1" tag (a plain file and a pack member).
std::span<const char* const> SampleScrambled();

} // namespace tools
