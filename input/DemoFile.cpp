/*
 * Turns demo frames into flat byte records and back. The encoder's write order and the decoder's
 * read order must stay the same.
 */
#include "input/DemoFile.h"

#include "save/ByteReader.h"
#include "save/ByteWriter.h"

std::vector<std::uint8_t> EncodeDemoFrames(const std::vector<DemoFrame>& frames) {
    CByteWriter out;
    for (const DemoFrame& frame : frames) {
        // The casts keep only the low bits, so an x of 40000 is stored and read back as -25536.
        out.WriteUInt8(static_cast<std::uint8_t>(frame.keys));
        out.WriteInt16(static_cast<std::int16_t>(frame.x));
        out.WriteInt16(static_cast<std::int16_t>(frame.y));
        out.WriteUInt8(static_cast<std::uint8_t>(frame.flags));
    }
    return out.Bytes();
}

std::vector<DemoFrame> DecodeDemoFrames(const std::uint8_t* data, std::size_t size) {
    std::vector<DemoFrame> frames;
    if (!data) return frames;
    frames.reserve(size / DemoRecordSize);
    CByteReader in(data, size);
    // Asking for a whole record first leaves out a cut-off tail: 20 bytes give three frames.
    while (in.Remaining() >= DemoRecordSize) {
        std::uint8_t keys = 0, flags = 0;
        std::int16_t x = 0, y = 0;
        in.ReadUInt8(keys);
        in.ReadInt16(x);
        in.ReadInt16(y);
        in.ReadUInt8(flags);
        frames.push_back({x, y, flags, keys});
    }
    return frames;
}
