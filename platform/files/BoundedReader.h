#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Little-endian reads from a byte range it does not own, with a sticky error flag: a read
// past the end fails, yields 0 (or null), and every later read fails too. The file readers
// (pictures, sounds, packs, saved data) all parse through it.
class BoundedReader {
public:
    BoundedReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }

    void Seek(std::size_t pos) {
        if (!ok_ || pos > size_) ok_ = false;
        else pos_ = pos;
    }
    void Skip(std::size_t n) { Seek(n > Remaining() ? size_ + 1 : pos_ + n); }

    std::uint8_t U8() {
        if (!Has(1)) return 0;
        return data_[pos_++];
    }
    std::uint16_t U16() {
        if (!Has(2)) return 0;
        const std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::uint32_t U32() {
        if (!Has(4)) return 0;
        const std::uint32_t v = static_cast<std::uint32_t>(data_[pos_]) | static_cast<std::uint32_t>(data_[pos_ + 1]) << 8 |
                                static_cast<std::uint32_t>(data_[pos_ + 2]) << 16 |
                                static_cast<std::uint32_t>(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A pointer to the next n bytes, or null (and the error set) when they are not there.
    const std::uint8_t* Bytes(std::size_t n) {
        if (!Has(n)) return nullptr;
        const std::uint8_t* p = data_ + pos_;
        pos_ += n;
        return p;
    }

private:
    bool Has(std::size_t n) {
        if (ok_ && n <= size_ - pos_) return true;
        ok_ = false;
        return false;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace platform
