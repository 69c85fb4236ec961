/*
 * Decides whether this process is the first copy of the program and passes raise requests from
 * later copies to it. One hashed name serves both the lock file and an abstract Unix socket, so
 * copies started from the same path meet at both. The constructor tries the lock without waiting:
 * the winner listens on the socket, the loser connects to it and sends a byte. The winner then has
 * to poll for requests, since no thread waits for them.
 */
#include "platform/instance/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// The lock that TakeRaiseRequest polls; not owned, and cleared by that lock's destructor.
InstanceLock* answering = nullptr;

std::string ProgramPath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, copies fall back to one fixed key and still find each other.
    return error ? std::string("larkwind") : path.string();
}

std::string LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : temp.string();
}

// An abstract-namespace address (no file), so nothing is left behind.
sockaddr_un SocketAddress(const std::string& name, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::size_t size = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), size);
    // In the abstract namespace the length is part of the address, so it counts the leading zero
    // byte and the name but no padding. A 25-character name gives 2 + 1 + 25 = 28 bytes.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
    return address;
}

// Works as far as it can: a failure is dropped, and the caller is still not the first copy.
void AskFirstCopyToRaise(const std::string& name) {
    int sock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return;
    socklen_t length = 0;
    sockaddr_un address = SocketAddress(name, length);
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        char byte = 1;
        // Without MSG_NOSIGNAL, a first copy that has already closed the connection would end this
        // process with SIGPIPE.
        [[maybe_unused]] ssize_t sent = send(sock, &byte, 1, MSG_NOSIGNAL);
    }
    close(sock);
}

} // namespace

std::string InstanceLock::NameFor(const std::string& key) {
    // FNV-1a: any stable hash of the path will do; the name only has to differ between paths.
    std::uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : key)
        hash = (hash ^ c) * 1099511628211ULL;
    char text[40];
    std::snprintf(text, sizeof text, "larkwind-%016llx", static_cast<unsigned long long>(hash));
    return text;
}

InstanceLock::InstanceLock() {
    Acquire(ProgramPath(), LockFolder());
}

InstanceLock::InstanceLock(const std::string& key, const std::string& folder) {
    Acquire(key, folder);
}

void InstanceLock::Acquire(const std::string& key, const std::string& folder) {
    std::string name = NameFor(key);
    std::string path = folder + "/" + name + ".lock";
    // Close-on-exec keeps a program started from here from holding the lock on. The file is not
    // deleted; the lock on it is what counts, not its presence.
    lockFile = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock file nothing can be guarded: run as the first copy rather than not at all.
    if (lockFile < 0) return;
    if (flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        first = false;
        close(lockFile);
        lockFile = -1;
        AskFirstCopyToRaise(name);
        return;
    }
    listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener >= 0) {
        socklen_t length = 0;
        sockaddr_un address = SocketAddress(name, length);
        // A socket that fails here costs only the raise requests; the lock is kept and this copy
        // stays the first.
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 4) != 0) {
            close(listener);
            listener = -1;
        }
    }
    if (!answering) answering = this;
}

InstanceLock::~InstanceLock() {
    if (answering == this) answering = nullptr;
    if (listener >= 0) close(listener);
    if (lockFile >= 0) close(lockFile); // closing releases the lock
}

// Empties the queue of waiting connections, so three requests since the last poll give one true
// result. The listener does not block, and accept4 fails once none is left.
bool InstanceLock::Poll() {
    if (listener < 0) return false;
    bool asked = false;
    for (;;) {
        int connection = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection < 0) break;
        // Only the fact of the request counts: one byte is read and dropped, nothing else is read.
        char byte = 0;
        // The connection does not block either, so a later copy that has not sent its byte yet
        // cannot hold up the poll.
        [[maybe_unused]] ssize_t got = recv(connection, &byte, 1, 0);
        close(connection);
        asked = true;
    }
    return asked;
}

bool InstanceLock::TakeRaiseRequest() {
    return answering && answering->Poll();
}
