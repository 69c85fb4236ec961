#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The small array of integers through which the parts of one boss work together: positions,
// the phase, its counter and length, bonus marks. One part creates it and the others join
// it; it lives as long as any part holds it, so a value that a part writes as it goes (the
// main part's final phase) is still there for the companions that read it afterwards.
// Elements start at 0; an index outside the array reads 0 and writes nothing.
class BossStateArray {
  public:
    // A new array of n elements in place of the one held.
    void Create(std::int32_t n) { elements_ = std::make_shared<std::vector<std::int32_t>>(n > 0 ? n : 0); }
    // Shares the other's array and lets go of the one held.
    void Join(const BossStateArray& other) {
        if (&other != this) elements_ = other.elements_;
    }
    void Release() { elements_.reset(); }

    bool IsHeld() const { return elements_ != nullptr; }
    // Whether both share one array.
    bool IsSharedWith(const BossStateArray& other) const { return elements_ && elements_ == other.elements_; }
    std::int32_t Size() const { return elements_ ? static_cast<std::int32_t>(elements_->size()) : 0; }

    std::int32_t Get(std::int32_t i) const { return InRange(i) ? (*elements_)[i] : 0; }
    void Set(std::int32_t i, std::int32_t value) {
        if (InRange(i)) (*elements_)[i] = value;
    }
    void Add(std::int32_t i, std::int32_t delta) { Set(i, Get(i) + delta); }

  private:
    bool InRange(std::int32_t i) const { return i >= 0 && i < Size(); }

    std::shared_ptr<std::vector<std::int32_t>> elements_;
};
