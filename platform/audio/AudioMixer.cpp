/*
 * Scales the mixer's line gains relative to those read at construction, and writes those back at
 * destruction.
 */
#include "platform/audio/AudioMixer.h"

using platform::audio::LineCount;
using platform::audio::Mixer;

CAudioMixer::CAudioMixer() {
    for (int line = 0; line < LineCount; ++line)
        startVolumes[line] = Mixer::Get().LineGain(line);
}

CAudioMixer::~CAudioMixer() {
    for (int line = 0; line < LineCount; ++line)
        RestoreLineVolume(line);
}

void CAudioMixer::ScaleLineVolume(int line, double ratio) {
    if (line < 0 || line >= LineCount) return;
    // The ratio applies to the start volume, not the current one, so repeated calls do not
    // compound: 0.8 at ratio 0.5 stays 0.4.
    Mixer::Get().SetLineGain(line, static_cast<float>(ratio * startVolumes[line]));
}

void CAudioMixer::RestoreLineVolume(int line) {
    if (line < 0 || line >= LineCount) return;
    Mixer::Get().SetLineGain(line, startVolumes[line]);
}

float CAudioMixer::LineVolume(int line) const {
    return Mixer::Get().LineGain(line);
}
