#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One track of a Standard MIDI File, collected as timed events and written in time
// order (at equal times note-offs go before note-ons, so repeated notes retrigger).
class MidiTrack {
  public:
    void Name(const std::string& name);
    void Tempo(std::uint32_t tick, int microsecondsPerQuarter);
    void Program(std::uint32_t tick, int channel, int program);
    void Controller(std::uint32_t tick, int channel, int controller, int value);
    void Note(std::uint32_t tick, int channel, int key, int velocity, std::uint32_t length);

    // The MTrk chunk: delta-timed events, running status not used, end-of-track last.
    std::vector<std::uint8_t> Encode() const;

  private:
    struct Event {
        std::uint32_t tick;
        int order; // 0 meta, 1 note-off, 2 set-up, 3 note-on
        std::vector<std::uint8_t> bytes;
    };
    void Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);

    std::vector<Event> events;
};

// A format-1 file: "MThd", 6, format 1, track count, ticks per quarter; then the tracks.
std::vector<std::uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks, int ticksPerQuarter);

} // namespace tools
