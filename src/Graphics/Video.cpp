#include "Graphics/Video.hpp"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdio>
#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/RequestOrigin.hpp"

namespace {

constexpr int32_t VideoReadSize = 4096;
constexpr int32_t TheoraHeaderCount = 3;
constexpr double ClockSlack = 1e-6;

// The one video that can play at a time.
struct VideoState {
    bool open = false;
    OpenFileState file = {};
    ogg_sync_state sync;
    ogg_stream_state stream;
    bool streamStarted = false;
    th_info info;
    th_comment comment;
    th_setup_info *setup = nullptr;
    th_dec_ctx *decoder = nullptr;
    int32_t pixelFormat = VideoFormat420;
    int32_t firstFrame = 0;
    ogg_int64_t granulePos = 0;
    int32_t savedSettingsChanged = 0;
};

VideoState video;

// The generations that keep a video state: 5 (`state`) and, in KOBUv5U, 3 (`legacyState`).
bool LegacyVideoState()
{
#if KOBU_LEGACY
    return engineCore.generation == 3;
#else
    return false;
#endif
}

bool ModernVideoState()
{
#if KOBU_LEGACY
    return engineCore.generation == 5;
#else
    return true;
#endif
}

// Takes up to 4096 bytes of the file into the sync state; the bytes read (0 at the end of the data).
int32_t ReadVideoData()
{
    char *buffer = ogg_sync_buffer(&video.sync, VideoReadSize);
    int32_t read = buffer ? ReadBytes(&video.file, buffer, VideoReadSize) : 0;
    if (read < 0)
        read = 0;
    ogg_sync_wrote(&video.sync, read);
    return read;
}

// Gives every complete page in the sync state to the Theora stream; false when there was none.
bool PagesToStream()
{
    ogg_page page;
    bool any = false;
    while (ogg_sync_pageout(&video.sync, &page) > 0) {
        ogg_stream_pagein(&video.stream, &page);
        any = true;
    }
    return any;
}

// Releases the decoder, the streams and the file; the engine state is not touched.
void CloseVideo()
{
    CloseFile(&video.file);
    if (video.streamStarted)
        ogg_stream_clear(&video.stream);
    if (video.decoder)
        th_decode_free(video.decoder);
    if (video.setup)
        th_setup_free(video.setup);
    th_comment_clear(&video.comment);
    th_info_clear(&video.info);
    ogg_sync_clear(&video.sync);
    video.streamStarted = false;
    video.decoder = nullptr;
    video.setup = nullptr;
    video.open = false;
    video.file = {};
}

// Finds the first stream whose first packet is a Theora header and starts it with that header.
bool FindTheoraStream()
{
    for (;;) {
        if (ReadVideoData() == 0)
            return video.streamStarted;
        ogg_page page;
        while (ogg_sync_pageout(&video.sync, &page) > 0) {
            if (!ogg_page_bos(&page)) {
                if (video.streamStarted)
                    ogg_stream_pagein(&video.stream, &page);
                return video.streamStarted;
            }
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&page));
            ogg_stream_pagein(&candidate, &page);
            ogg_packet packet;
            if (!video.streamStarted && ogg_stream_packetout(&candidate, &packet) > 0 &&
                th_decode_headerin(&video.info, &video.comment, &video.setup, &packet) > 0) {
                video.stream = candidate;
                video.streamStarted = true;
            }
            else {
                ogg_stream_clear(&candidate);
            }
        }
    }
}

// Reads the two headers after the first; false (after the log line) when they cannot be had.
bool ReadRemainingHeaders()
{
    int32_t headers = 1;
    while (headers < TheoraHeaderCount) {
        ogg_packet packet;
        const int32_t result = ogg_stream_packetout(&video.stream, &packet);
        if (result != 0) {
            if (result < 0 || th_decode_headerin(&video.info, &video.comment, &video.setup, &packet) <= 0) {
                PrintLog(LogNormal, "ERROR: failed to parse theora stream headers. corrupted stream?");
                return false;
            }
            ++headers;
            continue;
        }
        ogg_page page;
        if (ogg_sync_pageout(&video.sync, &page) > 0) {
            ogg_stream_pagein(&video.stream, &page);
        }
        else if (ReadVideoData() == 0) {
            PrintLog(LogNormal, "ERROR: Reached end of file while searching for codec headers.");
            return false;
        }
    }
    return true;
}

// The end of a video: closed, and the screen shader, one screen and the saved state back.
void EndVideo()
{
    if (video.open)
        CloseVideo();
    video.firstFrame = 0;
    videoSettings.screenShader = engineCore.savedScreenShader;
    videoSettings.screenCount = 1;
    settingsChanged |= video.savedSettingsChanged;
    video.savedSettingsChanged = 0;
    if (ModernVideoState())
        sceneInfo.state = engineCore.videoSavedState;
    else if (LegacyVideoState())
        engineCore.legacyState = engineCore.videoSavedState;
}

// The next packet of the Theora stream; false when the data has ended.
bool NextPacket(ogg_packet *packet)
{
    for (;;) {
        const int32_t result = ogg_stream_packetout(&video.stream, packet);
        if (result > 0)
            return true;
        if (result < 0)
            continue; // a gap in the stream: the next packet follows
        // Pages still waiting in the sync state come before any new read.
        if (PagesToStream())
            continue;
        if (ReadVideoData() == 0)
            return false;
        PagesToStream();
    }
}

// Uploads the decoder's current frame: the picture region, from its offsets in the planes.
void UploadDecodedFrame()
{
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(video.decoder, planes) != 0)
        return;
    const int32_t picX = (int32_t)video.info.pic_x, picY = (int32_t)video.info.pic_y;
    const int32_t width = (int32_t)video.info.pic_width, height = (int32_t)video.info.pic_height;
    const int32_t yStride = planes[0].stride, cStride = planes[1].stride;
    const ptrdiff_t lumaOffset = (ptrdiff_t)(picY & ~1) * yStride + (picX & ~1);
    ptrdiff_t chromaOffset = lumaOffset;
    if (video.pixelFormat == VideoFormat420)
        chromaOffset = (ptrdiff_t)(picY >> 1) * cStride + (picX >> 1);
    else if (video.pixelFormat == VideoFormat422)
        chromaOffset = (ptrdiff_t)picY * cStride + (picX >> 1);

    const uint8_t *y = planes[0].data + lumaOffset;
    const uint8_t *cb = planes[1].data + chromaOffset;
    const uint8_t *cr = planes[2].data + chromaOffset;
    switch (video.pixelFormat) {
        case VideoFormat420: UploadVideoFrameYUV420(width, height, y, cb, cr, yStride, cStride, cStride); break;
        case VideoFormat422: UploadVideoFrameYUV422(width, height, y, cb, cr, yStride, cStride, cStride); break;
        case VideoFormat444: UploadVideoFrameYUV444(width, height, y, cb, cr, yStride, cStride, cStride); break;
        default: break;
    }
}

} // namespace

bool32 LoadVideo(const char *fileName, double startDelay, SkipCallback skipCallback)
{
    if (ModernVideoState() && sceneInfo.state == EngineStateVideo)
        return false;
    if (LegacyVideoState() && engineCore.legacyState == EngineStateVideo)
        return false;
    // A video left open by a state change from outside is closed before the next one starts.
    if (video.open)
        CloseVideo();

    char path[128];
    const int32_t length = snprintf(path, sizeof(path), "Data/Video/%s", fileName ? fileName : "");
    if (length < 0 || length >= (int32_t)sizeof(path))
        return false;
    video.file = {};
    if (!OpenFile(&video.file, path, FileModeRead))
        return false;

    ogg_sync_init(&video.sync);
    th_comment_init(&video.comment);
    th_info_init(&video.info);
    video.setup = nullptr;
    video.decoder = nullptr;
    video.streamStarted = false;
    video.open = true;

    if (!FindTheoraStream() || !ReadRemainingHeaders()) {
        CloseVideo();
        return false;
    }
    video.decoder = th_decode_alloc(&video.info, video.setup);
    if (!video.decoder) {
        PrintLog(LogNormal, "ERROR: failed to parse theora stream headers. corrupted stream?");
        CloseVideo();
        return false;
    }
    video.pixelFormat = (int32_t)video.info.pixel_fmt;
    int32_t level = 0;
    th_decode_ctl(video.decoder, TH_DECCTL_GET_PPLEVEL_MAX, &level, sizeof(level));
    level = 0;
    th_decode_ctl(video.decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
    th_setup_free(video.setup);
    video.setup = nullptr;

    engineCore.savedScreenShader = videoSettings.screenShader;
    videoSettings.screenCount = 0;
    if (ModernVideoState())
        engineCore.videoSavedState = sceneInfo.state;
    else if (LegacyVideoState())
        engineCore.videoSavedState = (uint8_t)engineCore.legacyState;

    engineCore.imageTimer = 0.0;
    engineCore.videoStartDelay = 0.0;
    video.firstFrame = 1;
    video.granulePos = 0;
    if (audioDeviceState == 1)
        engineCore.videoStartDelay = startDelay;

    switch (video.pixelFormat) {
        case VideoFormat420: videoSettings.screenShader = VIDEO_SHADER_420; break;
        case VideoFormat422: videoSettings.screenShader = VIDEO_SHADER_422; break;
        case VideoFormat444: videoSettings.screenShader = VIDEO_SHADER_444; break;
        default: break;
    }

    if (!engineCore.imageSkipCallback)
        ProcessVideo();
    engineCore.imageSkipCallback = skipCallback;
    // The video's own setting changes are not the player's: the flag is kept aside until it ends.
    video.savedSettingsChanged |= settingsChanged;
    settingsChanged = 0;
    if (ModernVideoState())
        sceneInfo.state = EngineStateVideo;
    else if (LegacyVideoState())
        engineCore.legacyState = EngineStateVideo;
    return true;
}

void ProcessVideo()
{
    if (!video.open) {
        EndVideo();
        return;
    }

    if (!video.firstFrame) {
        double time = GetVideoStreamTime();
        if (time <= -1.0)
            time = engineCore.imageTimer + 1.0 / 60.0;
        engineCore.imageTimer = time;
        const double frameTime = th_granule_time(video.decoder, video.granulePos);
        RunModCallbacks(OnVideoSkipCheck, (void *)engineCore.imageSkipCallback);
        if (engineCore.imageSkipCallback && CallHandedCode(engineCore.imageSkipCallback)) {
            EndVideo();
            return;
        }
        // The clock gains 1/60 s a frame in floating point, so n steps can fall a rounding error
        // short of n / 60: a microsecond of slack keeps a 30 fps video at two engine frames a frame.
        if (engineCore.imageTimer + ClockSlack < frameTime + engineCore.videoStartDelay)
            return;
    }

    ogg_packet packet;
    if (!NextPacket(&packet)) {
        EndVideo();
        return;
    }
    if (th_decode_packetin(video.decoder, &packet, &video.granulePos) == 0)
        UploadDecodedFrame();
    video.firstFrame = 0;
}

bool VideoPlaying()
{
    return video.open;
}

#if KOBU_LEGACY
bool32 Legacy::v3::CheckVideoSkip()
{
    const ControllerState &any = controllers[0];
    return any.keyStart.press || any.keyA.press || any.keyB.press;
}
#endif
