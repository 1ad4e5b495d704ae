// The stage state of both generations: the stage values, the timer, the layer scroll reset and
// the reset that follows a game configuration load.

#include "Legacy/World/StageLoop.hpp"

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/LegacyAudio.hpp"
#include "Core/EngineCore.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/Sprites.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

char stageFolder[16];
int32_t stageState = 0;
int32_t timeEnabled = 0;
int32_t stageFrames = 0;
int32_t stageMilliseconds = 0;
int32_t stageSeconds = 0;
int32_t stageMinutes = 0;
int32_t pauseEnabled = 0;
int32_t debugMode = 0;
int32_t stageSfxCount = 0;
ScreenFade screenFade;

void ClearStageLayers()
{
    for (TileLayer &layer : tileLayers) {
        layer.ScrollPos = 0;
        layer.DeformationOffset = 0;
        layer.DeformationOffsetW = 0;
    }
    memset(hParallax.scrollPos, 0, sizeof(hParallax.scrollPos));
    memset(vParallax.scrollPos, 0, sizeof(vParallax.scrollPos));
    memset(deformationData, 0, sizeof(deformationData));
}

void UpdateStageTimer()
{
    if (!timeEnabled) {
        // While the timer is stopped, frames follow the hundredths; 50 hundredths gives frame 30.
        stageFrames = (int32_t)((int64_t)stageMilliseconds * 60 / 100);
        return;
    }
    // Sixty frames make a second, and minutes wrap from 59 back to 0. Frame 30 gives 50 hundredths
    // below.
    if (++stageFrames >= 60) {
        stageFrames = 0;
        if (++stageSeconds > 59) {
            stageSeconds = 0;
            if (++stageMinutes > 59)
                stageMinutes = 0;
        }
    }
    stageMilliseconds = stageFrames * 100 / 60;
}

namespace {

void ResetStage(bool v3)
{
    xScrollOffset = 0;
    yScrollOffset = 0;
    // The music stops unless a loader thread still owns its channel.
    if (musicChannel < (uint32_t)CHANNEL_COUNT)
        ChangeChannelState(channels[musicChannel], 0xFF, ChannelFree);
    screenFade.fadeMode = 0;
    // Sprite sheets and animations are dropped, so the next StartStage rebuilds them from the new
    // configuration.
    ClearSpriteSheets();
    ClearAnimationData();
    palettes.active = palettes.banks[0];
    if (v3) {
        // Generation 3 starts again from its 256-colour master palette, with the mods' XML on top.
        LoadPalette("MasterPalette.act", 0, 0, 0, 256);
        v3::ApplyModGameXml(true);
    }
    // STAGE_LOAD makes the next ProcessStage call StartStage.
    stageState = STAGE_LOAD;
    engineCore.legacyState = 1;
}

} // namespace

void v3::ResetStage() { Legacy::ResetStage(true); }
void v4::ResetStage() { Legacy::ResetStage(false); }

} // namespace Legacy
