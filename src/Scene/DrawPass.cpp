/*
 * Runs the frame's drawing screen by screen. For each screen it points currentScreen at that
 * screen, rebuilds the groups' layer lists from the tile layers' group numbers for that screen,
 * then walks the switched-on groups in order. sceneInfo's currentScreenID, currentDrawGroup,
 * entitySlot and entity are updated as it goes, so hooks, class Draw functions and mod callbacks
 * see the screen, group and entity being drawn. A group draws its entities before its tile layers,
 * so those layers cover the group's entities.
 */
#include "Scene/DrawPass.hpp"

#include <cstdint>

#include "Core/EngineCore.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/DevOverlays.hpp"
#include "Scene/DrawGroups.hpp"
#include "Scene/Entity.hpp"
#include "Scene/LayerDraw.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/TileLayer.hpp"
#include "User/Achievements.hpp"
#include "User/RequestOrigin.hpp"

namespace {

// Rebuilds every group's layer list for one screen: layers 0 to 7 in order, each in the group
// it names for that screen.
void AssignLayers(int32_t screen)
{
    // Counts are reset for every screen, because each layer names its group separately for each
    // screen.
    for (DrawGroup &group : drawGroups)
        group.layerCount = 0;
    for (int32_t l = 0; l < LAYER_COUNT; ++l) {
        const uint8_t groupID = tileLayers[l].drawGroup[screen];
        // A group number of 16 or more keeps the layer off this screen.
        if (groupID >= DRAWGROUP_COUNT)
            continue;
        DrawGroup &group = drawGroups[groupID];
        // Once a group already holds 8 layers, any further layer mapped to it is dropped for this
        // screen.
        if (group.layerCount < DRAWGROUP_LAYER_COUNT)
            group.layerIDs[group.layerCount++] = (uint16_t)l;
    }
}

void DrawGroupEntities(DrawGroup &group, int32_t screen)
{
    const int32_t count = group.entityCount < 0 ? 0
                          : group.entityCount < ENTITY_SLOT_COUNT ? group.entityCount
                                                                  : ENTITY_SLOT_COUNT;
    for (int32_t i = 0; i < count; ++i) {
        const uint16_t slot = group.entityRefs[i];
        if (slot >= ENTITY_COUNT)
            continue;
        // drawVisible is cleared before each entity, so only a 1 left during that entity's own
        // Draw marks it on-screen.
        sceneInfo.entitySlot = slot;
        drawVisible = 0;
        Entity *entity = EntityAt(slot);
        sceneInfo.entity = entity;
        if (entity->visible) {
            // A class that is missing or has no Draw draws nothing, but the last visible entity
            // still gets the achievement notice.
            ObjectClass *objectClass = GetSceneClass(entity->classID);
            if (objectClass && objectClass->Draw)
                objectClass->Draw();
            // The achievement notice goes over the last entity of the list.
            if (i == count - 1)
                DrawAchievements();
        }
        // Each screen owns one bit: screen 1 ORs in 0x2, and bits set by other screens stay.
        if (drawVisible == 1)
            entity->onScreen |= (uint8_t)(1u << screen);
    }
}

// Gives a group's drawing its whole screen back, whatever clip box the group left.
void WidenClipBox(ScreenBuffer &screen)
{
    // Each edge only moves outward to the screen bounds, and a negative screen size clamps the far
    // edges to 0.
    if (screen.clipX1 > 0)
        screen.clipX1 = 0;
    if (screen.clipY1 > 0)
        screen.clipY1 = 0;
    if (screen.clipX2 < screen.size.x)
        screen.clipX2 = screen.size.x < 0 ? 0 : screen.size.x;
    if (screen.clipY2 < screen.size.y)
        screen.clipY2 = screen.size.y < 0 ? 0 : screen.size.y;
}

void DrawOverlays()
{
    if (engineCore.showObjectRange)
        DrawObjectRanges(engineCore.showObjectRange);
    if (engineCore.showObjectInfo)
        DrawObjectInfo(engineCore.showObjectInfo);
    if (showHitboxes)
        DrawDebugHitboxes();
    if (engineCore.showPalettes)
        DrawPaletteOverlay();
}

} // namespace

void DrawObjectGroups()
{
    // Clearing the value 4 makes states 0 and 4 both read as 0; state 5 reads as 1 and is drawn.
    if ((sceneInfo.state & ~4) == 0)
        return;

    // The screen count is clamped to 0..SCREEN_COUNT before it indexes screens.
    const int32_t screenCount = videoSettings.screenCount < 0               ? 0
                                : videoSettings.screenCount > SCREEN_COUNT ? SCREEN_COUNT
                                                                           : videoSettings.screenCount;
    for (int32_t s = 0; s < screenCount; ++s) {
        sceneInfo.currentScreenID = s;
        currentScreen = &screens[s];
        AssignLayers(s);

        sceneInfo.currentDrawGroup = 0;
        // currentDrawGroup is advanced for skipped groups as well, so it always equals g.
        for (int32_t g = 0; g < DRAWGROUP_COUNT; ++g, ++sceneInfo.currentDrawGroup) {
            if (!engineCore.drawGroupVisible[g])
                continue;
            DrawGroup &group = drawGroups[g];
            // The hook runs before the sort flag is read and before depths are compared, so
            // changes it makes take effect in this frame's ordering.
            if (group.hook)
                CallHandedCode(group.hook);
            if (group.sorted)
                SortDrawGroup(group);
            DrawGroupEntities(group, s);

            const int32_t layerCount = group.layerCount < DRAWGROUP_LAYER_COUNT ? group.layerCount
                                                                                : DRAWGROUP_LAYER_COUNT;
            for (int32_t l = 0; l < layerCount; ++l) {
                if (group.layerIDs[l] < LAYER_COUNT)
                    DrawTileLayer(&tileLayers[group.layerIDs[l]]);
            }

            // The group number is passed as the callback's pointer argument.
            RunModCallbacks(OnDraw, (void *)(intptr_t)g);
            // This restores the full clip box after every group, so a clip box set by one group
            // does not carry into the next.
            WidenClipBox(screens[s]);
        }

        // Overlays are drawn once per screen, after all 16 groups.
        DrawOverlays();
    }
}
