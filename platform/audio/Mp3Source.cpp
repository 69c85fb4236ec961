/*
 * Decodes an MP3 held in memory: libmpg123 pulls the compressed bytes out of a Handle through two
 * callbacks and gives back 16-bit stereo samples. Open sets the output formats and the reader
 * before it opens the stream, then decodes a little and rewinds, so a source it returns stands at
 * frame 0. The decoder keeps a plain pointer to the Handle, which must therefore stay at one
 * address for as long as the decoder lives.
 */
#include "platform/audio/Mp3Source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mpg123.h>
#include <sys/types.h>

namespace platform::audio {

// The file's bytes and a read position: libmpg123 reads through these callbacks.
struct Mp3Source::Handle {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    mpg123_handle* decoder = nullptr;

    // Hands over at most what is left; a count of 0 tells libmpg123 that the data has ended. The
    // subtraction cannot wrap, since neither callback moves the position past the end.
    static mpg123_ssize_t ReadBytes(void* self, void* to, size_t count) {
        auto* h = static_cast<Handle*>(self);
        std::size_t n = std::min(count, h->bytes.size() - h->position);
        std::memcpy(to, h->bytes.data() + h->position, n);
        h->position += n;
        return static_cast<mpg123_ssize_t>(n);
    }
    static off_t SeekBytes(void* self, off_t offset, int whence) {
        auto* h = static_cast<Handle*>(self);
        off_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<off_t>(h->position)
                                          : static_cast<off_t>(h->bytes.size());
        off_t to = base + offset;
        // The end itself is a valid target, and the next read there gives 0 bytes. In a file of
        // 100 bytes, -128 from the end makes -28, which is refused and leaves the position as it
        // was.
        if (to < 0 || to > static_cast<off_t>(h->bytes.size())) return -1;
        h->position = static_cast<std::size_t>(to);
        return to;
    }

    // Also cleans up when Open gives up halfway; without a decoder there is nothing to close.
    ~Handle() {
        if (!decoder) return;
        mpg123_close(decoder);
        mpg123_delete(decoder);
    }
};

std::unique_ptr<Mp3Source> Mp3Source::Open(std::vector<std::uint8_t> bytes) {
    // A local static, so the library is initialised once even when several threads open files.
    static const bool ready = mpg123_init() == MPG123_OK;
    if (!ready || bytes.empty()) return nullptr;
    std::unique_ptr<Mp3Source> source(new Mp3Source());
    source->handle = std::make_unique<Handle>();
    Handle& h = *source->handle;
    h.bytes = std::move(bytes);
    h.decoder = mpg123_new(nullptr, nullptr);
    if (!h.decoder) return nullptr;
    mpg123_param(h.decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0);
    // Every rate the decoder offers, always as signed 16-bit stereo.
    mpg123_format_none(h.decoder);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(h.decoder, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(h.decoder, &Handle::ReadBytes, &Handle::SeekBytes, nullptr) != MPG123_OK)
        return nullptr;
    if (mpg123_open_handle(h.decoder, &h) != MPG123_OK) return nullptr;
    long foundRate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h.decoder, &foundRate, &channels, &encoding) != MPG123_OK || foundRate <= 0)
        return nullptr;
    source->rate = static_cast<int>(foundRate);
    // A file is only taken when its first frame really decodes.
    std::int16_t probe[2 * 64];
    // Any count above 0 will do, so a sound shorter than 64 frames is still accepted.
    if (source->Read(probe, 64) == 0 || !source->Seek(0)) return nullptr;
    return source;
}

// Defined here because destroying the unique_ptr needs the complete Handle type, which the header
// only declares.
Mp3Source::~Mp3Source() = default;

// A stereo frame is 4 bytes, so 256 frames ask for 1024. One mpg123_read may deliver less, hence
// the loop. A format change is only a notice and reading goes on; bytes that arrive together with
// an end or error result are still counted. A short return means the end or an error, without
// telling which.
int Mp3Source::Read(std::int16_t* stereo, int maxFrames) {
    std::size_t wanted = static_cast<std::size_t>(maxFrames) * 4;
    std::size_t total = 0;
    auto* to = reinterpret_cast<unsigned char*>(stereo);
    while (total < wanted) {
        std::size_t done = 0;
        int result = mpg123_read(handle->decoder, to + total, wanted - total, &done);
        total += done;
        if (result == MPG123_NEW_FORMAT) continue;
        if (result != MPG123_OK || done == 0) break;
    }
    return static_cast<int>(total / 4);
}

bool Mp3Source::Seek(std::int64_t frame) {
    return mpg123_seek(handle->decoder, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

} // namespace platform::audio
