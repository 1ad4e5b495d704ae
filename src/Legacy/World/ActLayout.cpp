// The act layout of both legacy generations: title card, active layer slots, mid point, the
// foreground's size and layout, then the placed objects. The generations differ, all within
// ReadActLayout and ReadActObjects, in byte order (generation 3 big-endian), generation 4's padding
// byte after each size and its cleared line scroll, generation 3's list of type names, and each
// generation's object record (ReadObjectV3, ReadEntityV4).

#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/World/LayoutReader.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

namespace {

// The title card: the text, and the position after its last '-' (its length without one).
void ReadTitleCard(OpenFileState *file)
{
    ReadString(file, titleCardText, sizeof(titleCardText));
    titleCardWord2 = (uint8_t)strlen(titleCardText);
    for (int32_t i = 0; titleCardText[i]; ++i) {
        if (titleCardText[i] == '-')
            titleCardWord2 = (uint8_t)(i + 1);
    }
}

void SetBoundaries(const TileLayer &layer)
{
    curXBoundary1 = newXBoundary1 = 0;
    curYBoundary1 = newYBoundary1 = 0;
    curXBoundary2 = newXBoundary2 = layer.XSize * 128;
    curYBoundary2 = newYBoundary2 = layer.YSize * 128;
    waterLevel = layer.YSize * 128 + 128;
}

// Placed types above the game's global ones move up by the number of force-loaded mod objects, which
// the stage loader numbers in front of the stage's own types. Returns the type, or -1 when the moved
// type does not exist.
int32_t RemapType(int32_t type, int32_t loadGlobalScripts, int32_t globalObjectCount)
{
    int32_t forceLoaded = 0;
    for (int32_t m = 0; m < modObjectCount; ++m)
        forceLoaded += modObjectForceLoad[m] ? 1 : 0;
    if (loadGlobalScripts && forceLoaded && type > globalObjectCount)
        type += forceLoaded;
    if (type > 255) {
        PrintLog(LogNormal, "WARNING: placed object type %d does not exist; the slot stays empty", type);
        return -1;
    }
    return type;
}

// The objects of an act layout fill slots 32 and up; those past slot 1183 are read and dropped.
int32_t FirstActSlot(int32_t index) { return ACT_OBJECT_START + index; }

// Generation 3 objects: type, property value and the whole-pixel position; a null object (past the
// last slot) is read and dropped.
void ReadObjectV3(OpenFileState *file, v3::Object *object)
{
    const int32_t type = ReadU8(file);
    const uint8_t property = ReadU8(file);
    const uint32_t x = ReadU16(file, BigEndian);
    const uint32_t y = ReadU16(file, BigEndian);
    if (!object)
        return;
    const int32_t placed = RemapType(type, v3::loadGlobalScripts, v3::globalObjectCount);
    if (placed < 0)
        return;
    object->Type = (uint8_t)placed;
    object->PropertyValue = property;
    object->XPos = (int32_t)(x << 16);
    object->YPos = (int32_t)(y << 16);
}

// Generation 4 entities: the fixed fields, then the attributes the mask names. Attributes the mask
// leaves out keep the slot's values; a null entity (past the last slot) is read and dropped.
void ReadEntityV4(OpenFileState *file, v4::Entity *entity)
{
    v4::Entity read = entity ? *entity : v4::Entity{};
    const uint16_t mask = ReadU16(file, LittleEndian);
    const int32_t type = ReadU8(file);
    read.propertyValue = ReadU8(file);
    read.xpos = ReadS32(file, LittleEndian);
    read.ypos = ReadS32(file, LittleEndian);
    if (mask & 0x0001)
        read.state = ReadS32(file, LittleEndian);
    if (mask & 0x0002)
        read.direction = ReadU8(file);
    if (mask & 0x0004)
        read.scale = ReadS32(file, LittleEndian);
    if (mask & 0x0008)
        read.rotation = ReadS32(file, LittleEndian);
    if (mask & 0x0010)
        read.drawOrder = ReadU8(file);
    if (mask & 0x0020)
        read.priority = ReadU8(file);
    if (mask & 0x0040)
        read.alpha = ReadU8(file);
    if (mask & 0x0080)
        read.animation = ReadU8(file);
    if (mask & 0x0100)
        read.animationSpeed = ReadS32(file, LittleEndian);
    if (mask & 0x0200)
        read.frame = ReadU8(file);
    if (mask & 0x0400)
        read.inkEffect = ReadU8(file);
    for (int32_t v = 0; v < 4; ++v) {
        if (mask & (0x0800 << v))
            read.values[v] = ReadS32(file, LittleEndian);
    }

    if (!entity)
        return;
    const int32_t placed = RemapType(type, v4::loadGlobalScripts, v4::globalObjectCount);
    if (placed < 0)
        return;
    read.type = (uint8_t)placed;
    *entity = read;
}

// The act's objects: their count, then each in its generation's form.
void ReadActObjects(OpenFileState *file, int32_t generation, ByteOrder order)
{
    const int32_t count = ReadU16(file, order);
    if (count > ACT_OBJECT_MAX) {
        if (generation == 3)
            PrintLog(LogNormal, "WARNING: entity count %d exceeds the entity limit", count);
        else
            PrintLog(LogNormal, "WARNING: object count %d exceeds the object limit", count);
    }
    for (int32_t i = 0; i < count; ++i) {
        if (generation == 3)
            ReadObjectV3(file, v3::GetObject(FirstActSlot(i)));
        else
            ReadEntityV4(file, v4::GetEntity(FirstActSlot(i)));
    }
}

void ReadActLayout(int32_t generation)
{
    TileLayer &foreground = tileLayers[0];
    if (generation == 4)
        memset(activeTileLayers, 9, sizeof(activeTileLayers));

    OpenFileState file{};
    if (OpenActFile(".bin", &file)) {
        const ByteOrder order = generation == 3 ? BigEndian : LittleEndian;
        ReadTitleCard(&file);
        ReadBlock(&file, activeTileLayers, sizeof(activeTileLayers));
        stageMidPoint = ReadU8(&file);
        foreground.XSize = ReadU8(&file);
        if (generation == 4)
            ReadU8(&file);
        foreground.YSize = ReadU8(&file);
        if (generation == 4)
            ReadU8(&file);
        SetBoundaries(foreground);

        memset(foreground.layout, 0, sizeof(foreground.layout));
        if (generation == 4)
            memset(foreground.lineScroll, 0, LINE_SCROLL_SIZE - 1);
        ReadLayout(&file, foreground.layout, foreground.XSize, foreground.YSize, order);

        if (generation == 3) {
            // The type names of the act: read and ignored.
            const int32_t names = ReadU8(&file);
            for (int32_t n = 0; n < names; ++n)
                SkipString(&file);
        }
        ReadActObjects(&file, generation, order);
        CloseFile(&file);
    }
    foreground.Type = LAYER_HSCROLL;
}

} // namespace

void v3::LoadActLayout() { ReadActLayout(3); }

void v4::LoadActLayout() { ReadActLayout(4); }

} // namespace Legacy
