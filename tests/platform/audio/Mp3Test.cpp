/*
 * Checks MP3 streaming end to end: a sine tone is written as a WAV, encoded by the external lame
 * command and opened through CStreamSound. Rendering audio moves the playback on, and IsPlaying is
 * then compared with how much has been rendered. Both tests start from EncodeMp3 and skip when it
 * returns an empty path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/audio/StreamSound.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "tests/platform/audio/AudioTestHelpers.h"

namespace {

// Encodes a 44.1 kHz tone of `milliseconds` with Debian's lame; empty when lame is missing.
std::string EncodeMp3(const TempFolder& folder, int milliseconds) {
    if (std::system("command -v lame >/dev/null 2>&1") != 0) return {};
    std::vector<int> samples;
    // The product is formed before the division, so 300 ms gives exactly 13230 samples; int holds
    // it up to 48695 ms.
    for (int i = 0; i < 44100 * milliseconds / 1000; ++i)
        samples.push_back(static_cast<int>(12000 * std::sin(i * 2 * 3.14159265 * 440 / 44100)));
    auto wav = folder.Write("tone.wav", WavBytes(44100, 1, 16, samples));
    auto mp3 = folder.Path() / "tone.MP3";
    // The single quotes keep a path that contains spaces as one shell word.
    std::string command = "lame --quiet -b 64 '" + wav.string() + "' '" + mp3.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return mp3.string();
}

TEST(Mp3Stream, DecodesPlaysAndEnds) {
    TempFolder folder;
    std::string mp3 = EncodeMp3(folder, 300);
    if (mp3.empty()) GTEST_SKIP() << "lame is not installed; no MP3 to decode";

    CStreamSound stream;
    ASSERT_EQ(stream.Open(mp3), 0);
    stream.StartPlayback();
    EXPECT_TRUE(AnyNonZero(RenderMilliseconds(200)));
    EXPECT_TRUE(stream.IsPlaying());
    RenderMilliseconds(300); // the encoder's padding adds a little
    // By now 500 ms have been rendered for a 300 ms tone, which leaves 200 ms for padding.
    EXPECT_FALSE(stream.IsPlaying());

    stream.SetLooping(true);
    stream.StartPlayback();
    // Over three times the tone's length, so one pass alone could not still be playing.
    RenderMilliseconds(1000);
    EXPECT_TRUE(stream.IsPlaying()) << "a looping stream starts over";
    EXPECT_TRUE(AnyNonZero(RenderMilliseconds(100)));
}

TEST(Mp3Stream, RefusesBrokenFiles) {
    TempFolder folder;
    std::string mp3 = EncodeMp3(folder, 300);
    if (mp3.empty()) GTEST_SKIP() << "lame is not installed; no MP3 to cut";
    std::ifstream in(mp3, std::ios::binary);
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", std::string(2000, 'x')},
        {"a wav named mp3", RampWav(4800)},
        {"cut inside the first frame", bytes.substr(0, 100)},
    };
    // Each case is written under an .mp3 name, so the refusal has to come from the contents.
    for (const auto& c : cases) {
        CStreamSound stream;
        EXPECT_NE(stream.Open(folder.Write(std::string("bad-") + c.what + ".mp3", c.bytes).string()), 0)
            << c.what;
        EXPECT_NE(stream.StartPlayback(), 0);
        EXPECT_FALSE(stream.IsPlaying());
    }

    CStreamSound truncated;
    ASSERT_EQ(truncated.Open(folder.Write("half.mp3", bytes.substr(0, bytes.size() / 2)).string()), 0)
        << "what decodes of a truncated file still plays";
    truncated.StartPlayback();
    // 400 ms outlasts even the uncut tone, so the half file must have ended.
    RenderMilliseconds(400);
    EXPECT_FALSE(truncated.IsPlaying());
}

} // namespace
