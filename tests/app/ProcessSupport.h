#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// Running the real program and the X tools from the tests that drive them.

// Every wait below ends as soon as its condition holds, so an idle machine never waits for the
// limit; the limit only has to outlast a machine loaded many times over (the game, its X server
// and the tools then get a small share of a processor each).
inline constexpr std::chrono::seconds GenerousLimit{90};

inline bool HaveTool(const std::string& name) {
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (access((folder + name).c_str(), X_OK) == 0) return true;
    return false;
}

// Waits for the process to end; its exit code, or -1 when it did not end in time (then killed).
inline int WaitForExit(pid_t pid, std::chrono::milliseconds limit = GenerousLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Runs a command and returns its first line of output.
inline std::string Output(const std::string& command) {
    std::string result;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char line[256];
        if (fgets(line, sizeof line, pipe)) result = line;
        pclose(pipe);
    }
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
    return result;
}

// Runs `command` until it prints something; empty when it never did within the limit.
inline std::string WaitForOutput(const std::string& command, std::chrono::milliseconds limit = GenerousLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string result = Output(command);
        if (!result.empty()) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::string();
}

// A virtual X server of 1024 x 768 on a display it picks itself and reports (-displayfd), so
// parallel runs never meet. It must not reset when its last client leaves: the X tools come and
// go, and a program that connects while the server resets is refused.
class VirtualScreen {
  public:
    // False when no server could be started.
    bool Start() {
        int report[2];
        if (pipe(report) != 0) return false;
        server = fork();
        if (server == 0) {
            close(report[0]);
            freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(report[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(report[1]);
        std::string number;
        char c = 0;
        while (server > 0 && read(report[0], &c, 1) == 1 && c != '\n') number += c;
        close(report[0]);
        if (number.empty()) {
            Stop();
            return false;
        }
        display = ":" + number;
        // The pointer starts in the middle of the screen, where a centred screen-mode dialog has
        // its full-screen button: a dialog that took a click before it saw the pointer move
        // would choose full screen. In a corner it is over no button.
        Output(X("mousemove 0 0"));
        return true;
    }
    void Stop() {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        server = -1;
    }
    ~VirtualScreen() { Stop(); }

    // An xdotool command on this display.
    std::string X(const std::string& command) const { return "DISPLAY=" + display + " xdotool " + command; }

    // The visible game window of the geometry ("640x480"), once it is there; empty if it never
    // came within the limit. The screen-mode dialog has the game's class too, but its own size.
    std::string WaitForGameWindow(const std::string& geometry, std::chrono::milliseconds limit = GenerousLimit) const {
        return WaitForOutput(X("search --onlyvisible --classname LARKWIND_TRIAL getwindowgeometry %@ 2>/dev/null"
                               " | grep -B2 'Geometry: " + geometry + "' | sed -n 's/^Window //p'"),
                             limit);
    }

    // Clicks the screen-mode dialog at x, y (a button's middle, "x y") and returns the main
    // window of the geometry, or empty when it did not appear. The dialog may not take the
    // mouse yet when it first shows: it is clicked again while it is still there, and once it
    // has gone the main window is waited for. The pointer moves twice within the button, so a
    // dialog that missed the first move still has it there.
    std::string AnswerDialog(const std::string& dialog, const std::string& at, const std::string& geometry) const {
        const auto deadline = std::chrono::steady_clock::now() + GenerousLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!Output(X("search --onlyvisible --name Larkwind") + " | grep -x " + dialog).empty()) {
                Output(X("mousemove --window " + dialog + " " + at));
                Output(X("mousemove_relative 1 1"));
                Output(X("mousedown 1"));
                Output(X("mouseup 1"));
            }
            const std::string window = WaitForGameWindow(geometry, std::chrono::seconds(1));
            if (!window.empty()) return window;
        }
        return std::string();
    }

    std::string display;

  private:
    pid_t server = -1;
};
