/*
 * Drives the settings screen one frame at a time with simulated keys and pad buttons, then checks
 * the settings it changes and the pixels it draws. The fixture writes flat-coloured bitmaps before
 * the screen is built, so a single pixel tells which picture was drawn. Input goes through a poll
 * into the screen's update, whose result says whether the screen has closed. A change shows on the
 * frame after its key, so tests run an empty frame before reading pixels. The settings live
 * outside the screen: in a global sound level, the main frame and its input object.
 */
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "frontend/Config.h"
#include "platform/gfx/PixelFormat.h"

namespace {

using platform::pixel::FromRgb32;
using Pixel = CPlaneBase::Pixel;
namespace dik = platform::dik;
namespace joy = platform::joy;

// Each picture of the screen has a colour of its own: general comments and highlights by
// item, value pictures and value comments by value.
std::uint32_t HighlightColour(int item) { return 0x200000u * (item + 1); }
std::uint32_t CommentColour(int item) { return 0x002000u * (item + 1) + 0x10; }
std::uint32_t ValueColour(int kind, int value) { return 0x000020u * (value + 1) + 0x100000u * kind; }
std::uint32_t ValueCommentColour(int kind, int value) { return 0x101000u * (value + 1) + 0x20u * kind; }
// The kind feeds the colour formulas, so equal values of different settings still differ: value 1
// of KeyKind is 0x300040 as a picture and 0x202060 as a comment.
enum Kind { SoundKind = 1, FrameSkipKind = 2, KeyKind = 3 };

// One pixel is enough to tell the comments apart, because each is a flat 360 by 96 block; the
// point only has to lie inside it.
constexpr int CommentX = 275, CommentY = 295;

class ConfigTest : public testing::Test {
  protected:
    void SetUp() override {
        // Both arrays run in menu order and share the index i, which also picks the colours.
        // Reordering one alone would pair an item with another item's comment.
        const char* items[] = {"sound", "frame", "soundtest", "key", "exit"};
        const char* comments[] = {"Sound", "Draw", "SoundTest", "KeyConfig", "Exit"};
        world.WriteBmp("GameData/config/back.bmp", 640, 480, 0x000000);
        for (int i = 0; i < 5; ++i) {
            world.WriteBmp(std::string("GameData/config/") + items[i] + "2.bmp", 160, 32, HighlightColour(i));
            world.WriteBmp(std::string("GameData/config/Config") + comments[i] + "Comment.bmp", 360, 96,
                           CommentColour(i));
        }
        // The position in each list is the value number: 0 is "on" for sound and frame skip and
        // layout A for the keys.
        Values(SoundKind, {"s-ari2", "s-nasi2"}, "ConfigSoundComment");
        Values(FrameSkipKind, {"s-skipari2", "s-skipnasi2"}, "ConfigDrawComment");
        Values(KeyKind, {"s-a2", "s-b2", "s-c2", "s-d2", "s-e2", "s-f2"}, "ConfigKeyConfigComment");
        // Built last, once all its bitmaps exist.
        config = std::make_unique<CTaviskSTGConfig>();
    }
    // Ends the screen while the world it works on still exists. A test that has already reset it
    // loses nothing, as resetting an empty pointer does nothing.
    void TearDown() override { config.reset(); }
    // Comment files count from 1 while values count from 0: value 0 of sound is paired with
    // ConfigSoundComment1.bmp.
    void Values(int kind, std::initializer_list<const char*> names, const std::string& commentStem) {
        int value = 0;
        for (const char* name : names) {
            world.WriteBmp(std::string("GameData/config/") + name + ".bmp", 36, 24, ValueColour(kind, value));
            world.WriteBmp("GameData/config/" + commentStem + std::to_string(value + 1) + ".bmp", 360, 96,
                           ValueCommentColour(kind, value));
            ++value;
        }
    }

    // The poll comes between press and update so that the screen sees this frame's input. With
    // both lists empty nothing is pressed. True means the screen has closed.
    bool Frame(std::initializer_list<int> keys = {}, std::initializer_list<int> joystick = {}) {
        if (keys.size() || joystick.size()) world.Press(keys, joystick);
        world.Poll();
        return config->Update(&world.back);
    }
    Pixel At(int x, int y) const { return world.back.GetPixel(x, y); }
    Pixel Comment() const { return At(CommentX, CommentY); }
    // Probes one point per menu row, 40 pixels apart: item 3 is looked for at y = 65 + 120 = 185.
    // Gives -1 if no row shows its own highlight colour.
    int HighlightedItem() const {
        for (int item = 0; item < 5; ++item)
            if (At(245, 65 + 40 * item) == FromRgb32(HighlightColour(item))) return item;
        return -1;
    }
    // Moves the cursor down to an item.
    void CursorTo(int item) {
        while (config->Cursor != item) ASSERT_FALSE(Frame({dik::Down}));
    }

    ScreenWorld world;
    std::unique_ptr<CTaviskSTGConfig> config;
};

TEST_F(ConfigTest, UpAndDownWrapAndShowEachItemWithItsGeneralComment) {
    struct Step {
        int key;
        int item;
    };
    // Starting from item 0, the steps cross the wrap in both directions (0 to 4 and 4 to 0) and
    // end on item 3.
    const Step steps[] = {{dik::Up, 4}, {dik::Down, 0}, {dik::Down, 1}, {dik::Down, 2}, {dik::Down, 3},
                          {dik::Down, 4}, {dik::Down, 0}, {dik::Up, 4}, {dik::Up, 3}};
    Frame();
    EXPECT_EQ(HighlightedItem(), 0);
    EXPECT_EQ(Comment(), FromRgb32(CommentColour(0)));
    for (const Step& step : steps) {
        Frame({step.key});
        EXPECT_EQ(config->Cursor, step.item);
        Frame(); // the move is drawn on the frame after it
        EXPECT_EQ(HighlightedItem(), step.item);
        EXPECT_EQ(Comment(), FromRgb32(CommentColour(step.item))) << step.item;
    }
    // From item 3, up leads to 2 and down to 4, so the result shows which key was taken.
    Frame({dik::Up, dik::Down});
    EXPECT_EQ(config->Cursor, 2) << "up wins";
}

TEST_F(ConfigTest, LeftAndRightChangeEachSettingAtOnceAndShowTheValuesComment) {
    Frame();
    // Probes sit 5 pixels inside the 36 by 24 value pictures, whose corners the messages give.
    EXPECT_EQ(At(405, 75), FromRgb32(ValueColour(SoundKind, 0))) << "sound on at (400, 70)";
    EXPECT_EQ(At(515, 115), FromRgb32(ValueColour(FrameSkipKind, 1))) << "frame skip off at (510, 110)";
    EXPECT_EQ(At(405, 195), FromRgb32(ValueColour(KeyKind, 0))) << "layout A at (400, 190)";

    Frame({dik::Right});
    // Level 2 is sound off and 0 is sound on, while the pictures number them 1 and 0.
    EXPECT_EQ(SoundOffLevel, 2);
    EXPECT_FALSE(config->CommentMode);
    Frame();
    EXPECT_EQ(At(465, 75), FromRgb32(ValueColour(SoundKind, 1))) << "sound off at (460, 70)";
    EXPECT_EQ(Comment(), FromRgb32(ValueCommentColour(SoundKind, 1)));
    Frame({dik::Left});
    EXPECT_EQ(SoundOffLevel, 0) << "both directions turn it over";

    CursorTo(CTaviskSTGConfig::ItemFrameSkip);
    EXPECT_TRUE(config->CommentMode) << "a cursor move brings the general comment back";
    // Frame skip numbers run the other way from its pictures: mode 2 is on and shows value 0, mode
    // 0 is off and shows value 1.
    Frame({dik::Left});
    EXPECT_EQ(world.main->FrameSkipMode, 2);
    Frame();
    EXPECT_EQ(At(405, 115), FromRgb32(ValueColour(FrameSkipKind, 0)));
    EXPECT_EQ(Comment(), FromRgb32(ValueCommentColour(FrameSkipKind, 0)));
    Frame({dik::Right});
    EXPECT_EQ(world.main->FrameSkipMode, 0);

    CursorTo(CTaviskSTGConfig::ItemKeyPreset);
    // Walks the six layouts across the wrap, from 0 left to 5 and back right to 0. The pictures
    // are 40 pixels apart, so layout 5 is probed at x = 605.
    const struct {
        int key;
        int layout;
    } presses[] = {{dik::Left, 5}, {dik::Right, 0}, {dik::Right, 1}, {dik::Right, 2}, {dik::Left, 1}};
    for (const auto& press : presses) {
        Frame({press.key});
        EXPECT_EQ(world.main->Input->GetLayout(), press.layout);
        Frame();
        EXPECT_EQ(At(405 + 40 * press.layout, 195), FromRgb32(ValueColour(KeyKind, press.layout)));
        EXPECT_EQ(Comment(), FromRgb32(ValueCommentColour(KeyKind, press.layout)));
    }
    // From layout 1, left gives 0 and right would give 2.
    Frame({dik::Left, dik::Right});
    EXPECT_EQ(world.main->Input->GetLayout(), 0) << "left wins";

    // Exit is reached first, one step below the key item; the sound test then needs the wrap
    // through the top. Passing over the other items must leave their settings alone, which the
    // checks after the loop confirm.
    for (int item : {CTaviskSTGConfig::ItemExit, CTaviskSTGConfig::ItemSoundTest}) {
        CursorTo(item);
        Frame({dik::Right});
        EXPECT_TRUE(config->CommentMode) << item << " has no value";
        Frame();
        EXPECT_EQ(Comment(), FromRgb32(CommentColour(item)));
    }
    EXPECT_EQ(SoundOffLevel, 0);
    EXPECT_EQ(world.main->FrameSkipMode, 0);
    EXPECT_EQ(world.main->Input->GetLayout(), 0);
}

TEST_F(ConfigTest, OnlyDecideOnExitClosesTheScreenAndThereIsNoCancel) {
    for (int item = 0; item < 4; ++item) {
        CursorTo(item);
        if (item == CTaviskSTGConfig::ItemSoundTest) continue; // enters the sound test
        EXPECT_FALSE(Frame({dik::Z})) << item;
        EXPECT_FALSE(Frame({dik::X})) << item;
    }
    // The decide presses on the setting items must not have opened the sound test either.
    EXPECT_EQ(config->SubState, CTaviskSTGConfig::SubStateMenu);
    CursorTo(CTaviskSTGConfig::ItemExit);
    EXPECT_FALSE(Frame({dik::X}));
    EXPECT_TRUE(Frame({dik::Z}));
}

TEST_F(ConfigTest, TheNewJoystickLayoutAnswersFromTheNextPoll) {
    CursorTo(CTaviskSTGConfig::ItemKeyPreset);
    Frame({dik::Right});
    Frame({dik::Right});
    ASSERT_EQ(world.main->Input->GetLayout(), 2);
    CursorTo(CTaviskSTGConfig::ItemExit);
    // Layout C puts decide on the pad's second button; layout A had it on the first.
    EXPECT_FALSE(Frame({}, {joy::Button(1)}));
    EXPECT_TRUE(Frame({}, {joy::Button(2)}));
}

TEST_F(ConfigTest, WithFrameSkipOnASkippedFrameDrawsNothing) {
    // A colour that none of the test pictures uses, so a pixel that keeps it was not drawn over.
    world.back.SetFillColour(0x123456);
    world.back.FillArea(nullptr);
    const Pixel before = At(300, 300);
    // Any non-null pointer here marks the frame as skipped; null turns drawing back on.
    SkipDrawFlag = &EmptyClipRect;
    Frame();
    EXPECT_EQ(At(300, 300), before);
    EXPECT_EQ(At(245, 65), before);
    SkipDrawFlag = nullptr;
    Frame();
    EXPECT_NE(At(300, 300), before);
}

// The settings live in the main frame and the input; the main frame writes them into
// system.dat when it goes, and the next start reads them back.
TEST_F(ConfigTest, ChangedSettingsAreInSystemDatAfterARestart) {
    Frame({dik::Right});
    CursorTo(CTaviskSTGConfig::ItemFrameSkip);
    Frame({dik::Right});
    CursorTo(CTaviskSTGConfig::ItemKeyPreset);
    // Two steps left from layout 0 wrap to 5 and then 4, which is layout E.
    Frame({dik::Left});
    Frame({dik::Left});
    CursorTo(CTaviskSTGConfig::ItemExit);
    ASSERT_TRUE(Frame({dik::Z}));
    // The screen goes before the main frame, whose destruction writes the file.
    config.reset();
    world.main.reset();

    // This global outlives the main frame. Clearing it makes sure that the 2 expected below was
    // read from the file.
    SoundOffLevel = 0;
    world.main = std::make_unique<CTaviskSTGMain>();
    // The next start, ended by Escape on its first frame.
    platform::input::SetKeyScript({{0, platform::input::KeyScriptRange::Forever, {dik::Escape}, {}}});
    world.main->Run();
    EXPECT_EQ(SoundOffLevel, 2);
    EXPECT_EQ(world.main->FrameSkipMode, 2);
    EXPECT_EQ(world.main->Input->GetLayout(), 4);
    // Layout 4 shifted up by four bits is 0x40; the remaining 0x0C is sound off and frame skip.
    EXPECT_EQ(world.main->SystemSettings & 0x7Cu, 0x4Cu) << "sound off, frame skip and layout E";
}

TEST_F(ConfigTest, ClosedDuringTheSoundTestTheSoundSettingIsPutBack) {
    SoundOffLevel = 2;
    CursorTo(CTaviskSTGConfig::ItemSoundTest);
    Frame({dik::Z});
    ASSERT_EQ(config->SubState, CTaviskSTGConfig::SubStateSoundTest);
    EXPECT_EQ(SoundOffLevel, 0) << "the sound test plays with sound on";
    Frame();
    // Destroys the screen while it is still in the sound test, so the destructor has to restore
    // the level.
    config.reset();
    EXPECT_EQ(SoundOffLevel, 2);
}

} // namespace
