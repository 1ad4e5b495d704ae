#pragma once
// An X server of a test's own (Xvfb on a display number the server picks), the programs a test
// runs on it (xdotool, xwd, the engine's programs), and screenshots read back as colours.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// A window's or the whole screen's picture as 0xRRGGBB words, row by row.
struct Screenshot {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int32_t x, int32_t y) const { return pixels[(size_t)y * width + x]; }
};

// Every channel of two 0xRRGGBB colours within tolerance of each other.
bool NearColour(uint32_t a, uint32_t b, int32_t tolerance = 3);

// True when an executable of that name is in PATH.
bool FindInPath(const char *program);

// The first of the X tools a test of a program's window needs (Xvfb, xdotool and, with
// screenshots, xwd) that is not in PATH; empty when all are.
std::string MissingWindowTool(bool screenshots = true);

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay(); // stops the server
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Starts Xvfb with one 24-bit screen; false, with the reason in problem, when it cannot.
    bool Start(int32_t width = 1280, int32_t height = 720);

    // The display name (":N") once started.
    const std::string &Name() const { return name; }

    // Runs a command on this display and waits for it: its exit status, -1 when it could not run.
    // Its standard output goes to output when given.
    int Run(const std::vector<std::string> &command, std::string *output = nullptr) const;

    // Starts a program on this display in a folder without waiting, SDL on its X11 driver and its
    // standard output and error in outputFile: the process id, -1 when it could not start.
    pid_t Launch(const std::vector<std::string> &command, const std::string &folder,
                 const std::string &outputFile) const;

    // The picture of one window (its id as xdotool prints it); false when xwd fails.
    bool Capture(const std::string &window, Screenshot *shot) const;

    std::string problem;

private:
    std::vector<std::string> Environment() const;

    pid_t server = -1;
    std::string name;
};

// Waits at most milliseconds for a child process to end. True when it ended, with its exit status
// (-1 when a signal ended it); false while it still runs.
bool WaitForExit(pid_t pid, int32_t milliseconds, int *exitStatus);
