/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Other programs are
 * then started on that display with posix_spawnp and an environment whose DISPLAY names it. xwd
 * dumps are decoded into 0xRRGGBB screenshots. Start must succeed first, because Run, Launch and
 * Capture use the display name it sets. The destructor sends the server SIGTERM and follows with
 * SIGKILL after five seconds.
 */
#include "support/VirtualDisplay.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

extern char **environ;

namespace {

// argv and envp arrays over strings that outlive the call.
std::vector<char *> Pointers(const std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (const std::string &text : texts)
        pointers.push_back(const_cast<char *>(text.c_str()));
    // The closing null that exec-style argument and environment arrays need.
    pointers.push_back(nullptr);
    return pointers;
}

pid_t Spawn(const std::vector<std::string> &command, const std::vector<std::string> &environment,
            posix_spawn_file_actions_t *actions)
{
    // The pointers point into command and environment, which outlive the spawn call.
    std::vector<char *> argv = Pointers(command), envp = Pointers(environment);
    pid_t pid = -1;
    // posix_spawnp looks argv[0] up in PATH; any error becomes -1.
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

std::vector<std::string> OwnEnvironment()
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry)
        environment.push_back(*entry);
    return environment;
}

// Everything a pipe delivers until its writers are gone.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[65536];
    ssize_t got;
    // read returns 0 once every write end is closed, and the loop also ends on an error.
    while ((got = read(fd, buffer, sizeof(buffer))) > 0)
        text.append(buffer, (size_t)got);
    return text;
}

uint32_t BigEndianWord(const std::string &bytes, size_t index)
{
    // index counts 32-bit words, not bytes.
    const auto *p = (const uint8_t *)bytes.data() + index * 4;
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// One channel of a pixel value to 8 bits by its mask.
uint32_t Channel(uint32_t value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    // shift finds the mask's lowest set bit, and top is the channel's largest value; the scaling
    // rounds. With mask 0xF800 a full channel gives (31*255+15)/31 = 255, and a value of 16 gives
    // 4095/31 = 132.
    int32_t shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    const uint32_t top = mask >> shift;
    return (uint32_t)(((uint64_t)((value & mask) >> shift) * 255 + top / 2) / top);
}

// An X window dump of a true-colour visual: a big-endian header of 25 words (size, version,
// format, depth, width, height, x offset, byte order, bitmap unit, bit order, bitmap pad, bits a
// pixel, bytes a line, visual class, red, green and blue masks, bits per channel, colour-map
// entries, colours, ...), the window name, the colours (12 bytes each), then the rows.
bool ParseWindowDump(const std::string &dump, Screenshot *shot)
{
    if (dump.size() < 100)
        return false;
    const uint32_t headerSize = BigEndianWord(dump, 0), width = BigEndianWord(dump, 4), height = BigEndianWord(dump, 5);
    const uint32_t byteOrder = BigEndianWord(dump, 7), bitsPerPixel = BigEndianWord(dump, 11);
    const uint32_t bytesPerLine = BigEndianWord(dump, 12), colours = BigEndianWord(dump, 19);
    const uint32_t red = BigEndianWord(dump, 14), green = BigEndianWord(dump, 15), blue = BigEndianWord(dump, 16);
    const uint32_t bytesPerPixel = bitsPerPixel / 8;
    const size_t start = (size_t)headerSize + (size_t)colours * 12;
    // The size check covers every full row before the last and only the used bytes of the last
    // row.
    if (bytesPerPixel < 2 || bytesPerPixel > 4 || width == 0 || height == 0 ||
        dump.size() < start + (size_t)bytesPerLine * (height - 1) + (size_t)width * bytesPerPixel)
        return false;
    shot->width = (int32_t)width;
    shot->height = (int32_t)height;
    shot->pixels.assign((size_t)width * height, 0);
    for (uint32_t y = 0; y < height; ++y) {
        const auto *row = (const uint8_t *)dump.data() + start + (size_t)y * bytesPerLine;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t *p = row + x * bytesPerPixel;
            uint32_t value = 0;
            for (uint32_t b = 0; b < bytesPerPixel; ++b)
                value |= (uint32_t)p[byteOrder == 0 ? b : bytesPerPixel - 1 - b] << (8 * b);
            shot->pixels[(size_t)y * width + x] =
                Channel(value, red) << 16 | Channel(value, green) << 8 | Channel(value, blue);
        }
    }
    return true;
}

} // namespace

bool NearColour(uint32_t a, uint32_t b, int32_t tolerance)
{
    // Compares blue, green and red and ignores the top byte.
    for (int32_t shift = 0; shift < 24; shift += 8)
        if (std::abs((int32_t)((a >> shift) & 0xFF) - (int32_t)((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

bool FindInPath(const char *program)
{
    const char *path = getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        // An empty PATH entry produces "/program".
        const std::string candidate = std::string(rest.substr(0, colon)) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        // After the last entry there is no colon, and the loop ends.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

std::string MissingWindowTool(bool screenshots)
{
    // Tools are checked in the order Xvfb, xdotool, xwd, and xwd is skipped when screenshots are
    // not wanted.
    for (const char *tool : {"Xvfb", "xdotool", "xwd"}) {
        if ((screenshots || strcmp(tool, "xwd") != 0) && !FindInPath(tool))
            return tool;
    }
    return "";
}

VirtualDisplay::~VirtualDisplay()
{
    // server is positive only after a spawn that succeeded.
    if (server > 0) {
        kill(server, SIGTERM);
        int status = 0;
        if (!WaitForExit(server, 5000, &status)) {
            kill(server, SIGKILL);
            waitpid(server, nullptr, 0);
        }
    }
}

bool VirtualDisplay::Start(int32_t width, int32_t height)
{
    // The server chooses a free display number and writes it down this pipe once it is ready.
    int ready[2];
    if (pipe(ready) != 0) {
        problem = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child drops the read end but keeps the write end under its own number, which -displayfd
    // names; its output and errors go to /dev/null.
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                   OwnEnvironment(), &actions);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, a server that dies leaves the pipe at end of file
    // instead of keeping the read waiting.
    close(ready[1]);
    if (server < 0) {
        close(ready[0]);
        problem = "Xvfb could not be started";
        return false;
    }
    // A server that does not come up within a generous while is taken as broken.
    std::string number;
    pollfd wait = {ready[0], POLLIN, 0};
    // Reads one byte at a time until a newline, waiting at most 20 seconds for each byte; "5\n"
    // becomes the name ":5".
    while (number.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
        char c;
        if (read(ready[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        problem = "Xvfb did not report a display";
        return false;
    }
    name = ":" + number.substr(0, number.find('\n'));
    return true;
}

std::vector<std::string> VirtualDisplay::Environment() const
{
    std::vector<std::string> environment;
    for (const std::string &entry : OwnEnvironment()) {
        // rfind at position 0 tests a prefix, so inherited DISPLAY and SDL_VIDEODRIVER entries are
        // dropped and only the ones added below remain.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("DISPLAY=" + name);
    environment.push_back("SDL_VIDEODRIVER=x11");
    return environment;
}

int VirtualDisplay::Run(const std::vector<std::string> &command, std::string *output) const
{
    int out[2] = {-1, -1};
    if (output && pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // In the child, standard output becomes the pipe's write end, and the duplicate descriptor
        // is then closed.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[1]);
    }
    const pid_t pid = Spawn(command, Environment(), &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        // The parent closes its write end before reading, so ReadAll ends when the child exits.
        close(out[1]);
        *output = pid > 0 ? ReadAll(out[0]) : std::string();
        close(out[0]);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t VirtualDisplay::Launch(const std::vector<std::string> &command, const std::string &folder,
                             const std::string &outputFile) const
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in order, so a relative outputFile is opened inside folder. Standard error
    // then joins standard output.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The system libraries under SDL's X11 driver keep allocations to the end: a sanitizer build
    // does not fail the program for them.
    std::vector<std::string> environment = Environment();
    // An ASAN_OPTIONS value already set is left as it is.
    if (!getenv("ASAN_OPTIONS"))
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    // No sound card is needed, and a missing one would stop the program at a message box.
    if (!getenv("SDL_AUDIODRIVER"))
        environment.push_back("SDL_AUDIODRIVER=dummy");
    const pid_t pid = Spawn(command, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool VirtualDisplay::Capture(const std::string &window, Screenshot *shot) const
{
    std::string dump;
    // Succeeds only when xwd exits with status 0 and its dump parses.
    return Run({"xwd", "-silent", "-id", window}, &dump) == 0 && ParseWindowDump(dump, shot);
}

bool WaitForExit(pid_t pid, int32_t milliseconds, int *exitStatus)
{
    // Polls every 10 ms, and waited counts those steps rather than measured time. A waitpid error
    // also returns false.
    for (int32_t waited = 0;; waited += 10) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        if (done < 0 || waited >= milliseconds)
            return false;
        usleep(10000);
    }
}
