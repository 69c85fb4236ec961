/*
 * Collects MIDI events per track in any order and turns them into a format 1 file. The track
 * methods store ready-made event bytes with an absolute tick and an order number; Encode sorts
 * them by both and writes the gaps between ticks. EncodeMidi puts the file header in front of the
 * finished tracks.
 */
#include "tools/lib/MidiWriter.h"

#include <algorithm>

namespace tools {
namespace {

// Seven bits per byte, highest group first, with the top bit set on all but the last: 480 becomes
// 83 60 in hex. Five bytes are enough for 32 bits.
void AppendVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buffer[5];
    int n = 0;
    buffer[n++] = std::uint8_t(v & 0x7F);
    while ((v >>= 7) != 0)
        buffer[n++] = std::uint8_t(0x80 | (v & 0x7F));
    while (n > 0)
        out.push_back(buffer[--n]);
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// A data byte above 127 would be read as a status byte, so values are clamped.
std::uint8_t Data(int v) {
    return std::uint8_t(std::clamp(v, 0, 127));
}

} // namespace

void MidiTrack::Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
    events.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Name(const std::string& name) {
    std::vector<std::uint8_t> bytes{0xFF, 0x03};
    AppendVarLen(bytes, std::uint32_t(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    Add(0, 0, std::move(bytes));
}

// us is microseconds per quarter note, of which 24 bits are stored: 500000 gives 07 A1 20, or 120
// beats a minute.
void MidiTrack::Tempo(std::uint32_t tick, int us) {
    Add(tick, 0, {0xFF, 0x51, 0x03, std::uint8_t(us >> 16), std::uint8_t(us >> 8), std::uint8_t(us)});
}

void MidiTrack::Program(std::uint32_t tick, int channel, int program) {
    Add(tick, 2, {std::uint8_t(0xC0 | (channel & 15)), Data(program)});
}

void MidiTrack::Controller(std::uint32_t tick, int channel, int controller, int value) {
    Add(tick, 2, {std::uint8_t(0xB0 | (channel & 15)), Data(controller), Data(value)});
}

// The note-off has order 1 and the note-on order 3, so a key repeated at the same tick is released
// before it sounds again. Velocity is at least 1 because a note-on with 0 means note-off, and
// length at least 1 so that a note's end never sorts before its start.
void MidiTrack::Note(std::uint32_t tick, int channel, int key, int velocity, std::uint32_t length) {
    Add(tick, 3, {std::uint8_t(0x90 | (channel & 15)), Data(key), Data(std::max(velocity, 1))});
    Add(tick + std::max<std::uint32_t>(length, 1), 1, {std::uint8_t(0x80 | (channel & 15)), Data(key), 0});
}

std::vector<std::uint8_t> MidiTrack::Encode() const {
    std::vector<Event> sorted = events;
    // Stable, so events with equal tick and order stay in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Event& e : sorted) {
        // The sort guarantees that e.tick is not below now, so the unsigned difference cannot
        // wrap.
        AppendVarLen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end-of-track event, at delta 0, closes the track at its last event.
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
    Append32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> EncodeMidi(const std::vector<MidiTrack>& tracks, int ticksPerQuarter) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(std::uint8_t(tracks.size() >> 8));
    out.push_back(std::uint8_t(tracks.size()));
    out.push_back(std::uint8_t(ticksPerQuarter >> 8));
    out.push_back(std::uint8_t(ticksPerQuarter));
    for (const MidiTrack& t : tracks) {
        const std::vector<std::uint8_t> chunk = t.Encode();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

} // namespace tools
