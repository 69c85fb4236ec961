/*
 * Checks the demo file from its bytes up to a full recording and replay. The first tests call the
 * encoder and decoder directly on 6-byte records. The fixture tests go through CTaviskSTGInput:
 * scripted keys are polled and recorded, saved to a temporary folder, loaded by a second input
 * object and played back. Recording has to be stopped before the save, and a load has to come
 * before playback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "input/DemoFile.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record holds the fourth field first, then x and y with the low byte first, then the third
// field. For example x 300 is 0x012C and is stored as 2C 01.
TEST(DemoFile, RecordLayout) {
    // x 300, y 200, shot held, buttons 1 and 5 held.
    EXPECT_EQ(EncodeDemoFrames({{300, 200, 1, 0x22}}), (Bytes{0x22, 0x2C, 0x01, 0xC8, 0x00, 0x01}));
    // Negative positions are signed 16-bit; only the low 8 bits of keys and flags are stored.
    Bytes negative = EncodeDemoFrames({{-1, -32768, 0x107, 0x1FF}});
    EXPECT_EQ(negative, (Bytes{0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x07}));
    std::vector<DemoFrame> back = DecodeDemoFrames(negative.data(), negative.size());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], (DemoFrame{-1, -32768, 7, 0xFF})) << "keys and flags read back unsigned";
}

TEST(DemoFile, AnyLengthLoadsTheWholeRecordsOnly) {
    Bytes bytes(20);
    // Neighbouring bytes differ and many exceed 0x7F, so a swapped byte or a lost sign shows up
    // when the frames are encoded again. At size 20 three records are read and the last 2 bytes
    // are ignored.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 1);
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        std::vector<DemoFrame> frames = DecodeDemoFrames(bytes.data(), size);
        EXPECT_EQ(frames.size(), size / 6) << size;
        EXPECT_EQ(EncodeDemoFrames(frames), Bytes(bytes.begin(), bytes.begin() + frames.size() * 6)) << size;
    }
    // The size promises two records, yet a null pointer must give none instead of being read.
    EXPECT_TRUE(DecodeDemoFrames(nullptr, 12).empty());
}

class DemoFileRoundTrip : public testing::Test {
protected:
    // The key script is set through a free function and is not part of the fixture, so it would
    // otherwise carry over into later tests.
    void TearDown() override { platform::input::ClearKeyScript(); }
    TempFolder folder;
};

TEST_F(DemoFileRoundTrip, RecordSaveLoadReplayMatchesFrameByFrame) {
    namespace dik = platform::dik;
    using platform::input::KeyScriptRange;
    platform::input::SetKeyScript({{0, 9, {dik::Right}, {}},
                                   {4, 12, {dik::Z}, {}},
                                   {6, 7, {dik::Up, dik::LeftShift}, {}},
                                   {10, 15, {dik::X, dik::Down, dik::Left}, {}}});
    const int frames = 16;
    CTaviskSTGInput recorder;
    std::vector<int> recordedKeys;
    recorder.StartRecording();
    for (int frame = 0; frame < frames; ++frame) {
        recorder.Poll();
        recordedKeys.push_back(recorder.GetKeyBits());
        // Handed over after Poll, so it goes into the next record: frame 2 sets x -6 and y 294,
        // which playback gives on frame 3. The first three x values are negative and test the sign
        // through the file.
        recorder.SetDemoPosition(frame * 7 - 20, 300 - frame * 3);
    }
    recorder.StopDemo();
    std::string path = (folder.Path() / "KeyLumi.dat").string();
    recorder.SaveDemo(path.c_str());
    // 16 frames make 96 bytes, which leaves no room for a header.
    EXPECT_EQ(std::filesystem::file_size(path), frames * 6u);

    // Other keys are held during playback, so live input leaking into the replay would break the
    // comparison; frame 0, for one, was recorded without Z.
    platform::input::SetKeyScript({{0, KeyScriptRange::Forever, {dik::Tab, dik::Z}, {}}});
    CTaviskSTGInput player;
    player.LoadDemo(path);
    ASSERT_EQ(player.GetDemoFrames(), recorder.GetDemoFrames());
    player.StartPlayback();
    for (int frame = 0; frame < frames; ++frame) {
        player.Poll();
        // Rebuilds the layout of GetKeyBits from the single buttons: button n sits at bit n, and
        // Special at bit 7.
        int replayed = 0;
        for (int button = 1; button <= 6; ++button)
            if (player.IsPress(button)) replayed |= 1 << button;
        if (player.IsPress(keymap::Special)) replayed |= 1 << 7;
        EXPECT_EQ(replayed, recordedKeys[frame]) << frame;
        // Frame n carries the position handed over at the end of frame n - 1.
        if (frame > 0) {
            EXPECT_EQ(player.GetDemoX(), (frame - 1) * 7 - 20) << frame;
            EXPECT_EQ(player.GetDemoY(), 300 - (frame - 1) * 3) << frame;
        }
    }
}

TEST_F(DemoFileRoundTrip, AMissingFileLeavesNoFrames) {
    CTaviskSTGInput input;
    // One frame is recorded first, so the list can only be empty afterwards if the failed load
    // cleared it.
    input.StartRecording();
    input.Poll();
    input.StopDemo();
    input.LoadDemo((folder.Path() / "nothing.dat").string());
    EXPECT_TRUE(input.GetDemoFrames().empty());
    input.StartPlayback();
    EXPECT_FALSE(input.IsPlaying());
}

TEST_F(DemoFileRoundTrip, ThirteenBytesGiveTwoFrames) {
    std::filesystem::path path = folder.Write("Key13.dat", std::string(13, '\x01'));
    CTaviskSTGInput input;
    input.LoadDemo(path.string());
    EXPECT_EQ(input.GetDemoFrames().size(), 2u);
}

} // namespace
