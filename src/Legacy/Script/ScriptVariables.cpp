// Variable values both legacy generations share: hitbox edges, touch points, the stage list.

#include "Legacy/Script/ScriptVariables.hpp"

#include "Core/GameConfig.hpp"
#include "Input/Controllers.hpp"
#include "KOBU/SceneList.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

namespace {

SceneListCategory *ActiveStageList()
{
    if (sceneInfo.activeCategory >= sceneCategories.size())
        return nullptr;
    return &sceneCategories[sceneInfo.activeCategory];
}

} // namespace

int32_t HitboxEdge(const AnimationFile *file, int32_t animation, int32_t frame, int32_t edge)
{
    if (!file)
        return 0;
    const int64_t at = (int64_t)file->animListOffset + animation;
    if (at < 0 || at >= 1024)
        return 0;
    const int64_t frameAt = (int64_t)animationList[at].frameListOffset + frame;
    if (frameAt < 0 || frameAt >= 4096)
        return 0;
    const int64_t hitbox = (int64_t)file->hitboxListOffset + animFrames[frameAt].hitbox;
    if (hitbox < 0 || hitbox >= 32)
        return 0;
    const HitboxSet &set = hitboxList[hitbox];
    const int8_t *edges[4] = {set.left, set.top, set.right, set.bottom};
    return edges[edge & 3][0];
}

int32_t ReadTouch(int32_t what, int32_t index)
{
    if ((uint32_t)index >= 16)
        return 0;
    switch (what) {
        case 0: return touchStates.down[index];
        case 1: return (int32_t)(touchStates.x[index] * screenWidth);
        default: return (int32_t)(touchStates.y[index] * SCREEN_LINES);
    }
}

int32_t ReadStageListPos()
{
    const SceneListCategory *list = ActiveStageList();
    return sceneInfo.listPos - (list ? list->sceneOffsetStart : 0);
}

int32_t ReadStageListSize()
{
    const SceneListCategory *list = ActiveStageList();
    return list ? list->sceneCount : 0;
}

void WriteStageListPos(int32_t value)
{
    const SceneListCategory *list = ActiveStageList();
    if (!list)
        return;
    const int64_t position = (int64_t)list->sceneOffsetStart + value;
    if (position <= list->sceneOffsetEnd && position >= 0)
        sceneInfo.listPos = (uint16_t)position;
}

void MoveToStageList(int32_t chosen)
{
    const SceneListCategory *old = ActiveStageList();
    const int32_t oldFirst = old ? old->sceneOffsetStart : 0;
    sceneInfo.activeCategory = (uint8_t)chosen;
    if ((size_t)chosen >= sceneCategories.size())
        return;
    const SceneListCategory &list = sceneCategories[chosen];
    int32_t position = sceneInfo.listPos - oldFirst + list.sceneOffsetStart;
    if (position > list.sceneOffsetEnd)
        position = list.sceneOffsetEnd;
    if (position >= 0)
        sceneInfo.listPos = (uint16_t)position;
}

} // namespace Legacy
