#include "Core/Log.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Dev/DebugValues.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"

char lastLogLine[1024];
char scriptErrorText[1024];

namespace {

// The music loader thread logs while it opens its stream. One lock keeps a line's formatting,
// `lastLogLine`, the state switch and the file append together. It is recursive because
// PrintString holds it across its per-character lines.
std::recursive_mutex logLock;

#if KOBU_LEGACY
constexpr int32_t LegacyStateScriptError = 4;
#endif

// The on-screen message of LogPopup: a ":DevOutput:" entity created at 0, 0 with the line as its
// creation data, under the class number its static block holds. Without a scene (no scene list,
// or no static block yet) there is no class list to create it in: the line is only written out.
void ShowLogPopup(const char *line)
{
    if (sceneInfo.state == EngineStateNoScenes || !devOutputStatics)
        return;
    CreateEntity(devOutputStatics->classID, (void *)line, 0, 0);
}

// Sends one finished line to the console channel (standard output) or the debugger channel
// (standard error on this platform).
void WriteLogOutput(const char *line)
{
    if (engineCore.console) {
        PrintToStdout("%s", line);
    }
    else {
        fputs(line, stderr);
        fflush(stderr);
    }
}

// "log.txt" stays open between lines: opening and closing it for every line cost more than many of
// the operations that log one. Each line is written straight to the file with one call (nothing
// waits in a buffer, so nothing is lost if the process dies). The file is opened again when the base
// path changes or when the name no longer leads to the open file (removed or replaced meanwhile), so
// a line always lands where opening the file for it would have put it.
struct OpenLog {
    int descriptor = -1;
    char path[sizeof(basePath) + 16] = {};
    dev_t device = 0;
    ino_t inode = 0;
};
OpenLog openLog;

void CloseLogFile()
{
    if (openLog.descriptor >= 0)
        close(openLog.descriptor);
    openLog.descriptor = -1;
}

// Appends one line to "log.txt" in the base path. A file that cannot be opened loses the line.
void AppendLogFile(const char *line)
{
    char path[sizeof(openLog.path)];
    snprintf(path, sizeof(path), "%.*slog.txt", (int)strnlen(basePath, sizeof(basePath)), basePath);

    struct stat named;
    if (openLog.descriptor >= 0 &&
        (strcmp(path, openLog.path) != 0 || stat(path, &named) != 0 || named.st_dev != openLog.device ||
         named.st_ino != openLog.inode))
        CloseLogFile();
    if (openLog.descriptor < 0) {
        const int descriptor = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (descriptor < 0)
            return;
        struct stat opened;
        if (fstat(descriptor, &opened) != 0) {
            close(descriptor);
            return;
        }
        openLog.descriptor = descriptor;
        memcpy(openLog.path, path, sizeof(path));
        openLog.device = opened.st_dev;
        openLog.inode = opened.st_ino;
    }

    size_t left = strlen(line);
    while (left > 0) {
        const ssize_t written = write(openLog.descriptor, line, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            CloseLogFile(); // the next line tries a fresh open
            return;
        }
        line += written;
        left -= (size_t)written;
    }
}

// Everything PrintLog does after formatting; the caller holds logLock.
void WriteLogLine(int32_t mode, const char *text)
{
    // At most 1022 characters and a line feed, or 1023 without it, so the zero still fits.
    size_t length = strnlen(text, sizeof(lastLogLine) - 1);
    if (engineCore.logLineBreak) {
        if (length > sizeof(lastLogLine) - 2)
            length = sizeof(lastLogLine) - 2;
        memcpy(lastLogLine, text, length);
        lastLogLine[length++] = '\n';
    }
    else {
        memcpy(lastLogLine, text, length);
    }
    lastLogLine[length] = 0;

    // The scene state is read only by the modes that act on it; the loader thread logs with mode 0.
    const uint8_t state = mode == LogPopup || mode == LogError || mode == LogFatal ? sceneInfo.state : 0;
    switch (mode) {
        case LogPopup:
            if (state & 3)
                ShowLogPopup(lastLogLine);
            break;

        // An error logged while a bar already shows keeps the state saved before the first one,
        // so leaving the bar never returns to a bar.
        case LogError:
            if (state & 3) {
                if (state != EngineStateError && state != EngineStateFatalError)
                    engineCore.savedState = state;
                sceneInfo.state = EngineStateError;
            }
            break;

        case LogFatal:
            if (state & 3) {
                if (state != EngineStateError && state != EngineStateFatalError)
                    engineCore.savedState = state;
                sceneInfo.state = EngineStateFatalError;
            }
            break;

#if KOBU_LEGACY
        case LogScriptError:
            engineCore.savedState = (uint8_t)engineCore.legacyState;
            engineCore.legacyState = LegacyStateScriptError;
            memcpy(scriptErrorText, lastLogLine, length + 1);
            break;
#endif

        default: break;
    }

    WriteLogOutput(lastLogLine);
    AppendLogFile(lastLogLine);
}

} // namespace

void PrintLog(int32_t mode, const char *format, ...)
{
    std::lock_guard<std::recursive_mutex> guard(logLock);

    char text[1024];
    text[0] = 0;
    if (format) {
        va_list args;
        va_start(args, format);
        vsnprintf(text, sizeof(text), format, args);
        va_end(args);
    }

    WriteLogLine(mode, text);
}

void PrintToStdout(const char *format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    vfprintf(stdout, format, args);
    va_end(args);
    fflush(stdout);
}

void PrintText(int32_t mode, const char *message)
{
    PrintLog(mode, "%s", message ? message : "");
}

void PrintString(int32_t mode, const EngineString *message)
{
    // Held for the whole string so a line from another thread neither splits it nor loses its line feed.
    std::lock_guard<std::recursive_mutex> guard(logLock);

    engineCore.logLineBreak = 0;
    if (message && message->chars) {
        for (int32_t c = 0; c < message->length; ++c)
            PrintLog(mode, "%c", (char)(message->chars[c] & 0xFF));
    }
    PrintLog(mode, "\n");
    engineCore.logLineBreak = 1;
}

void PrintUInt32(int32_t mode, const char *message, uint32_t value)
{
    PrintLog(mode, "%s: %u", message ? message : "", value);
}

void PrintInt32(int32_t mode, const char *message, int32_t value)
{
    PrintLog(mode, "%s: %d", message ? message : "", value);
}

void PrintFloat(int32_t mode, const char *message, float value)
{
    PrintLog(mode, "%s: %f", message ? message : "", (double)value);
}

void PrintVector2(int32_t mode, const char *message, Vector2 value)
{
    // Sign and magnitude, so 16.16 values read as whole and fraction parts. The magnitude is taken
    // in unsigned arithmetic: the most negative value prints as -80000000.
    const uint32_t x = value.x < 0 ? 0u - (uint32_t)value.x : (uint32_t)value.x;
    const uint32_t y = value.y < 0 ? 0u - (uint32_t)value.y : (uint32_t)value.y;
    PrintLog(mode, "%s: <%c%08X, %c%08X>", message ? message : "", value.x < 0 ? '-' : ' ', x, value.y < 0 ? '-' : ' ', y);
}

void PrintHitbox(int32_t mode, const char *message, Hitbox value)
{
    PrintLog(mode, "%s: <l: %d, r: %d, t: %d, b: %d>", message ? message : "", value.left, value.right, value.top,
             value.bottom);
}

void ClearDebugValues()
{
    debugValueCount = 0;
}
