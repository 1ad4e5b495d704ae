/*
 * Reads Settings.ini from basePath into videoSettings, engineCore, platformSettings, the keyboard
 * maps and settingsValues, and writes them back. Every read and write runs under CNumberFormat, so
 * numbers use the C locale format. When the file is missing or unreadable, the defaults are
 * applied and written at once; an unreadable file is first kept beside through KeepFileBeside.
 * Values corrected on reading are remembered together with what the player wrote, so the file
 * keeps the written value until the engine holds a different one.
 */
#include "Core/Settings.hpp"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/FormattedText.hpp"
#include "Core/GameLink.hpp"
#include "Core/Ini.hpp"
#include "Core/KeepBeside.hpp"
#include "Core/Log.hpp"
#include "Core/SettingsGamePad.hpp"
#include "Core/WholeFile.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Input/GamePadMapping.hpp"

SettingsValues settingsValues;

namespace {

// What the screen buffers hold: 307200 pixels per screen, at most 1024 pixels a row.
constexpr int32_t screenPixelLimit = 307200;
constexpr int32_t screenWidthLimit = 1024;

// Read from Game:dataFile, and also the pack tried when there is no settings file.
constexpr const char *defaultDataFile = "Data.kobu";
// The game-logic name used when Game:gameLogic is absent or there is no file.
constexpr const char *defaultGameLogic = "Game";

// Rows are the four keyboard maps and columns follow the order of keyMapNames; the last two maps
// are all zero by default.
const int32_t defaultKeyMaps[4][ControllerButtonCount] = {
    {0x26, 0x28, 0x25, 0x27, 0x41, 0x53, 0x44, 0x51, 0x57, 0x45, 0x0D, 0x09},
    {0x68, 0x65, 0x64, 0x66, 0x4A, 0x4B, 0x00, 0x55, 0x49, 0x00, 0xDB, 0xDD},
    {},
    {},
};

// The key names inside each [Keyboard Map n] section, indexed the same way as controllerButtons in
// SetKeyMap.
const char *const keyMapNames[ControllerButtonCount] = {
    "up", "down", "left", "right", "buttonA", "buttonB", "buttonC", "buttonX", "buttonY", "buttonZ", "start", "select",
};

// A value the engine had to correct when reading it. The file keeps what the user wrote: while
// the record still holds the corrected value, the written value goes back to the file.
struct RememberedSetting {
    // The value as the file gave it.
    int32_t asWritten;
    // The value the engine kept after correcting it.
    int32_t asHeld;
};

// Each record starts with the same value twice, so nothing is swapped until a read corrects a
// value.
RememberedSetting rememberedDevMenu = {0, 0};
RememberedSetting rememberedRegion = {-1, -1};
RememberedSetting rememberedFastForward = {8, 8};
RememberedSetting rememberedPixWidth = {424, 424};
RememberedSetting rememberedRefreshRate = {60, 60};
RememberedSetting rememberedScreenShader = {0, 0};
RememberedSetting rememberedMaxPixWidth = {424, 424};

void Remember(RememberedSetting &setting, int32_t asWritten, int32_t asHeld)
{
    setting.asWritten = asWritten;
    setting.asHeld = asHeld;
}

// For example, pixWidth=5000 read at 240 rows is held as 1024. While videoSettings.pixWidth is
// still 1024, 5000 is written back; once it becomes 640, 640 is written.
int32_t ValueToWrite(const RememberedSetting &setting, int32_t current)
{
    return current == setting.asHeld ? setting.asWritten : current;
}

// Runs the settings code with the C number formats, whatever the program's locale is.
class CNumberFormat {
public:
    CNumberFormat()
    {
        // The C locale object is made once and reused; when it cannot be made, the thread's locale
        // is left as it is.
        static locale_t cLocale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
        if (cLocale)
            previous = uselocale(cLocale);
    }
    ~CNumberFormat()
    {
        if (previous)
            uselocale(previous);
    }
    CNumberFormat(const CNumberFormat &) = delete;
    CNumberFormat &operator=(const CNumberFormat &) = delete;

private:
    locale_t previous = (locale_t)0;
};

void SettingsPath(char (&path)[0x120])
{
    // No separator is inserted between basePath and the file name.
    snprintf(path, sizeof(path), "%sSettings.ini", basePath);
}

void CopyText(char *destination, size_t size, const char *text, const char *key)
{
    // Overlong text is logged and cut to size - 1 characters by snprintf, not refused.
    if (strlen(text) >= size)
        PrintLog(LogNormal, "Settings: %s is longer than %d characters and was cut", key, (int)size - 1);
    snprintf(destination, size, "%s", text);
}

int32_t ClampWidth(int32_t width, const char *key)
{
    // The limit depends on pixHeight, which LoadSettingsINI sets to 240 before any width is read.
    int32_t limit = MaxScreenWidth(videoSettings.pixHeight);
    // Negative widths become 0 and logged; the caller remembers the width as written.
    int32_t result = width < 0 ? 0 : width > limit ? limit : width;
    if (result != width)
        PrintLog(LogNormal, "Settings: %s=%d does not fit the screens, using %d", key, (int)width, (int)result);
    return result;
}

int32_t AtLeastOne(int32_t value, int32_t replacement, const char *key)
{
    // Zero and negatives take the replacement: fastForwardSpeed falls to 1 and refreshRate falls
    // back to 60.
    if (value >= 1)
        return value;
    PrintLog(LogNormal, "Settings: %s=%d is not usable, using %d", key, (int)value, (int)replacement);
    return replacement;
}

void SetKeyMap(int32_t map, int32_t button, int32_t code)
{
    (controllers[map + 1].*controllerButtons[button]).keyMap = code;
}

int32_t KeyMap(int32_t map, int32_t button)
{
    return (controllers[map + 1].*controllerButtons[button]).keyMap;
}

void SetRegion(int32_t region)
{
    // The region is held as int8_t: 300 becomes 127, and the file keeps 300 through the remembered
    // record.
    int32_t held = region < INT8_MIN ? INT8_MIN : region > INT8_MAX ? INT8_MAX : region;
    if (held != region)
        PrintLog(LogNormal, "Settings: Game:region=%d is out of range, using %d", (int)region, (int)held);
    settingsValues.region = (int8_t)held;
    Remember(rememberedRegion, region, held);
}

// Used only when there is no readable file. Its border, exclusiveFS, vsync and streamVolume values
// differ from the fallbacks used for keys that a file leaves out.
void ApplyNoFileDefaults()
{
    // Resets every SettingsValues field to its default member value before the region is set.
    settingsValues = SettingsValues{};
    SetRegion(-1);

    engineCore.fastForwardSpeed = 8;
    Remember(rememberedFastForward, 8, 8);
#if KOBU_LEGACY
    engineCore.gameType = 0;
#endif
    snprintf(gameLogicName, sizeof(gameLogicName), "%s", defaultGameLogic);

    videoSettings.windowed = 1;
    videoSettings.border = 0;
    videoSettings.exclusiveFS = 1;
    videoSettings.vsync = 1;
    videoSettings.tripleBuffering = 0;
    videoSettings.pixWidth = 424;
    videoSettings.winWidth = 424;
    videoSettings.winHeight = 240;
    videoSettings.fsWidth = 0;
    videoSettings.fsHeight = 0;
    videoSettings.refreshRate = 60;
    videoSettings.shaderSupport = 1;
    videoSettings.screenShader = 0;
    Remember(rememberedPixWidth, 424, 424);
    Remember(rememberedRefreshRate, 60, 60);
    Remember(rememberedScreenShader, 0, 0);
    Remember(rememberedMaxPixWidth, 424, 424);

    engineCore.streamsEnabled = 1;
    engineCore.streamVolume = 1.0f;
    engineCore.sfxVolume = 1.0f;

    // Both flips come from the freshly reset settingsValues.
    engineCore.confirmButtonFlip = settingsValues.confirmButtonFlip;
    engineCore.xButtonFlip = settingsValues.xButtonFlip;

    for (int32_t map = 0; map < 4; ++map) {
        for (int32_t button = 0; button < ControllerButtonCount; ++button)
            SetKeyMap(map, button, defaultKeyMaps[map][button]);
    }
    // Drops any game-pad mappings left from an earlier read.
    FreeGamePadMappings();
}

void ReadGameSettings(const IniDictionary *ini, bool32 loadToMemory)
{
    platformSettings.language = IniGetInt(ini, "Game:language", 0);

    // Without a loadable pack the developer menu is always available.
    int32_t devMenuSetting = IniGetBoolean(ini, "Game:devMenu", 0);
    engineCore.devMenu = 1;
    // The pack is loaded here as part of reading the settings, and Game:devMenu takes effect only
    // when it loads.
    if (LoadDataPack(IniGetString(ini, "Game:dataFile", defaultDataFile), loadToMemory))
        engineCore.devMenu = devMenuSetting;
    // For example, devMenu=n with no pack loaded holds 1 but remembers 0, so the file keeps n.
    Remember(rememberedDevMenu, devMenuSetting, engineCore.devMenu);

    SetRegion(IniGetInt(ini, "Game:region", -1));

    // One key sets both the confirm and the X flip.
    int32_t flip = IniGetBoolean(ini, "Game:faceButtonFlip", 0);
    settingsValues.confirmButtonFlip = flip;
    settingsValues.xButtonFlip = flip;
    settingsValues.enableControllerDebugging = IniGetBoolean(ini, "Game:enableControllerDebugging", 0);
    settingsValues.disableFocusPause = IniGetBoolean(ini, "Game:disableFocusPause", 0);

    int32_t fastForward = IniGetInt(ini, "Game:fastForwardSpeed", 8);
    engineCore.fastForwardSpeed = AtLeastOne(fastForward, 1, "Game:fastForwardSpeed");
    Remember(rememberedFastForward, fastForward, engineCore.fastForwardSpeed);

#if KOBU_LEGACY
    settingsValues.txtScripts = IniGetBoolean(ini, "Game:txtScripts", 0);
    // The fallback here is 1, while ApplyNoFileDefaults uses 0.
    engineCore.gameType = IniGetInt(ini, "Game:gameType", 1);
#endif

    CopyText(gameLogicName, sizeof(gameLogicName), IniGetString(ini, "Game:gameLogic", defaultGameLogic), "Game:gameLogic");
    CopyText(settingsValues.username, sizeof(settingsValues.username), IniGetString(ini, "Game:username", ""), "Game:username");

    // A negative region leaves platformSettings.region as it was.
    if (settingsValues.region >= 0)
        platformSettings.region = settingsValues.region;
    engineCore.confirmButtonFlip = settingsValues.confirmButtonFlip;
    engineCore.xButtonFlip = settingsValues.xButtonFlip;
}

void ReadVideoAudioSettings(const IniDictionary *ini)
{
    videoSettings.windowed = (uint8_t)IniGetBoolean(ini, "Video:windowed", 1);
    videoSettings.border = (uint8_t)IniGetBoolean(ini, "Video:border", 1);
    videoSettings.exclusiveFS = (uint8_t)IniGetBoolean(ini, "Video:exclusiveFS", 0);
    videoSettings.vsync = (uint8_t)IniGetBoolean(ini, "Video:vsync", 0);
    videoSettings.tripleBuffering = (uint8_t)IniGetBoolean(ini, "Video:tripleBuffering", 0);

    int32_t pixWidth = IniGetInt(ini, "Video:pixWidth", 424);
    videoSettings.pixWidth = ClampWidth(pixWidth, "Video:pixWidth");
    Remember(rememberedPixWidth, pixWidth, videoSettings.pixWidth);

    videoSettings.winWidth = IniGetInt(ini, "Video:winWidth", 424);
    videoSettings.winHeight = IniGetInt(ini, "Video:winHeight", 240);
    videoSettings.fsWidth = IniGetInt(ini, "Video:fsWidth", 0);
    videoSettings.fsHeight = IniGetInt(ini, "Video:fsHeight", 0);

    int32_t refreshRate = IniGetInt(ini, "Video:refreshRate", 60);
    videoSettings.refreshRate = AtLeastOne(refreshRate, 60, "Video:refreshRate");
    Remember(rememberedRefreshRate, refreshRate, videoSettings.refreshRate);

    videoSettings.shaderSupport = (uint8_t)IniGetBoolean(ini, "Video:shaderSupport", 1);

    int32_t screenShader = IniGetInt(ini, "Video:screenShader", 0);
    // Negative shader indexes become 0; no upper bound is applied here.
    videoSettings.screenShader = screenShader < 0 ? 0 : screenShader;
    if (screenShader < 0)
        PrintLog(LogNormal, "Settings: Video:screenShader=%d is not usable, using 0", (int)screenShader);
    Remember(rememberedScreenShader, screenShader, videoSettings.screenShader);

    int32_t maxPixWidth = IniGetInt(ini, "Video:maxPixWidth", 424);
    settingsValues.maxPixWidth = ClampWidth(maxPixWidth, "Video:maxPixWidth");
    Remember(rememberedMaxPixWidth, maxPixWidth, settingsValues.maxPixWidth);

    engineCore.streamsEnabled = IniGetBoolean(ini, "Audio:streamsEnabled", 1);
    // The C locale is in force, so a '.' decimal point parses whatever the program's locale is.
    engineCore.streamVolume = (float)IniGetDouble(ini, "Audio:streamVolume", 0.8);
    engineCore.sfxVolume = (float)IniGetDouble(ini, "Audio:sfxVolume", 1.0);
}

void ReadKeyMaps(const IniDictionary *ini)
{
    char key[64];
    for (int32_t map = 0; map < 4; ++map) {
        for (int32_t button = 0; button < ControllerButtonCount; ++button) {
            snprintf(key, sizeof(key), "Keyboard Map %d:%s", (int)(map + 1), keyMapNames[button]);
            // ReadWordSetting takes decimal, 0x hex or leading-0 octal, and uses the default for a
            // missing or out-of-range key.
            SetKeyMap(map, button, ReadWordSetting(ini, key, defaultKeyMaps[map][button]));
        }
    }
}

const char *YesNo(int32_t value)
{
    return value ? "y" : "n";
}

// previous is the file as it was, and null when it could not be read. Without it, the [Game]
// section holds only language and no pixWidth is written, so those keys take their read fallbacks
// next time.
void WriteSettingsFile(FILE *file, const IniDictionary *previous)
{
    fputs("; Tarsk Engine Config File\n\n", file);
    fputs("[Game]\n", file);
    if (previous) {
        // dataFile always comes from the previous file, or the default when that file had none.
        WriteSettingText(file, "dataFile", IniGetString(previous, "Game:dataFile", defaultDataFile));
        WriteFormattedText(file, "devMenu=%s\n", YesNo(ValueToWrite(rememberedDevMenu, engineCore.devMenu)));
        // gameLogic and username are copied from the previous file only when it names them, never
        // from the engine's values.
        if (IniFindEntry(previous, "Game:gameLogic"))
            WriteSettingText(file, "gameLogic", IniGetString(previous, "Game:gameLogic", defaultGameLogic));
        WriteFormattedText(file, "faceButtonFlip=%s\n", YesNo(settingsValues.confirmButtonFlip));
        // enableControllerDebugging is written only while the developer menu is on.
        if (engineCore.devMenu)
            WriteFormattedText(file, "enableControllerDebugging=%s\n", YesNo(settingsValues.enableControllerDebugging));
        fputs("; Determines if the engine should pause when window focus is lost or not\n", file);
        WriteFormattedText(file, "disableFocusPause=%s\n", YesNo(settingsValues.disableFocusPause));
        fputs("; The speed to run the game at while holding backspace. Defaults to x8 speed\n", file);
        WriteFormattedText(file, "fastForwardSpeed=%d\n", (int)ValueToWrite(rememberedFastForward, engineCore.fastForwardSpeed));
        if (IniFindEntry(previous, "Game:username"))
            WriteSettingText(file, "username", IniGetString(previous, "Game:username", ""));
        fputs("; if -1, the game will decide what region to use, if 0 or higher, forces a specific region\n", file);
        WriteFormattedText(file, "region=%d\n", (int)ValueToWrite(rememberedRegion, settingsValues.region));
#if KOBU_LEGACY
        fputs("; Determines if legacy modes are forced to load from the scripts folder instead of bytecode\n", file);
        WriteFormattedText(file, "txtScripts=%s\n", YesNo(settingsValues.txtScripts));
        fputs("; Determines game type in scripts (0 = Standalone/Original releases, 1 = Heritage release)\n", file);
        WriteFormattedText(file, "gameType=%d\n", (int)engineCore.gameType);
#endif
    }
    WriteFormattedText(file, "language=%d\n", (int)platformSettings.language);

    fputs("\n[Video]\n", file);
    fputs("; NB: Fullscreen Resolution can be explicitly set with values fsWidth and fsHeight\n", file);
    fputs("; If not listed, fullscreen will just use the desktop resolution\n", file);
    WriteFormattedText(file, "windowed=%s\n", YesNo(videoSettings.windowed));
    WriteFormattedText(file, "border=%s\n", YesNo(videoSettings.border));
    WriteFormattedText(file, "exclusiveFS=%s\n", YesNo(videoSettings.exclusiveFS));
    WriteFormattedText(file, "vsync=%s\n", YesNo(videoSettings.vsync));
    WriteFormattedText(file, "tripleBuffering=%s\n", YesNo(videoSettings.tripleBuffering));
    // pixWidth is kept only when the previous file named it.
    if (previous && IniFindEntry(previous, "Video:pixWidth"))
        WriteFormattedText(file, "pixWidth=%d\n", (int)ValueToWrite(rememberedPixWidth, videoSettings.pixWidth));
    WriteFormattedText(file, "winWidth=%d\n", (int)videoSettings.winWidth);
    WriteFormattedText(file, "winHeight=%d\n", (int)videoSettings.winHeight);
    // Only positive fullscreen sizes are written.
    if (videoSettings.fsWidth > 0)
        WriteFormattedText(file, "fsWidth=%d\n", (int)videoSettings.fsWidth);
    if (videoSettings.fsHeight > 0)
        WriteFormattedText(file, "fsHeight=%d\n", (int)videoSettings.fsHeight);
    int32_t refreshRate = ValueToWrite(rememberedRefreshRate, videoSettings.refreshRate);
    // A rate of 0 or less is left out. For example, refreshRate=0 is held as 60 and remembered as
    // 0; while 60 is held, 0 is not written, so the next read uses 60.
    if (refreshRate > 0)
        WriteFormattedText(file, "refreshRate=%d\n", (int)refreshRate);
    WriteFormattedText(file, "shaderSupport=%s\n", YesNo(videoSettings.shaderSupport));
    WriteFormattedText(file, "screenShader=%d\n", (int)ValueToWrite(rememberedScreenShader, videoSettings.screenShader));
    fputs("; Maximum width the screen will be allowed to be. A value of 0 will disable the maximum width\n", file);
    WriteFormattedText(file, "maxPixWidth=%d\n", (int)ValueToWrite(rememberedMaxPixWidth, settingsValues.maxPixWidth));

    fputs("\n[Audio]\n", file);
    WriteFormattedText(file, "streamsEnabled=%s\n", YesNo(engineCore.streamsEnabled));
    WriteFormattedText(file, "streamVolume=%f\n", (double)engineCore.streamVolume);
    WriteFormattedText(file, "sfxVolume=%f\n", (double)engineCore.sfxVolume);

    for (int32_t map = 0; map < 4; ++map) {
        WriteFormattedText(file, "\n[Keyboard Map %d]\n", (int)(map + 1));
        for (int32_t button = 0; button < ControllerButtonCount; ++button)
            WriteFormattedText(file, "%s=0x%x\n", keyMapNames[button], (unsigned)KeyMap(map, button));
    }

    // The game-pad mappings go last, after the four keyboard maps.
    WriteGamePadMappings(file);
}

bool IsMissingFile(const IniRefusal &refusal)
{
    // Only an open that failed with ENOENT counts as missing; any other refusal is a file to keep.
    return refusal.kind == IniRefusedOpen && refusal.error == ENOENT;
}

// A file the reader refused is the player's: it is kept beside (Core/KeepBeside.hpp) before the
// first write over it. False when it could not be kept: then it must not be written over.
bool KeepRefusedSettings(const char *path, const IniRefusal &refusal)
{
    // A missing file has nothing to keep, so the write may go ahead.
    if (IsMissingFile(refusal))
        return true;
    char reason[IniLineSize + 64];
    IniDescribeRefusal(refusal, reason, sizeof(reason));
    std::string copy;
    switch (KeepFileBeside(path, &copy)) {
        case NothingToKeep: return true;
        case KeptBeside:
            PrintLog(LogNormal, "Settings: %s could not be read; the file is kept as %s (%s)", path, copy.c_str(), reason);
            return true;
        case NotKept: break;
    }
    PrintLog(LogNormal, "Settings: could not keep the unreadable %s (%s); it is not written over", path, reason);
    return false;
}

} // namespace

int32_t MaxScreenWidth(int32_t height)
{
    // A zero or negative height has no pixel budget to divide, so only the row limit applies.
    if (height <= 0)
        return screenWidthLimit;
    // The pixel budget per row is rounded down to a multiple of 16. For example, 307200 / 250 =
    // 1228 becomes 1216; at 240 rows, 1280 is over the row limit, so the result is 1024.
    int32_t pitchLimit = (screenPixelLimit / height) & ~15;
    return pitchLimit < screenWidthLimit ? pitchLimit : screenWidthLimit;
}

int32_t ReadWordSetting(const IniDictionary *ini, const char *key, int32_t defaultValue)
{
    if (!IniFindEntry(ini, key))
        return defaultValue;
    // Base 0 takes decimal, 0x hex or leading-0 octal; text that is not a number gives 0.
    long long value = strtoll(IniGetString(ini, key, ""), nullptr, 0);
    // Values from INT32_MIN up to UINT32_MAX are accepted; those above INT32_MAX wrap to negatives
    // through the uint32 cast, so 0xFFFFFFFF gives -1.
    if (value > (long long)UINT32_MAX || value < (long long)INT32_MIN) {
        PrintLog(LogNormal, "Settings: %s is out of range, using %d", key, (int)defaultValue);
        return defaultValue;
    }
    return (int32_t)(uint32_t)value;
}

void WriteSettingText(FILE *file, const char *key, const char *value)
{
    // The reader strips white space at both ends (space, tab and the other C-locale spaces: vertical
    // tab, form feed, return), ends a plain value at ';' or '#', and joins a line that ends in a
    // backslash with the next one: such values are written in quotes.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t length = strlen(value);
    // An empty value is never quoted. For example, a;b is written in double quotes, so the reader
    // does not end it at ';'.
    bool quote = length > 0
                 && (strpbrk(value, ";#") || isSpace(value[0]) || isSpace(value[length - 1]) || value[length - 1] == '\\'
                     || value[0] == '"' || value[0] == '\'');
    if (!quote) {
        WriteFormattedText(file, "%s=%s\n", key, value);
        return;
    }
    // A value holding a double quote is wrapped in single quotes, even if it holds single quotes
    // too.
    char mark = strchr(value, '"') ? '\'' : '"';
    WriteFormattedText(file, "%s=%c%s%c\n", key, mark, value, mark);
}

void LoadSettingsINI()
{
    CNumberFormat numbers;

    // These are set before the reads because ClampWidth depends on pixHeight.
    videoSettings.screenCount = 1;
    videoSettings.pixHeight = 240;
    videoSettings.windowState = 0;
    // loadToMemory is set for every platform except 0 and 255.
    bool32 loadToMemory = platformSettings.platform != 0 && platformSettings.platform != 255;

    char path[0x120];
    SettingsPath(path);
    IniRefusal refusal;
    IniDictionary *ini = IniLoadReporting(path, &refusal);
    // With a readable file, every section is read and nothing is written.
    if (ini) {
        ReadGameSettings(ini, loadToMemory);
        ReadVideoAudioSettings(ini);
        ReadKeyMaps(ini);
        LoadGamePadMappings(ini);
        IniFreeDictionary(ini);
        return;
    }

    // A missing file is the normal first run and is not logged.
    if (!IsMissingFile(refusal)) {
        char reason[IniLineSize + 64];
        IniDescribeRefusal(refusal, reason, sizeof(reason));
        PrintLog(LogNormal, "Settings: %s could not be read (%s); the defaults are used", path, reason);
    }
    ApplyNoFileDefaults();
    // Forced, so the file is created even though nothing marked the settings changed; with no
    // previous file, the [Game] section gets only language.
    SaveSettingsINI(true);
    // As with a file that does not name the developer menu: on only when no pack loads.
    engineCore.devMenu = LoadDataPack(defaultDataFile, loadToMemory) ? 0 : 1;
    // The new file names no devMenu, so 0 is remembered as written: later saves write n while the
    // menu stays on for lack of a pack.
    Remember(rememberedDevMenu, 0, engineCore.devMenu);
}

void SaveSettingsINI(bool32 force)
{
    // Without force, nothing is written unless settingsChanged is set.
    if (force || settingsChanged) {
        CNumberFormat numbers;
        char path[0x120];
        SettingsPath(path);
        IniRefusal refusal;
        // The file is read again so the keys copied from it (dataFile, gameLogic, username,
        // pixWidth) keep what the player wrote.
        IniDictionary *previous = IniLoadReporting(path, &refusal);
        // An unreadable file that could not be kept aside stops the save and is left untouched.
        if (!previous && !KeepRefusedSettings(path, refusal))
            return;
        const bool written = WriteFileWhole(path, [&](FILE *file) {
            WriteSettingsFile(file, previous);
            return true;
        });
        if (!written)
            PrintLog(LogNormal, "Settings: unable to write %s", path);
        // Freed only after the write, because the writer reads from it.
        if (previous)
            IniFreeDictionary(previous);
    }
}
