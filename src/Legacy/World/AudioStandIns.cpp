/*
 * Keeps, for each of 256 sound-effect slots, the path loaded into it and its scope. Builds the
 * legacy sound-effect name tables by copying names or path parts with blanks removed. Pauses or
 * resumes audio channels by setting or clearing a paused bit in their state bytes. LoadSfxToSlot
 * fills only a free slot, ClearStageSfx frees the slots of stage scope, and ClearSfxSlots empties
 * every path.
 */
#include "Legacy/World/AudioStandIns.hpp"

#include <cstring>
#include <string>

#include "Audio/AudioDevice.hpp"
#include "Core/Log.hpp"

namespace {

// What the stand-in slots hold: the path loaded into each, empty when free.
std::string sfxSlotPaths[256];
uint8_t sfxSlotScopes[256];

// Copies up to length characters of text, stopping early at its end, drops spaces and keeps at
// most SFX_NAME_SIZE - 1 characters. field is always terminated, so "Jump Ring" becomes
// "JumpRing".
void StoreWithoutBlanks(char *field, const char *text, size_t length)
{
    size_t out = 0;
    for (size_t i = 0; i < length && text[i] && out < (size_t)Legacy::SFX_NAME_SIZE - 1; ++i) {
        if (text[i] != ' ')
            field[out++] = text[i];
    }
    field[out] = 0;
}

} // namespace

void LoadSfxToSlot(const char *path, uint8_t slot, uint8_t scope)
{
    // A slot already holding a path keeps it. slot is a byte, so it always indexes the 256
    // entries.
    if (!path || scope == SCOPE_NONE || !sfxSlotPaths[slot].empty())
        return;
    sfxSlotPaths[slot] = path;
    sfxSlotScopes[slot] = scope;
}

void ClearStageSfx()
{
    for (int32_t slot = 0; slot < 256; ++slot) {
        if (sfxSlotScopes[slot] == SCOPE_STAGE) {
            sfxSlotPaths[slot].clear();
            sfxSlotScopes[slot] = SCOPE_NONE;
        }
    }
}

const char *LoadedSfxPath(uint8_t slot) { return sfxSlotPaths[slot].c_str(); }

void ClearSfxSlots()
{
    for (std::string &path : sfxSlotPaths)
        path.clear();
}

namespace Legacy {

char v3::sfxNames[2][SFX_NAME_COUNT][SFX_NAME_SIZE];
char v4::sfxNames[SFX_NAME_COUNT][SFX_NAME_SIZE];

void v3::SetSfxName(const char *path, int32_t index, bool32 global)
{
    if (!path || index < 0 || index >= SFX_NAME_COUNT)
        return;
    char *field = sfxNames[global ? 0 : 1][index];
    // The first slash of either kind counts: "Global\Jump Ring.wav" stores "JumpRing".
    const char *slash = strpbrk(path, "/\\");
    if (!slash) {
        field[0] = 0;
    }
    else {
        const char *start = slash + 1;
        const char *dot = strchr(start, '.');
        StoreWithoutBlanks(field, start, dot ? (size_t)(dot - start) : strlen(start));
    }
    PrintLog(LogNormal, "Set %s SFX (%d) name to: %s", global ? "Global" : "Stage", index, field);
}

void v4::SetSfxName(const char *name, int32_t index)
{
    if (!name || index < 0 || index >= SFX_NAME_COUNT)
        return;
    StoreWithoutBlanks(sfxNames[index], name, strlen(name));
    PrintLog(LogNormal, "Set SFX (%d) name to: %s", index, name);
}

void PauseChannels()
{
    // A channel loading a stream belongs to the loader thread: pause and resume leave it alone.
    for (ChannelInfo &channel : channels) {
        if (channel.state != ChannelFree && channel.state != ChannelStreamLoading)
            channel.state |= ChannelPausedBit;
    }
}

void ResumeChannels()
{
    for (ChannelInfo &channel : channels) {
        if (channel.state != ChannelStreamLoading)
            channel.state &= (uint8_t)~ChannelPausedBit;
    }
}

} // namespace Legacy
