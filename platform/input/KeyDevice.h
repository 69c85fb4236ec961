#pragma once

#include <vector>

// A device behind the virtual keys: a set of numbered codes, each down or up. A poll samples
// the device once; the state of this poll and of the last one are kept. The keyboard reports a
// key pressed since the last poll as down even when it was let go again before this one, so a
// tap shorter than a frame is seen on one poll.
class CKeyDevice {
public:
    explicit CKeyDevice(int codeCount) : now(codeCount, false), last(codeCount, false) {}
    virtual ~CKeyDevice() = default;
    CKeyDevice(const CKeyDevice&) = delete;
    CKeyDevice& operator=(const CKeyDevice&) = delete;

    // Keeps this poll's states as the last ones and samples the device anew.
    void Poll() {
        last = now;
        Sample(now);
    }

    int CodeCount() const { return static_cast<int>(now.size()); }
    // False for a code outside the device.
    bool IsDown(int code) const { return InRange(code) && now[code]; }
    bool WasDown(int code) const { return InRange(code) && last[code]; }

protected:
    // Fills `held` (CodeCount entries, all false on entry) with the codes down now.
    virtual void Read(std::vector<bool>& held) = 0;

private:
    void Sample(std::vector<bool>& held) {
        held.assign(held.size(), false);
        Read(held);
    }
    bool InRange(int code) const { return code >= 0 && code < CodeCount(); }

    std::vector<bool> now;
    std::vector<bool> last;
};
