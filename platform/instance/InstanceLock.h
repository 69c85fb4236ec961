#pragma once

#include <string>

// The single-instance guard. The first copy of the program takes an exclusive lock on a file
// named after a hash of the program's full path (in $XDG_RUNTIME_DIR, else the temporary
// folder) and listens on a local socket of the same name. A later copy finds the lock taken,
// sends one byte on the socket, which asks the first copy to raise its window, and reports that
// it is not the first. The lock goes with the process, so a crashed copy leaves nothing behind.
class InstanceLock {
  public:
    // Keyed by the running program's full path.
    InstanceLock();
    // Keyed by `key` with the lock file in `folder` (tests).
    InstanceLock(const std::string& key, const std::string& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool IsFirst() const { return first; }

    // True once for every request from a later copy to raise the window of this one (the first
    // lock alive in this process answers). Reads and discards what the request sent.
    static bool TakeRaiseRequest();

    // The name the lock file and socket share for `key`.
    static std::string NameFor(const std::string& key);

  private:
    void Acquire(const std::string& key, const std::string& folder);
    bool Poll();

    bool first = true;
    int lockFile = -1;
    int listener = -1;
};
