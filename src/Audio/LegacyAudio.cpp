/*
 * Legacy music and sound-effect calls for the v3 and v4 interfaces, built on the shared channels.
 * Tracks are stored by slot (masked with 15), then started through PlayStream, whose result
 * becomes the music channel used later for stopping, volume and position. Channel state changes go
 * through ChangeChannelState, so a channel loading a stream is never touched. Effect names are
 * kept without spaces.
 */
#include "Audio/LegacyAudio.hpp"

#if KOBU_LEGACY

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/Log.hpp"

namespace Legacy {

MusicTrack musicTracks[MUSIC_TRACK_COUNT];
uint32_t musicChannel = 0;
int32_t currentMusicTrack = 0;
int32_t musicVolume = 100;
// A fraction of the playing music's position, used once by the next start and then cleared.
float musicStartRatio = 0.0f;

namespace v3 {
char sfxNames[2][SFX_NAME_COUNT][SFX_NAME_LENGTH];
}
namespace v4 {
char sfxNames[SFX_NAME_COUNT][SFX_NAME_LENGTH];
}

namespace {

// Copies at most length characters of source without its spaces; the result is cut to 63.
void CopyWithoutSpaces(char (&destination)[SFX_NAME_LENGTH], const char *source, size_t length)
{
    size_t written = 0;
    // For example, "Jump Sound" with length 10 gives "JumpSound".
    for (size_t i = 0; i < length && source[i] && written < SFX_NAME_LENGTH - 1; ++i) {
        if (source[i] != ' ')
            destination[written++] = source[i];
    }
    destination[written] = 0;
}

// Where the music is now: an effect's position on the music channel, or the decoder's.
uint32_t CurrentMusicPosition()
{
    if (musicChannel >= (uint32_t)CHANNEL_COUNT)
        return 0;
    const ChannelInfo &channel = channels[musicChannel];
    // The paused bit is masked off so paused music still reports where it is; a negative decoder
    // position reads as 0.
    switch (ChannelStateOf(channel) & ~ChannelPausedBit) {
        case ChannelSfx: return ChannelLoad(channel.position);
        case ChannelStream: {
            const int64_t position = MusicDecoderPosition();
            return position >= 0 ? (uint32_t)position : 0;
        }
        default: return 0;
    }
}

void StopMusicChannel()
{
    if (musicChannel < (uint32_t)CHANNEL_COUNT)
        ChangeChannelState(channels[musicChannel], 0xFF, ChannelFree);
}

int32_t TakeStartSample()
{
    if (musicStartRatio == 0.0f)
        return 0;
    // Read before PlayStream replaces the old music: with ratio 0.5 and the old track at 200000,
    // the new one starts at 100000.
    const int32_t start = (int32_t)((double)CurrentMusicPosition() * musicStartRatio);
    musicStartRatio = 0.0f;
    return start;
}

void StoreTrack(MusicTrack &track, const char *name, int32_t loop, uint32_t loopPoint)
{
    // Names are cut to what the record holds.
    const size_t length = name ? strnlen(name, sizeof(track.name) - 1) : 0;
    if (length)
        memmove(track.name, name, length);
    track.name[length] = 0;
    track.loop = loop;
    track.loopPoint = loopPoint;
}

void SetEffectLoop(ChannelInfo &channel, int32_t loop)
{
    // -1 keeps the loop as it is; otherwise repeat from the first sample, or play once.
    if (loop != -1)
        ChannelStore(channel.loop, loop != 0 ? 0 : -1);
}

} // namespace

void SetMusicTrack(const char *name, int32_t slot, int32_t loop, uint32_t loopPoint)
{
    StoreTrack(musicTracks[slot & 15], name, loop, loopPoint);
}

void PlayMusic(int32_t slot)
{
    const MusicTrack &track = musicTracks[slot & 15];
    if (!track.name[0]) {
        StopMusicChannel();
        return;
    }
    const int32_t start = TakeStartSample();
    // Loop point 0 means no loop to PlayStream: a looping track from the start loops from sample 1.
    uint32_t loop = track.loopPoint;
    if (loop == 0 && track.loop)
        loop = 1;
    currentMusicTrack = slot;
    // The channel PlayStream returns replaces musicChannel, so a failed or moved start changes
    // where stop and volume act.
    musicChannel = (uint32_t)PlayStream(track.name, musicChannel, start, (int32_t)loop, 1);
    musicVolume = 100;
}

void SetMusicVolume(int32_t volume)
{
    // For example, 150 gives volume 1.0 and 40 gives 0.4, with pan centred and normal speed.
    musicVolume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    SetChannelAttributes((uint8_t)musicChannel, (float)musicVolume * 0.01f, 0.0f, 1.0f);
}

void PauseChannels()
{
    for (ChannelInfo &channel : channels)
        ChangeChannelState(channel, 0, ChannelPausedBit);
}

void ResumeChannels()
{
    for (ChannelInfo &channel : channels)
        ChangeChannelState(channel, ChannelPausedBit, 0);
}

void v3::SetSfxAttributes(int32_t channel, int32_t loop, int8_t pan)
{
    // Only a channel playing an effect right now counts, not a paused one; pan -100..100 becomes
    // -1..1.
    if (channel < 0 || channel >= CHANNEL_COUNT || ChannelStateOf(channels[channel]) != ChannelSfx)
        return;
    SetChannelAttributes((uint8_t)channel, 1.0f, (float)pan / 100.0f, 1.0f);
    SetEffectLoop(channels[channel], loop);
}

void v3::SetSfxName(const char *path, int32_t index, bool32 global)
{
    if (index < 0 || index >= SFX_NAME_COUNT)
        return;
    char(&entry)[SFX_NAME_LENGTH] = sfxNames[global ? 0 : 1][index];
    entry[0] = 0;
    // The part after the first folder separator, up to the next full stop.
    const char *start = path ? strpbrk(path, "/\\") : nullptr;
    if (start) {
        ++start;
        const char *stop = strchr(start, '.');
        CopyWithoutSpaces(entry, start, stop ? (size_t)(stop - start) : strlen(start));
    }
    PrintLog(LogNormal, "Set %s SFX (%d) name to: %s", global ? "Global" : "Stage", (int)index, entry);
}

void v4::SwapMusicTrack(const char *name, int32_t slot, uint32_t loopPoint, uint32_t ratio)
{
    if (!name || !name[0]) {
        StopMusicChannel();
        return;
    }
    StoreTrack(musicTracks[slot & 15], name, 1, loopPoint);
    // Ten-thousandths: 2500 resumes the new track a quarter of the way into the old one's
    // position.
    musicStartRatio = (float)ratio / 10000.0f;
    const int32_t start = TakeStartSample();
    currentMusicTrack = slot & 0xFF;
    // A loop point of 0 becomes 1, so a swapped track always loops.
    musicChannel = (uint32_t)PlayStream(name, musicChannel, start, (int32_t)(loopPoint ? loopPoint : 1), 1);
    musicVolume = 100;
}

void v4::SetSfxAttributes(int32_t sfx, int32_t loop, int8_t pan)
{
    // Unlike v3, this selects every channel playing the effect by sound ID. It clamps pan and
    // resets volume and speed to 1.0, where 0x10000 is 1.0 in 16.16.
    float panValue = (float)pan / 100.0f;
    panValue = panValue < -1.0f ? -1.0f : panValue > 1.0f ? 1.0f : panValue;
    for (ChannelInfo &channel : channels) {
        if (ChannelLoad(channel.soundID) != sfx || ChannelStateOf(channel) != ChannelSfx)
            continue;
        ChannelStore(channel.volume, 1.0f);
        ChannelStore(channel.pan, panValue);
        ChannelStore(channel.speed, 0x10000);
        SetEffectLoop(channel, loop);
    }
}

void v4::SetSfxName(const char *name, int32_t index)
{
    if (index < 0 || index >= SFX_NAME_COUNT)
        return;
    CopyWithoutSpaces(sfxNames[index], name ? name : "", name ? strlen(name) : 0);
    PrintLog(LogNormal, "Set SFX (%d) name to: %s", (int)index, name ? name : "");
}

} // namespace Legacy

#endif
