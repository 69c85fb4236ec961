/*
 * Turns a named game file into a frame source for the voice. An MP3 goes to its decoder as raw
 * bytes, while a WAV is parsed and converted to stereo at the mix rate up front. Open returns 0 on
 * success and 1 on failure.
 */
#include "platform/audio/StreamSound.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/Mp3Source.h"
#include "platform/audio/WavReader.h"
#include "platform/files/GameFileSource.h"

bool HasMp3Extension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".mp3";
}

int CStreamSound::Open(const std::string& fileName) {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<platform::audio::FrameSource> source;
    if (platform::ReadGameFile(fileName, bytes)) {
        if (HasMp3Extension(fileName)) {
            source = platform::audio::Mp3Source::Open(std::move(bytes));
        } else if (auto pcm = platform::audio::ParseWav(bytes)) {
            source =
                std::make_unique<platform::audio::PcmSource>(std::make_shared<const platform::audio::PcmData>(
                    platform::audio::ToStereoAt(*pcm, platform::audio::MixRate)));
        }
    }
    // Taken before the move, which leaves source null.
    bool opened = source != nullptr;
    // Runs on failure too: the null source stops and drops whatever was loaded before.
    voice.SetSource(std::move(source));
    return opened ? 0 : 1;
}
